#!/usr/bin/env bash
# Only host/ may include SDL, Xlib, FreeType, libpng or POSIX headers, and only host/ opens files with C
# stdio's fopen: the rest of the game reaches the operating system, and the disk, through the host
# layer (CreateFileA and the other file functions, or host::OpenStdioFile for text written with
# fprintf). Tools, tests, fuzz targets and benchmarks are exempt.
set -euo pipefail
cd "$(dirname "$0")/.."
pattern='^\s*#\s*include\s*[<"](SDL[^>"]*|X11/[^>"]*|ft2build\.h|freetype/[^>"]*|png\.h|unistd\.h|fcntl\.h|dirent\.h|pthread\.h|dlfcn\.h|signal\.h|termios\.h|poll\.h|sys/[^>"]*|arpa/[^>"]*|netinet/[^>"]*)[>"]'
files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' \
  | grep -v -E '^(host|tools|bench)/|/(tests|fuzz)/' \
  | while read -r f; do [ -e "$f" ] && echo "$f"; done)
hits=$(echo "$files" | xargs -r grep -n -E "$pattern" || true)
if [ -n "$hits" ]; then
  echo "Platform headers outside host/:"
  echo "$hits"
  exit 1
fi
opens=$(echo "$files" | xargs -r grep -n -E '(^|[^A-Za-z0-9_])f(re)?open\s*\(' || true)
if [ -n "$opens" ]; then
  echo "Files opened with fopen outside host/ (use host::OpenStdioFile or CreateFileA):"
  echo "$opens"
  exit 1
fi
echo "host include check: ok"
