// The animation device's image files: textures, bitmaps and depth images from its search paths. A
// failure's reason, naming the file, goes to the library's debug stream.
#include "XRD/device/AnimDevice.h"
#include "XRD/diagnostics/XRDDebugStream.h"
#include "XRD/images/ImageFiles.h"

namespace {

XRDResult Report(XRDResult result, const std::string& reason) {
    if (result != XRD_OK) {
        XRDDebugStream() << reason << "\n";
        XRDDebugStream().Flush();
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
