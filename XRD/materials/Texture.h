// A Direct3D texture made from an image file of the texture search path, shared by name through the
// device's texture manager, which counts its users.
#pragma once

#include <cstdint>
#include <string>

#include "XRD/diagnostics/XRDResult.h"
#include "host/Direct3D.h"

class Device3D;

class Texture {
public:
    static constexpr size_t kMaxNameLength = 255;

    // One reference, nothing loaded; the name is cut to its longest length.
    Texture(Device3D* device, const std::string& name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads the image into a system-memory texture, copies it into a texture allocated on load (in
    // video memory when the device renders into its back buffer) and obtains the handle. A failure
    // leaves nothing loaded.
    XRDResult Load();
    // Releases the Direct3D texture; the handle becomes 0.
    void Unload();

    void AddRef() { ++mReferences; }
    // One reference fewer; the texture manager deletes the texture at its last.
    void DropReference() { --mReferences; }
    int32_t GetReferenceCount() const { return mReferences; }

    const std::string& GetName() const { return mName; }
    D3DTEXTUREHANDLE GetHandle() const { return mHandle; }
    IDirect3DTexture* GetDirect3DTexture() const { return mTexture; }
    bool IsInVideoMemory() const { return mInVideoMemory; }

private:
    XRDResult LoadSurfaces();

    IDirect3DTexture* mTexture = nullptr;
    D3DTEXTUREHANDLE mHandle = 0;
    Device3D* mDevice;
    std::string mName;
    int32_t mReferences = 1;
    bool mInVideoMemory = false;
};
