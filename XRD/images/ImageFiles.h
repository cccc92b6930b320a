// The readers that turn image files into DirectDraw surfaces for the 3D library: bitmaps and textures
// in BMP or PPM form (file type "IMAG"), and depth images in the library's own ZBF form (file type
// "ZBUF"), which become 16-bit depth surfaces. Every reader clears `out` first and sets it only on
// success (the caller then owns that reference); on failure nothing it made is left behind, and
// `reason`, when given, says why.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "XRD/diagnostics/XRDResult.h"
#include "host/DirectDraw.h"

class SearchPath;

// The 16-bit layouts by their red, green and blue masks: 1 is 0x7C00/0x3E0/0x1F, 2 is 0xF800/0x7E0/0x1F,
// 3 is 0xF800/0x7C0/0x3F, 4 is 0xFC00/0x3E0/0x1F; 0 for any other masks.
int32_t PixelLayoutOfMasks(DWORD red, DWORD green, DWORD blue);
// 0xRRGGBB packed into a layout (1-4), each channel keeping its top bits.
uint16_t PackRgb(uint32_t rgb, int32_t layout);

// Largest width or height of an image, as of any surface.
constexpr int32_t kMaxImageSide = 16384;

// A 24-bit or 8-bit (uncompressed or RLE8) BMP into a surface made from `surfaceTemplate` (null: a
// plain off-screen surface of the display's format in system memory), 16-bit or 8-bit indexed.
XRDResult ReadBmpImage(IDirectDraw* directDraw, std::istream& in, const DDSURFACEDESC* surfaceTemplate,
                       IDirectDrawSurface** out, std::string* reason = nullptr);
// A binary PPM ("P6", maximum value 255) into a texture surface of the template's pixel format
// (16-bit RGB or 8-bit indexed), in video memory when asked, else in system memory.
XRDResult ReadPpmImage(IDirectDraw* directDraw, std::istream& in, const DDSURFACEDESC& surfaceTemplate,
                       bool videoMemory, IDirectDrawSurface** out, std::string* reason = nullptr);
// A ZBF depth image (binary or text) into a 16-bit depth surface: each view-space depth z (negative in
// front of the camera) becomes 65535 x (A + B / -z) for the projection of `nearPlane`, `farPlane` and
// the field of view (radians), clamped to 0-65535; z >= 0 (no depth) gives 0xFFFF.
XRDResult ReadDepthImage(IDirectDraw* directDraw, std::istream& in, float nearPlane, float farPlane, float fieldOfView,
                         IDirectDrawSurface** out, std::string* reason = nullptr);
// Replaces every index of an 8-bit surface by the index of the nearest colour of `target`
// (2 dr^2 + 4 dg^2 + db^2, the first of equal distances winning), then sets `target` on it.
XRDResult RemapToPalette(IDirectDrawSurface* surface, IDirectDrawPalette* target);

// Registers the file types "IMAG" (extensions "BMP", "PPM") and "ZBUF" (extension "ZBF") once.
void RegisterImageFileTypes();
// Finds the "IMAG" file `name` on `path` and reads it by its kind (BMP with `surfaceTemplate`, PPM into a
// texture of its format); remaps the result to `palette` when one is given. The registry's code when
// nothing is found, XRD_ERR_UNKNOWN_IMAGE_TYPE for a file of another kind.
XRDResult LoadImageFile(IDirectDraw* directDraw, const SearchPath& path, const std::string& name,
                        const DDSURFACEDESC* surfaceTemplate, IDirectDrawPalette* palette, bool videoMemory,
                        IDirectDrawSurface** out, std::string* reason = nullptr);
// Finds the "ZBUF" file `name` on `path` (XRD_ERR_FILE_OPEN_ERROR when there is none) and reads it.
XRDResult LoadDepthImageFile(IDirectDraw* directDraw, const SearchPath& path, const std::string& name, float nearPlane,
                             float farPlane, float fieldOfView, IDirectDrawSurface** out,
                             std::string* reason = nullptr);
