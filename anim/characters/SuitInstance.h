// A suit worn by one skeleton: one binding of skin to bone for every skin whose bone it has.
#pragma once

#include <vector>

#include "anim/characters/BindingCallbacks.h"

class Bone;
class Skeleton;
class Skin;
class Suit;

struct SuitBinding {
    Bone* bone = nullptr;
    Skin* skin = nullptr;
    RenderReference reference = nullptr;
};

class SuitInstance {
public:
    // Holds one reference to the suit.
    SuitInstance(Skeleton* skeleton, Suit* suit);
    // Destroys the bindings, last first, then releases the suit.
    ~SuitInstance();
    SuitInstance(const SuitInstance&) = delete;
    SuitInstance& operator=(const SuitInstance&) = delete;

    // Makes the binding through the create-binding callback.
    void Bind(Bone* bone, Skin* skin);

    Skeleton* GetSkeleton() const { return skeleton_; }
    Suit* GetSuit() const { return suit_; }
    const std::vector<SuitBinding>& GetBindings() const { return bindings_; }

private:
    Skeleton* skeleton_;
    Suit* suit_;
    std::vector<SuitBinding> bindings_;
};
