// The material manager of a 3D device: Direct3D materials made by name. The built-in colour names give
// plain coloured materials; any other name a white material carrying the texture of that name. Every
// request makes a new material, and the manager keeps one reference of each until it goes.
#pragma once

#include <string>
#include <vector>

#include "XRD/diagnostics/XRDResult.h"
#include "host/Direct3D.h"

class Device3D;
class Material;

// A built-in material name and its colours (red, green, blue).
struct BuiltInMaterialColours {
    const char* name;
    float diffuse[3];
    float ambient[3];
};

class MaterialManager {
public:
    static constexpr float kBuiltInPower = 5.0f;

    explicit MaterialManager(Device3D* device) : mDevice(device) {}
    // Releases the manager's reference of every material.
    ~MaterialManager();
    MaterialManager(const MaterialManager&) = delete;
    MaterialManager& operator=(const MaterialManager&) = delete;

    // A new material of that name with one reference for the caller; out is null on failure.
    XRDResult GetMaterial(Material** out, const std::string& name);
    // Drops the caller's reference.
    XRDResult ReleaseMaterial(Material* material);

    // Before a display switch every Direct3D material is released; after it every material is bound
    // again (the first failure answered).
    void ReleaseAll();
    XRDResult RestoreAll();

    // The built-in names, compared case-sensitively; null for any other name.
    static const BuiltInMaterialColours* FindBuiltIn(const std::string& name);
    static const std::vector<BuiltInMaterialColours>& BuiltIns();

    Device3D* GetDevice() const { return mDevice; }
    const std::vector<Material*>& GetMaterials() const { return mMaterials; }

private:
    XRDResult MakeMaterial(Material** out, const D3DMATERIAL& record, const std::string& name);

    Device3D* mDevice;
    std::vector<Material*> mMaterials;
};
