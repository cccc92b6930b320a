// The hooks through which suits put their skins' meshes on a skeleton. The character store installs
// them; without them bindings carry no render reference and skins hold their objects unreleased.
#pragma once

class Bone;
class RenderMesh;
class RenderObject;
class Skeleton;
class Skin;
class Suit;
template <typename T>
class RenderRef;

// The render reference a binding makes for its skin: it draws the skin's mesh at the bone.
using RenderReference = RenderRef<RenderMesh>*;

struct BindingCallbacks {
    RenderReference (*createBinding)(Skeleton* skeleton, Suit* suit, Bone* bone, Skin* skin) = nullptr;
    void (*destroyBinding)(Skeleton* skeleton, Suit* suit, Bone* bone, Skin* skin, RenderReference reference) = nullptr;
    void (*releaseRenderObject)(RenderObject* renderObject) = nullptr;
};

// The process-wide set.
BindingCallbacks& GetBindingCallbacks();
