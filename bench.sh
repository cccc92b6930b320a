#!/usr/bin/env bash
# Builds the Release build with the benchmarks and runs them. Not part of the tests or CI.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVIS_TESTS=OFF -DTOVIS_BENCH=ON "${launcher[@]}" >/dev/null
cmake --build build-bench --target tovis_bench
exec ./build-bench/bench/tovis_bench "$@"
