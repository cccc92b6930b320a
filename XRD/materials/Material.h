// A Direct3D material of the 3D device: its 80-byte record, the Direct3D material and handle, and the
// texture it carries (one reference held). Reference counted; the last release deletes it.
#pragma once

#include <cstdint>
#include <string>

#include "XRD/diagnostics/XRDResult.h"
#include "host/Direct3D.h"

class Device3D;
class Texture;

class Material {
public:
    static constexpr size_t kMaxNameLength = 35;

    // No references yet, no Direct3D material, no texture; the name is cut to its longest length.
    Material(Device3D* device, const D3DMATERIAL& record, const std::string& name);
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    void AddRef() { ++mReferences; }
    // The last reference releases the Direct3D material and the texture and deletes the material.
    void Release();

    // The Direct3D material made by the device, the record set on it with the texture's handle.
    XRDResult Create();
    // Creates the Direct3D material when missing, sets the record and obtains the handle.
    XRDResult Bind();
    // The texture (or none) gains a reference and the old one is freed; the record is set again.
    XRDResult SetTexture(Texture* texture);
    // Copies the record (the texture handle stays the texture's) and sets it again.
    XRDResult SetRecord(const D3DMATERIAL& record);
    // Before a display switch: the Direct3D material released, handle and texture handle 0.
    void ReleaseDirect3D();

    D3DMATERIALHANDLE GetHandle() const { return mHandle; }
    // 0 without a texture.
    D3DTEXTUREHANDLE GetTextureHandle() const { return mRecord.hTexture; }
    const char* GetName() const { return mName.c_str(); }
    const D3DMATERIAL& GetRecord() const { return mRecord; }
    Texture* GetTexture() const { return mTexture; }
    int32_t GetReferenceCount() const { return mReferences; }

private:
    ~Material();
    XRDResult SetOnDevice();

    D3DMATERIAL mRecord;
    IDirect3DMaterial* mMaterial = nullptr;
    D3DMATERIALHANDLE mHandle = 0;
    Device3D* mDevice;
    int32_t mReferences = 0;
    std::string mName;
    Texture* mTexture = nullptr;
};
