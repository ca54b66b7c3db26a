#!/usr/bin/env bash
# Runs a program on a virtual X server with SDL's X11 video driver.
# Exit 77 (skipped) when xvfb-run is missing.
set -euo pipefail
command -v xvfb-run > /dev/null || { echo "no xvfb-run: skipped"; exit 77; }
# The X11 and D-Bus client libraries that SDL loads keep memory to the end
# of the process, which a sanitizer build would report as leaks; our own
# drawing code is leak-checked by the windowless tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 60 \
  xvfb-run -a -s "-screen 0 1280x720x24" "$@"
