#!/usr/bin/env bash
# Fails, naming each one, when a C++ source that git tracks is not compiled by the build: the libraries
# glob the folders their CMakeLists.txt lists, so a file put in a folder missing from the list would
# otherwise be left out without a word. Sources of tests/, fuzz/ (built by their own targets or build
# folder) and bench/ (the Release build's) are not checked. Reads the compile commands of the build
# folder given, build-test by default, which must have been configured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
  echo "compiled check: $commands not found; configure $build first"
  exit 1
fi

# The compiled files as paths from the project folder (the database holds absolute paths, through the
# folder as given or with its links resolved).
compiled=$(grep -o '"file": *"[^"]*"' "$commands" | sed -e 's/^"file": *"//' -e 's/"$//' \
  | sed -e "s|^$(pwd -P)/||" -e "s|^$(pwd)/||" | sort -u)
missing=$(git ls-files -- '*.cpp' | grep -v -E '(^|/)(tests|fuzz)/|^bench/' | sort -u \
  | comm -23 - <(echo "$compiled"))
if [ -n "$missing" ]; then
  echo "$missing" | sed 's/$/: not compiled (is its folder listed in its CMakeLists.txt?)/'
  echo "compiled check: $(echo "$missing" | wc -l) source(s) left out of $build"
  exit 1
fi
echo "compiled check: ok"
