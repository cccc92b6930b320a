// Presented frames as 16-bit 565 pixels, and the expected pictures checked in beside the tests as PNG.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/Display.h"

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

inline Frame Capture(const host::FrameBuffer& fb) {
    Frame frame{fb.width, fb.height, {}};
    for (int y = 0; y < fb.height; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(fb.pixels) +
                                                            static_cast<ptrdiff_t>(y) * fb.pitchBytes);
        frame.pixels.insert(frame.pixels.end(), row, row + fb.width);
    }
    return frame;
}

// The expected picture, stored as 8-bit RGB expanded from 565 by repeating the high bits: the top bits
// of each channel give the 565 pixel back exactly.
inline bool ReadPng(const std::string& path, Frame* frame) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return false;
    frame->width = static_cast<int>(image.width);
    frame->height = static_cast<int>(image.height);
    frame->pixels.clear();
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        frame->pixels.push_back(
            static_cast<uint16_t>(((rgb[i] >> 3) << 11) | ((rgb[i + 1] >> 2) << 5) | (rgb[i + 2] >> 3)));
    return true;
}

// As 8-bit RGB, each channel widened by repeating its high bits (ReadPng takes them back exactly).
inline bool WritePng(const std::string& path, const Frame& frame) {
    std::vector<png_byte> rgb;
    for (uint16_t p : frame.pixels) {
        const int r = p >> 11;
        const int g = (p >> 5) & 63;
        const int b = p & 31;
        rgb.push_back(static_cast<png_byte>(r << 3 | r >> 2));
        rgb.push_back(static_cast<png_byte>(g << 2 | g >> 4));
        rgb.push_back(static_cast<png_byte>(b << 3 | b >> 2));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// The rows from `firstRow` down taken from `from`: a picture of the house compares without the control
// panel's strip under it, which its own pictures check.
inline void CopyRows(const Frame& from, Frame* to, int firstRow) {
    for (int y = firstRow; y < to->height && y < from.height; ++y) {
        for (int x = 0; x < to->width && x < from.width; ++x)
            to->pixels[static_cast<size_t>(y) * static_cast<size_t>(to->width) + x] = from.At(x, y);
    }
}

// How many pixels differ, and where the first one is.
struct FrameDifference {
    size_t count = 0;
    int firstX = -1;
    int firstY = -1;
};

// Whether two 565 pixels are within `tolerance` steps in each channel of its 5 or 6 bits.
inline bool NearPixel(uint16_t a, uint16_t b, int32_t tolerance) {
    const int32_t dr = std::abs((a >> 11) - (b >> 11));
    const int32_t dg = std::abs(((a >> 5) & 63) - ((b >> 5) & 63));
    const int32_t db = std::abs((a & 31) - (b & 31));
    return dr <= tolerance && dg <= tolerance && db <= tolerance;
}

// Pixels count as differing when a channel is more than `tolerance` steps away.
inline FrameDifference CompareFrames(const Frame& frame, const Frame& expected, int32_t tolerance = 0) {
    FrameDifference difference;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (NearPixel(frame.At(x, y), expected.At(x, y), tolerance))
                continue;
            if (difference.count++ == 0) {
                difference.firstX = x;
                difference.firstY = y;
            }
        }
    }
    return difference;
}
