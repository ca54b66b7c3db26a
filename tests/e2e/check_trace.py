#!/usr/bin/env python3
"""Runs a scenario through the headless runner and checks its trace.

usage: check_trace.py RUNNER SCENARIO EXPECT [WORKDIR]

The EXPECT file holds one expectation a line ('#' starts a comment line):

  {"ev":"scene","layer":"HomeLayer"}   the next event, after the previous
                                       match, that holds these members
                                       (objects match by subset, other values
                                       by equality)
  none {"ev":"host","found":false}     no event of the whole trace matches
  count 2 {"ev":"overlay"}             exactly 2 events of the whole trace match
  args --screen 720x540                more runner options (before the run);
                                       {here} is the folder of the EXPECT file
  exit 2                               the runner's exit status (default 0)
  stderr line 3: unknown command       standard error holds this text
  file out/home.png                    WORKDIR holds this file after the run
  png 1024x768 out/home.png            ... and it is a PNG of that size
  stdin                                feed the scenario on standard input
                                       (--scenario -) and write the trace to a
                                       file (--trace FILE) instead of stdout

The runner runs in WORKDIR (default: a new temporary folder), so relative
paths in the scenario (screenshots) land there. WORKDIR is emptied first, so
a file left by an earlier run never passes for a new one.
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile


def matches(expected, actual):
    if isinstance(expected, dict):
        return isinstance(actual, dict) and all(
            key in actual and matches(value, actual[key]) for key, value in expected.items())
    if isinstance(expected, float) or isinstance(actual, float):
        try:
            return abs(float(expected) - float(actual)) <= 1e-3
        except (TypeError, ValueError):
            return False
    return expected == actual and type(expected) is type(actual)


def png_size(path):
    """"WxH" of a PNG file, or None."""
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return f"{int.from_bytes(head[16:20], 'big')}x{int.from_bytes(head[20:24], 'big')}"


def parse_expectations(path):
    items = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            try:
                if line.startswith("{"):
                    items.append((number, "next", json.loads(line)))
                elif word == "none":
                    items.append((number, "none", json.loads(rest)))
                elif word == "count":
                    n, _, obj = rest.partition(" ")
                    items.append((number, "count", (int(n), json.loads(obj))))
                elif word == "stdin":
                    items.append((number, "stdin", ""))
                elif word in ("args", "exit", "stderr", "file", "png"):
                    items.append((number, word, rest))
                else:
                    raise ValueError("unknown expectation " + repr(word))
            except ValueError as e:
                sys.exit(f"{path}:{number}: {e}")
    return items


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    runner, scenario, expect_path = (os.path.abspath(p) for p in sys.argv[1:4])
    items = parse_expectations(expect_path)
    workdir = sys.argv[4] if len(sys.argv) == 5 else tempfile.mkdtemp(prefix="tindrovel-e2e-")
    shutil.rmtree(workdir, ignore_errors=True)
    os.makedirs(workdir)

    use_stdin = any(kind == "stdin" for _, kind, _ in items)
    trace_file = os.path.join(workdir, "trace.jsonl")
    if use_stdin:
        args = [runner, "--headless", "--scenario", "-", "--trace", trace_file]
    else:
        args = [runner, "--headless", "--scenario", scenario, "--trace", "-"]
    for _, kind, value in items:
        if kind == "args":
            args += [a.replace("{here}", os.path.dirname(expect_path)) for a in shlex.split(value)]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    with open(scenario, "rb") as f:
        feed = f.read() if use_stdin else b""
    done = subprocess.run(args, cwd=workdir, env=env, input=feed, capture_output=True, timeout=600)
    stderr = done.stderr.decode("utf-8", "replace")
    if use_stdin:
        with open(trace_file, "rb") as f:
            trace_text = f.read().decode("utf-8")
    else:
        trace_text = done.stdout.decode("utf-8")

    events, failures = [], []
    for number, line in enumerate(trace_text.splitlines(), 1):
        try:
            event = json.loads(line)
        except ValueError:
            failures.append(f"trace line {number} is not JSON: {line[:200]}")
            continue
        if not isinstance(event, dict) or "ev" not in event or "t" not in event:
            failures.append(f"trace line {number} has no \"ev\" and \"t\": {line[:200]}")
        events.append(event)

    expected_exit = 0
    position = 0
    for number, kind, value in items:
        where = f"{os.path.basename(expect_path)}:{number}"
        if kind == "next":
            found = next((i for i in range(position, len(events)) if matches(value, events[i])), None)
            if found is None:
                failures.append(f"{where}: no event {json.dumps(value)} after trace line {position}")
            else:
                position = found + 1
        elif kind == "none":
            hits = [e for e in events if matches(value, e)]
            if hits:
                failures.append(f"{where}: unexpected event {json.dumps(hits[0])}")
        elif kind == "count":
            n, obj = value
            got = sum(1 for e in events if matches(obj, e))
            if got != n:
                failures.append(f"{where}: {got} events {json.dumps(obj)}, expected {n}")
        elif kind == "exit":
            expected_exit = int(value)
        elif kind == "stderr" and value not in stderr:
            failures.append(f"{where}: standard error lacks {value!r}")
        elif kind == "file" and not os.path.isfile(os.path.join(workdir, value)):
            failures.append(f"{where}: no file {value} in {workdir}")
        elif kind == "png":
            size, _, name = value.partition(" ")
            got = png_size(os.path.join(workdir, name))
            if got != size:
                failures.append(f"{where}: {name} is {got or 'not a PNG'}, expected {size}")

    if done.returncode != expected_exit:
        failures.append(f"exit status {done.returncode}, expected {expected_exit}")
    if failures:
        print("command:", " ".join(shlex.quote(a) for a in args))
        print("\n".join(failures))
        print("--- stderr (last 40 lines) ---")
        print("\n".join(stderr.splitlines()[-40:]))
        sys.exit(1)
    print(f"{os.path.basename(scenario)}: {len(events)} trace events, all expectations met")


if __name__ == "__main__":
    main()
