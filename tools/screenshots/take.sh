#!/usr/bin/env bash
# Takes the reader's documentation screenshots into docs/, under Xvfb, on a
# freshly generated sample disc. Usage: tools/screenshots/take.sh [BUILD_DIR]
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
export TMPDIR="$work"
xvfb-run -a -s "-screen 0 1600x900x24" "$work/disc/PROGRAM/screenshots" "$root/docs"
# A printed page, as the PDF file holds it.
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$work/print-page.pdf" "$root/docs/print-page"
