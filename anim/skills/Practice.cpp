/*
 * Turns a time into bone poses in two steps. Advance moves the clock and phase, handles the end of
 * the skill and the fade, picks the frames and their shares, fires the events passed and fills a
 * PracticeMove. Move applies that to the bound bones, at once through Update or later through
 * PendingMoves, so it reads weight and modes from the move and not from the practice. WritesOf
 * decides what a move writes, both for moving bones and for predicting the result.
 */
#include "anim/skills/Practice.h"

#include <algorithm>
#include <cmath>

#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Quaternion.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Motion.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/Skill.h"

namespace {

constexpr float kEpsilon = 1e-6f;
// A Hold practice's clock all but stops.
constexpr float kHoldDuration = 1e8f;

}  // namespace

Practice::Practice(Skeleton* skeleton, Skill* skill, int32_t priority_, const float* scale, const float* weight_,
                   float startTime)
    : priority(priority_), skeleton_(skeleton), skill_(skill), time_(startTime), previousTime_(startTime) {
    skill_->AddRef();
    weight = weight_ != nullptr ? *weight_ : 1.0f;
    SetScale(scale != nullptr ? *scale : 1.0f);
    if (skill_->GetMotionCount() > 0) {
        frameCount_ = skill_->GetMotion(0)->frameCount;
    }
    for (int32_t m = 0; m < skill_->GetMotionCount(); ++m) {
        Motion* motion = skill_->GetMotion(m);
        Bone* bone = skeleton_->FindBone(motion->GetBoneName());
        // A motion whose bone this skeleton lacks is left out. With no binding at all, Advance
        // takes the new time and stops there.
        if (bone == nullptr) {
            continue;
        }
        Binding binding;
        binding.bone = bone;
        binding.motion = motion;
        const TimedPropertyList* events = motion->GetTimedPropertyList();
        if (events != nullptr && events->GetCount() > 0) {
            binding.hasEvents = true;
            binding.events = TimedPropertyList::Iterator(events);
        }
        bindings_.push_back(binding);
    }
}

Practice::~Practice() {
    skill_->Release();
}

// Only the size of the scale goes into the duration; its sign gives the direction in Advance. A
// skill duration of 1000 at scale 2 or -2 gives 500, and a scale near zero gives 0, which stops
// the phase.
void Practice::SetScale(const float& scale) {
    scale_ = scale;
    effectiveDuration_ = std::fabs(scale) <= kEpsilon ? 0.0f : std::fabs(skill_->duration / scale);
}

void Practice::SetPriority(int32_t p) {
    priority = p;
    skeleton_->MarkPracticeOrderDirty();
}

// Only records the fade; Advance works out the weight, so startTime must be on the same clock as
// the times passed there.
void Practice::StartFade(int32_t startTime, int32_t duration, float from, float to) {
    fadeActive = 1;
    fadeStart = startTime;
    fadeDuration = duration;
    fadeFrom = from;
    fadeTo = to;
}

void Practice::Update(float time, int32_t apply) {
    PracticeMove move;
    if (Advance(time, &move) && apply != 0) {
        Move(move);
    }
}

