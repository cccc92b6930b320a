// The hooks through which suits put their skins' meshes on a skeleton. The character store installs
// them; without them bindings carry no render reference and skins hold their objects unreleased.
#pragma once

class Bone;
class Skeleton;
class Skin;
class Suit;

// The render reference a binding makes for its skin.
// Stand-in: an opaque pointer; the render objects' `RenderRef<RenderMesh>` replaces it.
using RenderReference = void*;

struct BindingCallbacks {
    RenderReference (*createBinding)(Skeleton* skeleton, Suit* suit, Bone* bone, Skin* skin) = nullptr;
    void (*destroyBinding)(Skeleton* skeleton, Suit* suit, Bone* bone, Skin* skin, RenderReference reference) = nullptr;
    void (*releaseRenderObject)(void* renderObject) = nullptr;
};

// The process-wide set.
BindingCallbacks& GetBindingCallbacks();
