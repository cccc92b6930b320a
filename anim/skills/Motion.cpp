/*
 * Reaches one motion's frames through its skill by adding the motion's offset to the frame number,
 * and keeps its two lists alive by reference count.
 */
#include "anim/skills/Motion.h"

#include "anim/skills/Skill.h"

Motion::~Motion() {
    SetPropertyList(nullptr);
    SetTimedPropertyList(nullptr);
}

void Motion::SetPropertyList(PropertyList* list) {
    if (list != nullptr) {
        // Counted before the old list is released, so setting the same list again cannot free it.
        list->AddRef();
    }
    if (properties_ != nullptr) {
        properties_->Release();
    }
    properties_ = list;
}

void Motion::SetTimedPropertyList(TimedPropertyList* list) {
    if (list != nullptr) {
        list->AddRef();
    }
    if (events_ != nullptr) {
        events_->Release();
    }
    events_ = list;
}

const Vector3& Motion::GetTranslation(int32_t frame) const {
    return skill_->GetTranslationFrame(translationOffset + frame);
}

const Quaternion& Motion::GetRotation(int32_t frame) const {
    return skill_->GetRotationFrame(rotationOffset + frame);
}

void Motion::SetTranslation(int32_t frame, const Vector3& value) {
    // A negative offset means no frames yet; frameCount must be set before this first write, as it
    // fixes the size taken.
    if (translationOffset < 0) {
        translationOffset = skill_->AllocateTranslations(frameCount);
    }
    skill_->SetTranslationFrame(translationOffset + frame, value);
}

void Motion::SetRotation(int32_t frame, const Quaternion& value) {
    if (rotationOffset < 0) {
        rotationOffset = skill_->AllocateRotations(frameCount);
    }
    skill_->SetRotationFrame(rotationOffset + frame, value);
}
