// ZBF depth images into 16-bit depth surfaces, on the depth scale of the people's projection.
#include <cctype>
#include <cmath>
#include <vector>

#include "XRD/cameras/Camera.h"
#include "XRD/files/BoundedReader.h"
#include "XRD/images/ImageFiles.h"
#include "XRD/images/ImageReaderSupport.h"
#include "host/DepthValues.h"

namespace {

constexpr uint32_t kDepthImageMagic = 0xB0B0B0B0;

// Depth z (view space, negative in front) to the 16-bit scale: 0 at the near plane, 65535 at the far
// one, clamped; z >= 0 (and anything that is not a number) has no depth.
uint16_t DepthOf(float z, float a, float b) {
    // Written as a negation so that a NaN z, for which every comparison is false, also ends up
    // here.
    if (!(z < 0.0f)) {
        return kEmptyDepth;
    }
    const float scaled = 0.5f + kDepthScale * (a + b / -z);
    // A NaN can still come from a or b. It would pass both clamps below, and converting it to an
    // integer is undefined.
    if (std::isnan(scaled)) {
        return kEmptyDepth;
    }
    if (scaled <= 0.0f) {
        return 0;
    }
    if (scaled >= kDepthScale) {
        return 65535;
    }
    return static_cast<uint16_t>(scaled);
}

}  // namespace

XRDResult ReadDepthImage(IDirectDraw* directDraw, std::istream& in, float nearPlane, float farPlane, float fieldOfView,
                         IDirectDrawSurface** out, std::string* reason) {
    uint64_t left = 0;
    if (XRDResult result = StartImageRead(directDraw, in, out, reason, &left); result != XRD_OK) {
        return result;
    }
    // Peeking leaves the byte in the stream for whichever branch reads it. A leading digit selects
    // the text form; anything else, leading white space included, is read as binary and must match
    // the magic.
    const int first = in.peek();
    const bool text = first != std::char_traits<char>::eof() && std::isdigit(first) != 0;
    BoundedReader reader(in, left);
    int64_t width = 0;
    int64_t height = 0;
    if (text) {
        long long w = 0;
        long long h = 0;
        double unused[2];
        // The two numbers after the size must parse, but their values are not used.
        if (!(in >> w >> h >> unused[0] >> unused[1])) {
            return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the text header is incomplete");
        }
        width = w;
        height = h;
    } else {
        uint32_t magic = 0;
        uint32_t w = 0;
        uint32_t h = 0;
        if (!reader.Word(&magic)) {
            return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the file ends before its magic");
        }
        if (magic != kDepthImageMagic) {
            return ImageFailure(reason, XRD_UNKNOWN_FILE_VERSION_ERROR, "the magic is not a depth image's");
        }
        if (!reader.Word(&w) || !reader.Word(&h)) {
            return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR, "the file ends inside its header");
        }
        // Going through int32_t makes a word with its top bit set negative, so 0xFFFFFFFF becomes
        // -1 and fails the size check below.
        width = static_cast<int32_t>(w);
        height = static_cast<int32_t>(h);
    }
    // With both sides at most 16384, the pixel count stays within 2^28, so the products below
    // cannot overflow.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) {
        return ImageFailure(
            reason, XRD_ERR_FILE_READ_ERROR,
            "the size " + std::to_string(width) + " x " + std::to_string(height) + " is not an image's");
    }
    // Every binary value takes four bytes, every text value at least one.
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    // Checked before anything is allocated, so a short file cannot ask for a huge surface: 100 x
    // 50 binary depths need 20000 bytes. The text branch reads the stream directly, past the
    // reader, so it compares with the length measured at the start.
    if (pixels * (text ? 1 : 4) > (text ? left : reader.Left())) {
        return ImageFailure(
            reason, XRD_ERR_FILE_READ_ERROR,
            std::to_string(pixels) + " depths do not fit in the " + std::to_string(left) + " bytes of the file");
    }

    DDSURFACEDESC description;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    description.dwWidth = static_cast<DWORD>(width);
    description.dwHeight = static_cast<DWORD>(height);
    description.dwZBufferBitDepth = 16;
    description.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    // From here on each early return unlocks and releases the surface through this object's
    // destructor.
    SurfaceUnderConstruction surface;
    if (HRESULT result = surface.CreateAndLock(directDraw, description); result != DD_OK) {
        return ImageFailure(reason, result, "the depth surface could not be made");
    }

    // The projection's z / w for a point at distance -z is a + b / -z.
    const Transform3D projection = Camera::BuildProjection(nearPlane, farPlane, fieldOfView, 1.0f);
    // At distance d the projected z is d * rows[2].z + rows[3].z and w is d * rows[2].w. The
    // quotient splits into these two constants, so the matrix is needed once and not for each
    // pixel.
    const float a = projection.matrix.rows[2].z / projection.matrix.rows[2].w;
    const float b = projection.matrix.rows[3].z / projection.matrix.rows[2].w;
    std::vector<float> row(static_cast<size_t>(width));
    for (int64_t y = 0; y < height; ++y) {
        for (float& z : row) {
            const bool read = text ? static_cast<bool>(in >> z) : reader.Float(&z);
            if (!read) {
                return ImageFailure(reason, XRD_ERR_FILE_READ_ERROR,
                                    "the file ends or is damaged in row " + std::to_string(y));
            }
        }
        // Rows are found through the surface's pitch, which may be larger than width * 2 bytes.
        auto* target = reinterpret_cast<uint16_t*>(surface.Row(static_cast<int>(y)));
        for (int64_t x = 0; x < width; ++x) {
            target[x] = DepthOf(row[static_cast<size_t>(x)], a, b);
        }
    }
    *out = surface.Release();
    return XRD_OK;
}
