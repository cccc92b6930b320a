// One skill playing on one skeleton: its clock and phase, playback scale, weight and weight fade,
// repeat mode and priority. Each update moves the bones toward the skill's frames and fires the
// timed events the phase passes.
#pragma once

#include <cstdint>
#include <vector>

#include "XRD/algebra/Vector.h"
#include "anim/skills/PracticeMove.h"
#include "anim/skills/TimedPropertyList.h"

class Bone;
class Motion;
class Skeleton;
class Skill;

enum PracticeRepeat : int32_t {
    kRepeatHold = 0,
    kRepeatLoop = 1,
    kRepeatPingPong = 2,
    kRepeatFade = 3,
};

// How the motion of the root bone (the bone without a parent) is applied.
enum RootMotionMode : int32_t {
    kRootMotionIgnored = -1,
    kRootMotionAssigned = 0,
    kRootMotionBlended = 1,
};

class Practice {
public:
    struct Binding {
        Bone* bone = nullptr;
        Motion* motion = nullptr;
        bool hasEvents = false;
        TimedPropertyList::Iterator events{nullptr};
    };

    // Holds one reference to the skill. Null scale or weight mean 1.0.
    Practice(Skeleton* skeleton, Skill* skill, int32_t priority, const float* scale, const float* weight,
             float startTime);
    ~Practice();
    Practice(const Practice&) = delete;
    Practice& operator=(const Practice&) = delete;

    // Advance, then Move when `apply` is set and there is a move.
    void Update(float time, int32_t apply);
    // Advances the clock, phase and weight to `time` and fires the events passed; answers whether the
    // bones are to move, and how, in *move (false: nothing to show, or the frames are not there).
    bool Advance(float time, PracticeMove* move);
    // Moves the bones as `move` says: the frames, then the mix with what the bones hold.
    void Move(const PracticeMove& move) const;
    // What `move` writes into the binding's bone.
    static BoneWrites WritesOf(const Binding& binding, const PracticeMove& move);
    // What `move` writes into all the bones it moves (their skeleton holds at most kMostPendingBones).
    // Kept while the weight's being whole and the root modes stay as they are.
    const MoveWrites& WritesOf(const PracticeMove& move) const;
    // The translation `move` leaves in the binding's bone when it held `held`.
    static Vector3 MovedTranslation(const Binding& binding, const PracticeMove& move, const Vector3& held);

    void SetScale(const float& scale);
    float GetScale() const { return scale_; }
    float GetEffectiveDuration() const { return effectiveDuration_; }
    // Marks the skeleton's practice order dirty.
    void SetPriority(int32_t priority);
    void StartFade(int32_t startTime, int32_t duration, float from, float to);
    void FadeIn(int32_t startTime, int32_t duration, float to) { StartFade(startTime, duration, 0.1f, to); }
    void FadeOut(int32_t startTime, int32_t duration, float from) { StartFade(startTime, duration, from, 0.0f); }

    Skeleton* GetSkeleton() const { return skeleton_; }
    Skill* GetSkill() const { return skill_; }
    const std::vector<Binding>& GetBindings() const { return bindings_; }
    int32_t GetFrameCount() const { return frameCount_; }
    int32_t GetSkillTime() const { return skillTime_; }

    int32_t priority = 1;
    float phase = 0.0f;
    float weight = 1.0f;
    int32_t finished = 0;
    int32_t repeatMode = kRepeatLoop;
    int32_t fadeActive = 0;
    int32_t fadeStart = 0;
    int32_t fadeDuration = 500;
    float fadeFrom = 0.0f;
    float fadeTo = 0.0f;
    int32_t interpolation = 1;
    int32_t frameStep = 0;
    int32_t removeWhenFaded = 0;
    int32_t interruptable = -1;
    int32_t rootTranslationMode = kRootMotionBlended;
    int32_t rootRotationMode = kRootMotionBlended;

private:
    void FireEvents(Binding& binding, bool wrapped);
    void Fire(const Binding& binding, PropertyList* list);
    static void ApplyFrames(const Binding& binding, const PracticeMove& move);

    Skeleton* skeleton_;
    Skill* skill_;
    std::vector<Binding> bindings_;
    float time_;
    float previousTime_;
    float effectiveDuration_ = 0.0f;
    float scale_ = 1.0f;
    int32_t skillTime_ = 0;
    int32_t previousSkillTime_ = 0;
    int32_t frameCount_ = 0;
    bool eventsStarted_ = false;
    bool backward_ = false;
    // What the last move asked about wrote, and what decided it.
    mutable MoveWrites writes_;
    mutable int32_t writesKey_ = -1;
};