bool Practice::Advance(float time, PracticeMove* move) {
    previousTime_ = time_;
    time_ = time;
    const float dt = time_ - previousTime_;
    if (bindings_.empty() || frameCount_ <= 0) {
        return false;
    }
    // A clock without duration (scale 0, a faded practice, a skill of no length) stands still rather
    // than dividing by zero.
    // A practice held at its end (scale 0) keeps the direction it was playing in: its phase stays at
    // that end, it stays finished and its events fire that way.
    if (scale_ != 0.0f) {
        backward_ = scale_ < 0.0f;
    }
    if (effectiveDuration_ > kEpsilon) {
        phase += (backward_ ? -dt : dt) / effectiveDuration_;
    }
    bool loopWrapped = false;
    // A second update at the same time must not clear finished, which a loop holds only for the
    // update that reached the end.
    if (std::fabs(dt) > kEpsilon) {
        const bool wasFinished = finished != 0;
        const bool done = (!backward_ && phase >= 1.0f) || (backward_ && phase <= 0.0f);
        finished = done ? 1 : 0;
        if (done) {
            switch (repeatMode) {
                case kRepeatHold:
                    effectiveDuration_ = kHoldDuration;
                    scale_ = 0.0f;
                    phase = std::clamp(phase, 0.0f, 1.0f);
                    break;
                case kRepeatLoop:
                    if (phase < 0.0f || phase > 1.0f) {
                        // Works both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75.
                        phase -= std::floor(phase);
                        loopWrapped = true;
                    }
                    break;
                case kRepeatPingPong:
                    scale_ = -scale_;
                    if (phase < 0.0f || phase > 1.0f) {
                        // Mirrors the overshoot: 1.2 comes back as 0.8, and -0.2, whose fraction
                        // is 0.8, as 0.2.
                        phase = 1.0f - (phase - std::floor(phase));
                    }
                    break;
                case kRepeatFade:
                    // Once: started again on every later update, the fade would never get anywhere.
                    if (!wasFinished) {
                        StartFade(static_cast<int32_t>(time_), fadeDuration, weight, 0.0f);
                    }
                    scale_ = 0.0f;
                    effectiveDuration_ = 0.0f;
                    phase = std::clamp(phase, 0.0f, 1.0f);
                    break;
                default:
                    break;
            }
        }
    }
    if (fadeActive != 0) {
        const float elapsed = time_ - static_cast<float>(fadeStart);
        // With a start of 1000 and a duration of 500, time 1250 gives 0.5, halfway between
        // fadeFrom and fadeTo. A time before the start keeps fadeFrom; a duration of 0 goes
        // straight to fadeTo.
        const float f = fadeDuration > 0 ? std::clamp(elapsed / static_cast<float>(fadeDuration), 0.0f, 1.0f) : 1.0f;
        if (elapsed <= static_cast<float>(fadeDuration)) {
            weight = fadeFrom + (fadeTo - fadeFrom) * f;
        } else {
            fadeActive = 0;
            weight = fadeTo;
        }
    }
    skillTime_ = static_cast<int32_t>(skill_->duration * phase);
    // At weight 0 a blend would mix in nothing, so the update ends without events or a move. An
    // assigned root part is set whatever the weight, so either assigned mode carries on.
    if (rootTranslationMode != kRootMotionAssigned && rootRotationMode != kRootMotionAssigned && weight <= 0.0f) {
        previousSkillTime_ = skillTime_;
        return false;
    }

    const int32_t n = frameCount_;
    int32_t frame = static_cast<int32_t>(std::floor(static_cast<float>(n) * phase));
    int32_t effectiveFrames = n;
    if (frameStep > 0) {
        const int32_t k = frameStep + 1;
        // Rounds down to a multiple of k: with 10 frames, phase 0.37 and frameStep 1, frame 3
        // becomes 2 and the skill counts as 5 effective frames.
        frame = (frame / k) * k;
        effectiveFrames = (n + k - 1) / k;
    }
    // Phase 1 gives frame n, one past the last.
    frame = std::clamp(frame, 0, n - 1);
    // With 10 frames over 500, a frame lasts 50: a dt under 100 mixes two frames, a longer step
    // shows one frame unmixed.
    const bool interpolate = dt < 2.0f * (effectiveDuration_ / static_cast<float>(effectiveFrames));
    int32_t next = frame;
    float w0 = 1.0f;
    float w1 = 0.0f;
    if (interpolate) {
        next = frame + 1 + frameStep;
        if (next >= n) {
            // Past the end a loop mixes toward frame 0; other modes mix the current frame with
            // itself and so hold it.
            next = repeatMode == kRepeatLoop ? 0 : frame;
        }
        w1 = static_cast<float>(n) * phase - static_cast<float>(frame);
        if (frameStep > 0) {
            // The share covers the whole gap: position 3.7 with frame 2 and next 4 gives 1.7 / 2 =
            // 0.85. When next wrapped or stayed at frame, the gap runs to n.
            w1 /= static_cast<float>(next > frame ? next - frame : n - frame);
        }
        w0 = 1.0f - w1;
    }

    // Events fire while the clock moves; the bones move after (now, or when they are next read), as no
    // event reads a bone.
    for (Binding& binding : bindings_) {
        if (binding.hasEvents) {
            FireEvents(binding, loopWrapped);
        }
    }
    // Updated only now because FireEvents compares it with skillTime_ to find a wrap. The move is
    // filled after the events, so a weight or mode set by a callback is already in it.
    previousSkillTime_ = skillTime_;
    eventsStarted_ = true;
    *move = PracticeMove{.frame = frame,
                         .next = next,
                         .w0 = w0,
                         .w1 = w1,
                         .interpolate = interpolate,
                         .weight = weight,
                         .interpolation = interpolation,
                         .rootTranslationMode = rootTranslationMode,
                         .rootRotationMode = rootRotationMode};
    // A skill whose frame file did not load has no frames to read.
    return skill_->HasFrames();
}

