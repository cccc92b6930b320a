/*
 * Keeps one static AnimationSystem for the process and hands out its parts through free functions.
 * InitAnimationSystem installs the event callback, joystick and device, then creates the store,
 * builds the search path from the folder text and loads the store along it. The store's pointer
 * doubles as the started flag, so start-up and shut-down both test it first. ForwardEvent carries
 * a practice's event from the bone up to the controller of its character.
 */
#include "anim/animator/AnimationSystem.h"

#include <cstdio>
#include <memory>

#include "anim/animator/TAnimator.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/PracticeEvents.h"
#include "framework/platform/Joystick.h"
#include "resfile/paths/SearchPath.h"
#include "resfile/timing/CycleStopwatch.h"
#include "resfile/timing/ProfileTimers.h"

namespace {

struct AnimationSystem {
    Device3D* device = nullptr;
    // Started while it exists.
    std::unique_ptr<CharacterData> data;
    std::unique_ptr<SearchPath> path;
    std::string searchText;
    std::unique_ptr<Joystick> joystick;
    CycleStopwatch stopwatch;
    // Shut-down leaves this set: the registered stopwatch is a member of the static object and
    // outlives a restart, so one registration is enough.
    bool timerRegistered = false;
};

AnimationSystem& System() {
    static AnimationSystem system;
    return system;
}

// Bone, its skeleton, the skeleton's character, the character's controller.
void ForwardEvent(void* /*userData*/, Practice* practice, Bone* bone, Motion* motion, PropertyList* properties,
                  float /*phase*/) {
    if (bone == nullptr || bone->skeleton == nullptr) {
        return;
    }
    // The cast is unchecked, so a skeleton's owner must be a Character3D or null.
    auto* character = static_cast<Character3D*>(bone->skeleton->owner);
    if (character != nullptr && character->owner != nullptr) {
        character->owner->OnAnimationEvent(practice, bone, motion, properties);
    }
}

}  // namespace

std::string CharacterSearchText(const char* folder) {
    std::string base = folder != nullptr ? folder : "";
    // One separator goes: "People/" gives "People/;People2/;People3/;Peoplepreview/", while
    // "People//" keeps a slash in the base.
    if (!base.empty() && (base.back() == '/' || base.back() == '\\')) {
        base.pop_back();
    }
    return base + "/;" + base + "2/;" + base + "3/;" + base + "preview/";
}

int32_t InitAnimationSystem(Device3D* device, const char* folder) {
    AnimationSystem& system = System();
    if (system.data != nullptr) {
        return 0;
    }
    if (!system.timerRegistered) {
        RegisterProfileTimer("TAnimator", &system.stopwatch);
        system.timerRegistered = true;
    }
    SetPracticeEventCallback(ForwardEvent, nullptr);
    system.joystick = std::make_unique<Joystick>(JOYSTICKID1);
    system.device = device;
    system.data = std::make_unique<CharacterData>(device);
    system.searchText = CharacterSearchText(folder);
    system.path = std::make_unique<SearchPath>(system.searchText);
    // The store exists before loading begins, so a failing load still leaves the system started
    // and a later call answers 0.
    return system.data->LoadAll(*system.path);
}

void ShutDownAnimationSystem() {
    AnimationSystem& system = System();
    if (system.data == nullptr) {
        return;
    }
    system.device = nullptr;
    system.joystick.reset();
    system.data.reset();
    system.path.reset();
    system.searchText.clear();
}

bool IsAnimationSystemStarted() {
    return System().data != nullptr;
}

CharacterData* GetCharacterData() {
    return System().data.get();
}

Device3D* GetAnimationDevice() {
    return System().device;
}

const std::string& GetAnimationSearchText() {
    return System().searchText;
}

CycleStopwatch& GetAnimatorStopwatch() {
    return System().stopwatch;
}

Joystick* GetAnimationJoystick() {
    return System().joystick.get();
}

void DropAnimationJoystick() {
    System().joystick.reset();
}
