// A skeleton updated with its moves kept pending (UpdateAndPose) and read now and then ends every read
// with the bones, world transforms and events of a twin moved and posed at every update, and the
// translations it works out before a read are those: a table of practices mixed, faded, stopped, reversed
// and left unread for long.
#include "anim/skills/PendingMoves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/PropertyList.h"
#include "anim/skills/Skill.h"
#include "anim/skills/TimedPropertyList.h"

namespace {

// The events each skeleton fired, as "bone@skill time".
struct Fired {
    const Skeleton* skeleton;
    std::string what;
};
std::vector<Fired> gFired;

void Record(void*, Practice* practice, Bone* bone, Motion*, PropertyList* properties, float) {
    const std::string* name = properties->Get("name");
    gFired.push_back(Fired{bone->skeleton, (name != nullptr ? *name : "?") + "@" + bone->GetName() + " " +
                                               std::to_string(practice->GetSkillTime())});
}

std::vector<std::string> FiredBy(const Skeleton* skeleton) {
    std::vector<std::string> names;
    for (const Fired& f : gFired) {
        if (f.skeleton == skeleton) {
            names.push_back(f.what);
        }
    }
    return names;
}

std::unique_ptr<Bone> MakeBone(const char* name, const char* parent) {
    auto bone = std::make_unique<Bone>();
    bone->SetName(name);
    bone->SetParentName(parent);
    return bone;
}

// ROOT - ARM - HAND, and LEG, which no skill moves.
Skeleton* MakeSkeleton() {
    auto* skeleton = new Skeleton;
    skeleton->AddRef();
    skeleton->AddBone(MakeBone("ROOT", ""));
    skeleton->AddBone(MakeBone("ARM", "ROOT"));
    skeleton->AddBone(MakeBone("HAND", "ARM"));
    skeleton->AddBone(MakeBone("LEG", "ROOT"));
    skeleton->GetRoot()->translation = Vector3{0.5f, 1.0f, 0.0f};
    return skeleton;
}

// Ten frames over `duration`: the named bones turn about an axis of their own and slide, by `rate` a
// frame; an event on the first bone at 0, 300 and 700.
Skill* MakeSkill(const char* name, float duration, std::vector<const char*> bones, float rate, bool translations,
                 bool rotations = true) {
    auto* skill = new Skill;
    skill->AddRef();
    skill->SetName(name);
    skill->duration = duration;
    int32_t axis = 0;
    for (const char* bone : bones) {
        Motion* motion = skill->CreateMotion();
        motion->SetBoneName(bone);
        motion->frameCount = 10;
        motion->hasRotations = rotations ? 1 : 0;
        motion->hasTranslations = translations ? 1 : 0;
        for (int32_t f = 0; f < 10; ++f) {
            const float half = 0.5f * rate * static_cast<float>(f + axis);
            Quaternion q(0.0f, 0.0f, 0.0f, std::cos(half));
            (axis % 3 == 0 ? q.x : axis % 3 == 1 ? q.y : q.z) = std::sin(half);
            if (rotations) {
                motion->SetRotation(f, q);
            }
            if (translations) {
                motion->SetTranslation(f, Vector3{rate * static_cast<float>(f), 0.25f * static_cast<float>(axis),
                                                  -rate * static_cast<float>(f * f)});
            }
        }
        ++axis;
    }
    auto* events = new TimedPropertyList;
    events->AddRef();
    for (int32_t time : {0, 300, 700}) {
        auto* list = new PropertyList;
        list->AddRef();
        list->Add("name", name);
        events->Insert(time, list);
        list->Release();
    }
    skill->GetMotion(0)->SetTimedPropertyList(events);
    events->Release();
    return skill;
}

struct Skills {
    Skill* walk;   // ROOT, ARM, HAND with translations
    Skill* wave;   // ARM, HAND rotations only
    Skill* slide;  // HAND translations only
};

Practice* PracticeOf(Skeleton* skeleton, const Skill* skill) {
    for (int32_t i = 0; i < skeleton->GetPracticeCount(); ++i) {
        if (skeleton->GetPractice(i)->GetSkill() == skill) {
            return skeleton->GetPractice(i);
        }
    }
    return nullptr;
}

struct MovesCase {
    const char* what;
    // Called on both skeletons before the update of each tick.
    void (*script)(Skeleton* skeleton, const Skills& skills, int32_t tick);
    int32_t ticks;
    // Milliseconds a tick; a tick in `repeatEvery` repeats the time before it (0: none).
    float step;
    int32_t repeatEvery;
    // The deferred twin is read every this many ticks.
    int32_t readEvery;
};

constexpr float kOne = 1.0f;
constexpr float kHalf = 0.5f;
constexpr float kBack = -1.3f;

const MovesCase kCases[] = {
    {"a base at full weight",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.walk, -10, nullptr, nullptr, 0.0f);
         }
     },
     60, 50.0f, 0, 17},
    {"half weight over bones nothing sets, unread past the pending bound",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.walk, 1, nullptr, &kHalf, 0.0f);
         }
     },
     150, 50.0f, 0, 70},
    {"a base with a skill fading out on top, removed once faded",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.walk, -10, nullptr, nullptr, 0.0f);
             s->StartPractice(k.wave, 1, nullptr, nullptr, 0.0f);
         }
         if (tick == 9) {
             Practice* wave = PracticeOf(s, k.wave);
             wave->FadeOut(9 * 50, 150, wave->weight);
             wave->removeWhenFaded = 1;
         }
     },
     40, 50.0f, 0, 13},
    {"a fading skill over nothing that sets its bones, stopped while its moves wait",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.wave, 1, &kBack, &kOne, 0.0f);
             s->StartPractice(k.walk, 5, nullptr, &kHalf, 0.0f);
         }
         if (tick == 4) {
             PracticeOf(s, k.wave)->FadeOut(4 * 50, 300, 1.0f);
         }
         if (tick == 11) {
             s->StopPractice(PracticeOf(s, k.wave));
         }
     },
     30, 50.0f, 0, 16},
    {"root modes ignored and assigned at weight 0, ping pong, spherical, a frame step",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             Practice* walk = s->StartPractice(k.walk, 1, nullptr, nullptr, 0.0f);
             walk->repeatMode = kRepeatPingPong;
             walk->interpolation = kInterpolateSpherical;
             walk->frameStep = 1;
             walk->rootTranslationMode = kRootMotionIgnored;
         }
         Practice* walk = PracticeOf(s, k.walk);
         if (tick == 6) {
             walk->weight = 0.0f;
             walk->rootTranslationMode = kRootMotionAssigned;
             walk->rootRotationMode = kRootMotionAssigned;
         }
         if (tick == 15) {
             walk->weight = 0.3f;
             walk->rootRotationMode = kRootMotionBlended;
         }
     },
     40, 70.0f, 0, 9},
    {"a translation blended where only rotations are set, unread for long",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.wave, -10, nullptr, nullptr, 0.0f);
             s->StartPractice(k.slide, 1, nullptr, &kHalf, 0.0f);
         }
     },
     50, 50.0f, 0, 25},
    {"a rotation blended where only translations are set, unread for long",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.slide, -10, nullptr, nullptr, 0.0f);
             s->StartPractice(k.wave, 1, nullptr, &kHalf, 0.0f);
         }
     },
     50, 50.0f, 0, 25},
    {"updates at the same time and steps too long to interpolate",
     [](Skeleton* s, const Skills& k, int32_t tick) {
         if (tick == 0) {
             s->StartPractice(k.walk, -10, nullptr, &kHalf, 0.0f);
             s->StartPractice(k.wave, 2, nullptr, &kHalf, 0.0f)->repeatMode = kRepeatHold;
         }
     },
     45, 230.0f, 3, 20},
};

