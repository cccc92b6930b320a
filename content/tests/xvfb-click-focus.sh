#!/usr/bin/env bash
# With no window manager (a bare virtual X display, where nothing but the program moves the keyboard), a
# click in the editor's window takes the keyboard from the game's: xdotool gives the game's window the
# keyboard, then only clicks in the editor's and types, with no window named. The keys must reach the
# editor (Ctrl+O opens its file chooser) and not the game (q would ask whether to quit). Pictures, into OUT:
#   focus-editor.png  the screen after the click in the editor's window, Ctrl+O and q: the editor's
#                     file chooser, no quit box
#   focus-game.png    the screen once the game's window has the keyboard again and q is pressed: the
#                     game's quit box (the same key reaches the game when it has the keyboard)
# Fails when the X focus is not on the editor's window after the click. The program is ended at the end.
# Usage: xvfb-click-focus.sh PROGRAM OUT
set -euo pipefail
program=$1
out=$2
# shellcheck source=xvfb-open-editor.sh
source "$(dirname "$0")/xvfb-open-editor.sh"

open_editor "$program"
side_by_side
xdotool windowfocus --sync "$game" 2>/dev/null || fail "the game's window cannot take the keyboard"
settle
[ "$(xdotool getwindowfocus)" = "$game" ] || fail "the game's window does not have the keyboard to begin with"

# A click in the frame's view, below its menus and tool bar.
xdotool mousemove --window "$editor" 200 100 click 1
settle
focus=$(xdotool getwindowfocus)
[ "$focus" = "$editor" ] || fail "after the click in the editor's window ($editor) the keyboard is with $focus"
xdotool key ctrl+o
settle
xdotool key q
settle
shoot root focus-editor.png
xdotool key Escape
settle

xdotool windowfocus --sync "$game" 2>/dev/null || true
settle
xdotool key q
settle
shoot root focus-game.png
xdotool key Escape
settle

end_program
