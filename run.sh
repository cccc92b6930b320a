#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: in a window where a display exists,
# otherwise a bounded headless run that prints what happened.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVIS_TESTS=OFF >/dev/null
cmake --build build --target tovis
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/tovis "$@"
else
  echo "No display found: running headless for 600 frames."
  exec ./build/tovis --headless --frames 600 "$@"
fi
