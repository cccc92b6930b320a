# shellcheck shell=bash
# Sourced by the scripts that open the editor in real windows on a virtual X display; it sources
# xvfb-env.sh (the program's environment and fail). open_editor PROGRAM [ARGUMENTS...] starts the program
# in the background ($pid), waits for the game's window ($game), enters house 2 from the neighbourhood and
# presses 'e' in the game's window until the editor's own window shows ($editor).
# shellcheck source=xvfb-env.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-env.sh"

open_editor() {
  "$@" &
  pid=$!
  game=$(timeout 60 xdotool search --sync --name '^The Tovis$' | head -n 1) || fail "the game's window never showed"
  xdotool windowfocus --sync "$game" 2>/dev/null || true
  xdotool key 2
  editor=
  for _ in $(seq 1 360); do
    kill -0 "$pid" 2>/dev/null || break
    editor=$(xdotool search --name '^Tovis Editor$' 2>/dev/null | head -n 1) && [ -n "$editor" ] && break
    editor=
    xdotool windowfocus --sync "$game" 2>/dev/null || true
    xdotool key e
    sleep 0.5
  done
  [ -n "$editor" ] || fail "the editor's window never showed"
}

# The two windows side by side, apart: the game's at the screen's left, the editor's on top at the right;
# then time for both to draw.
side_by_side() {
  xdotool windowmove --sync "$game" 0 0
  xdotool windowmove --sync "$editor" 896 0
  xdotool windowraise "$editor"
  sleep 3
}

# Time for the program to answer what the window system told it.
settle() { sleep 1.5; }

# shoot WINDOW NAME: the picture of the window (root for the whole screen) into $out/NAME.
shoot() { import -window "$1" "${out:?}/$2" || fail "cannot take the picture $2"; }

# Ends the program (as at a session's end) and waits for it.
end_program() {
  kill -TERM "$pid"
  wait "$pid" || true
}
