/*
 * Finds image files by name on a search path and passes their streams to the reader for their
 * kind. Both loaders clear the caller's surface pointer, make sure the file types are registered,
 * locate the file and then read it, putting the image's name in front of any failure text.
 * Ordinary images may also be remapped to a palette before they are handed over; depth images go
 * straight from their reader to the caller.
 */
#include "XRD/images/ImageFiles.h"

#include "XRD/files/NotFoundReason.h"
#include "XRD/images/ImageReaderSupport.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/FourCC.h"
#include "resfile/paths/LocatedFile.h"
#include "resfile/paths/SearchPath.h"

namespace {

const FourCC kImageType("IMAG");
const FourCC kDepthImageType("ZBUF");
constexpr const char* kNotOnSearchPath = "no such file on the search path";

}  // namespace

// Both loaders call this on each load, so no start-up order is needed. The IsRegistered checks
// make repeated calls harmless, and a type that is already registered keeps the extensions it has.
void RegisterImageFileTypes() {
    FileTypeRegistry& registry = GetFileTypeRegistry();
    if (!registry.IsRegistered(kImageType)) {
        registry.RegisterType(kImageType);
        (void)registry.AddExtension(kImageType, FourCC("BMP"));
        (void)registry.AddExtension(kImageType, FourCC("PPM"));
    }
    if (!registry.IsRegistered(kDepthImageType)) {
        registry.RegisterType(kDepthImageType);
        (void)registry.AddExtension(kDepthImageType, FourCC("ZBF"));
    }
}

XRDResult LoadImageFile(IDirectDraw* directDraw, const SearchPath& path, const std::string& name,
                        const DDSURFACEDESC* surfaceTemplate, IDirectDrawPalette* palette, bool videoMemory,
                        IDirectDrawSurface** out, std::string* reason) {
    if (out == nullptr) {
        return ImageFailure(reason, XRD_ERR_NULL_POINTER, "no surface to fill");
    }
    *out = nullptr;
    RegisterImageFileTypes();
    LocatedFile file;
    // A result of 0 without a stream also counts as a failure and is reported as kFileNotFound, so
    // the code returned here is not 0.
    if (int32_t found = GetFileTypeRegistry().FindFile(file, path, kImageType, name);
        found != 0 || file.GetStream() == nullptr) {
        return ImageFailure(reason, found != 0 ? found : kFileNotFound,
                            "image \"" + name + "\": " + NotFoundReason(kImageType, path, name, kNotOnSearchPath));
    }
    std::string why;
    XRDResult result;
    IDirectDrawSurface* surface = nullptr;
    if (file.GetType() == FourCC("BMP")) {
        result = ReadBmpImage(directDraw, *file.GetStream(), surfaceTemplate, &surface, &why);
    } else if (file.GetType() == FourCC("PPM")) {
        // Without a template only the pixel format is filled in, from the display; ReadPpmImage
        // adds the size, the caps and their flags. The BMP branch passes a null template on, and
        // videoMemory has no effect there.
        DDSURFACEDESC description;
        if (surfaceTemplate != nullptr) {
            description = *surfaceTemplate;
        } else {
            description.dwFlags = DDSD_PIXELFORMAT;
            description.ddpfPixelFormat = host::DisplayPixelFormat();
        }
        result = ReadPpmImage(directDraw, *file.GetStream(), description, videoMemory, &surface, &why);
    } else {
        result = XRD_ERR_UNKNOWN_IMAGE_TYPE;
        why = "the file is of an unknown kind";
    }
    // The remap works on the local pointer, so the caller sees a surface only after this step has
    // succeeded too. It needs a surface with a palette of its own; without one GetPalette fails
    // and so does the whole load.
    if (result == XRD_OK && palette != nullptr) {
        result = RemapToPalette(surface, palette);
        if (result != XRD_OK) {
            why = "the image could not be remapped to the palette";
            // This function holds the only pointer to the new surface, which would leak without
            // this call.
            surface->Release();
            surface = nullptr;
        }
    }
    if (result != XRD_OK) {
        return ImageFailure(reason, result, "image \"" + name + "\": " + why);
    }
    *out = surface;
    return XRD_OK;
}

XRDResult LoadDepthImageFile(IDirectDraw* directDraw, const SearchPath& path, const std::string& name, float nearPlane,
                             float farPlane, float fieldOfView, IDirectDrawSurface** out, std::string* reason) {
    if (out == nullptr) {
        return ImageFailure(reason, XRD_ERR_NULL_POINTER, "no surface to fill");
    }
    *out = nullptr;
    RegisterImageFileTypes();
    LocatedFile file;
    // Unlike LoadImageFile, this drops the registry's code and reports the same open error for
    // each kind of lookup failure.
    if (GetFileTypeRegistry().FindFile(file, path, kDepthImageType, name) != 0 || file.GetStream() == nullptr) {
        return ImageFailure(
            reason, XRD_ERR_FILE_OPEN_ERROR,
            "depth image \"" + name + "\": " + NotFoundReason(kDepthImageType, path, name, kNotOnSearchPath));
    }
    std::string why;
    // The reader can write to `out` directly, because no later step can fail.
    const XRDResult result = ReadDepthImage(directDraw, *file.GetStream(), nearPlane, farPlane, fieldOfView, out, &why);
    if (result != XRD_OK) {
        return ImageFailure(reason, result, "depth image \"" + name + "\": " + why);
    }
    return XRD_OK;
}
