#!/usr/bin/env bash
# Runs the headless demo and checks that it took a picture of each layer
# named (each training that is built, its result popup, the score report).
# Usage: demo_check.sh GAME WORK_DIR LAYER...
set -euo pipefail
game=$1
work=$2
shift 2
rm -rf "$work"
SDL_AUDIODRIVER=dummy "$game" --demo "$work/shots" > "$work.out"
cat "$work.out"
for layer in "$@"; do
  grep -q "^  $layer: $work/shots/.*-$layer.png\$" "$work.out" ||
    { echo "the demo shows no $layer" >&2; exit 1; }
done
echo "demo_check: ok"
