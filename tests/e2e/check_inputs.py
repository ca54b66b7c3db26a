#!/usr/bin/env python3
"""Runs the headless runner on inputs it must refuse and checks that each
run ends with its exit status and a message on standard error.

usage: check_inputs.py RUNNER WORKDIR

Every case is one run; all cases run, and every failing one is reported.
"""
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(HERE, "scenarios")

# name, runner options, exit status, text standard error holds.
# {work} is the case's own empty folder; {scenarios} the folder of the
# scenarios, which holds files but no asset pack. A case that gives no
# --scenario plays "quit".
CASES = [
    ("scenario_is_a_folder", ["--scenario", "{work}"], 2, "scenario {work}: is a folder"),
    ("scenario_missing", ["--scenario", "{work}/none.scenario"], 2,
     "scenario {work}/none.scenario: cannot be read (No such file or directory)"),
    ("scenario_endless_device", ["--scenario", "/dev/zero"], 2,
     "scenario /dev/zero: is larger than 64 MiB"),
    ("scenario_endless_stdin", ["--scenario", "-", "<", "/dev/zero"], 2,
     "scenario -: is larger than 64 MiB"),
    ("host_is_a_folder", ["--host", "{work}"], 2, "host file {work}: is a folder"),
    ("host_endless_device", ["--host", "/dev/zero"], 2, "host file /dev/zero: is larger than 1 MiB"),
    ("host_answer_beyond_32_bits", ["--host", "{work}/big.json"], 2,
     "the answer of \"getOpenday\" does not fit in 32 bits"),
    ("trace_is_a_folder", ["--trace", "{work}"], 2, "trace {work}: is a folder"),
    ("trace_in_a_missing_folder", ["--trace", "{work}/no/trace.jsonl"], 2,
     "trace {work}/no/trace.jsonl: cannot be written (No such file or directory)"),
    ("trace_on_a_full_disk", ["--trace", "/dev/full"], 2,
     "trace /dev/full: could not be written completely (No space left on device)"),
    ("trace_to_stdout_on_a_full_disk", ["--trace", "-", ">", "/dev/full"], 2,
     "trace -: could not be written completely (No space left on device)"),
    ("resources_empty", ["--resources", "{work}/empty"], 1,
     "the asset folder {work}/empty is empty: it holds no asset pack"),
    ("resources_without_the_first_layout", ["--resources", "{scenarios}"], 1,
     "holds no asset pack: qorbul/xl_sy.json (the first screen's layout) is missing"),
    ("control_byte_in_a_scenario", ["--scenario", "{work}/nul.scenario"], 2,
     "line 2: unknown command \"qu\\x00it\""),
    ("long_token_in_a_scenario", ["--scenario", "{work}/long.scenario"], 2,
     "line 1: \"" + "7" * 80 + "...\" is not a tag"),
]

# Files the cases read, written into each case's folder.
FILES = {
    "quit.scenario": b"quit\n",
    "nul.scenario": b"wait 0\nqu\0it\n",
    "long.scenario": b"tap " + b"7" * 1000 + b"\n",
    "big.json": b'{"answers": {"getOpenday": 18446744073709551615}}',
}


def run_case(runner, workdir, name, options, want_exit, want_stderr):
    work = os.path.join(workdir, name)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "empty"))
    for file, data in FILES.items():
        with open(os.path.join(work, file), "wb") as f:
            f.write(data)
    fill = lambda text: text.replace("{work}", work).replace("{scenarios}", SCENARIOS)
    args, stdin, stdout = [runner, "--headless"], subprocess.DEVNULL, subprocess.DEVNULL
    options = [fill(o) for o in options]
    i = 0
    while i < len(options):
        if options[i] == "<":
            stdin = open(options[i + 1], "rb")
            i += 2
        elif options[i] == ">":
            stdout = open(options[i + 1], "wb")
            i += 2
        else:
            args.append(options[i])
            i += 1
    if "--scenario" not in args:
        args += ["--scenario", os.path.join(work, "quit.scenario")]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    try:
        done = subprocess.run(args, cwd=work, env=env, stdin=stdin, stdout=stdout,
                              stderr=subprocess.PIPE, timeout=120)
    finally:
        for stream in (stdin, stdout):
            if hasattr(stream, "close"):
                stream.close()
    stderr = done.stderr.decode("utf-8", "replace")
    problems = []
    if done.returncode != want_exit:
        problems.append(f"exit status {done.returncode}, expected {want_exit}")
    if fill(want_stderr) not in stderr:
        problems.append(f"standard error lacks {fill(want_stderr)!r}")
    if problems:
        return f"{name}: " + "; ".join(problems) + "\n  stderr: " + "\n  ".join(
            stderr.splitlines()[-5:])
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    runner, workdir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    failures = [f for f in (run_case(runner, workdir, *case) for case in CASES) if f]
    for name, *_ in CASES:
        print(f"{name}: {'FAILED' if any(f.startswith(name + ':') for f in failures) else 'ok'}")
    if failures:
        print("\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
