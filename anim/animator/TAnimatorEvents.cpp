// What the events of a person's skills do to the person: numbered behaviour events, interruptibility,
// the walking foot anchor, dressing, the censor flag and sounds.
#include <cstdlib>
#include <string>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PropertyList.h"
#include "sim/object/ObjectSounds.h"

namespace {

// The value text's leading decimal integer; 0 when it has none.
int32_t LeadingInteger(const std::string& text) {
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

constexpr int16_t kDataCensor = 30;

}  // namespace

void TAnimator::OnAnimationEvent(Practice* practice, Bone* bone, Motion* /*motion*/, PropertyList* properties) {
    if (properties == nullptr) {
        return;
    }
    auto* person = dynamic_cast<cXPerson*>(person_);
    const bool selected = person != nullptr && person->IsSelected();
    for (int32_t i = 0; i < properties->GetCount(); ++i) {
        const std::string& name = properties->GetKey(i);
        const std::string& value = properties->GetValue(i);
        const int32_t n = LeadingInteger(value);
        if (name == "xevt") {
            QueueEvent(n);
        } else if (name == "interruptable") {
            if (practice != nullptr) {
                practice->interruptable = n;
            }
        } else if (name == "anchor") {
            // Only the main practice's feet are planted.
            if (practice == nullptr || practice != mainPractice) {
                continue;
            }
            if (n != 0) {
                if (bone != anchorBone) {
                    anchorState = 0;
                }
                anchorBone = bone;
            } else if (bone == anchorBone) {
                anchorBone = nullptr;
                anchorState = 0;
            }
        } else if (name == "dress" || name == "undress") {
            DressByName(value, name == "dress");
        } else if (name == "censor") {
            if (int16_t* cell = PersonCell(kDataCensor)) {
                *cell = static_cast<int16_t>(n);
            }
        } else if (name == "sound") {
            PlaySound(value);
        } else if (name == "selectedsound") {
            if (selected) {
                PlaySound(value);
            }
        } else if (name == "deselectedsound") {
            if (!selected) {
                PlaySound(value);
            }
        } else if (name == "footstep") {
            if (selected) {
                PlaySound(n == 1 ? "Person_Foot1.wav" : "Person_Foot2.wav");
            }
        }
    }
}

void TAnimator::DressByName(const std::string& value, bool dress) {
    Skeleton* skeleton = character != nullptr ? character->GetSkeleton() : nullptr;
    if (skeleton == nullptr) {
        return;
    }
    // One digit names the person's own outfit of that number (its body strings), so that one skill
    // changes every person into its own clothes; an outfit the person does not have changes nothing.
    std::string name = value;
    if (value.size() == 1 && value[0] >= '0' && value[0] < '0' + kOutfitCount) {
        const Suit* own = outfits[value[0] - '0'];
        if (own == nullptr) {
            return;
        }
        name = own->GetName();
    }
    for (int32_t i = skeleton->GetWornCount() - 1; i >= 0; --i) {
        SuitInstance* worn = skeleton->GetWorn(i);
        if (worn->GetSuit() != nullptr && worn->GetSuit()->GetName() == name) {
            // The outfit undressed by an event is no longer the one the outfit changes take off.
            if (worn == wornOutfit) {
                wornOutfit = nullptr;
                outfitIndex = -1;
            }
            skeleton->Undress(worn);
        }
    }
    CharacterData* data = GetCharacterData();
    Suit* suit = dress && data != nullptr ? data->FindSuit(name) : nullptr;
    if (suit == nullptr) {
        return;
    }
    SuitInstance* instance = skeleton->Dress(suit);
    // An outfit put on by an event is the worn outfit, so that the next outfit change takes it off
    // instead of dressing a second outfit over it.
    for (int32_t i = 0; i < kOutfitCount; ++i) {
        if (outfits[i] == suit) {
            wornOutfit = instance;
            outfitIndex = i;
            break;
        }
    }
}

void TAnimator::PlaySound(const std::string& name) {
    GetObjectSounds().PlayByName(name.c_str());
}

int16_t TAnimator::GetPersonDataWord30() const {
    const int16_t* cell = PersonCell(kDataCensor);
    return cell != nullptr ? *cell : 0;
}

bool TAnimator::QueueEvent(int32_t event) {
    if (eventWrite_ - eventRead_ >= static_cast<uint32_t>(kEventRingSize)) {
        return false;
    }
    eventRing_[eventWrite_ % kEventRingSize] = event;
    ++eventWrite_;
    return true;
}

bool TAnimator::PopEvent(int32_t* event) {
    if (eventRead_ == eventWrite_) {
        return false;
    }
    *event = eventRing_[eventRead_ % kEventRingSize];
    ++eventRead_;
    return true;
}
