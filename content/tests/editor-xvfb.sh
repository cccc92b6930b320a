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
# shellcheck source=xvfb-open-editor.sh
source "$(dirname "$0")/xvfb-open-editor.sh"
open_editor "$program" --frames "$frames" --screenshot "$shot"
wait "$pid"
