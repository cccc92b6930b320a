// One named animation: a motion per bone, with its frames in two arrays (translations, rotations)
// that load from the skill's frame file the first time the skill is played. Reference counted.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "XRD/algebra/Vector.h"
#include "anim/skeleton/Quaternion.h"
#include "anim/skills/Motion.h"

class Practice;

// More frames than a skill may have: a count beyond it is refused before anything is allocated.
constexpr int32_t kMaxSkillFrames = 1 << 22;
class Skeleton;

class Skill {
public:
    Skill() = default;
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    // Stored lower-cased.
    void SetName(const std::string& name);
    const std::string& GetName() const { return name_; }
    // The base name of the frame file.
    void SetAnimationName(const std::string& name) { animationName_ = name; }
    const std::string& GetAnimationName() const { return animationName_; }
    // Where the frame file is looked for: the character folders the skill was read from.
    void SetSearchPath(const std::string& path) { searchPath_ = path; }
    const std::string& GetSearchPath() const { return searchPath_; }
    // The name of the last frame file that could not be written; empty when none.
    const std::string& GetFailedWrite() const { return failedWrite_; }
    const std::string& GetLoadError() const { return loadError_; }

    // A new motion without frames, appended.
    Motion* CreateMotion();
    Motion* FindMotion(const std::string& boneName);
    int32_t GetMotionCount() const { return static_cast<int32_t>(motions_.size()); }
    Motion* GetMotion(int32_t index) const { return motions_[static_cast<size_t>(index)].get(); }
    // Drops every motion whose frames would lie outside the frame counts, and says which and why,
    // one line each, in `report`.
    void DropMotionsOutsideFrames(std::string* report);

    // Finds the frame file (compressed "cfp" before raw "bin") on the search path and reads it. 1 when
    // loaded or nothing to load, 0 on failure (the skill stays unloaded and GetLoadError names the
    // file and the reason).
    int32_t LoadBinary();
    // Reads both arrays in the given form from `in`. False when it ends too early.
    bool ReadFrames(std::istream& in, bool compressed);
    // Why the frames read are no pose (a value that is not a number, a rotation that is no unit
    // quaternion); empty when they are.
    std::string FramesThatAreNoPose() const;
    // Writes "<animation name>.bin" into the current folder. 0, remembering the name, on failure; 1
    // otherwise (also without an animation name). Frames not in memory are loaded first; when they
    // cannot be, nothing is written (an empty file would replace the good one) and the write fails.
    int32_t WriteBinary();
    // Both arrays in the compressed form; steps land within `tolerance` of every value.
    std::vector<uint8_t> EncodeCompressed(float tolerance) const;
    bool IsLoaded() const { return loaded_; }
    // The arrays hold every frame the counts promise (loaded, or built in memory).
    bool HasFrames() const;

    // Grow the arrays by n frames, keeping the old; answer the old count (the new motion's offset).
    int32_t AllocateTranslations(int32_t n);
    int32_t AllocateRotations(int32_t n);
    // The counts as the character file states them; the arrays take them when loaded.
    void SetFrameCounts(int32_t translations, int32_t rotations);
    int32_t GetTranslationCount() const { return translationCount_; }
    int32_t GetRotationCount() const { return rotationCount_; }
    const Vector3& GetTranslationFrame(int32_t index) const { return translations_[static_cast<size_t>(index)]; }
    const Quaternion& GetRotationFrame(int32_t index) const { return rotations_[static_cast<size_t>(index)]; }
    void SetTranslationFrame(int32_t index, const Vector3& value) { translations_[static_cast<size_t>(index)] = value; }
    void SetRotationFrame(int32_t index, const Quaternion& value) { rotations_[static_cast<size_t>(index)] = value; }

    // Loads the frames, then a new practice on the skeleton (also when the frames did not load).
    Practice* CreatePractice(Skeleton* skeleton, int32_t priority, const float* scale, const float* weight,
                             float startTime);
    // Bytes of frames the motions use.
    int32_t GetDataSize() const;
    // Scene units per second.
    float GetSpeed() const;

    void AddRef() { ++references_; }
    void Release();
    int32_t GetReferenceCount() const { return references_; }

    float duration = 0.0f;
    float distance = 0.0f;
    // When set on a walking skill being replaced, the next walking skill starts at the same phase.
    int32_t phaseContinuity = 0;

private:
    ~Skill() = default;
    // Keeps and reports (once per reason) why the frames did not load; 0.
    int32_t Failed(const std::string& reason);

    int32_t references_ = 0;
    std::string name_;
    std::string animationName_;
    std::string failedWrite_;
    std::string loadError_;
    std::string searchPath_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Motion>> motions_;
    int32_t translationCount_ = 0;
    int32_t rotationCount_ = 0;
    std::vector<Vector3> translations_;
    std::vector<Quaternion> rotations_;
};