void Practice::Move(const PracticeMove& move) const {
    for (const Binding& binding : bindings_) {
        ApplyFrames(binding, move);
    }
}

// At weight 0.5 a bone with a parent is blended, while a root is set when its mode is assigned and
// left alone when ignored. Translation and rotation are decided separately.
BoneWrites Practice::WritesOf(const Binding& binding, const PracticeMove& move) {
    const Motion& motion = *binding.motion;
    BoneWrites writes;
    // Motions may be shorter than the first one, which sets the practice's frame count.
    if (motion.frameCount <= 0) {
        return writes;
    }
    const bool isRoot = binding.bone->parent == nullptr;
    const bool whole = move.weight >= 1.0f;
    if (motion.hasTranslations != 0 && (!isRoot || move.rootTranslationMode != kRootMotionIgnored)) {
        writes.translation =
            whole || (isRoot && move.rootTranslationMode == kRootMotionAssigned) ? BoneWrite::kSet : BoneWrite::kBlend;
    }
    if (motion.hasRotations != 0 && (!isRoot || move.rootRotationMode != kRootMotionIgnored)) {
        writes.rotation =
            whole || (isRoot && move.rootRotationMode == kRootMotionAssigned) ? BoneWrite::kSet : BoneWrite::kBlend;
    }
    return writes;
}

const MoveWrites& Practice::WritesOf(const PracticeMove& move) const {
    // Only a whole weight and the root modes change what the writes are; a mode other than ignored and
    // assigned blends.
    auto mode = [](int32_t m) { return m == kRootMotionIgnored ? 0 : m == kRootMotionAssigned ? 1 : 2; };
    // Packs the weight test and two modes of 0 to 2 into 0 to 17, so the initial -1 never matches:
    // whole weight, blended translation and ignored rotation give 1 + 4 + 0 = 5. Motions and bone
    // parents are not in the key, so changes to them do not refresh the cached writes.
    const int32_t key =
        (move.weight >= 1.0f ? 1 : 0) + 2 * mode(move.rootTranslationMode) + 6 * mode(move.rootRotationMode);
    if (key == writesKey_) {
        return writes_;
    }
    writesKey_ = key;
    writes_ = MoveWrites{};
    for (const Binding& binding : bindings_) {
        const BoneWrites writes = WritesOf(binding, move);
        const auto bone = static_cast<size_t>(binding.bone->GetIndex());
        if (writes.translation != BoneWrite::kNone) {
            (writes.translation == BoneWrite::kSet ? writes_.setTranslations : writes_.blendTranslations).set(bone);
        }
        if (writes.rotation != BoneWrite::kNone) {
            (writes.rotation == BoneWrite::kSet ? writes_.setRotations : writes_.blendRotations).set(bone);
        }
    }
    return writes_;
}

