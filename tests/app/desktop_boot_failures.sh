#!/usr/bin/env bash
# The desktop game on a data folder it cannot use: it says why (on standard
# error and in a dialog, which cannot be shown here: no display, so it only
# logs that: --verbose shows the log line) and exits 1, or 0 when another game
# holds the folder. Without --verbose the message still reaches standard
# error, and the second game writes no log into the first one's folder.
# Usage: desktop_boot_failures.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 30 "$@" 2> "$work/stderr.log" && status=0 || status=$?
  cat "$work/stderr.log" >&2
}
expect() {  # STATUS TEXT
  [[ $status -eq $1 ]] || { echo "exit $status, expected $1" >&2; exit 1; }
  grep -qF "$2" "$work/stderr.log" || { echo "no '$2' on standard error" >&2; exit 1; }
  grep -qF "desktop: cannot show 'Tindrovel'" "$work/stderr.log" ||
    { echo "no dialog was asked for" >&2; exit 1; }
}

mkdir -p "$work/folder-store/settings.sqlite"
run "$game" --verbose --data "$work/folder-store"
expect 1 "tindrovel: cannot open the settings store $work/folder-store/settings.sqlite: it is a folder"

mkdir -p "$work/in-use"
command -v flock > /dev/null || { echo "no flock: skipped"; exit 77; }
run flock "$work/in-use/tindrovel.lock" "$game" --verbose --data "$work/in-use"
expect 0 "tindrovel: the game is already running with the data folder $work/in-use"
[[ ! -e "$work/in-use/settings.sqlite" ]] || { echo "the store was touched" >&2; exit 1; }
run flock "$work/in-use/tindrovel.lock" "$game" --data "$work/in-use"
[[ $status -eq 0 ]] || { echo "exit $status without --verbose, expected 0" >&2; exit 1; }
grep -qF "tindrovel: the game is already running" "$work/stderr.log" ||
  { echo "the message did not reach standard error without --verbose" >&2; exit 1; }
[[ ! -e "$work/in-use/tindrovel.log" ]] || { echo "the other game's log was written" >&2; exit 1; }
echo "desktop_boot_failures: ok"
