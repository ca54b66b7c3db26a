#!/usr/bin/env python3
"""Plays hall_replay.scenario twice against one slow local promotion server
(then twice more in the runner's own temporary data folder)
and checks that both traces are the same bytes: an HTTP answer is handled on
the frame after its request however long the server takes.

    hall_replay.py RUNNER PROMO_SERVER SCENARIO WORK_DIR
"""

import json
import os
import shutil
import subprocess
import sys

CLOCK = "1798070400"
DELAY_MS = "250"
RUN_TIMEOUT = 120
# The list, then the eight icons of each page.
ANSWERS = 17


def start_server(server):
    process = subprocess.Popen([server, "--port", "0", "--slow", DELAY_MS, "--quit-after", "300"],
                               stdout=subprocess.PIPE, text=True)
    line = process.stdout.readline()
    if " on " not in line:
        process.kill()
        sys.exit(f"hall_replay: the promotion server did not start: {line!r}")
    return process, line.strip().rsplit(" on ", 1)[1]


def play(runner, scenario, work, address, n, own_data=True):
    """own_data False: the runner makes a new temporary folder for the run."""
    data_option = []
    if own_data:
        data = os.path.join(work, "data")
        shutil.rmtree(data, ignore_errors=True)
        data_option = ["--data", data]
    trace = os.path.join(work, f"trace{n}.jsonl")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    result = subprocess.run([runner, "--headless", *data_option, "--clock", CLOCK,
                             "--promo-server", address, "--scenario", scenario, "--trace", trace],
                            env=env, capture_output=True, timeout=RUN_TIMEOUT, check=False)
    if result.returncode != 0:
        sys.exit(f"hall_replay: run {n} exited {result.returncode}: "
                 f"{result.stderr.decode(errors='replace')[-2000:]}")
    with open(trace, "rb") as f:
        return f.read()


def check_frames(trace):
    """Each answer comes one frame after its request, and every one arrived."""
    sent = {}
    answers = 0
    for line in trace.decode().splitlines():
        event = json.loads(line)
        if event["ev"] != "http":
            continue
        if event["op"] == "get":
            sent.setdefault(event["url"], []).append(event["t"])
            continue
        answers += 1
        asked = sent[event["url"]].pop(0)
        if abs(event["t"] - asked - 1 / 60) > 1e-5 or not event["ok"]:
            sys.exit(f"hall_replay: answer {event} to a request sent at {asked}")
    if answers != ANSWERS:
        sys.exit(f"hall_replay: {answers} answers, expected {ANSWERS}")


def main(argv):
    runner, server, scenario, work = argv[1:5]
    os.makedirs(work, exist_ok=True)
    process, address = start_server(server)
    try:
        first = play(runner, scenario, work, address, 1)
        second = play(runner, scenario, work, address, 2)
        in_temp = [play(runner, scenario, work, address, n, own_data=False) for n in (3, 4)]
    finally:
        process.terminate()
        process.wait(timeout=30)
    check_frames(first)
    if first != second:
        sys.exit(f"hall_replay: the two traces differ (trace1.jsonl and trace2.jsonl in {work})")
    # The runner's own folder has a new name each run; the trace names it <data>.
    if in_temp[0] != in_temp[1] or b"getImagePath=<data>/" not in in_temp[0]:
        sys.exit(f"hall_replay: runs in a temporary data folder differ or name it (trace3.jsonl "
                 f"and trace4.jsonl in {work})")
    print(f"hall_replay: 2 + 2 runs, identical traces of {len(first)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
