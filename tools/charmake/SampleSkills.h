// The sample skills: posture bases, turns, the walking skills, reaches, the carry loop, eating and a skill
// that fires one event of every kind the people use. Each is built from a pose function sampled at
// an even frame rate; every motion of a skill has the same frame count.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "anim/skills/Skill.h"

namespace charmake {

// One timed event of a sample skill, as written: the bone whose motion carries it, its time and
// its properties.
struct SampleEvent {
    std::string bone;
    int32_t time = 0;
    std::vector<std::pair<std::string, std::string>> properties;
};

struct SampleSkill {
    // One reference, held by the caller.
    Skill* skill = nullptr;
    // Written as the raw "bin" frame file rather than the compressed "cfp".
    bool raw = false;
    std::vector<SampleEvent> events;
};

// The walking skills' gait, shared with the tests that check the feet do not slide (metres; written
// times kSceneUnitsPerMetre).
constexpr float kWalkLoopDistance = 1.6f;
constexpr float kWalkLoopDuration = 1100.0f;
constexpr float kSlowWalkDistance = 1.0f;
constexpr float kSlowWalkDuration = 1100.0f;
// The last stretch is short: the controller carries the person the final half of it while a turn
// plays, feet under the hips.
constexpr float kFinalStepDistance = 0.44f;
constexpr float kFinalStepDuration = 600.0f;
constexpr int32_t kFramesPerSecond = 30;

// The carry loop's name, as the person controller starts it.
inline constexpr const char* kCarryLoopName = "biped-ed-rarm-carry-loop";

std::vector<SampleSkill> MakeSampleSkills();
// Releases the skills.
void ReleaseSampleSkills(std::vector<SampleSkill>* skills);

// The rotation by `angle` radians about axis 0 (x), 1 (y) or 2 (z), turning the same way as the 3D
// library's axis rotation.
Quaternion AxisQuaternion(int32_t axis, float angle);

}  // namespace charmake
