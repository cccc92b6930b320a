#!/usr/bin/env bash
# Writes the BMP fixtures of the image-file tests with ImageMagick, each beside ImageMagick's own
# reading of it as raw RGB bytes (.rgb), which the tests pack into 16-bit pixels and compare. Run once
# by hand when a fixture must change; the small files are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/images"
# 24-bit at widths 1 to 5 (every row padding), three rows each.
for w in 1 2 3 4 5; do
  convert -size "${w}x3" -seed "$w" plasma:red-blue -type TrueColor BMP3:"rgb24_w$w.bmp"
  convert "rgb24_w$w.bmp" -depth 8 rgb:"rgb24_w$w.rgb"
done
# 8-bit with a palette of 64 colours.
convert -size 9x5 -seed 7 plasma:green-yellow -colors 64 -type Palette -compress None BMP3:indexed8.bmp
convert indexed8.bmp -depth 8 rgb:indexed8.rgb
# RLE8: runs of one colour and stretches of many.
convert -size 23x7 -seed 9 plasma:orange-purple -colors 40 \
  -fill '#102030' -draw 'rectangle 0,0 22,1' -fill '#E0C0A0' -draw 'rectangle 4,3 18,4' \
  -type Palette -compress RLE BMP3:rle8.bmp
convert rle8.bmp -depth 8 rgb:rle8.rgb
# Top-down: the 24-bit image of width 5 with its rows in file order reversed and its height negated.
python3 - <<'PY'
import struct
data = bytearray(open("rgb24_w5.bmp", "rb").read())
offset = struct.unpack_from("<I", data, 10)[0]
width, height = struct.unpack_from("<ii", data, 18)
row = (width * 3 + 3) & ~3
rows = [data[offset + i * row: offset + (i + 1) * row] for i in range(height)]
data[offset:offset + row * height] = b"".join(reversed(rows))
struct.pack_into("<i", data, 22, -height)
open("topdown24.bmp", "wb").write(bytes(data))
PY
convert topdown24.bmp -depth 8 rgb:topdown24.rgb
