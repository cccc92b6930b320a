#include "tools/charmake/SampleSkills.h"

#include <cmath>
#include <functional>
#include <map>

#include "XRD/algebra/Transform3D.h"
#include "anim/skeleton/Quaternion.h"
#include "resfile/base/MathConstants.h"
#include "tools/charmake/SampleSkeleton.h"

namespace charmake {

namespace {

// The bench's seat is 0.45 m high: seated, the thighs rest on it and the feet reach the floor.
constexpr float kSeatedPelvisHeight = 0.575f;
// Lying, the pelvis lies this far ahead of where the person stands, so that a sleeper put in the middle of
// a bed's foot tile, facing the headboard, lies with its soles at the bed's foot end and its head on the
// pillow of the tile ahead.
constexpr float kLyingPelvisAhead = 0.5f;
// A meal's bites, each one hand to the mouth and back.
constexpr int32_t kEatBites = 3;
constexpr float kEatBiteDuration = 1200.0f;
// Changing clothes, arms up over the head and down again: brisk, as it stands between an order to bed and
// the sleep.
constexpr float kChangeDuration = 1200.0f;

const char* const kBones[] = {"ROOT",      "SPINE",   "HEAD",    "L_UPPERARM", "L_FOREARM",
                              "L_HAND",    "L_THIGH", "L_CALF",  "L_FOOT",     "R_UPPERARM",
                              "R_FOREARM", "R_HAND",  "R_THIGH", "R_CALF",     "R_FOOT"};
const char* const kArmBones[] = {"L_UPPERARM", "L_FOREARM", "L_HAND", "R_UPPERARM", "R_FOREARM", "R_HAND"};

// A pose: the pelvis's place in metres and every bone's rotation (identity when absent; the head's
// relative to it standing).
struct Pose {
    Vector3 root{0.0f, kStandingPelvisHeight, 0.0f};
    std::map<std::string, Quaternion> rotations;
    void Rotate(const std::string& bone, int32_t axis, float angle) { rotations[bone] = AxisQuaternion(axis, angle); }
};

struct Recipe {
    std::string name;
    std::string file;
    float duration = 1000.0f;
    float distance = 0.0f;
    int32_t phaseContinuity = 0;
    bool raw = false;
    bool armsOnly = false;
    std::function<void(float phase, Pose* pose)> pose;
    std::vector<SampleEvent> events;
};

// A leg whose hip stands `hipHeight` above the floor, its ankle at `footForward` (relative to the
// hip) and `footLift` above its resting height: thigh, calf and foot rotations by two-bone inverse
// kinematics, the knee bending forward and the foot kept level.
void PlaceLeg(Pose* pose, const std::string& side, float hipHeight, float footForward, float footLift) {
    const float dz = footForward;
    const float dy = -(hipHeight - kAnkleHeight - footLift);
    const float reach = std::fmin(std::sqrt(dz * dz + dy * dy), kThighLength + kCalfLength - 1e-4f);
    const float toward = std::atan2(dz, -dy);
    const float bend = std::acos(reach / (kThighLength + kCalfLength));
    const float thigh = toward + bend;
    const float calf = -2.0f * bend;
    // Positive swing moves the foot forward; the library's axis rotation turns the other way.
    pose->Rotate(side + "_THIGH", 0, -thigh);
    pose->Rotate(side + "_CALF", 0, -calf);
    pose->Rotate(side + "_FOOT", 0, thigh + calf);
}

// The hip height that leaves the stance leg slightly bent with its ankle `footForward` ahead.
float StanceHipHeight(float footForward) {
    const float reach = (kThighLength + kCalfLength) * 0.98f;
    return kAnkleHeight + std::sqrt(reach * reach - footForward * footForward);
}

// A turn shuffles: the left foot is lifted and put down under the hip, then the right, so that
// neither stays long on the floor while the controller carries the person onto its last point.
struct Lift {
    float from;
    float to;
};
constexpr Lift kShuffleLeft{0.0f, 0.75f};
constexpr Lift kShuffleRight{0.3f, 1.0f};
float ShuffleLift(float phase, Lift lift) {
    const float s = (phase - lift.from) / (lift.to - lift.from);
    return s > 0.0f && s < 1.0f ? 0.05f * std::sin(kPiFloat * s) : 0.0f;
}

void SwingArms(Pose* pose, float amount) {
    pose->Rotate("L_UPPERARM", 0, amount);
    pose->Rotate("R_UPPERARM", 0, -amount);
}

// One step: the stance foot goes from `stanceFrom` to `stanceTo` (relative to the hip) while the
// other swings from `swingFrom` to `swingTo`, lifted in between.
void Step(Pose* pose, const std::string& stance, const std::string& swing, float s, float stanceFrom, float stanceTo,
          float swingFrom, float swingTo) {
    const float stanceZ = stanceFrom + (stanceTo - stanceFrom) * s;
    const float hip = StanceHipHeight(stanceZ);
    pose->root = Vector3{0.0f, hip + kHipDrop, 0.0f};
    PlaceLeg(pose, stance, hip, stanceZ, 0.0f);
    const float swingZ = swingFrom + (swingTo - swingFrom) * (0.5f - 0.5f * std::cos(kPiFloat * s));
    PlaceLeg(pose, swing, hip, swingZ, 0.08f * std::sin(kPiFloat * s));
}

// Two steps a cycle, the left foot planted in the first half: each stance foot goes back by half the
// distance, which is what the person advances in half the duration.
std::function<void(float, Pose*)> WalkCycle(float distance) {
    return [distance](float phase, Pose* pose) {
        const float q = distance / 4.0f;
        if (phase < 0.5f) {
            Step(pose, "L", "R", phase * 2.0f, q, -q, -q, q);
        } else {
            Step(pose, "R", "L", phase * 2.0f - 1.0f, q, -q, -q, q);
        }
        SwingArms(pose, 0.35f * std::cos(2.0f * kPiFloat * phase));
    };
}

SampleEvent Event(const std::string& bone, int32_t time, std::vector<std::pair<std::string, std::string>> properties) {
    return SampleEvent{bone, time, std::move(properties)};
}

std::vector<Recipe> Recipes() {
    std::vector<Recipe> recipes;
    auto add = [&recipes](Recipe recipe) { recipes.push_back(std::move(recipe)); };

    // Posture bases: standing, sitting on a seat, lying on the back on a mattress half a metre high.
    add({"posture-stand-base", "posture-stand-base", 2000.0f, 0.0f, 0, true, false, [](float, Pose*) {}, {}});
    add({"posture-sit-base",
         "posture-sit-base",
         2000.0f,
         0.0f,
         0,
         false,
         false,
         [](float, Pose* pose) {
             pose->root = Vector3{0.0f, kSeatedPelvisHeight, 0.0f};
             for (const char* side : {"L", "R"}) {
                 pose->Rotate(std::string(side) + "_THIGH", 0, -kPiFloat / 2.0f);
                 pose->Rotate(std::string(side) + "_CALF", 0, kPiFloat / 2.0f);
             }
         },
         {}});
    add({"posture-lie-base",
         "posture-lie-base",
         2000.0f,
         0.0f,
         0,
         false,
         false,
         [](float, Pose* pose) {
             pose->root = Vector3{0.0f, 0.6f, kLyingPelvisAhead};
             // Tipped forward so that the head lies ahead, over what the person faced, then rolled
             // over onto the back.
             pose->rotations["ROOT"] = ThenRotate(AxisQuaternion(0, kPiFloat / 2.0f), AxisQuaternion(2, kPiFloat));
         },
         {}});

    // Turns in place: the pelvis turns by the whole amount. Brisk, as every walk ends in one and most begin
    // with one, and a walk through a doorway is three walks (into it, out of it, on).
    const struct {
        const char* name;
        float eighths;
        float duration;
    } turns[] = {{"turn-plus-180", 4.0f, 600.0f},  {"turn-minus-180", -4.0f, 600.0f}, {"turn-plus-90", 2.0f, 450.0f},
                 {"turn-minus-90", -2.0f, 450.0f}, {"turn-plus-45", 1.0f, 300.0f},    {"turn-minus-45", -1.0f, 300.0f},
                 {"turn-0", 0.0f, 250.0f}};
    for (const auto& turn : turns) {
        const float angle = turn.eighths * kPiFloat / 4.0f;
        add({turn.name,
             turn.name,
             turn.duration,
             0.0f,
             0,
             false,
             false,
             [angle](float phase, Pose* pose) {
                 const float s = 0.5f - 0.5f * std::cos(kPiFloat * phase);
                 pose->Rotate("ROOT", 1, angle * s);
                 PlaceLeg(pose, "L", kStandingPelvisHeight - kHipDrop, 0.0f, ShuffleLift(phase, kShuffleLeft));
                 PlaceLeg(pose, "R", kStandingPelvisHeight - kHipDrop, 0.0f, ShuffleLift(phase, kShuffleRight));
             },
             {}});
    }

    // Walking. The walk start is one brisk step from standing into the loop's first pose. The slow walk and
    // the final step are the loop's cycle with ever shorter strides: the controller carries the phase
    // from one to the next, so at a switch the planted foot stays the same one and moves only by the
    // difference of the strides. The feet come together in the turn that ends every walk.
    const float q = kWalkLoopDistance / 4.0f;
    add({"walk-start",
         "walk-start",
         350.0f,
         q,
         0,
         false,
         false,
         [q](float phase, Pose* pose) { Step(pose, "R", "L", phase, 0.0f, -q, 0.0f, q); },
         {Event("R_FOOT", 0, {{"anchor", "1"}, {"footstep", "2"}})}});
    const int32_t half = static_cast<int32_t>(kWalkLoopDuration / 2.0f);
    add({"walk-loop",
         "walk-loop",
         kWalkLoopDuration,
         kWalkLoopDistance,
         1,
         false,
         false,
         WalkCycle(kWalkLoopDistance),
         {Event("L_FOOT", 1, {{"anchor", "1"}, {"footstep", "1"}}),
          Event("R_FOOT", half, {{"anchor", "1"}, {"footstep", "2"}})}});
    const int32_t slowHalf = static_cast<int32_t>(kSlowWalkDuration / 2.0f);
    add({"walk-slow",
         "walk-slow",
         kSlowWalkDuration,
         kSlowWalkDistance,
         1,
         false,
         false,
         WalkCycle(kSlowWalkDistance),
         {Event("L_FOOT", 0, {{"anchor", "1"}, {"footstep", "1"}}),
          Event("R_FOOT", slowHalf, {{"anchor", "1"}, {"footstep", "2"}})}});
    const int32_t finalHalf = static_cast<int32_t>(kFinalStepDuration / 2.0f);
    add({"walk-final-step",
         "walk-final-step",
         kFinalStepDuration,
         kFinalStepDistance,
         1,
         false,
         false,
         WalkCycle(kFinalStepDistance),
         {Event("L_FOOT", 0, {{"anchor", "1"}, {"footstep", "1"}}),
          Event("R_FOOT", finalHalf, {{"anchor", "1"}, {"footstep", "2"}})}});

    // Reaches: the right arm goes out to the height and back, bending the back for the low ones;
    // event 0 is the moment of grabbing or letting go.
    const struct {
        const char* height;
        float arm;
        float back;
    } reaches[] = {
        {"floor", 0.6f, 1.0f}, {"low", 0.8f, 0.6f}, {"middle", 1.3f, 0.1f}, {"high", 2.1f, 0.0f}, {"top", 2.8f, -0.1f}};
    for (const auto& reach : reaches) {
        for (const bool seated : {false, true}) {
            const std::string name = std::string("reach-") + reach.height + (seated ? "-sit" : "-stand");
            const float arm = reach.arm;
            const float back = seated ? reach.back * 0.5f : reach.back;
            add({name,
                 name,
                 1400.0f,
                 0.0f,
                 0,
                 false,
                 false,
                 [arm, back, seated](float phase, Pose* pose) {
                     const float s = std::sin(kPiFloat * phase);
                     if (seated) {
                         pose->root = Vector3{0.0f, kSeatedPelvisHeight, 0.0f};
                         for (const char* side : {"L", "R"}) {
                             pose->Rotate(std::string(side) + "_THIGH", 0, -kPiFloat / 2.0f);
                             pose->Rotate(std::string(side) + "_CALF", 0, kPiFloat / 2.0f);
                         }
                     }
                     pose->Rotate("SPINE", 0, -back * s);
                     pose->Rotate("R_UPPERARM", 0, -arm * s);
                     pose->Rotate("R_FOREARM", 0, -0.3f * s);
                 },
                 {Event("R_HAND", 700, {{"xevt", "0"}})}});
        }
    }

    // Carrying: both arms forward, forearms raised, with a slight sway; arms only, on top of the rest.
    add({kCarryLoopName,
         "carry-loop",
         1200.0f,
         0.0f,
         0,
         false,
         true,
         [](float phase, Pose* pose) {
             const float sway = 0.05f * std::sin(2.0f * kPiFloat * phase);
             for (const char* side : {"L", "R"}) {
                 pose->Rotate(std::string(side) + "_UPPERARM", 0, -0.5f - sway);
                 pose->Rotate(std::string(side) + "_FOREARM", 0, -1.1f);
             }
         },
         {}});

    // Changing clothes: both arms go up over the head and down again. Halfway one outfit comes off and
    // the other goes on, in one event, so that an interruption never leaves the figure half dressed. The
    // outfits are named by number: each person changes into and out of its own outfit 1 (its sleepwear).
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } changes[] = {{"change-into-outfit-1", "0", "1"}, {"change-into-outfit-0", "1", "0"}};
    for (const auto& change : changes) {
        add({change.name,
             change.name,
             kChangeDuration,
             0.0f,
             0,
             false,
             false,
             [](float phase, Pose* pose) {
                 const float s = std::sin(kPiFloat * phase);
                 for (const char* side : {"L", "R"}) {
                     pose->Rotate(std::string(side) + "_UPPERARM", 0, -2.6f * s);
                     pose->Rotate(std::string(side) + "_FOREARM", 0, -0.6f * s);
                 }
                 pose->Rotate("HEAD", 0, 0.3f * s);
             },
             {Event("SPINE", static_cast<int32_t>(kChangeDuration / 2.0f),
                    {{"undress", change.from}, {"dress", change.to}})}});
    }
    // Eating: the right hand goes up to the mouth once a bite, event "xevt" n when it gets there. Arms
    // only, so it plays over the posture layer's seat (or over standing, when no seat was reached).
    add({"eat", "eat", kEatBites * kEatBiteDuration, 0.0f, 0, false, true,
         [](float phase, Pose* pose) {
             const float bite = phase * static_cast<float>(kEatBites);
             const float up = std::sin(kPiFloat * (bite - std::floor(bite)));
             pose->Rotate("R_UPPERARM", 0, -0.3f - 0.5f * up);
             pose->Rotate("R_FOREARM", 0, -0.4f - 1.8f * up);
             pose->Rotate("L_UPPERARM", 0, -0.3f);
             pose->Rotate("L_FOREARM", 0, -0.6f);
         },
         [] {
             std::vector<SampleEvent> bites;
             for (int32_t n = 0; n < kEatBites; ++n) {
                 const auto at = static_cast<int32_t>((static_cast<float>(n) + 0.5f) * kEatBiteDuration);
                 bites.push_back(Event("R_HAND", at, {{"xevt", std::to_string(n)}}));
             }
             return bites;
         }()});

