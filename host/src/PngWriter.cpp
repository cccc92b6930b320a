/*
 * Writes a 16-bit 565 picture as an 8-bit RGB PNG through libpng. Both public functions end in
 * WritePng, which opens the file, sets up libpng's structures and widens one row at a time into a
 * single reused buffer. Failures come back as false.
 */
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "host/Display.h"

namespace host {

namespace {

// unique_ptr skips its deleter for a null pointer, so fclose is not called after a failed fopen.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// 565 to 888, repeating the high bits so that white stays white.
void ExpandRow(const uint16_t* source, int width, std::vector<png_byte>& row) {
    for (int x = 0; x < width; ++x) {
        const unsigned pixel = source[x];
        const unsigned r = (pixel >> 11) & 0x1F;
        const unsigned g = (pixel >> 5) & 0x3F;
        const unsigned b = pixel & 0x1F;
        // Five bits become eight by appending their top three: 31 gives 248 | 7 = 255, and 16
        // gives 128 | 4 = 132. Green has six bits and appends its top two.
        row[static_cast<size_t>(x) * 3 + 0] = static_cast<png_byte>((r << 3) | (r >> 2));
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((g << 2) | (g >> 4));
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>((b << 3) | (b >> 2));
    }
}

}  // namespace

namespace detail {

bool WritePng(const FrameBuffer* frame, const std::string& path) {
    if (frame == nullptr || frame->pixels == nullptr) {
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Catches both failures, as `info` is also null when `png` is.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(frame->width) * 3);
    // libpng reports errors by longjmp; nothing with a destructor is created after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame->width), static_cast<png_uint_32>(frame->height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto* base = reinterpret_cast<const uint8_t*>(frame->pixels);
    for (int y = 0; y < frame->height; ++y) {
        // The step between rows is in bytes and may be larger than width * 2, so it is added
        // before the cast to 16-bit pixels.
        ExpandRow(reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * frame->pitchBytes), frame->width,
                  row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // A full disk may show only when stdio's buffer is written out, so the flush decides the
    // result.
    return std::fflush(file.get()) == 0;
}

}  // namespace detail

bool WriteFrameBufferPng(const std::string& path) {
    return detail::WritePng(CurrentFrameBuffer(), path);
}

bool WritePicturePng(const FrameBuffer& picture, const std::string& path) {
    return detail::WritePng(&picture, path);
}

}  // namespace host
