// The animation device's image files: textures, bitmaps and depth images from its search paths. A
// failure's reason, naming the file, is a load problem (standard error, the debug stream and the
// load-problems box).
#include <set>
#include <string>

#include "XRD/device/AnimDevice.h"
#include "XRD/images/ImageFiles.h"
#include "framework/platform/LoadProblem.h"

namespace {

// Said once per reason: a missing texture is asked for again by every mesh that uses it.
XRDResult Report(XRDResult result, const std::string& reason) {
    static std::set<std::string> said;
    if (result != XRD_OK && said.insert(reason).second) {
        ReportLoadProblem(reason);
    }
    return result;
}

}  // namespace

XRDResult AnimDevice::LoadTexture(IDirectDrawSurface** out, const std::string& name,
                                  const DDSURFACEDESC* surfaceTemplate, IDirectDrawPalette* palette) {
    std::string reason;
    mLastResult =
        LoadImageFile(mDirectDraw, mTexturePath, name, surfaceTemplate, palette, mRenderIntoBackBuffer, out, &reason);
    return Report(mLastResult, reason);
}

XRDResult AnimDevice::LoadImage(IDirectDrawSurface** out, const std::string& name,
                                const DDSURFACEDESC* surfaceTemplate) {
    std::string reason;
    mLastResult =
        LoadImageFile(mDirectDraw, mBitmapPath, name, surfaceTemplate, nullptr, mRenderIntoBackBuffer, out, &reason);
    return Report(mLastResult, reason);
}

XRDResult AnimDevice::LoadDepthImage(IDirectDrawSurface** out, const std::string& name, float nearPlane, float farPlane,
                                     float fieldOfView) {
    std::string reason;
    mLastResult =
        LoadDepthImageFile(mDirectDraw, mDepthImagePath, name, nearPlane, farPlane, fieldOfView, out, &reason);
    return Report(mLastResult, reason);
}
