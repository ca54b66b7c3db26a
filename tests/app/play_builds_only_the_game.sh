#!/usr/bin/env bash
# scripts/play builds only what playing needs: the targets it names must
# compile nothing of the tests, benchmarks, fuzzers or tools, and must give
# the game's executable.
# Usage: play_builds_only_the_game.sh SOURCE_DIR BUILD_DIR   (a Ninja build tree)
set -euo pipefail
source_dir=$1
build=$2
fail() { echo "play_builds_only_the_game: $*" >&2; exit 1; }

targets=$(sed -n 's/^cmake --build --preset release --target \(.*\)$/\1/p' "$source_dir/scripts/play")
[[ -n $targets ]] || fail "scripts/play builds no named target"
# shellcheck disable=SC2086
commands=$(ninja -C "$build" -t commands $targets) || fail "no such target: $targets"
if grep -E "$source_dir/(tests|bench|fuzz|tools)/" <<< "$commands" | head -3 | grep .; then
  fail "the game's targets ($targets) build more than the game"
fi
grep -q -- "-o src/app/tindrovel " <<< "$commands" ||
  fail "the game's targets ($targets) do not link src/app/tindrovel"
echo "play_builds_only_the_game: ok ($(wc -l <<< "$commands") commands for $targets)"
