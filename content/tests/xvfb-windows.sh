#!/usr/bin/env bash
# The game's and the editor's real windows under a window system that keeps no pixels of covered
# windows (a virtual X display without a compositor), driven by xdotool, in the data folder. Pictures of
# the editor's window are taken (into OUT) before it is covered and after it shows again, and of the
# screen where a modal window opens:
#   editor-shown.png, editor-uncovered.png  the editor before the game's window covers it and after
#                                           that window moved away
#   editor-back.png                         the editor after it was moved off the screen's edge and back
#   quit-front.png                          the screen after 'q' in the game's window, which the editor's
#                                           window covered: the quit box in front
#   chooser-front.png                       the screen after File > Save As in the editor's window, which
#                                           the game's window covered: the file chooser in front
#   chooser-shown.png, chooser-uncovered.png  the editor with the chooser open, before and after covering
# The order of the two windows on the screen is checked where a modal window opens: its window is on
# top. The program is ended at the end (SIGTERM).
# Usage: xvfb-windows.sh PROGRAM OUT
set -euo pipefail
program=$1
out=$2
# shellcheck source=xvfb-open-editor.sh
source "$(dirname "$0")/xvfb-open-editor.sh"

# Whether window $1 is above window $2: xwininfo lists the root's children top first.
above() {
  local order
  order=$(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' ')
  local top under
  top=$(printf '%s\n' "$order" | grep -n -x "$(printf '0x%x' "$1")" | cut -d: -f1)
  under=$(printf '%s\n' "$order" | grep -n -x "$(printf '0x%x' "$2")" | cut -d: -f1)
  [ -n "$top" ] && [ -n "$under" ] && [ "$top" -lt "$under" ]
}
press() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key "$@"
}
# The game's window over the editor's and moved away again; then the editor's picture NAME.
cover_and_uncover() {
  xdotool windowmove --sync "$game" 996 100
  xdotool windowraise "$game"
  settle
  xdotool windowmove --sync "$game" 0 0
  settle
  shoot "$editor" "$1"
}

open_editor "$program"
side_by_side

# Covered by the game's window and uncovered again.
shoot "$editor" editor-shown.png
cover_and_uncover editor-uncovered.png
# Moved mostly off the screen and back.
xdotool windowmove --sync "$editor" 1800 0
settle
xdotool windowmove --sync "$editor" 896 0
settle
shoot "$editor" editor-back.png

# The game's quit box, asked for with the editor's window over the game's.
xdotool windowmove --sync "$editor" 100 50
xdotool windowraise "$editor"
settle
above "$editor" "$game" || fail "the editor's window is not over the game's to begin with"
press "$game" q
settle
shoot root quit-front.png
above "$game" "$editor" || fail "the quit box opened behind the editor's window"
press "$game" Escape
settle

# The editor's file chooser, asked for with the game's window over the middle of the editor's.
xdotool windowmove --sync "$editor" 896 0
xdotool windowmove --sync "$game" 1100 150
xdotool windowraise "$game"
settle
xdotool mousemove --window "$editor" 20 30 click 1
settle
press "$editor" Down Down Down Down Return
settle
shoot root chooser-front.png
above "$editor" "$game" || fail "the file chooser opened behind the game's window"
xdotool windowmove --sync "$game" 0 0
settle
shoot "$editor" chooser-shown.png
cover_and_uncover chooser-uncovered.png

end_program
