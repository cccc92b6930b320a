// Binary PPM files ("P6") into texture surfaces of 16-bit RGB or 8-bit indexed pixels.
#include <bit>
#include <vector>

#include "XRD/files/BoundedReader.h"
#include "XRD/images/ImageFiles.h"
#include "XRD/images/ImageReaderSupport.h"

namespace {

// Up to this maximum a sample takes one byte, which the three bytes per pixel below rely on.
constexpr uint32_t kPpmMaxValue = 255;

// The header's characters: a '#' starts a comment that runs to the end of its line.
class PpmHeader {
public:
    // The reader is shared with ReadPpmImage, so the pixels are read from exactly where the header
    // parsing stopped.
    explicit PpmHeader(BoundedReader& reader) : reader_(reader) {}

    // The outer loop goes round again after a comment, so several comments in a row are skipped.
    // The newline that ends a comment is swallowed with it. False means the input ended, inside a
    // comment or not.
    bool Next(uint8_t* c) {
        for (;;) {
            if (!reader_.Bytes(c, 1)) {
                return false;
            }
            if (*c != '#') {
                return true;
            }
            do {
                if (!reader_.Bytes(c, 1)) {
                    return false;
                }
            } while (*c != '\n');
        }
    }

    // White space, then digits; the character after them is consumed. Values past 10^9 are refused.
    bool Number(uint32_t* value) {
        uint8_t c = 0;
        do {
            if (!Next(&c)) {
                return false;
            }
        } while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
        // A sign, a letter or any other character in place of the first digit is refused.
        if (c < '0' || c > '9') {
            return false;
        }
        uint64_t n = 0;
        while (c >= '0' && c <= '9') {
            n = n * 10 + (c - '0');
            // Testing after each digit keeps n at or below 10^9 before the next multiplication, so
            // n cannot overflow however many digits follow, and the result fits in 32 bits.
            if (n > 1000000000) {
                return false;
            }
            // Input that ends right after the digits is a failure, since a character must follow
            // each header number.
            if (!Next(&c)) {
                return false;
            }
        }
        *value = static_cast<uint32_t>(n);
        return true;
    }

private:
    BoundedReader& reader_;
};

// Describes how an 8-bit value goes into one channel of a 16-bit pixel: divided by `divisor` to
// fit the channel's range, then moved up by `shift` bits.
struct Channel {
    uint32_t shift = 0;
    uint32_t divisor = 0;
};

// False for a mask whose channel has no bits or more than 8.
bool ChannelOfMask(DWORD mask, Channel* channel) {
    // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
    if (mask == 0) {
        return false;
    }
    channel->shift = static_cast<uint32_t>(std::countr_zero(mask));
    const uint32_t top = mask >> channel->shift;
    // For mask 0x7E0 the shift is 5 and top is 63, so the divisor is 4 and 255 becomes 63. A top
    // above 255 gets divisor 0, which the return value reports as a failure, so callers do not
    // divide by zero.
    channel->divisor = top == 0 || top > 255 ? 0 : 255 / top;
    return channel->divisor != 0;
}

}  // namespace

