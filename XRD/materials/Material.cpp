/*
 * Keeps a stored material record and its Direct3D material in step. Changes go into the record
 * first and SetOnDevice then passes it on, so a material without its Direct3D object still
 * remembers them, and Bind can rebuild the object from the record after ReleaseDirect3D.
 */
#include "XRD/materials/Material.h"

#include "XRD/device/ComReference.h"
#include "XRD/device/Device3D.h"
#include "XRD/materials/Texture.h"

Material::Material(Device3D* device, const D3DMATERIAL& record, const std::string& name)
    : mRecord(record), mDevice(device), mName(name.substr(0, kMaxNameLength)) {
    mRecord.dwSize = sizeof(D3DMATERIAL);
    mRecord.hTexture = 0;
}

Material::~Material() {
    ReleaseDirect3D();
    if (mTexture != nullptr)
        mDevice->FreeTexture(mTexture);
}

void Material::Release() {
    if (--mReferences <= 0)
        delete this;
}

XRDResult Material::Create() {
    IDirect3DDevice* device = mDevice->GetDirect3DDevice();
    if (device == nullptr)
        return XRD_ERR_NO_D3D_DEVICE;
    ReleaseReference(mMaterial);
    const XRDResult result = device->CreateMaterial(&mMaterial);
    if (result != D3D_OK)
        return result;
    return SetOnDevice();
}

XRDResult Material::Bind() {
    XRDResult result = XRD_OK;
    if (mMaterial == nullptr && (result = Create()) != XRD_OK)
        return result;
    if (mMaterial == nullptr)
        return XRD_ERR_NULL_COM_POINTER;
    if ((result = SetOnDevice()) != XRD_OK)
        return result;
    return mMaterial->GetHandle(mDevice->GetDirect3DDevice(), &mHandle);
}

XRDResult Material::SetTexture(Texture* texture) {
    // Referenced before the old texture is freed, so setting the texture already held cannot drop
    // its last reference.
    if (texture != nullptr)
        texture->AddRef();
    if (mTexture != nullptr)
        mDevice->FreeTexture(mTexture);
    mTexture = texture;
    return SetOnDevice();
}

XRDResult Material::SetRecord(const D3DMATERIAL& record) {
    mRecord = record;
    return SetOnDevice();
}

void Material::ReleaseDirect3D() {
    ReleaseReference(mMaterial);
    mHandle = 0;
    mRecord.hTexture = 0;
}

XRDResult Material::SetOnDevice() {
    // Taken afresh from the texture on every call, which replaces whatever handle a caller's
    // record carried. It happens before the null check, so the record is updated even when an
    // error is answered.
    mRecord.hTexture = mTexture != nullptr ? mTexture->GetHandle() : 0;
    if (mMaterial == nullptr)
        return XRD_ERR_NULL_COM_POINTER;
    return mMaterial->SetMaterial(&mRecord);
}
