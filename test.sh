#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer and warnings as
# errors, checks formatting, platform includes and the order of the libraries, checks that the build
# compiled every source, runs every test, and fuzzes the readers of outside files.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/check-format.sh
./scripts/check-host-includes.sh
./scripts/check-layers.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVIS_SANITIZE=ON -DTOVIS_WERROR=ON >/dev/null
cmake --build build-test
./scripts/check-compiled.sh build-test
ctest --test-dir build-test --output-on-failure -j "$(nproc)"
# Every reader of outside files under libFuzzer, 10 seconds each (about a minute); a crash fails the run.
./scripts/fuzz.sh 10
