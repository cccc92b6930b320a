// One bone's track in a skill: where its frames start in the skill's frame arrays, and its
// properties and timed events.
#pragma once

#include <cstdint>
#include <string>

#include "XRD/algebra/Vector.h"
#include "anim/skeleton/Quaternion.h"
#include "anim/skills/PropertyList.h"
#include "anim/skills/TimedPropertyList.h"

class Skill;

class Motion {
public:
    explicit Motion(Skill* skill) : skill_(skill) {}
    ~Motion();
    Motion(const Motion&) = delete;
    Motion& operator=(const Motion&) = delete;

    void SetBoneName(const std::string& name) { boneName_ = name; }
    const std::string& GetBoneName() const { return boneName_; }
    Skill* GetSkill() const { return skill_; }

    // Each holds one reference; the previous list is released.
    void SetPropertyList(PropertyList* list);
    void SetTimedPropertyList(TimedPropertyList* list);
    PropertyList* GetPropertyList() const { return properties_; }
    TimedPropertyList* GetTimedPropertyList() const { return events_; }

    // Frame f of this motion in the skill's arrays; the caller keeps f below the frame count.
    const Vector3& GetTranslation(int32_t frame) const;
    const Quaternion& GetRotation(int32_t frame) const;
    // A motion without frames yet first takes its frame count of the skill's array.
    void SetTranslation(int32_t frame, const Vector3& value);
    void SetRotation(int32_t frame, const Quaternion& value);

    int32_t frameCount = 0;
    // Kept with the motion and written back unchanged.
    float fileValue = 0.0f;
    int32_t hasTranslations = 0;
    int32_t hasRotations = 0;
    int32_t translationOffset = -1;
    int32_t rotationOffset = -1;

private:
    Skill* skill_;
    std::string boneName_;
    PropertyList* properties_ = nullptr;
    TimedPropertyList* events_ = nullptr;
};
