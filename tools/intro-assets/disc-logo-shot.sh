#!/bin/sh
# Takes docs/intro-logo-disc.png: the intro on a fresh sample disc, its logo
# shown over a drawn desktop, under Xvfb. Needs xvfb-run and ImageMagick.
#   tools/intro-assets/disc-logo-shot.sh <build dir>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?build dir}" && pwd)
if [ -z "${INTRO_SHOT_INNER:-}" ]; then
  work=$(mktemp -d)
  "$build/bin/sample-disc" --out "$work/disc" --fonts "$build/bin/fonts" >/dev/null
  cp "$build/bin/intro" "$work/disc/PROGRAM/"
  INTRO_SHOT_INNER="$work" xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
  rm -rf "$work"
  exit 0
fi
work=$INTRO_SHOT_INNER
/usr/bin/convert -size 1280x720 gradient:'#3a6ea5-#0b2545' -fill '#d8d8d8' -draw 'rectangle 120,90 620,420' \
  -fill '#f0f0f0' -draw 'rectangle 700,200 1160,600' "$work/desktop.png"
display -window root "$work/desktop.png" &
shown=$!
sleep 1
mkdir -p "$work/config/talveran"
cp "$work/disc/VELMKTR.ini" "$work/config/talveran/"
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work"
"$work/disc/PROGRAM/intro" &
pid=$!
sleep 6
import -window root "$root/docs/intro-logo-disc.png"
kill $pid $shown 2>/dev/null || true
