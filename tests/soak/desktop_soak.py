#!/usr/bin/env python3
"""The desktop game played at random for a long time under a virtual display.

A child does not follow a script: this presses the focus keys (Tab, arrows,
Enter, 1-5), the back key and clicks anywhere in the window at random, a few
times a second, answers every message box the game opens (Escape: "No" to
leaving, "OK" to a notice), and samples the game's resident size every
second. The game ends itself through --quit-after, so a sanitizer build
reports at a normal exit. Not part of CI: a run takes as long as it is told.

usage: desktop_soak.py GAME RESOURCES_DIR [--minutes M] [--seed N]
       [--promo-server URL] [--out DIR]
Needs Xvfb, xdotool and xwininfo (x11-utils). Writes OUT/rss.csv (seconds, VmRSS KiB, VmHWM KiB),
OUT/game.log (the game's standard error) and OUT/summary.txt.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
from virtual_display import start_display  # noqa: E402

WIDTH, HEIGHT = 1280, 720
KEYS = ["Tab", "shift+Tab", "Left", "Right", "Up", "Down", "Return", "space",
        "1", "2", "3", "4", "5", "m", "Escape"]
WEIGHTS = [10, 3, 4, 4, 4, 4, 20, 4, 4, 4, 4, 4, 4, 1, 3]
CLICK_SHARE = 0.1
# Inside a training only the answer keys: wandering there would
# find its back button long before the training's time is up, and no round
# would reach its result. The game's log says where it is. Every training's
# start button lies in the middle of the screen; where the ring would be
# when the training opens depends on what came before, so it is clicked.
# Not Enter either: after the click the ring is hidden, and the first key
# shows it on the first target, the back button.
TRAINING_KEYS = ["1", "2", "3", "4", "5"]
TRAINING_WEIGHTS = [3, 3, 3, 1, 1]
START_BUTTON = (WIDTH // 2, HEIGHT // 2)
SCENE_CHANGE_SECONDS = 1.5
# Longer than any training and its start: something kept it from starting.
TRAINING_GIVEN_UP_SECONDS = 200
# Every training shows this advert as it opens, whether from the select
# screen or from a result popup's "Next" (so does the score report, where
# the same keys do no harm).
TRAINING_STARTED = "desktop host: info(1001)"
ROUND_RESULT = "GameOver::PopGameOver"
LEFT_TRAINING = "desktop host: info(1)"  # the training's back button shows its advert
# SDL shows a message box from a child process of its own, in a window that
# xdotool's search does not see, so it is found by title among the root's
# children: the leaving question has the game's.
DIALOG_NAMES = ("Korvadel", "Privacy notice", "User agreement")
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan_x11.supp")




def status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def xdotool(env, *args):
    try:
        out = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                             timeout=10)
    except subprocess.TimeoutExpired:
        return []
    return out.stdout.split()


def windows_of(env, pid):
    return xdotool(env, "search", "--onlyvisible", "--pid", str(pid), "--name", ".")


def dialogs_beside(env, main_window):
    try:
        tree = subprocess.run(["xwininfo", "-root", "-children"], env=env, capture_output=True,
                              text=True, timeout=10).stdout
    except subprocess.TimeoutExpired:
        return []
    found = []
    for line in tree.splitlines():
        parts = line.split('"')
        if len(parts) < 3 or parts[1] not in DIALOG_NAMES:
            continue
        window = str(int(parts[0].split()[0], 16))
        if window != main_window:
            found.append(window)
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("resources")
    ap.add_argument("--minutes", type=float, default=60)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--promo-server", default="")
    ap.add_argument("--out", default="")
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool", "xwininfo"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is missing (apt-get install xvfb xdotool)")

    out = args.out or tempfile.mkdtemp(prefix="desktop-soak-")
    os.makedirs(out, exist_ok=True)
    data = tempfile.mkdtemp(prefix="desktop-soak-data-")
    xvfb, display = start_display(range(130, 170))
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    # The X11 and D-Bus libraries keep memory to the end of the process; the
    # message box's child process reports them when it exits.
    env.setdefault("LSAN_OPTIONS", f"suppressions={LEAK_SUPPRESSIONS}")
    seconds = args.minutes * 60
    cmd = [args.game, "--resources", args.resources, "--data", data, "--verbose",
           "--quit-after", str(seconds)]
    if args.promo_server:
        cmd += ["--promo-server", args.promo_server]
    rng = random.Random(args.seed)
    counts = {"keys": 0, "clicks": 0, "dialogs": 0, "trainings": 0, "results": 0}
    in_training = False
    training_began = 0.0
    start_pressed = False
    log_path = os.path.join(out, "game.log")
    with open(log_path, "w") as log, open(log_path, errors="replace") as reader, \
            open(os.path.join(out, "rss.csv"), "w") as rss:
        rss.write("seconds,vmrss_kib,vmhwm_kib\n")
        game = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT)
        start = time.monotonic()
        next_sample = 0.0
        main_window = None
        try:
            while game.poll() is None:
                now = time.monotonic() - start
                if now >= next_sample:
                    rss.write(f"{now:.0f},{status_kib(game.pid, 'VmRSS')},"
                              f"{status_kib(game.pid, 'VmHWM')}\n")
                    rss.flush()
                    next_sample += 1.0
                for line in reader.readlines():
                    if line.strip() == TRAINING_STARTED:
                        in_training = True
                        training_began = now
                        start_pressed = False
                        counts["trainings"] += 1
                    elif in_training and (line.startswith(ROUND_RESULT) or
                                          line.strip() == LEFT_TRAINING):
                        in_training = False
                        counts["results"] += line.startswith(ROUND_RESULT)
                if main_window is None:
                    shown = windows_of(env, game.pid)
                    main_window = shown[0] if shown else None
                dialogs = dialogs_beside(env, main_window) if main_window else []
                if dialogs:
                    # A message box holds the game's loop until it is answered.
                    xdotool(env, "windowfocus", dialogs[-1])
                    xdotool(env, "key", "Escape")
                    counts["dialogs"] += 1
                elif main_window:
                    xdotool(env, "windowfocus", main_window)
                    if in_training and now - training_began < SCENE_CHANGE_SECONDS:
                        pass
                    elif in_training and not start_pressed:
                        xdotool(env, "mousemove", "--window", main_window, str(START_BUTTON[0]),
                                str(START_BUTTON[1]), "click", "1")
                        start_pressed = True
                        counts["clicks"] += 1
                    elif in_training and now - training_began > TRAINING_GIVEN_UP_SECONDS:
                        xdotool(env, "key", "Escape")
                        counts["keys"] += 1
                    elif in_training:
                        xdotool(env, "key", rng.choices(TRAINING_KEYS, TRAINING_WEIGHTS)[0])
                        counts["keys"] += 1
                    elif rng.random() < CLICK_SHARE:
                        x, y = rng.randrange(WIDTH), rng.randrange(HEIGHT)
                        xdotool(env, "mousemove", "--window", main_window, str(x), str(y),
                                "click", "1")
                        counts["clicks"] += 1
                    else:
                        xdotool(env, "key", rng.choices(KEYS, WEIGHTS)[0])
                        counts["keys"] += 1
                time.sleep(rng.uniform(0.1, 0.5))
        finally:
            if game.poll() is None:
                game.wait(timeout=seconds + 120)
            xvfb.terminate()
    shutil.rmtree(data, ignore_errors=True)
    summary = (f"exit status {game.returncode}, {counts['keys']} keys, {counts['clicks']} clicks, "
               f"{counts['dialogs']} message boxes answered, {counts['trainings']} trainings "
               f"begun, {counts['results']} of them to their result, ran {time.monotonic() - start:.0f} s\n")
    with open(os.path.join(out, "summary.txt"), "w") as f:
        f.write(summary)
    print(summary + f"figures in {out}")
    return 0 if game.returncode == 0 else 1


if __name__ == "__main__":
    raise SystemExit(main())
