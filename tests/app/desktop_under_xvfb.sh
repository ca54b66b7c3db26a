#!/usr/bin/env bash
# Starts the desktop game under a virtual X server, lets it run for two
# seconds and checks that it opened its window and ended cleanly, with its
# log in the data folder's log file and on standard error only with --verbose.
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
# Runs the game for two seconds; $1 is "quiet" or "verbose".
play() {
  local mode=$1
  local status=0
  local flags=()
  [[ $mode == verbose ]] && flags=(--verbose)
  env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    "$game" --data "$work/data" --window 800x450 --quit-after 2 "${flags[@]}" \
    2> "$work/stderr-$mode.log" || status=$?
  cat "$work/stderr-$mode.log" >&2
  [[ $status -eq 0 ]] || { echo "desktop game exited with $status" >&2; exit 1; }
}
fail() { echo "desktop_under_xvfb: $*" >&2; exit 1; }

play quiet
log="$work/data/tindrovel.log"
[[ -d "$work/data" ]] || fail "no data folder"
grep -qF "tindrovel: log in $log" "$work/stderr-quiet.log" || fail "the log file was not named"
# A player in a terminal reads no debug lines; the log file holds them.
if grep -q 'GameData\|^desktop: ' "$work/stderr-quiet.log"; then
  fail "the game's log reached standard error without --verbose"
fi
grep -q '^desktop: window 800x450 pixels' "$log" || fail "no window was opened"
grep -q '^desktop: quitting after 2 s' "$log" || fail "the game did not end by --quit-after"

play verbose
grep -q '^desktop: quitting after 2 s' "$work/stderr-verbose.log" ||
  fail "--verbose did not show the log on standard error"
[[ $(grep -c '^desktop: quitting after 2 s' "$log") -eq 2 ]] ||
  fail "the second run did not add to the log file"
echo "desktop_under_xvfb: ok"