XRDResult ReadPpmImage(IDirectDraw* directDraw, std::istream& in, const DDSURFACEDESC& surfaceTemplate,
                       bool videoMemory, IDirectDrawSurface** out, std::string* reason) {
    uint64_t left = 0;
    if (XRDResult result = StartImageRead(directDraw, in, out, reason, &left); result != XRD_OK) {
        return result;
    }
    BoundedReader reader(in, left);
    PpmHeader header(reader);
    uint8_t magic[2];
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t maxValue = 0;
    // The order of the tests is the order of the fields in the file: each call consumes input, and
    // the first failure stops the rest.
    if (!reader.Bytes(magic, 2) || magic[0] != 'P' || magic[1] != '6' || !header.Number(&width) ||
        !header.Number(&height) || !header.Number(&maxValue)) {
        return ImageFailure(reason, XRD_ERR_BAD_PPM_HEADER, "the header is not a binary PPM's");
    }
    if (maxValue != kPpmMaxValue) {
        return ImageFailure(reason, XRD_ERR_BAD_PPM_HEADER,
                            "the maximum value is " + std::to_string(maxValue) + "; only 255 is read");
    }
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return ImageFailure(
            reason, XRD_ERR_BAD_PPM_HEADER,
            "the size " + std::to_string(width) + " x " + std::to_string(height) + " is not an image's");
    }
    // The one white-space character after the maximum value has been read; the pixels start here.
    // A first pixel byte that happens to be a white-space value (9 to 13 or 32) is a pixel, as the
    // format defines it: skipping it would shift every pixel of such an image by one byte.
    const uint64_t rowBytes = uint64_t{width} * 3;
    // This check covers the whole image, which is why the row reads below do not test their
    // result. A 2 x 2 image needs 12 bytes.
    if (rowBytes * height > reader.Left()) {
        return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR,
                            "the pixels need " + std::to_string(rowBytes * height) + " bytes; only " +
                                std::to_string(reader.Left()) + " are left");
    }

    const DDPIXELFORMAT& format = surfaceTemplate.ddpfPixelFormat;
    const bool indexed = (format.dwFlags & DDPF_PALETTEINDEXED8) != 0 && format.dwRGBBitCount == 8;
    Channel red;
    Channel green;
    Channel blue;
    // The masks are looked at only for RGB formats; for an indexed surface the three channels stay
    // unset and unused.
    if (!indexed &&
        ((format.dwFlags & DDPF_RGB) == 0 || format.dwRGBBitCount != 16 || !ChannelOfMask(format.dwRBitMask, &red) ||
         !ChannelOfMask(format.dwGBitMask, &green) || !ChannelOfMask(format.dwBBitMask, &blue))) {
        return ImageFailure(reason, XRD_UNKNOWN_PIXEL_FORMAT_ERROR,
                            "textures are read into 16-bit RGB or 8-bit indexed surfaces only");
    }
    // Starts from the template so that its other fields carry over. The size and the caps are
    // replaced, not merged, so the template's own caps have no effect.
    DDSURFACEDESC description = surfaceTemplate;
    description.dwFlags |= DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE | (videoMemory ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    SurfaceUnderConstruction surface;
    if (HRESULT result = surface.CreateAndLock(directDraw, description); result != DD_OK) {
        return ImageFailure(reason, result, "the texture surface could not be made");
    }

    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    std::vector<uint32_t> colours;
    for (uint32_t y = 0; y < height; ++y) {
        reader.Bytes(row.data(), rowBytes);
        uint8_t* target = surface.Row(static_cast<int>(y));
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t r = row[x * 3];
            const uint32_t g = row[x * 3 + 1];
            const uint32_t b = row[x * 3 + 2];
            if (!indexed) {
                // With a red mask of 0xF800, r = 200 becomes 200 / 8 = 25, shifted up by 11 bits.
                // The division rounds down, so the result stays inside the channel.
                reinterpret_cast<uint16_t*>(target)[x] =
                    static_cast<uint16_t>((r / red.divisor) << red.shift | (g / green.divisor) << green.shift |
                                          (b / blue.divisor) << blue.shift);
                continue;
            }
            // A colour met when the palette is full takes the last entry.
            const uint32_t rgb = r << 16 | g << 8 | b;
            // Colours get their indexes in the order they first appear. The search is linear, with
            // at most 256 comparisons for a pixel.
            size_t index = 0;
            while (index < colours.size() && colours[index] != rgb) {
                ++index;
            }
            if (index == colours.size()) {
                if (colours.size() < 256) {
                    colours.push_back(rgb);
                } else {
                    // The new colour also replaces the one stored in entry 255, so pixels written
                    // earlier with that index show the latest such colour.
                    index = 255;
                    colours[index] = rgb;
                }
            }
            target[x] = static_cast<uint8_t>(index);
        }
    }
    // The palette is made only after the last row, because entry 255 can change until then.
    // Entries past the colours found are black and carry the flag value 0x80.
    if (indexed) {
        PALETTEENTRY entries[256];
        for (size_t i = 0; i < 256; ++i) {
            entries[i] = i < colours.size()
                             ? PALETTEENTRY{static_cast<BYTE>(colours[i] >> 16), static_cast<BYTE>(colours[i] >> 8),
                                            static_cast<BYTE>(colours[i]), 0}
                             : PALETTEENTRY{0, 0, 0, 0x80};
        }
        // On failure the surface is still owned by `surface`, whose destructor unlocks and
        // releases it.
        if (HRESULT result = SetNewPalette(directDraw, surface.Get(), entries); result != DD_OK) {
            return ImageFailure(reason, result, "the palette could not be set");
        }
    }
    *out = surface.Release();
    return XRD_OK;
}
