# Sourced by the scripts that open the editor in real windows on a virtual X display. open_editor
# PROGRAM [ARGUMENTS...] starts the program in the background ($pid), waits for the game's window
# ($game), enters house 2 from the neighbourhood and presses 'e' in the game's window until the
# editor's own window shows ($editor). It needs xvfb-env.sh sourced first (its fail).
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
