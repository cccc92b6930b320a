/*
 * Loads a named image into a Direct3D texture and obtains its handle. LoadSurfaces reads the image
 * into a system memory surface, creates a second surface of the same size and format, and lets
 * Direct3D copy the one into the other; only the second is kept. The texture manager must have
 * chosen a pixel format first.
 */
#include "XRD/materials/Texture.h"

#include "XRD/device/AnimDevice.h"
#include "XRD/device/ComReference.h"
#include "XRD/device/Device3D.h"
#include "XRD/materials/TextureManager.h"

namespace {

// Holds one reference of a DirectDraw or Direct3D object until the end of a scope.
template <typename T>
struct Held {
    T* object = nullptr;
    ~Held() {
        if (object != nullptr)
            object->Release();
    }
    // Passes the reference to the caller and leaves null behind, so the destructor does not
    // release it.
    T* Take() {
        T* taken = object;
        object = nullptr;
        return taken;
    }
};

// GetPalette adds a reference, which the caller has to release. A front surface without a palette
// gives null, which is not treated as an error.
IDirectDrawPalette* DisplayPalette(AnimDevice* device) {
    IDirectDrawSurface* front = device->GetFrontSurface();
    IDirectDrawPalette* palette = nullptr;
    if (front == nullptr || front->GetPalette(&palette) != DD_OK)
        return nullptr;
    return palette;
}

}  // namespace

Texture::Texture(Device3D* device, const std::string& name) : mDevice(device), mName(name.substr(0, kMaxNameLength)) {}

Texture::~Texture() {
    Unload();
}

XRDResult Texture::Load() {
    Unload();
    XRDResult result = LoadSurfaces();
    // mTexture is set only at the very end of LoadSurfaces, so an earlier failure leaves nothing
    // to undo. A failure to get the handle does, hence the Unload.
    if (result == XRD_OK && (result = mTexture->GetHandle(mDevice->GetDirect3DDevice(), &mHandle)) != D3D_OK)
        Unload();
    return result;
}

void Texture::Unload() {
    ReleaseReference(mTexture);
    mHandle = 0;
    mInVideoMemory = false;
}

XRDResult Texture::LoadSurfaces() {
    AnimDevice* animDevice = mDevice->GetAnimDevice();
    const TextureFormatRecord* format =
        mDevice->GetTextureManager() != nullptr ? mDevice->GetTextureManager()->GetChosenFormat() : nullptr;
    if (animDevice == nullptr || mDevice->GetDirect3DDevice() == nullptr)
        return XRD_ERR_NO_D3D_DEVICE;
    if (format == nullptr)
        return XRD_UNKNOWN_PIXEL_FORMAT_ERROR;

    DDSURFACEDESC description = format->description;
    // Width and height are not flagged as valid here, since the size is known only once the image
    // is loaded.
    description.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY;
    Held<IDirectDrawPalette> displayPalette{DisplayPalette(animDevice)};
    Held<IDirectDrawSurface> source;
    XRDResult result = animDevice->LoadTexture(&source.object, mName, &description, displayPalette.object);
    if (result != XRD_OK)
        return result;
    Held<IDirect3DTexture> sourceTexture;
    if ((result = source.object->QueryInterface(IID_IDirect3DTexture,
                                                reinterpret_cast<void**>(&sourceTexture.object))) != D3D_OK) {
        return result;
    }

    DDSURFACEDESC loaded;
    source.object->GetSurfaceDesc(&loaded);
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.dwWidth = loaded.dwWidth;
    description.dwHeight = loaded.dwHeight;
    description.ddpfPixelFormat = loaded.ddpfPixelFormat;
    // With DDSCAPS_ALLOCONLOAD the surface gets its memory only when the texture's Load runs.
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_ALLOCONLOAD |
                                 (animDevice->RendersIntoBackBuffer() ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    Held<IDirectDrawSurface> target;
    if ((result = mDevice->GetDirectDraw()->CreateSurface(&description, &target.object, nullptr)) != DD_OK)
        return result;
    Held<IDirectDrawPalette> palette;
    // A source without a palette skips this step; only a failing SetPalette ends the load.
    if (source.object->GetPalette(&palette.object) == DD_OK &&
        (result = target.object->SetPalette(palette.object)) != DD_OK) {
        return result;
    }
    Held<IDirect3DTexture> targetTexture;
    if ((result = target.object->QueryInterface(IID_IDirect3DTexture,
                                                reinterpret_cast<void**>(&targetTexture.object))) != D3D_OK) {
        return result;
    }
    if ((result = targetTexture.object->Load(sourceTexture.object)) != D3D_OK)
        return result;
    DDSURFACEDESC made;
    target.object->GetSurfaceDesc(&made);
    // Read from the finished surface rather than from the caps asked for.
    mInVideoMemory = (made.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY) != 0;
    // The texture interface holds its own reference, which keeps the target surface alive after
    // the Held objects release theirs.
    mTexture = targetTexture.Take();
    return XRD_OK;
}
