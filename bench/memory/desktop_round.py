#!/usr/bin/env python3
"""Peak resident size of the desktop game through a whole round, in real time.

Starts a virtual display (Xvfb) and plays the desktop game (not --headless)
from its home menu through all four trainings with the keyboard, as a child
with a keyboard would: Tab and Enter to the training select screen and into
the analysis training, Tab and Enter on its start button, the number keys
1-3 every 0.7 s until the result popup shows, Shift+Tab and Enter on "Next"
into the next training, and after the fourth popup the back key twice, to
the select screen and the home menu. xdotool sends the keys through the X
server. The game's log (--verbose) tells when each popup showed and for which
training; a run in which any of the four is missing or out of order fails.

Meanwhile the process's VmRSS and VmHWM are read from /proc every 0.1 s,
and /proc/PID/smaps is copied whenever VmRSS has grown by 1 MiB past the
last copy, so the copy nearest the peak is broken down by mapping at the
end. With --shots DIR a screenshot of the display is written at each step
(xwd, converted to PNG by ImageMagick's convert when it is there).

Then, on the same display with the same renderer, idle_plain_frame (a plain
SDL2 program drawing the home menu's frame) runs for --plain-seconds and its
peak is read the same way; with the software renderer it shows its frames
through X11's own surface as the game does (SDL_FRAMEBUFFER_ACCELERATION=0,
unless the environment says otherwise). Prints each run and the medians.

usage: desktop_round.py BUILD_DIR RESOURCES_DIR [--rounds N]
       [--renderer software|opengl] [--shots DIR] [--plain-seconds S]
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "idle"))
from measure_idle import start_display  # noqa: E402

WINDOW_TITLE = "Korvadel"
POPUP_LINE = re.compile(r"GameOver::PopGameOver (\d+) (-?\d+)")
TRAININGS = 4
ANSWER_EVERY = 0.7
# Past a scene change (0.8 s) and a popup's fade-in before the next key.
SETTLE = 1.5
TRAINING_TIMEOUT = 200.0


def status_kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise KeyError(field)


class Sampler(threading.Thread):
    """Reads VmRSS and VmHWM until stopped; keeps the smaps nearest the peak."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid = pid
        self.hwm = 0
        self.rss_max = 0
        self.smaps = ""
        self.smaps_rss = 0
        self.stopping = threading.Event()

    def sample(self):
        rss = status_kib(self.pid, "VmRSS")
        self.hwm = max(self.hwm, status_kib(self.pid, "VmHWM"))
        self.rss_max = max(self.rss_max, rss)
        if rss >= self.smaps_rss + 1024 or not self.smaps:
            with open(f"/proc/{self.pid}/smaps") as f:
                self.smaps = f.read()
            self.smaps_rss = rss

    def run(self):
        while not self.stopping.wait(0.1):
            try:
                self.sample()
            except (OSError, KeyError):
                return


def smaps_breakdown(text):
    """Rss in KiB by mapping: a file's name, or [heap], [stack], anonymous."""
    sizes = {}
    name = None
    for line in text.splitlines():
        fields = line.split()
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            name = fields[5] if len(fields) > 5 else "anonymous"
            if name.startswith("/SYSV"):
                name = "shared memory (SysV)"
            elif "/" in name:
                base = os.path.basename(name)
                # One row per library, whatever its version suffix.
                name = re.sub(r"\.so[.0-9]*$", ".so", base)
        elif fields and fields[0] == "Rss:":
            sizes[name] = sizes.get(name, 0) + int(fields[1])
    return sorted(sizes.items(), key=lambda kv: -kv[1])


class Display:
    def __init__(self, name, shots):
        self.name = name
        self.shots = shots
        self.count = 0

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.name),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)

    def key(self, *names):
        self.xdotool("key", "--delay", "120", *names)

    def shot(self, label):
        if not self.shots:
            return
        self.count += 1
        base = os.path.join(self.shots, f"{self.count:02d}-{label}")
        env = dict(os.environ, DISPLAY=self.name)
        with open(base + ".xwd", "wb") as out:
            subprocess.run(["xwd", "-root", "-silent"], env=env, stdout=out, check=False)
        if shutil.which("convert"):
            subprocess.run(["convert", base + ".xwd", base + ".png"], check=False)
            os.remove(base + ".xwd")


def wait_for_window(display, proc, timeout=30.0):
    env = dict(os.environ, DISPLAY=display.name)
    end = time.monotonic() + timeout
    while time.monotonic() < end and proc.poll() is None:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", WINDOW_TITLE],
                               env=env, capture_output=True, text=True, check=False)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.2)
    raise SystemExit("the game's window did not show")


def popups(log_path):
    with open(log_path, errors="replace") as f:
        return [(int(m.group(1)), int(m.group(2))) for m in POPUP_LINE.finditer(f.read())]


