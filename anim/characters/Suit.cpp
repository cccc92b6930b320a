/*
 * Holds a suit's skins and dresses skeletons in them: CreateInstance looks up each skin's bone by
 * name and binds those it finds. The instance keeps plain pointers to the skins, and its reference
 * to the suit keeps them alive.
 */
#include "anim/characters/Suit.h"

#include "anim/characters/SuitInstance.h"
#include "anim/skeleton/Skeleton.h"
#include "framework/platform/LoadProblem.h"

void Suit::AddSkin(std::unique_ptr<Skin> skin) {
    skin->suit = this;
    skins_.push_back(std::move(skin));
}

// With several skins on one bone, the first added is returned; null when there is none.
Skin* Suit::FindSkin(const std::string& boneName) {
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
        } else if (saidBones_.insert(skeleton->GetName() + "|" + skin->GetBoneName()).second) {
            const std::string file = fileName_.empty() ? std::string() : "character file \"" + fileName_ + "\": ";
            ReportLoadProblem(file + "suit \"" + name_ + "\" puts mesh \"" + skin->GetMeshName() + "\" on bone \"" +
                              skin->GetBoneName() + "\", which skeleton \"" + skeleton->GetName() +
                              "\" does not have; that part of the figure is not drawn");
        }
    }
    return instance;
}

// A new suit starts at 0 references, so a Release with no AddRef before it deletes the suit too.
void Suit::Release() {
    if (--references_ <= 0) {
        delete this;
    }
}
