// BMP files into surfaces: 24-bit, and 8-bit uncompressed or RLE8, into 16-bit or 8-bit indexed
// surfaces. Sizes are checked against the file before any surface is made; the RLE8 decoder writes
// only inside the image and stops where the data ends.
#include <cstring>
#include <vector>

#include "XRD/files/BoundedReader.h"
#include "XRD/images/ImageFiles.h"
#include "XRD/images/ImageReaderSupport.h"

namespace {

constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint64_t kRle8PixelsPerByte = 255;

// Put together as unsigned, so that a high top byte shifts without trouble, and only then made
// signed: FF FF FF FF gives -1. A negative height depends on this.
int32_t Signed32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Unsigned16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Packs the entry as 0xRRGGBB, the same order the 24-bit branch builds, so that PackRgb serves
// both.
uint32_t ColourOf(const PALETTEENTRY& e) {
    return static_cast<uint32_t>(e.peRed) << 16 | static_cast<uint32_t>(e.peGreen) << 8 | e.peBlue;
}

// Decodes RLE8 pixels into `indices` (rows in file order). Every write outside the image is dropped;
// the data may end anywhere.
void DecodeRle8(BoundedReader& reader, int32_t width, int32_t rows, std::vector<uint8_t>& indices) {
    // The position may run far outside the image, as nothing pulls it back; 64 bits leave room for
    // that.
    int64_t x = 0;
    int64_t y = 0;
    auto put = [&](uint8_t value) {
        if (x >= 0 && x < width && y >= 0 && y < rows) {
            indices[static_cast<size_t>(y * width + x)] = value;
        }
        // Moves on for a dropped pixel too. A run of 10 at x = 6 in a row 8 wide sets two pixels
        // and leaves x at 16; it does not wrap to the next row.
        ++x;
    };
    uint8_t pair[2];
    while (reader.Bytes(pair, 2)) {
        // A first byte above zero is a run: 05 0A puts index 10 five times. After a zero, the
        // second byte chooses: 0 ends the row, 1 ends the image, 2 moves the position, and 3 or
        // more counts literal bytes.
        if (pair[0] > 0) {
            for (int k = 0; k < pair[0]; ++k) {
                put(pair[1]);
            }
        } else if (pair[1] == 0) {
            x = 0;
            ++y;
        } else if (pair[1] == 1) {
            return;
        } else if (pair[1] == 2) {
            uint8_t delta[2];
            if (!reader.Bytes(delta, 2)) {
                return;
            }
            // A delta moves on from the current position, as the format defines it.
            x += delta[0];
            y += delta[1];
        } else {
            // Literal bytes, padded to an even count.
            const int count = pair[1];
            // The count is at most 255, so with its padding it is at most 256 and fits.
            uint8_t literal[256];
            const int stored = count + (count & 1);
            // Bytes reads nothing when asked for more than is left, so the request is cut down
            // first and a literal stretch broken off by the file's end still gives its pixels.
            // Three literals take four bytes, the last of which is not put.
            const uint64_t have = std::min<uint64_t>(reader.Left(), static_cast<uint64_t>(stored));
            reader.Bytes(literal, have);
            for (int k = 0; k < count && k < static_cast<int>(have); ++k) {
                put(literal[k]);
            }
            if (have < static_cast<uint64_t>(stored)) {
                return;
            }
        }
    }
}

}  // namespace

