#!/usr/bin/env python3
"""Frame cost of the busiest screens beside a plain SDL loop, under Xvfb.

Starts a virtual display (1920 x 1080 x 24) and the local promotion server
(the hall shows its sample apps), then runs frame_cost_bench for every
screen and renderer asked for, and prints each one's RESULT line and a
table of the medians.

usage: measure_frame_cost.py BUILD_DIR RESOURCES_DIR [--screens a,b]
       [--renderers software,opengl] [--frames N] [--rounds N] [--cpus 2,3]
       [--shots DIR]
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from virtual_display import start_display  # noqa: E402

SCREENS = "counting,analysis,memory,race,hall"




def start_server(build):
    server = os.path.join(build, "tools/promo_server/promo-server")
    proc = subprocess.Popen([server, "--port", "0", "--quit-after", "3600"],
                            stdout=subprocess.PIPE, text=True)
    line = proc.stdout.readline()
    if " on " not in line:
        proc.kill()
        raise SystemExit(f"the promotion server did not start: {line!r}")
    return proc, line.strip().rsplit(" on ", 1)[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("resources")
    parser.add_argument("--screens", default=SCREENS)
    parser.add_argument("--renderers", default="software,opengl")
    parser.add_argument("--frames", type=int, default=90)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--cpus", default="")
    parser.add_argument("--shots", default="", help="folder for a picture of each screen")
    args = parser.parse_args()

    xvfb, display = start_display()
    server, address = start_server(args.build)
    results = []
    try:
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        pin = ["taskset", "-c", args.cpus] if args.cpus else []
        bench = os.path.join(args.build, "bench/frame_cost/frame_cost_bench")
        for renderer in args.renderers.split(","):
            for screen in args.screens.split(","):
                cmd = pin + [bench, screen, "--renderer", renderer, "--frames", str(args.frames),
                             "--rounds", str(args.rounds), "--resources", args.resources,
                             "--promo-server", address]
                if args.shots:
                    cmd += ["--shot", os.path.join(args.shots, f"{screen}-{renderer}.bmp")]
                run = subprocess.run(cmd, env=env, capture_output=True, text=True, check=False)
                sys.stdout.write(run.stdout)
                if run.returncode != 0:
                    sys.stdout.write(f"{screen} {renderer}: exit {run.returncode}\n"
                                     f"{run.stderr[-2000:]}\n")
                    continue
                for line in run.stdout.splitlines():
                    if line.startswith("RESULT "):
                        results.append(line.split())
                sys.stdout.flush()
    finally:
        server.terminate()
        server.wait()
        xvfb.terminate()
        xvfb.wait()
    print(f"\ncpus {args.cpus or 'any'}, load {os.getloadavg()[0]:.1f}, "
          f"{args.rounds} rounds of {args.frames} frames")
    print("| screen | renderer | game ms CPU a frame | plain ms | game / plain |")
    print("|---|---|---|---|---|")
    for r in results:
        print(f"| {r[1]} | {r[2]} | {float(r[5]):.2f} | {float(r[7]):.2f} | {float(r[9]):.2f} |")


if __name__ == "__main__":
    main()
