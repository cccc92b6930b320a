#!/usr/bin/env bash
# Fails, naming the file and line, when a file includes a header of a library above its own. The
# libraries, from the bottom up (a file may include its own library and those below it):
#   host < framework/core < framework/platform < resfile < framework/sound < framework/gfx
#        < framework/main < XRD < sim < anim < view < editor < game
# Tests belong to the library of their folder. tools/, bench/ and content/ stand on top of everything;
# no library may include them.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(host framework/core framework/platform resfile framework/sound framework/gfx framework/main XRD sim anim
  view editor game)

# One pass of awk over every include line; a header counts only when it is the project's own (the
# include root is the project folder).
files=$(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -e "$f" ] && echo "$f"; done)
hits=$(echo "$files" | xargs -r grep -n -H -E '^\s*#\s*include\s*"' \
  | awk -v layers="${layers[*]}" -v known="$(echo "$files" | tr '\n' ' ')" '
    BEGIN {
      n = split(layers, names, " ")
      split(known, list, " ")
      for (i in list) exists[list[i]] = 1
    }
    function rank(path,   i) {
      for (i = 1; i <= n; i++)
        if (index(path, names[i] "/") == 1) return i
      return n + 1
    }
    {
      split($0, parts, ":")
      file = parts[1]; line = parts[2]
      header = $0
      sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
      if (!(header in exists)) next
      from = rank(file); to = rank(header)
      if (to > from)
        printf "%s:%s: includes %s (%s stands above %s)\n", file, line, header, (to > n ? "tools" : names[to]), names[from]
    }')
if [ -n "$hits" ]; then
  echo "$hits"
  echo "layer check: $(echo "$hits" | wc -l) include(s) run upward"
  exit 1
fi
echo "layer check: ok"
