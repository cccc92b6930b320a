#!/usr/bin/env bash
# The editor opened in a real window system: run on a virtual X display (xvfb-run), in the data folder.
# The built program starts in its window; xdotool enters house 2 from the neighbourhood and presses 'e'
# in the game's window until the editor's own window shows; the program ends after its frames with a
# screenshot, the editor's desktop beside it as SHOT-editor.png.
# Usage: editor-xvfb.sh PROGRAM FRAMES SHOT
set -euo pipefail
program=$1
frames=$2
shot=$3
# shellcheck source=xvfb-env.sh
source "$(dirname "$0")/xvfb-env.sh"
"$program" --frames "$frames" --screenshot "$shot" &
pid=$!
fail() {
  echo "$1" >&2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  exit 1
}
game=$(timeout 60 xdotool search --sync --name '^The Tovis$' | head -n 1) || fail "the game's window never showed"
xdotool windowfocus --sync "$game" 2>/dev/null || true
xdotool key 2
opened=no
for _ in $(seq 1 360); do
  kill -0 "$pid" 2>/dev/null || break
  if xdotool search --name '^Tovis Editor$' >/dev/null 2>&1; then
    opened=yes
    break
  fi
  xdotool windowfocus --sync "$game" 2>/dev/null || true
  xdotool key e
  sleep 0.5
done
[ "$opened" = yes ] || fail "the editor's window never showed"
wait "$pid"
