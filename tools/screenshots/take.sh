#!/usr/bin/env bash
# Takes the reader's documentation screenshots into docs/, on a private X
# server with a window manager (flat tool buttons of top-level windows draw
# their background only there, as on a user's desktop), on a freshly
# generated sample disc. Usage: tools/screenshots/take.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/bin/sample-disc" --out "$work/disc" --fonts "$build/bin/fonts" >/dev/null
cp "$build/bin/screenshots" "$work/disc/PROGRAM/"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/talveran"
cp "$work/disc/VELMKTR.ini" "$XDG_CONFIG_HOME/talveran/VELMKTR.ini"
# The X server's TMPDIR ends with it, so the printed page (a PDF file there)
# is rendered inside.
XVFB_SCREEN=1600x900x24 "$root/tests/x11/with-x-server" bash -c '
  set -e
  "$1/PROGRAM/screenshots" "$2"
  pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$TMPDIR/print-page.pdf" "$2/print-page"
' take "$work/disc" "$root/docs"
# The main window at 100 % and at 200 %, on a screen twice as many pixels
# across: the same room for the windows, each drawn with four times the pixels.
XVFB_SCREEN=1280x800x24 "$root/tests/x11/with-x-server" \
  "$work/disc/PROGRAM/screenshots" --main-only "$root/docs/scale-100.png"
QT_SCALE_FACTOR=2 XVFB_SCREEN=2560x1600x24 "$root/tests/x11/with-x-server" \
  "$work/disc/PROGRAM/screenshots" --main-only "$root/docs/scale-200.png"
