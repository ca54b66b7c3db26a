"""A virtual X display (Xvfb) of its own for a measuring or soak script.

Scripts that run side by side take their displays from different ranges.
"""
import os
import subprocess
import time


def start_display(numbers=range(90, 130)):
    """Starts Xvfb (1920 x 1080 x 24) on the first free display of `numbers`;
    returns (its process, the display name such as ":90")."""
    for n in numbers:
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
            continue
        proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if proc.poll() is None:
            return proc, f":{n}"
    raise SystemExit("no free display for Xvfb")
