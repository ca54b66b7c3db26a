#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the installed game:
# every file in place, the executable finds its library and its assets.
# Usage: install_check.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
prefix="$work/prefix"
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

fail() { echo "install_check: $*" >&2; exit 1; }
for f in bin/tindrovel \
         share/tindrovel/resources/text/privacy.txt \
         share/applications/tindrovel.desktop \
         share/metainfo/org.tindrovel.Tindrovel.metainfo.xml; do
  [[ -e "$prefix/$f" ]] || fail "missing $f"
done
ls "$prefix"/lib*/libtindrovel.so* "$prefix"/lib/*/libtindrovel.so* > /dev/null 2>&1 ||
  [[ -e "$prefix/lib/libtindrovel.so" ]] || fail "missing libtindrovel.so"
if [[ -e "$(dirname "$0")/../../resources/icon/tindrovel.png" ]]; then
  [[ -e "$prefix/share/icons/hicolor/256x256/apps/tindrovel.png" ]] || fail "missing the icon"
fi

# The installed program must run from its own RPATH, not the build tree's.
env -u LD_LIBRARY_PATH "$prefix/bin/tindrovel" --version | grep -q '^tindrovel ' ||
  fail "the installed game does not start"
if readelf -d "$prefix/bin/tindrovel" | grep -E 'R(UN)?PATH' | grep -q "$build"; then
  fail "the installed game still points into the build tree"
fi

# Moved elsewhere with its prefix, it still finds everything: the asset pack
# next to it, proven by booting the game headless from there.
moved="$work/moved"
mv "$prefix" "$moved"
printf 'frames 2\nquit\n' > "$work/scenario.txt"
env -u LD_LIBRARY_PATH SDL_AUDIODRIVER=dummy "$moved/bin/tindrovel" --headless \
  --scenario "$work/scenario.txt" --trace "$work/trace.jsonl" ||
  fail "the installed game does not boot headless"
grep -q '"ev":"scene"' "$work/trace.jsonl" || fail "no first scene in the installed game's trace"
echo "install_check: ok"
