#!/usr/bin/env bash
# An input script played by the built program in its real windows: run on a virtual X display (xvfb-run),
# in the data folder, for FRAMES frames, ending with the screenshot SHOT.
# Usage: xvfb-input.sh PROGRAM FRAMES SHOT INPUT
set -euo pipefail
program=$1
frames=$2
shot=$3
input=$4
# SDL starts D-Bus, which keeps a buffer for the life of the process (a sanitizer build would call it a
# leak); the software renderer loads no GL drivers that keep memory past their unloading.
suppressions=$(mktemp)
trap 'rm -f "$suppressions"' EXIT
echo "leak:libdbus-1.so" >"$suppressions"
export LSAN_OPTIONS="suppressions=$suppressions${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
"$program" --input "$input" --frames "$frames" --screenshot "$shot"
