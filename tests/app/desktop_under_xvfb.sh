#!/usr/bin/env bash
# Starts the desktop game under a virtual X server, lets it run for two
# seconds and checks that it opened its window and ended cleanly.
# Usage: desktop_under_xvfb.sh GAME WORK_DIR   (exit 77: no xvfb-run, skipped)
set -euo pipefail
game=$1
work=$2
command -v xvfb-run > /dev/null || { echo "no xvfb-run: skipped"; exit 77; }
rm -rf "$work"
mkdir -p "$work"
# The X11 and D-Bus client libraries that SDL loads keep memory to the end
# of the process, which a sanitizer build would report as leaks; the game
# itself is leak-checked by the headless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 \
  xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --data "$work/data" --window 800x450 --quit-after 2 2> "$work/stderr.log" || status=$?
cat "$work/stderr.log" >&2
[[ $status -eq 0 ]] || { echo "desktop game exited with $status" >&2; exit 1; }
grep -q '^desktop: window 800x450 pixels' "$work/stderr.log" ||
  { echo "no window was opened" >&2; exit 1; }
grep -q '^desktop: quitting after 2 s' "$work/stderr.log" ||
  { echo "the game did not end by --quit-after" >&2; exit 1; }
[[ -d "$work/data" ]] || { echo "no data folder" >&2; exit 1; }
echo "desktop_under_xvfb: ok"
