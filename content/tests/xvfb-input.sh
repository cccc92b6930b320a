#!/usr/bin/env bash
# An input script played by the built program in its real windows: run on a virtual X display (xvfb-run),
# in the data folder, for FRAMES frames, ending with the screenshot SHOT.
# Usage: xvfb-input.sh PROGRAM FRAMES SHOT INPUT
set -euo pipefail
program=$1
frames=$2
shot=$3
input=$4
# shellcheck source=xvfb-env.sh
source "$(dirname "$0")/xvfb-env.sh"
"$program" --input "$input" --frames "$frames" --screenshot "$shot"
