// libFuzzer target: the first byte chooses a reader and the surface it fills (BMP into 565, 555, 8-bit
// indexed or the default surface; PPM into 565 or 8-bit indexed; ZBF), the rest is the file. A
// refused file leaves no surface; a read one has the file's size, and an 8-bit one a palette that it
// can be remapped to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "XRD/images/ImageFiles.h"

namespace {

DDSURFACEDESC Template(DWORD flags, DWORD bits, DWORD red, DWORD green, DWORD blue) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat = DDPIXELFORMAT{32, flags, bits, red, green, blue};
    return desc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static IDirectDraw* directDraw = [] {
        IDirectDraw* dd = nullptr;
        DirectDrawCreate(nullptr, &dd, nullptr);
        return dd;
    }();
    if (size == 0) {
        return 0;
    }
    static const DDSURFACEDESC k565 = Template(DDPF_RGB, 16, 0xF800, 0x7E0, 0x1F);
    static const DDSURFACEDESC k555 = Template(DDPF_RGB, 16, 0x7C00, 0x3E0, 0x1F);
    static const DDSURFACEDESC kIndexed = Template(DDPF_RGB | DDPF_PALETTEINDEXED8, 8, 0, 0, 0);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    IDirectDrawSurface* surface = nullptr;
    XRDResult result;
    switch (data[0] % 7) {
        case 0:
            result = ReadBmpImage(directDraw, in, &k565, &surface);
            break;
        case 1:
            result = ReadBmpImage(directDraw, in, &k555, &surface);
            break;
        case 2:
            result = ReadBmpImage(directDraw, in, &kIndexed, &surface);
            break;
        case 3:
            result = ReadBmpImage(directDraw, in, nullptr, &surface);
            break;
        case 4:
            result = ReadPpmImage(directDraw, in, k565, false, &surface);
            break;
        case 5:
            result = ReadPpmImage(directDraw, in, kIndexed, false, &surface);
            break;
        default:
            result = ReadDepthImage(directDraw, in, 1.0f, 100.0f, 0.9f, &surface);
            break;
    }
    if (result != XRD_OK) {
        if (surface != nullptr) {
            std::abort();
        }
        return 0;
    }
    if (surface == nullptr || surface->Width() <= 0 || surface->Height() <= 0 || surface->LockDepth() != 0) {
        std::abort();
    }
    if (surface->IsIndexed()) {
        IDirectDrawPalette* palette = nullptr;
        if (surface->GetPalette(&palette) != DD_OK || RemapToPalette(surface, palette) != XRD_OK) {
            std::abort();
        }
        palette->Release();
    }
    surface->Release();
    return 0;
}
