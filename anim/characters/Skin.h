// One piece of a suit: the mesh worn on one bone.
#pragma once

#include <string>

class RenderObject;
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
    // The mesh drawn for this skin, one reference held; null until the character store loads it.
    void SetRenderObject(RenderObject* object);
    RenderObject* GetRenderObject() const { return renderObject_; }

    Suit* suit = nullptr;

private:
    std::string boneName_;
    std::string meshName_;
    RenderObject* renderObject_ = nullptr;
};
