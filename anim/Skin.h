// One piece of a suit: the mesh worn on one bone.
#pragma once

#include <string>

class Suit;

class Skin {
public:
    Skin() = default;
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    void SetBoneName(const std::string& name) { boneName_ = name; }
    void SetMeshName(const std::string& name) { meshName_ = name; }
    const std::string& GetBoneName() const { return boneName_; }
    const std::string& GetMeshName() const { return meshName_; }

    // The previous object goes through the release callback.
    // Stand-in: an opaque pointer; the render objects' `RenderMesh` replaces it.
    void SetRenderObject(void* object);
    void* GetRenderObject() const { return renderObject_; }

    Suit* suit = nullptr;

private:
    std::string boneName_;
    std::string meshName_;
    void* renderObject_ = nullptr;
};