def play_round(display, build, resources, env, workdir):
    """One round; returns (VmHWM KiB, max VmRSS KiB, smaps text, popups)."""
    data = os.path.join(workdir, "data")
    log_path = os.path.join(workdir, "game.log")
    shutil.rmtree(data, ignore_errors=True)
    cmd = [os.path.join(build, "src/app/tindrovel"), "--data", data, "--resources", resources,
           "--window", "1280x720", "--verbose"]
    with open(log_path, "w") as log:
        proc = subprocess.Popen(cmd, env=env, stdout=log, stderr=subprocess.STDOUT)
    sampler = Sampler(proc.pid)
    sampler.start()
    try:
        window = wait_for_window(display, proc)
        display.xdotool("windowfocus", "--sync", window)
        time.sleep(2.0)
        display.shot("home")
        display.key("Tab", "Tab", "Return")  # music switch, play button, pressed
        time.sleep(SETTLE)
        display.shot("select")
        display.key("Tab", "Tab", "Return")  # home button, music, the first training
        for n in range(TRAININGS):
            time.sleep(SETTLE)
            display.key("Tab", "Return")  # from the back button to the start button
            seen = len(popups(log_path))
            deadline = time.monotonic() + TRAINING_TIMEOUT
            answer = 0
            shot_at = time.monotonic() + 20.0
            while len(popups(log_path)) == seen:
                if time.monotonic() > deadline or proc.poll() is not None:
                    raise SystemExit(f"training {n + 1} of the round did not end")
                display.key(str(answer % 3 + 1))
                answer += 1
                if shot_at and time.monotonic() > shot_at:
                    display.shot(f"training{n + 1}")
                    shot_at = None
                time.sleep(ANSWER_EVERY)
            time.sleep(SETTLE + 0.5)
            display.shot(f"popup{n + 1}")
            if n + 1 < TRAININGS:
                display.key("shift+Tab", "Return")  # the ring wraps to "Next"
        display.key("Escape")
        time.sleep(SETTLE)
        display.shot("back-select")
        display.key("Escape")
        time.sleep(SETTLE + 0.5)
        display.shot("back-home")
        sampler.sample()
    finally:
        sampler.stopping.set()
        sampler.join()
        proc.terminate()
        proc.wait()
    return sampler.hwm, sampler.rss_max, sampler.smaps, popups(log_path)


def plain_peak(build, resources, env, seconds):
    proc = subprocess.Popen([os.path.join(build, "bench/idle/idle_plain_frame"), resources,
                             str(seconds)], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    sampler = Sampler(proc.pid)
    sampler.start()
    time.sleep(max(0.0, seconds - 0.5))
    try:
        sampler.sample()
    except (OSError, KeyError):
        pass
    sampler.stopping.set()
    sampler.join()
    proc.wait()
    return sampler.hwm, sampler.smaps


def mib(kib):
    return kib / 1024.0


def print_breakdown(title, smaps, rows=14):
    print(title)
    entries = smaps_breakdown(smaps)
    for name, kib in entries[:rows]:
        print(f"  {mib(kib):7.1f} MiB  {name}")
    rest = sum(kib for _, kib in entries[rows:])
    print(f"  {mib(rest):7.1f} MiB  the other {max(0, len(entries) - rows)} mappings")
    libraries = sum(kib for name, kib in entries if name.endswith(".so"))
    total = sum(kib for _, kib in entries)
    print(f"  in all {mib(total):.1f} MiB, of which libraries (.so files) {mib(libraries):.1f} MiB")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("resources")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--renderer", default="software", choices=["software", "opengl"])
    parser.add_argument("--shots", default="")
    parser.add_argument("--plain-seconds", type=float, default=20.0)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    resources = os.path.abspath(args.resources)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    xvfb, name = start_display()
    display = Display(name, args.shots)
    workdir = tempfile.mkdtemp(prefix="tindrovel-round-")
    try:
        env = dict(os.environ, DISPLAY=name, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                   SDL_RENDER_DRIVER=args.renderer)
        # The game shows the software renderer's frames through X11's own
        # surface (it sets SDL's hint for it); the plain program does the same.
        plain_env = dict(env)
        if args.renderer == "software":
            plain_env.setdefault("SDL_FRAMEBUFFER_ACCELERATION", "0")
        games, plains = [], []
        for r in range(args.rounds):
            hwm, rss, smaps, seen = play_round(display, build, resources, env, workdir)
            if [t for t, _ in seen] != list(range(TRAININGS)):
                raise SystemExit(f"round {r + 1}: the popups shown were {seen}")
            games.append((hwm, rss, smaps))
            plain_hwm, plain_smaps = plain_peak(build, resources, plain_env, args.plain_seconds)
            plains.append((plain_hwm, plain_smaps))
            print(f"round {r + 1}: game VmHWM {mib(hwm):.1f} MiB (VmRSS at most {mib(rss):.1f}), "
                  f"trainings and scores {seen}; plain VmHWM {mib(plain_hwm):.1f} MiB", flush=True)
        med = statistics.median
        game_hwm = med([g[0] for g in games])
        plain_hwm = med([p[0] for p in plains])
        print(f"renderer {args.renderer}, {args.rounds} rounds, load {os.getloadavg()[0]:.1f}")
        print(f"game  VmHWM median {mib(game_hwm):.1f} MiB  "
              f"{['%.1f' % mib(g[0]) for g in games]}")
        print(f"plain VmHWM median {mib(plain_hwm):.1f} MiB  "
              f"{['%.1f' % mib(p[0]) for p in plains]}")
        print_breakdown("game, by mapping, nearest its peak (last round):", games[-1][2])
        print_breakdown("plain program, by mapping, at its end (last run):", plains[-1][1])
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
