#!/usr/bin/env bash
# The headless demo names the screens as a player sees them and says where it
# wrote its screenshots, which are there.
# Usage: demo_check.sh GAME WORK_DIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "demo_check: $*" >&2; exit 1; }

# A relative folder, as scripts/play gives it: the summary names it in full.
(cd "$work" && SDL_AUDIODRIVER=dummy "$game" --demo screens > summary.txt) ||
  fail "the demo exited with $?"
cat "$work/summary.txt"
summary=$work/summary.txt
dir=$(cd "$work/screens" && pwd)

for screen in "the home screen" "the training select screen" "the counting training" \
  "the balance scales training" \
  "the memory training" "the arithmetic race" "the result popup"; do
  grep -q "^  $screen: $dir/[0-9][0-9]-[a-z-]*\.png$" "$summary" || fail "no screenshot of $screen"
done
grep -q "^[0-9]* screenshots written to $dir$" "$summary" || fail "the folder of the screenshots is not named"
while read -r file; do
  [[ -s $file ]] || fail "$file was not written"
done < <(sed -n 's/^  [^/]*: \(\/.*\.png\)$/\1/p' "$summary")
# Class names and tags are the code's words, not a player's; a screen the
# table in src/app/demo/screen_names.cpp does not know shows as "the screen
# ClassName".
if grep -E 'the screen [A-Z]|Layer|GameCount|tag [0-9]|button [0-9]' "$summary"; then
  fail "the summary speaks of classes or tags"
fi
echo "demo_check: ok"
