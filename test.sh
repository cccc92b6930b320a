#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and warnings as
# errors, checks formatting, platform includes and the order of the libraries, checks that the build
# compiled every source, runs every test, and fuzzes the readers of outside files.
set -euo pipefail
cd "$(dirname "$0")"
# The run reports how long it took, also when a step fails.
start=$SECONDS
trap 'echo "test.sh: $([ $? -eq 0 ] && echo passed || echo failed) in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"' EXIT
./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/check-host-includes.sh
./scripts/check-layers.sh
# Compiler results are cached between runs when ccache is installed.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVIS_SANITIZE=ON -DTOVIS_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build build-test
./scripts/check-compiled.sh build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
# Every reader of outside files under libFuzzer, 10 seconds each (about a minute); a crash fails the run.
./scripts/fuzz.sh 10
