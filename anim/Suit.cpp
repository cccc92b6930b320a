/*
 * Owns a suit's skins and dresses a skeleton by binding each skin to the bone it names; skins
 * whose bone the skeleton lacks are left out.
 */
#include "anim/Suit.h"

#include "anim/Skeleton.h"
#include "anim/SuitInstance.h"

void Suit::AddSkin(std::unique_ptr<Skin> skin) {
    skin->suit = this;
    skins_.push_back(std::move(skin));
}

Skin* Suit::FindSkin(const std::string& boneName) {
    // With two skins for one bone, the one added first is found.
    for (const auto& skin : skins_) {
        if (skin->GetBoneName() == boneName) {
            return skin.get();
        }
    }
    return nullptr;
}

std::unique_ptr<SuitInstance> Suit::CreateInstance(Skeleton* skeleton) {
    auto instance = std::make_unique<SuitInstance>(skeleton, this);
    for (const auto& skin : skins_) {
        if (Bone* bone = skeleton->FindBone(skin->GetBoneName())) {
            instance->Bind(bone, skin.get());
        }
    }
    return instance;
}

void Suit::Release() {
    if (--references_ <= 0) {
        // Needs a heap-allocated suit, which callers must not touch afterwards.
        delete this;
    }
}
