#!/usr/bin/env bash
# Takes docs/reader-paradox.png: reader, under Xvfb, on the Paradox form of
# a freshly generated sample disc. Usage: tools/screenshots/paradox-shot.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
"$build/bin/sample-disc" --out "$work/disc" --fonts "$build/bin/fonts" --format paradox >/dev/null
cp "$build/bin/reader" "$work/disc/PROGRAM/"
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"
mkdir -p "$XDG_CONFIG_HOME/talveran" "$TMPDIR"
cp "$work/disc/VELMKTR.ini" "$XDG_CONFIG_HOME/talveran/VELMKTR.ini"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp &
xvfb=$!
sleep 1
DISPLAY="$display" "$work/disc/PROGRAM/reader" &
reader=$!
sleep "${WAIT:-6}"
DISPLAY="$display" /usr/bin/import -window root "$root/docs/reader-paradox.png"
kill "$reader"
wait "$reader" 2>/dev/null || true
