/*
 * Draws rectangles and pasted pictures into an Image, encodes an Image as the bytes of a Windows
 * BMP file, and does simple colour arithmetic. Both drawing methods set pixels through Plot, so
 * they may run over the edges and are clipped. The encoder works in memory and returns the bytes,
 * leaving the writing to its caller.
 */
#include "tools/bmpmake/BmpImage.h"
#include "framework/gfx/cJXBMP.h"

#include <cstdlib>
#include <iostream>

namespace bmpmake {

namespace {

// Appends the low bytes of the value, lowest first, as BMP fields are stored: 40 in 4 bytes
// becomes 28 00 00 00 in hexadecimal.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// The right and bottom edges are not included, so equal or reversed edges draw nothing.
void Image::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb c) {
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x)
            Plot(x, y, c);
    }
}

void Image::Paste(const Image& other, int32_t x, int32_t y) {
    for (int32_t v = 0; v < other.height; ++v) {
        for (int32_t u = 0; u < other.width; ++u) {
            if (!(other.At(u, v) == kKey))
                Plot(x + u, y + v, other.At(u, v));
        }
    }
}

std::vector<uint8_t> EncodeBMP(const Image& image, bool indexed) {
    std::vector<Rgb> palette;
    std::vector<uint8_t> indices;
    if (indexed) {
        for (const Rgb& p : image.pixels) {
            // Colours enter the palette in order of first appearance; a pixel's index is the place
            // where its colour was found or added.
            size_t i = 0;
            while (i < palette.size() && !(palette[i] == p))
                ++i;
            if (i == palette.size())
                palette.push_back(p);
            // Checked before the index is stored, so it is at most 255 and fits one byte.
            if (palette.size() > 256) {
                std::cerr << "bmpmake: more than 256 colours in an 8-bit image\n";
                std::exit(1);
            }
            indices.push_back(static_cast<uint8_t>(i));
        }
    }
    const int bits = indexed ? 8 : 24;
    // Rounds up to a multiple of 4: 5 pixels take 5 bytes at 8 bits and are padded to 8.
    const uint32_t rowLength = (static_cast<uint32_t>(image.width) * bits / 8 + 3) & ~3u;
    const uint32_t offset = kBMPFileHeaderSize + kBMPInfoHeaderSize + 4 * static_cast<uint32_t>(palette.size());
    const uint32_t size = offset + rowLength * static_cast<uint32_t>(image.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, size, 4);
    Put(out, 0, 4);
    Put(out, offset, 4);
    Put(out, 40, 4);
    Put(out, static_cast<uint32_t>(image.width), 4);
    // A positive height means that the rows are stored bottom-up, which the loop below must match.
    Put(out, static_cast<uint32_t>(image.height), 4);
    Put(out, 1, 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    Put(out, 0, 4);
    Put(out, rowLength * static_cast<uint32_t>(image.height), 4);
    // Pixels per metre across and down, about 72 per inch.
    Put(out, 2835, 4);
    Put(out, 2835, 4);
    Put(out, static_cast<uint32_t>(palette.size()), 4);
    Put(out, 0, 4);
    for (const Rgb& c : palette) {
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    for (int32_t y = image.height - 1; y >= 0; --y) {
        const size_t start = out.size();
        for (int32_t x = 0; x < image.width; ++x) {
            const size_t i = static_cast<size_t>(y * image.width + x);
            if (indexed) {
                out.push_back(indices[i]);
            } else {
                const Rgb& c = image.pixels[i];
                out.insert(out.end(), {c.b, c.g, c.r});
            }
        }
        out.resize(start + rowLength, 0);
    }
    return out;
}

uint8_t Clamp(int v) {
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

Rgb Shade(Rgb c, int delta) {
    return Rgb{Clamp(c.r + delta), Clamp(c.g + delta), Clamp(c.b + delta)};
}

// Multiplies before dividing, so small steps survive: from 100 to 200 with t = 64 gives 100 + 6400
// / 256 = 125.
Rgb Mix(Rgb a, Rgb b, int t) {
    return Rgb{Clamp(a.r + (b.r - a.r) * t / 256), Clamp(a.g + (b.g - a.g) * t / 256),
               Clamp(a.b + (b.b - a.b) * t / 256)};
}

}  // namespace bmpmake
