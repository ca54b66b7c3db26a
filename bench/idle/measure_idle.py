#!/usr/bin/env python3
"""CPU use of the desktop game on the home menu beside idle_plain_frame.

Starts a virtual display (Xvfb) and runs each program in turn on it for a
few rounds, with libidle_present_counter.so preloaded: it counts the frames
presented and the process's CPU time (every thread, the graphics driver's
too) over them once 120 frames have passed, and the draw calls. A second
run of the game is hidden after its warm-up (its window unmapped, which SDL
reports as hidden) and its CPU share read from /proc. Prints medians.

usage: measure_idle.py BUILD_DIR RESOURCES_DIR [--rounds N] [--window S]
       [--cpus 0,1] [--renderer software|opengl]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from virtual_display import start_display  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS




def counted(cmd, env, out):
    """Runs cmd to its end; (frames, cpu seconds, wall seconds, copies, geometries)."""
    if os.path.exists(out):
        os.remove(out)
    subprocess.run(cmd, env=dict(env, PRESENT_COUNTER_OUT=out), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)
    with open(out) as f:
        frames, cpu, wall, copies, geometries = f.read().split()
    return int(frames), float(cpu), float(wall), int(copies), int(geometries)


def measure(cmd, env, warm, window, hide=False):
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(warm)
        a = cpu_seconds(proc.pid)
        time.sleep(window)
        b = cpu_seconds(proc.pid)
        shown = (b - a) / window
        hidden = None
        if hide:
            subprocess.run(["xdotool", "search", "--name", "Korvadel", "windowunmap"], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(1.0)
            c = cpu_seconds(proc.pid)
            window = 5.0  # hidden: long enough to see a few wake-ups
            time.sleep(window)
            d = cpu_seconds(proc.pid)
            hidden = (d - c) / window
        return shown, hidden
    finally:
        proc.terminate()
        proc.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("resources")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--window", type=float, default=8.0)
    parser.add_argument("--cpus", default="")
    parser.add_argument("--renderer", default="software")
    args = parser.parse_args()

    xvfb, display = start_display(range(90, 120))
    data = tempfile.mkdtemp(prefix="tindrovel-idle-")
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy",
                   SDL_RENDER_DRIVER=args.renderer)
        counting_env = dict(env, LD_PRELOAD=os.path.join(
            os.path.abspath(args.build), "bench/idle/libidle_present_counter.so"))
        out = os.path.join(data, "counted.txt")
        pin = ["taskset", "-c", args.cpus] if args.cpus else []
        run_for = args.window + 2  # the counter leaves the first 120 frames out
        game = pin + [os.path.join(args.build, "src/app/tindrovel"), "--data", data,
                      "--resources", args.resources, "--window", "1280x720"]
        plain = pin + [os.path.join(args.build, "bench/idle/idle_plain_frame"), args.resources]
        rows = {"plain": [], "game": []}
        hidden = []
        for _ in range(args.rounds):
            rows["plain"].append(counted(plain + [str(run_for)], counting_env, out))
            rows["game"].append(counted(game + ["--quit-after", str(run_for)], counting_env, out))
            hidden.append(measure(game, env, 4.0, 1.0, hide=True)[1])
        med = statistics.median
        print(f"renderer {args.renderer}, {args.rounds} rounds of {args.window:g} s, "
              f"cpus {args.cpus or 'any'}, load {os.getloadavg()[0]:.1f}")
        per_frame = {}
        for name, runs in rows.items():
            ms = [1000 * cpu / frames for frames, cpu, _, _, _ in runs if frames]
            fps = [frames / wall for frames, _, wall, _, _ in runs if wall]
            calls = [(c + g) / frames for frames, _, _, c, g in runs if frames]
            per_frame[name] = med(ms)
            print(f"{name:5s}: {med(ms):6.2f} ms of CPU a frame at {med(fps):5.1f} frames/s, "
                  f"{med(calls):.1f} draw calls a frame  (runs: {['%.2f' % x for x in ms]})")
        print(f"game hidden: {100 * med(hidden):.1f} % of a core  {['%.3f' % x for x in hidden]}")
        print(f"game / plain CPU a frame = {per_frame['game'] / per_frame['plain']:.2f} (goal 1.1)")
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
