/*
 * Makes materials by name and keeps them in a list for display switches. A built-in name fills a
 * record from the colour table, and MakeMaterial creates, binds and lists the material; another
 * name loads a texture and puts it on a fresh "default" material. ReleaseAll and RestoreAll walk
 * that list, so they also reach materials whose callers have already let go.
 */
#include "XRD/materials/MaterialManager.h"

#include <new>

#include "XRD/device/AnimDevice.h"
#include "XRD/device/Device3D.h"
#include "XRD/materials/Material.h"
#include "XRD/materials/Texture.h"
#include "XRD/materials/TextureManager.h"

namespace {

// Brings channels written as 0 to 255 into 0 to 1: the diffuse red of "Jeans" is 83 / 255, about
// 0.33.
constexpr float kByte = 255.0f;

D3DCOLORVALUE Opaque(const float rgb[3]) {
    return D3DCOLORVALUE{rgb[0], rgb[1], rgb[2], 1.0f};
}

}  // namespace

const std::vector<BuiltInMaterialColours>& MaterialManager::BuiltIns() {
    static const std::vector<BuiltInMaterialColours> table = {
        {"red", {1, 0, 0}, {1, 0, 0}},
        {"blue", {0, 0, 1}, {0, 0, 1}},
        {"black", {0, 0, 0}, {0, 0, 0}},
        {"grey", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {"yellow", {1, 1, 0}, {1, 1, 0}},
        {"green", {0, 1, 0}, {0, 1, 0}},
        {"default", {1, 1, 1}, {1, 1, 1}},
        {"white", {1, 1, 1}, {1, 1, 1}},
        {"BeigeMatte", {0.6f, 0.6f, 0.1f}, {0.6f, 0.6f, 0.1f}},
        {"Jeans", {83 / kByte, 124 / kByte, 179 / kByte}, {64 / kByte, 67 / kByte, 89 / kByte}},
        {"Shoes", {29 / kByte, 29 / kByte, 29 / kByte}, {0, 0, 0}},
        {"T-shirt", {242 / kByte, 229 / kByte, 229 / kByte}, {199 / kByte, 229 / kByte, 229 / kByte}},
        {"Flesh", {245 / kByte, 184 / kByte, 170 / kByte}, {245 / kByte, 184 / kByte, 170 / kByte}},
    };
    return table;
}

const BuiltInMaterialColours* MaterialManager::FindBuiltIn(const std::string& name) {
    for (const BuiltInMaterialColours& entry : BuiltIns()) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

MaterialManager::~MaterialManager() {
    // The list is emptied before the releases. A material that a caller still references outlives
    // the manager.
    std::vector<Material*> materials;
    materials.swap(mMaterials);
    for (Material* material : materials)
        material->Release();
}

XRDResult MaterialManager::GetMaterial(Material** out, const std::string& name) {
    if (out == nullptr)
        return XRD_ERR_NULL_POINTER;
    *out = nullptr;
    if (const BuiltInMaterialColours* colours = FindBuiltIn(name)) {
        D3DMATERIAL record;
        record.dwSize = sizeof(D3DMATERIAL);
        record.diffuse = Opaque(colours->diffuse);
        record.ambient = Opaque(colours->ambient);
        record.specular = D3DCOLORVALUE{0, 0, 0, 0};
        record.emissive = D3DCOLORVALUE{0, 0, 0, 0};
        record.power = kBuiltInPower;
        record.hTexture = 0;
        // The ramp size comes from the animation device when there is one, otherwise from the
        // default.
        AnimDevice* animDevice = mDevice != nullptr ? mDevice->GetAnimDevice() : nullptr;
        record.dwRampSize =
            static_cast<uint32_t>(animDevice != nullptr ? animDevice->GetMaterialRampSize() : kDefaultMaterialRampSize);
        return MakeMaterial(out, record, name);
    }
    // Any other name is a texture on white.
    TextureManager* textures = mDevice != nullptr ? mDevice->GetTextureManager() : nullptr;
    if (textures == nullptr)
        return XRD_ERR_NOT_INITIALIZED;
    Texture* texture = nullptr;
    XRDResult result = textures->LoadTexture(&texture, name);
    if (result != XRD_OK)
        return result;
    Material* material = nullptr;
    // "default" is a built-in name, so this call goes only one level deep. The material made here
    // is named "default", not after its texture. When it cannot be made, material stays null and
    // that becomes the answer in out.
    if ((result = GetMaterial(&material, "default")) == XRD_OK && (result = material->SetTexture(texture)) != XRD_OK) {
        ReleaseMaterial(material);
        material = nullptr;
    }
    // The material took its own reference in SetTexture, so the one from loading is given back
    // here, on success and failure alike.
    textures->FreeTexture(texture);
    *out = material;
    return result;
}

XRDResult MaterialManager::MakeMaterial(Material** out, const D3DMATERIAL& record, const std::string& name) {
    auto* material = new (std::nothrow) Material(mDevice, record, name);
    if (material == nullptr)
        return XRD_ERR_OUT_OF_MEMORY;
    // One reference is for the caller and one for the manager's list.
    material->AddRef();
    material->AddRef();
    XRDResult result = material->Create();
    if (result == XRD_OK)
        result = material->Bind();
    if (result != XRD_OK) {
        // Both references are dropped, which brings the count to 0 and deletes the material. It
        // was not listed yet, so no dangling pointer remains in the list.
        material->Release();
        material->Release();
        return result;
    }
    mMaterials.push_back(material);
    *out = material;
    return XRD_OK;
}

XRDResult MaterialManager::ReleaseMaterial(Material* material) {
    if (material == nullptr)
        return XRD_ERR_NULL_POINTER;
    material->Release();
    return XRD_OK;
}

void MaterialManager::ReleaseAll() {
    for (Material* material : mMaterials)
        material->ReleaseDirect3D();
}

XRDResult MaterialManager::RestoreAll() {
    XRDResult first = XRD_OK;
    for (Material* material : mMaterials) {
        // Bind creates the missing Direct3D material and obtains a new handle. It also copies the
        // handle the texture has at this moment, so textures have to be restored before materials.
        // A failure does not stop the loop.
        const XRDResult result = material->Bind();
        if (first == XRD_OK)
            first = result;
    }
    return first;
}
