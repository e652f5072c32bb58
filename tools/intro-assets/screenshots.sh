#!/bin/sh
# Takes the intro's three screenshots under Xvfb into docs/: mid-sweep, logo
# shown, lens under the pointer. Needs xvfb-run, ImageMagick and xdotool.
#   tools/intro-assets/screenshots.sh <build dir>
# The intro is frozen (SIGSTOP) while a frame is grabbed, so the sweep can be
# caught half way; the frames are kept in <build dir>/intro-shots.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:?build dir}" && pwd)
shots=$build/intro-shots
bin=$build/bin
rm -rf "$shots" && mkdir -p "$shots/config"
"$bin/intro-assets" "$bin"

if [ -z "${INTRO_SHOTS_INNER:-}" ]; then
  INTRO_SHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi

# A desktop to capture: a gradient with two windows and a dot.
convert -size 1280x720 gradient:'#3a6ea5-#0b2545' \
  -fill '#d8d8d8' -draw 'rectangle 120,90 620,420' -fill '#1f4e8c' -draw 'rectangle 120,90 620,116' \
  -fill '#f0f0f0' -draw 'rectangle 700,200 1160,600' -fill '#8c1f1f' -draw 'rectangle 700,200 1160,226' \
  -fill '#e0c020' -draw 'circle 300,560 340,560' -fill '#202020' -draw 'rectangle 0,690 1280,720' \
  "$shots/desktop.png"
display -window root "$shots/desktop.png" &
sleep 1

export XDG_CONFIG_HOME="$shots/config"
"$bin/intro" &
pid=$!
i=0
while [ $i -lt 40 ]; do
  sleep 0.03
  kill -STOP $pid
  import -window root "$shots/sweep-$i.png"
  kill -CONT $pid
  i=$((i + 1))
done
sleep 1
import -window root "$shots/logo.png"
# A slow pass over the particles, so some of them have fled the lens.
x=200
while [ $x -le 330 ]; do
  xdotool mousemove $x $((x - 60))
  sleep 0.02
  x=$((x + 2))
done
sleep 0.5
import -window root "$shots/lens.png"
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
echo "frames in $shots; copy the chosen ones to $root/docs/"
