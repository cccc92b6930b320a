#!/usr/bin/env bash
# Only host/ may include SDL, FreeType, libpng or POSIX headers: the rest of the game reaches the
# operating system through the host layer. Tools, tests, fuzz targets and benchmarks are exempt.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='^\s*#\s*include\s*[<"](SDL[^>"]*|ft2build\.h|freetype/[^>"]*|png\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|signal\.h|termios\.h|poll\.h|sys/[^>"]*|arpa/[^>"]*|netinet/[^>"]*)[>"]'
hits=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' \
  | grep -v -E '^(host|tools|bench)/|/(tests|fuzz)/' \
  | while read -r f; do [ -e "$f" ] && echo "$f"; done \
  | xargs -r grep -n -E "$pattern" || true)
if [ -n "$hits" ]; then
  echo "Platform headers outside host/:"
  echo "$hits"
  exit 1
fi
echo "host include check: ok"
