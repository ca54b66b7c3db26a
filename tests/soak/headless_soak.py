#!/usr/bin/env python3
"""A long scenario in the headless runner, its resident size sampled.

The virtual clock runs at a steady rate, so a tenth of the run's real time
stands for the first tenth of its virtual time (the first hour of
ten_hours.scenario). Prints the resident size then and at the end, the
largest growth in between, and the trace's digest (the same for every build).

usage: headless_soak.py GAME RESOURCES_DIR [--scenario FILE] [--every S] [--samples CSV]
"""
import argparse
import collections
import hashlib
import json
import os
import subprocess
import tempfile
import time


def vmrss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("resources")
    ap.add_argument("--scenario", default=os.path.join(here, "ten_hours.scenario"))
    ap.add_argument("--every", type=float, default=0.5)
    ap.add_argument("--samples", help="write every sample (seconds, VmRSS KiB) to this CSV file")
    args = ap.parse_args()
    trace = tempfile.NamedTemporaryFile(prefix="soak-trace-", delete=False).name
    cmd = [args.game, "--headless", "--resources", args.resources, "--clock", "1766534400",
           "--scenario", args.scenario, "--trace", trace]
    start = time.monotonic()
    errors_file = tempfile.TemporaryFile(mode="w+")
    game = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=errors_file, text=True)
    samples = []
    while game.poll() is None:
        rss = vmrss_kib(game.pid)
        if rss:
            samples.append((time.monotonic() - start, rss))
        time.sleep(args.every)
    if args.samples:
        with open(args.samples, "w") as f:
            f.write("seconds,vmrss_kib\n")
            f.writelines(f"{t:.1f},{rss}\n" for t, rss in samples)
    errors_file.seek(0)
    errors = errors_file.read()
    wall = time.monotonic() - start
    after_first_tenth = [rss for t, rss in samples if t >= wall / 10]
    first = after_first_tenth[0] if after_first_tenth else 0
    with open(trace, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    shown = collections.Counter()
    with open(trace) as f:
        for line in f:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            if event.get("ev") == "scene":
                shown[event["layer"]] += 1
            elif event.get("ev") == "overlay":
                shown[event["name"]] += 1
    print(f"exit status {game.returncode}, {wall:.0f} s real time")
    print(f"RSS after the first tenth {first} KiB, at the end {samples[-1][1]} KiB, "
          f"growth {samples[-1][1] - first:+d} KiB, at most {max(after_first_tenth) - first:+d} KiB")
    print("screens shown: " + ", ".join(f"{k} {v}" for k, v in shown.most_common()))
    print(f"trace {trace}: sha256 {digest}")
    if "runtime error" in errors or "Sanitizer" in errors:
        print("sanitizer findings:\n" + errors[-4000:])
        return 1
    return 0 if game.returncode == 0 else 1


if __name__ == "__main__":
    raise SystemExit(main())