    // Every event kind on one clock, for the controller and its tests.
    add({"test-events",
         "test-events",
         2000.0f,
         0.0f,
         0,
         false,
         false,
         [](float phase, Pose* pose) { pose->Rotate("HEAD", 1, 0.4f * std::sin(2.0f * kPiFloat * phase)); },
         {Event("ROOT", 0, {{"xevt", "0"}}), Event("ROOT", 300, {{"sound", "test_chime.wav"}}),
          Event("ROOT", 500, {{"censor", "1"}}), Event("HEAD", 800, {{"xevt", "1"}}),
          Event("HEAD", 1000, {{"interruptable", "0"}}), Event("ROOT", 1200, {{"censor", "0"}}),
          Event("ROOT", 1500, {{"xevt", "2"}}), Event("HEAD", 1700, {{"interruptable", "1"}})}});
    return recipes;
}

Skill* Build(const Recipe& recipe) {
    auto* skill = new Skill;
    skill->AddRef();
    skill->SetName(recipe.name);
    skill->SetAnimationName(recipe.file);
    skill->duration = recipe.duration;
    // The recipes' lengths are metres, their head turns relative to the head standing.
    skill->distance = recipe.distance * kSceneUnitsPerMetre;
    skill->phaseContinuity = recipe.phaseContinuity;
    const int32_t frames = static_cast<int32_t>(std::lround(recipe.duration * kFramesPerSecond / 1000.0f));
    std::vector<Pose> poses(static_cast<size_t>(frames));
    for (int32_t f = 0; f < frames; ++f) {
        recipe.pose(static_cast<float>(f) / static_cast<float>(frames), &poses[static_cast<size_t>(f)]);
    }
    std::vector<std::string> bones;
    if (recipe.armsOnly) {
        bones.assign(std::begin(kArmBones), std::end(kArmBones));
    } else {
        bones.assign(std::begin(kBones), std::end(kBones));
    }
    for (const std::string& name : bones) {
        Motion* motion = skill->CreateMotion();
        motion->SetBoneName(name);
        motion->frameCount = frames;
        motion->hasRotations = 1;
        motion->hasTranslations = name == "ROOT" ? 1 : 0;
        for (int32_t f = 0; f < frames; ++f) {
            const Pose& pose = poses[static_cast<size_t>(f)];
            if (motion->hasTranslations != 0) {
                motion->SetTranslation(f, InScene(pose.root));
            }
            auto rotation = pose.rotations.find(name);
            Quaternion turned =
                rotation != pose.rotations.end() ? rotation->second : Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
            if (name == "HEAD") {
                turned = ThenRotate(HeadRestRotation(), turned);
            }
            motion->SetRotation(f, turned);
        }
        TimedPropertyList* events = nullptr;
        for (const SampleEvent& event : recipe.events) {
            if (event.bone != name) {
                continue;
            }
            if (events == nullptr) {
                events = new TimedPropertyList;
                events->AddRef();
            }
            auto* list = new PropertyList;
            list->AddRef();
            for (const auto& [key, value] : event.properties) {
                list->Add(key, value);
            }
            events->Insert(event.time, list);
            list->Release();
        }
        if (events != nullptr) {
            motion->SetTimedPropertyList(events);
            events->Release();
        }
    }
    return skill;
}

}  // namespace

Quaternion AxisQuaternion(int32_t axis, float angle) {
    const float s = std::sin(angle / 2.0f);
    const float c = std::cos(angle / 2.0f);
    Quaternion q(axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c);
    Transform3D wanted;
    wanted.MakeAxisRotation(axis, angle);
    const Matrix4 got = QuaternionToMatrix(q).matrix;
    float difference = 0.0f;
    for (int n = 0; n < 16; ++n) {
        difference = std::fmax(difference, std::fabs(got.Element(n) - wanted.matrix.Element(n)));
    }
    if (difference > 1e-4f) {
        q.x = -q.x;
        q.y = -q.y;
        q.z = -q.z;
    }
    return q;
}

std::vector<SampleSkill> MakeSampleSkills() {
    std::vector<SampleSkill> skills;
    for (const Recipe& recipe : Recipes()) {
        skills.push_back(SampleSkill{Build(recipe), recipe.raw, recipe.events});
    }
    return skills;
}

void ReleaseSampleSkills(std::vector<SampleSkill>* skills) {
    for (SampleSkill& sample : *skills) {
        sample.skill->Release();
    }
    skills->clear();
}

}  // namespace charmake