void ExpectSameBones(const Skeleton* deferred, const Skeleton* eager, int32_t tick) {
    for (int32_t i = 0; i < eager->GetBoneCount(); ++i) {
        const Bone& d = *deferred->GetBone(i);
        const Bone& e = *eager->GetBone(i);
        SCOPED_TRACE(e.GetName() + " at tick " + std::to_string(tick));
        // Read the world first: it brings the moves to the bones.
        EXPECT_EQ(std::memcmp(&d.GetWorldTransform().matrix, &e.GetWorldTransform().matrix, sizeof(Matrix4)), 0);
        EXPECT_EQ(std::memcmp(&d.translation, &e.translation, sizeof(Vector3)), 0);
        EXPECT_EQ(std::memcmp(&d.rotation, &e.rotation, sizeof(Quaternion)), 0);
    }
}

TEST(PendingMoves, ReadNowAndThenTheBonesAndEventsAreThoseOfMovingAtEveryUpdate) {
    SetPracticeEventCallback(Record, nullptr);
    Skills skills{MakeSkill("walk", 900.0f, {"ROOT", "ARM", "HAND"}, 0.2f, true),
                  MakeSkill("wave", 600.0f, {"ARM", "HAND"}, -0.35f, false),
                  MakeSkill("slide", 500.0f, {"HAND"}, 0.15f, true, false)};
    for (const MovesCase& c : kCases) {
        SCOPED_TRACE(c.what);
        gFired.clear();
        Skeleton* deferred = MakeSkeleton();
        Skeleton* eager = MakeSkeleton();
        float time = 0.0f;
        for (int32_t tick = 0; tick < c.ticks; ++tick) {
            if (c.repeatEvery == 0 || tick % c.repeatEvery != 0) {
                time += c.step;
            }
            c.script(deferred, skills, tick);
            c.script(eager, skills, tick);
            // The translations the bones will hold, worked out without moving them, are those moved.
            for (int32_t i = 0; i < eager->GetBoneCount(); ++i) {
                const Vector3 peeked = deferred->GetMovedTranslation(*deferred->GetBone(i));
                EXPECT_EQ(std::memcmp(&peeked, &eager->GetBone(i)->translation, sizeof(Vector3)), 0)
                    << eager->GetBone(i)->GetName() << " before tick " << tick;
            }
            deferred->UpdateAndPose(time, 1, kIdentityTransform);
            eager->Update(time, 1);
            eager->PoseBones(kIdentityTransform);
            eager->FinishPose();
            if (tick % c.readEvery == c.readEvery - 1 || tick == c.ticks - 1) {
                ExpectSameBones(deferred, eager, tick);
            }
        }
        EXPECT_EQ(FiredBy(deferred), FiredBy(eager));
        EXPECT_FALSE(FiredBy(eager).empty());
        EXPECT_LE(deferred->GetMovedUpdateCount(), eager->GetMovedUpdateCount());
        deferred->Release();
        eager->Release();
    }
    skills.walk->Release();
    skills.wave->Release();
    skills.slide->Release();
    SetPracticeEventCallback(nullptr, nullptr);
}

