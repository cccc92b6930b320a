#!/usr/bin/env bash
# Builds the Release build with the benchmarks and runs them. Not part of the tests or CI.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOVIS_TESTS=OFF -DTOVIS_BENCH=ON >/dev/null
cmake --build build-bench --target tovis_bench
exec ./build-bench/bench/tovis_bench "$@"
