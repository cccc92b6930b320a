#!/usr/bin/env bash
# The house view scrolled by a real pointer in a real window system: run on a virtual X display
# (xvfb-run), in the data folder. The built program starts in its window; xdotool enters house 2, pauses
# the game, puts the pointer at the view's left edge, holds the left button there for a second and lets
# go. The window's picture (ImageMagick's import) is taken before the press, just after the release and a
# second later: SHOT-before.png, SHOT-released.png and SHOT-later.png. The program then ends by itself
# after its frames.
# Usage: scroll-xvfb.sh PROGRAM FRAMES SHOT
set -euo pipefail
program=$1
frames=$2
shot=$3
# shellcheck source=xvfb-env.sh
source "$(dirname "$0")/xvfb-env.sh"
"$program" --frames "$frames" &
pid=$!
picture() {
  import -window "$game" -depth 8 "PNG24:$1" 2>/dev/null
}
game=$(timeout 60 xdotool search --sync --name '^The Tovis$' | head -n 1) || fail "the game's window never showed"
xdotool windowmove --sync "$game" 0 0 2>/dev/null || true
sleep 1
picture "$shot-neighbourhood.png" || fail "the window's picture cannot be taken"
# House 2, once the neighbourhood takes keys: the control panel shows along the bottom when it is open.
entered=no
for _ in $(seq 1 240); do
  kill -0 "$pid" 2>/dev/null || fail "the program ended before the house opened"
  xdotool windowfocus --sync "$game" 2>/dev/null || true
  xdotool key 2
  sleep 0.5
  picture "$shot-now.png" || continue
  if [ "$(compare -metric AE -extract 800x60+0+540 "$shot-neighbourhood.png" "$shot-now.png" null: 2>&1 || true)" != 0 ]; then
    entered=yes
    break
  fi
done
rm -f "$shot-now.png"
[ "$entered" = yes ] || fail "the house never opened"
sleep 3
xdotool key 0
# Over the world first, then at the left edge of the view, where the hand shows.
xdotool mousemove --window "$game" 400 220
sleep 0.5
xdotool mousemove --window "$game" 3 300
sleep 0.5
picture "$shot-before.png" || fail "no picture before the press"
xdotool mousedown 1
sleep 1
xdotool mouseup 1
sleep 0.2
picture "$shot-released.png" || fail "no picture after the release"
sleep 1
picture "$shot-later.png" || fail "no picture a second after the release"
wait "$pid"