// Updates whose every write a later one overwrites are dropped; blends over a part nothing set keep
// every update that wrote it.
TEST(PendingMoves, OnlyTheUpdatesThatStillShowArePlayed) {
    Skeleton* skeleton = MakeSkeleton();
    Skill* walk = MakeSkill("walk", 900.0f, {"ROOT", "ARM", "HAND"}, 0.2f, true);
    Skill* wave = MakeSkill("wave", 600.0f, {"ARM", "HAND"}, -0.35f, false);
    skeleton->StartPractice(walk, -10, nullptr, nullptr, 0.0f);
    for (int32_t tick = 1; tick <= 10; ++tick) {
        skeleton->UpdateAndPose(50.0f * static_cast<float>(tick), 1, kIdentityTransform);
    }
    EXPECT_EQ(skeleton->GetMovedUpdateCount(), 0);
    EXPECT_EQ(skeleton->GetPoseCount(), 0);
    skeleton->FinishPose();
    EXPECT_EQ(skeleton->GetMovedUpdateCount(), 1);
    EXPECT_EQ(skeleton->GetPoseCount(), 1);
    // Read again without an update: nothing more to do.
    skeleton->GetRoot()->GetWorldTransform();
    EXPECT_EQ(skeleton->GetPoseCount(), 1);

    // A half-weight skill alone on ARM's and HAND's rotations (the base sets them first: still one) ...
    skeleton->StartPractice(wave, 1, nullptr, &kHalf, 500.0f);
    for (int32_t tick = 11; tick <= 15; ++tick) {
        skeleton->UpdateAndPose(50.0f * static_cast<float>(tick), 1, kIdentityTransform);
    }
    skeleton->FinishMoves();
    EXPECT_EQ(skeleton->GetMovedUpdateCount(), 2);
    // ... and without the base every update shows in them.
    skeleton->StopPractice(PracticeOf(skeleton, walk));
    for (int32_t tick = 16; tick <= 20; ++tick) {
        skeleton->UpdateAndPose(50.0f * static_cast<float>(tick), 1, kIdentityTransform);
    }
    skeleton->FinishMoves();
    EXPECT_EQ(skeleton->GetMovedUpdateCount(), 7);
    skeleton->Release();
    walk->Release();
    wave->Release();
}

}  // namespace
