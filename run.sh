#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window where a display exists,
# otherwise a bounded headless run that prints the frames drawn and the game date and time reached.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVIS_TESTS=OFF >/dev/null
cmake --build build --target tovis
# The data folder is the scenario shell's folder: the game looks for its shell ("resrc/App") from the
# folder it runs in.
cd build/data
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ../tovis "$@"
else
  echo "No display found: running headless for 3000 frames."
  exec ../tovis --headless --frames 3000 "$@"
fi