// Checks the headers, reads the palette, checks the size against the bytes left, and only then
// makes and fills the surface. Pixels are read from where the palette ends. The surface stays with
// its SurfaceUnderConstruction until the last step hands it to the caller, who has to release it.
XRDResult ReadBmpImage(IDirectDraw* directDraw, std::istream& in, const DDSURFACEDESC* surfaceTemplate,
                       IDirectDrawSurface** out, std::string* reason) {
    uint64_t left = 0;
    if (XRDResult result = StartImageRead(directDraw, in, out, reason, &left); result != XRD_OK) {
        return result;
    }
    BoundedReader reader(in, left);
    uint8_t fileHeader[14];
    if (!reader.Bytes(fileHeader, sizeof fileHeader)) {
        return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the file ends inside its file header");
    }
    if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
        return ImageFailure(reason, XRD_UNKNOWN_FILE_VERSION_ERROR, "the file does not start with \"BM\"");
    }
    uint8_t info[40];
    if (!reader.Bytes(info, sizeof info)) {
        return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the file ends inside its information header");
    }
    const int32_t width = Signed32(info + 4);
    const int32_t height = Signed32(info + 8);
    const uint16_t planes = Unsigned16(info + 12);
    const uint16_t bits = Unsigned16(info + 14);
    const auto compression = static_cast<uint32_t>(Signed32(info + 16));
    const auto coloursUsed = static_cast<uint32_t>(Signed32(info + 32));

    // Has to come before the height is negated: the lowest 32-bit value has no positive
    // counterpart.
    if (width <= 0 || width > kMaxImageSide || height == 0 || height < -kMaxImageSide || height > kMaxImageSide) {
        return ImageFailure(
            reason, XRD_BAD_FILE_FORMAT,
            "the size " + std::to_string(width) + " x " + std::to_string(height) + " is not an image's");
    }
    // A positive height means that the bottom row is stored first: with a height of 3, file row 0
    // goes to surface row 2. With -3 it goes to row 0.
    const bool topDown = height < 0;
    const int32_t rows = topDown ? -height : height;
    if (bits != 24 && bits != 8) {
        return ImageFailure(reason, XRD_BAD_FILE_FORMAT, std::to_string(bits) + "-bit images are not read");
    }
    if (compression != kCompressionNone && !(compression == kCompressionRle8 && bits == 8)) {
        return ImageFailure(
            reason, XRD_BAD_FILE_FORMAT,
            "compression " + std::to_string(compression) + " of a " + std::to_string(bits) + "-bit image");
    }

    // A count of zero in an 8-bit file means a full palette: one plane of 8 bits gives 256. Two
    // planes would give 16 bits, for which 257 stands in so that the test below refuses it. A
    // 24-bit file may name a count too, and its entries are read to get past them.
    uint64_t paletteCount = coloursUsed;
    if (paletteCount == 0 && bits == 8) {
        const uint32_t indexBits = static_cast<uint32_t>(planes) * bits;
        paletteCount = indexBits > 8 ? 257 : uint64_t{1} << indexBits;
    }
    if (paletteCount > 256) {
        return ImageFailure(reason, XRD_PALETTE_BURST_ERROR, std::to_string(paletteCount) + " palette entries");
    }
    PALETTEENTRY palette[256];
    for (uint64_t i = 0; i < paletteCount; ++i) {
        uint8_t quad[4];
        if (!reader.Bytes(quad, 4)) {
            return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the file ends inside its palette");
        }
        // The file stores blue, green, red and a spare byte; the entry takes red first.
        palette[i] = PALETTEENTRY{quad[2], quad[1], quad[0], 0};
    }

    // Rows are padded to a multiple of four bytes. For 24 bits, width * 3 plus width & 3 does it:
    // 5 pixels take 15 + 1 = 16 bytes, 3 pixels 9 + 3 = 12. For 8 bits, 5 pixels round up to 8.
    const uint64_t rowBytes =
        bits == 24 ? static_cast<uint64_t>(width) * 3 + (width & 3) : (static_cast<uint64_t>(width) + 3) & ~uint64_t{3};
    // The row reads further down do not look at what Bytes answers; they rely on this check.
    if (compression == kCompressionNone && rowBytes * rows > reader.Left()) {
        return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR,
                            "the pixels need " + std::to_string(rowBytes * rows) + " bytes; only " +
                                std::to_string(reader.Left()) + " are left");
    }
    // Two bytes of RLE8 fill at most 255 pixels; an image far larger than its data could describe is
    // refused rather than made.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(rows);
    // Counts 255 pixels for each byte left, twice what a run gives, so the limit is a loose one:
    // 100 bytes allow 25,500 pixels.
    if (compression == kCompressionRle8 && pixels > kRle8PixelsPerByte * reader.Left()) {
        return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR,
                            std::to_string(pixels) + " pixels cannot come from " + std::to_string(reader.Left()) +
                                " bytes of RLE8 data");
    }

    DDSURFACEDESC description;
    if (surfaceTemplate != nullptr) {
        description = *surfaceTemplate;
    } else {
        description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    }
    // The image's size replaces any size in the template; the template decides only the kind of
    // surface.
    description.dwFlags |= DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    description.dwWidth = static_cast<DWORD>(width);
    description.dwHeight = static_cast<DWORD>(rows);
    SurfaceUnderConstruction surface;
    if (HRESULT result = surface.CreateAndLock(directDraw, description); result != DD_OK) {
        return ImageFailure(reason, result, "the surface could not be made");
    }
    // The format is taken from the locked surface, not the template, which may be absent.
    const DDPIXELFORMAT& format = surface.locked.ddpfPixelFormat;
    if ((format.dwFlags & DDPF_RGB) == 0) {
        return ImageFailure(reason, XRD_BAD_FILE_FORMAT, "the surface is not an RGB surface");
    }
    const bool indexedSurface = format.dwRGBBitCount == 8 && (format.dwFlags & DDPF_PALETTEINDEXED8) != 0;
    const int32_t layout = PixelLayoutOfMasks(format.dwRBitMask, format.dwGBitMask, format.dwBBitMask);
    // The colour masks matter only to a 16-bit surface; an indexed one passes whatever its masks
    // are.
    if (!indexedSurface && (format.dwRGBBitCount != 16 || layout == 0)) {
        return ImageFailure(reason, XRD_UNKNOWN_PIXEL_FORMAT_ERROR, "the surface's pixel format is not one read into");
    }
    // Row i of the file is this row of the surface.
    auto surfaceRow = [&](int32_t i) { return surface.Row(topDown ? i : rows - 1 - i); };

    std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
    if (bits == 24) {
        // The colours met so far, in order of first appearance; a colour's place here is its index
        // in the surface. Pixels of red, blue, red become 0, 1, 0.
        std::vector<uint32_t> colours;
        for (int32_t i = 0; i < rows; ++i) {
            reader.Bytes(row.data(), rowBytes);
            uint8_t* target = surfaceRow(i);
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t* bgr = row.data() + static_cast<size_t>(x) * 3;
                const uint32_t rgb = static_cast<uint32_t>(bgr[2]) << 16 | static_cast<uint32_t>(bgr[1]) << 8 | bgr[0];
                if (!indexedSurface) {
                    reinterpret_cast<uint16_t*>(target)[x] = PackRgb(rgb, layout);
                    continue;
                }
                size_t index = 0;
                while (index < colours.size() && colours[index] != rgb) {
                    ++index;
                }
                if (index == colours.size()) {
                    // Tested before adding, so that the largest index is 255 and fits the byte.
                    if (colours.size() == 256) {
                        return ImageFailure(reason, XRD_PALETTE_BURST_ERROR,
                                            "more than 256 colours for an 8-bit surface");
                    }
                    colours.push_back(rgb);
                }
                target[x] = static_cast<uint8_t>(index);
            }
        }
        // The palette is known only after the last pixel, so it is set after the rows.
        if (indexedSurface) {
            PALETTEENTRY collected[256];
            for (size_t i = 0; i < colours.size(); ++i) {
                collected[i] = PALETTEENTRY{static_cast<BYTE>(colours[i] >> 16), static_cast<BYTE>(colours[i] >> 8),
                                            static_cast<BYTE>(colours[i]), 0};
            }
            if (HRESULT result = SetNewPalette(directDraw, surface.Get(), collected); result != DD_OK) {
                return ImageFailure(reason, result, "the palette could not be set");
            }
        }
    } else {
        // Indices are gathered in file order first, because RLE8 data can jump about; one loop
        // then turns the rows over for both compressions. The zeros stay as index 0 wherever RLE8
        // data skips pixels or ends early.
        std::vector<uint8_t> indices(static_cast<size_t>(width) * rows, 0);
        if (compression == kCompressionRle8) {
            DecodeRle8(reader, width, rows, indices);
        } else {
            for (int32_t i = 0; i < rows; ++i) {
                reader.Bytes(row.data(), rowBytes);
                // Copies only the width, leaving the row's padding behind.
                std::memcpy(indices.data() + static_cast<size_t>(i) * width, row.data(), static_cast<size_t>(width));
            }
        }
        for (int32_t i = 0; i < rows; ++i) {
            const uint8_t* from = indices.data() + static_cast<size_t>(i) * width;
            uint8_t* target = surfaceRow(i);
            // An indexed surface keeps the file's indices and gets its palette below; a 16-bit one
            // has each index looked up and packed here.
            if (indexedSurface) {
                std::memcpy(target, from, static_cast<size_t>(width));
                continue;
            }
            for (int32_t x = 0; x < width; ++x) {
                reinterpret_cast<uint16_t*>(target)[x] = PackRgb(ColourOf(palette[from[x]]), layout);
            }
        }
        if (indexedSurface) {
            if (HRESULT result = SetNewPalette(directDraw, surface.Get(), palette); result != DD_OK) {
                return ImageFailure(reason, result, "the palette could not be set");
            }
        }
    }
    *out = surface.Release();
    return XRD_OK;
}
