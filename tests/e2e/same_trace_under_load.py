#!/usr/bin/env python3
"""Runs one scenario twice through the headless runner, the second time with
every processor kept busy, and checks that both traces are the same bytes.

usage: same_trace_under_load.py RUNNER SCENARIO WORKDIR

The trace of a scenario with a fixed --clock must not depend on how fast the
machine is or how busy: nothing the game does may follow real time.
"""
import multiprocessing
import os
import shutil
import subprocess
import sys

CLOCK = "1766534400"


def burn():
    while True:
        pass


def run(runner, scenario, workdir, name):
    trace = os.path.join(workdir, name + ".trace")
    result = subprocess.run(
        [runner, "--headless", "--clock", CLOCK, "--scenario", scenario, "--trace", trace],
        cwd=workdir, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=600)
    if result.returncode != 0:
        sys.exit(f"{name} run: exit {result.returncode}\n{result.stderr.decode(errors='replace')}")
    with open(trace, "rb") as f:
        return f.read()


def first_difference(a, b):
    for number, (x, y) in enumerate(zip(a.splitlines(), b.splitlines()), start=1):
        if x != y:
            return f"line {number}:\n  quiet:  {x.decode(errors='replace')}\n  loaded: {y.decode(errors='replace')}"
    return f"one trace is longer: {len(a.splitlines())} against {len(b.splitlines())} lines"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    runner, scenario, workdir = (os.path.abspath(a) for a in sys.argv[1:])
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)

    quiet = run(runner, scenario, workdir, "quiet")
    burners = [multiprocessing.Process(target=burn, daemon=True)
               for _ in range(2 * (os.cpu_count() or 1))]
    for p in burners:
        p.start()
    try:
        loaded = run(runner, scenario, workdir, "loaded")
    finally:
        for p in burners:
            p.terminate()
        for p in burners:
            p.join()

    if quiet != loaded:
        sys.exit("the traces differ at " + first_difference(quiet, loaded))
    print(f"same trace under load: {len(quiet)} bytes, {len(quiet.splitlines())} events")


if __name__ == "__main__":
    main()