Vector3 Practice::MovedTranslation(const Binding& binding, const PracticeMove& move, const Vector3& held) {
    const BoneWrite write = WritesOf(binding, move).translation;
    if (write == BoneWrite::kNone) {
        return held;
    }
    const Motion& motion = *binding.motion;
    // A motion shorter than the practice holds its last frame: with 4 frames, frame 7 reads frame
    // 3.
    Vector3 t = motion.GetTranslation(std::min(move.frame, motion.frameCount - 1));
    if (move.interpolate) {
        const Vector3& u = motion.GetTranslation(std::min(move.next, motion.frameCount - 1));
        t = Vector3{move.w0 * t.x + move.w1 * u.x, move.w0 * t.y + move.w1 * u.y, move.w0 * t.z + move.w1 * u.z};
    }
    if (write == BoneWrite::kSet) {
        return t;
    }
    // A held 8 and a frame value of 4 at weight 0.25 give 8 * 0.75 + 4 * 0.25 = 7.
    const float keep = 1.0f - move.weight;
    return Vector3{held.x * keep + t.x * move.weight, held.y * keep + t.y * move.weight,
                   held.z * keep + t.z * move.weight};
}

void Practice::ApplyFrames(const Binding& binding, const PracticeMove& move) {
    const BoneWrites writes = WritesOf(binding, move);
    const Motion& motion = *binding.motion;
    // This is -1 for a motion without frames, but then nothing is written and the index stays
    // unused.
    const int32_t a = std::min(move.frame, motion.frameCount - 1);
    const int32_t b = std::min(move.next, motion.frameCount - 1);
    Bone& bone = *binding.bone;
    const float weight = move.weight;
    bone.translation = MovedTranslation(binding, move, bone.translation);
    if (writes.rotation != BoneWrite::kNone) {
        Quaternion q = motion.GetRotation(a);
        if (move.interpolate) {
            q = InterpolateQuaternion(move.interpolation, move.w0, q, motion.GetRotation(b));
        }
        if (writes.rotation == BoneWrite::kSet) {
            bone.rotation = q;
        } else {
            // Weight is the share of the new rotation q, as w0 above is the share of frame a.
            bone.rotation = InterpolateQuaternion(move.interpolation, weight, q, bone.rotation);
        }
    }
}

void Practice::Fire(const Binding& binding, PropertyList* list) {
    PracticeEventCallback callback = GetPracticeEventCallback();
    if (callback != nullptr && list->GetCount() > 0) {
        callback(GetPracticeEventUserData(), this, binding.bone, binding.motion, list, phase);
    }
}

void Practice::FireEvents(Binding& binding, bool loopWrapped) {
    TimedPropertyList::Iterator& it = binding.events;
    // The first update has no earlier skill time to have wrapped from: the iterator starts at the end
    // the practice plays from.
    const bool first = !eventsStarted_;
    if (!backward_) {
        // A loop advanced by a whole duration or more lands past its old skill time and still wrapped.
        if (!first && (skillTime_ < previousSkillTime_ || loopWrapped)) {
            // The rest of the old lap fires before the new one: with entries at 100 and 900, going
            // from 850 to 150 fires 900, then 100.
            for (; it.Valid(); it.Next()) {
                Fire(binding, it.List());
            }
            it.First();
        }
        // An entry at exactly skillTime_ fires now, and the iterator steps past it so the next
        // update does not fire it again.
        for (; it.Valid() && it.Time() <= skillTime_; it.Next()) {
            Fire(binding, it.List());
        }
    } else {
        if (first) {
            it.Last();
        } else if (skillTime_ > previousSkillTime_ || loopWrapped) {
            // The iterator stands on the next entry still to fire.
            for (; it.Valid(); it.Previous()) {
                Fire(binding, it.List());
            }
            it.Last();
        }
        // Mirrors the forward case: with entries at 100 and 900, wrapping from 150 to 850 has
        // fired 100 above and fires 900 here.
        for (; it.Valid() && it.Time() >= skillTime_; it.Previous()) {
            Fire(binding, it.List());
        }
    }
}
