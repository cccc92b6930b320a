// A named tree of bones, the practices that move it and the suits it wears. Reference counted: a new
// skeleton has no reference, its creator adds the first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "XRD/algebra/Transform3D.h"
#include "anim/skeleton/Bone.h"
#include "anim/skills/PendingMoves.h"

class Practice;
class Skill;
class Suit;
class SuitInstance;

class Skeleton {
public:
    Skeleton();
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetName() const { return name_; }

    // Appends the bone. The first becomes the root; a later bone becomes the first child of its
    // parent (0), or, when its parent is not among the bones so far, the new root with the old root
    // as its next sibling (-1).
    int32_t AddBone(std::unique_ptr<Bone> bone);
    Bone* FindBone(const std::string& name);
    Bone* GetRoot() const { return root_; }
    int32_t GetBoneCount() const { return static_cast<int32_t>(bones_.size()); }
    // In the order added.
    Bone* GetBone(int32_t index) const { return bones_[static_cast<size_t>(index)].get(); }

    // A copy of the name and the bones with one reference; no practices, no suits.
    Skeleton* Clone() const;

    // Loads the skill's frames and starts it, after every practice of the same or lower priority.
    Practice* StartPractice(Skill* skill, int32_t priority, const float* scale, const float* weight, float startTime);
    void StopPractice(Practice* practice);
    // Stable sort by ascending priority when the order has changed.
    void SortPractices();
    void MarkPracticeOrderDirty() { practiceOrderDirty_ = true; }
    int32_t GetPracticeCount() const { return static_cast<int32_t>(practices_.size()); }
    Practice* GetPractice(int32_t index) const { return practices_[static_cast<size_t>(index)]; }
    // Advances and applies every practice, lowest priority first, then deletes the ones flagged for
    // removal whose weight has faded out.
    void Update(float time, int32_t apply);
    // World transforms of every bone: rotation, then translation, then the parent's world transform.
    // They are worked out when a bone's world transform is next read: a person is posed at every tick
    // and drawn once a frame, many ticks later at the higher speeds.
    void PoseBones(const Transform3D& parent);
    // Update, then PoseBones, with the bones moved only when they are next read: the practices' clocks,
    // weights and events advance now, their moves wait (FinishMoves). Every update is meant to move the
    // bones; waiting gives the same bones at every read, and a person updated many times a frame and
    // drawn once (or not at all) moves them about once (or not at all). Skeletons of more than
    // kMostPendingBones bones move at every update. A pose still pending from before is dropped unread,
    // as the new one replaces it.
    void UpdateAndPose(float time, int32_t apply, const Transform3D& parent);
    // Moves the bones as the updates since the last read would have, then works out a pending pose.
    void FinishPose() const;
    // Moves the bones as the updates since the last read would have.
    void FinishMoves() const;
    // The translation the bone holds once the pending moves reach it; no bone moves.
    Vector3 GetMovedTranslation(const Bone& bone) const { return pendingMoves_.PeekTranslation(bone); }

    // Test hooks: poses worked out, and updates whose moves reached the bones, since creation.
    int64_t GetPoseCount() const { return poseCount_; }
    int64_t GetMovedUpdateCount() const { return movedUpdateCount_; }

    SuitInstance* Dress(Suit* suit);
    // Unknown instances are ignored.
    void Undress(SuitInstance* instance);
    int32_t GetWornCount() const { return static_cast<int32_t>(worn_.size()); }
    SuitInstance* GetWorn(int32_t index) const { return worn_[static_cast<size_t>(index)].get(); }

    void SetPlacement(const Transform3D& placement) { placement_ = placement; }
    const Transform3D& GetPlacement() const { return placement_; }

    // The character holding this copy; null for templates.
    void* owner = nullptr;

    void AddRef() { ++references_; }
    // Deletes the skeleton at 0: practices stopped, suits undressed, bones deleted.
    void Release();
    int32_t GetReferenceCount() const { return references_; }

private:
    ~Skeleton();
    static void PoseSubtree(Bone* bone, const Transform3D& parentWorld);
    // The practices advance; their moves reach the bones now, or wait when `defer` is set.
    void AdvancePractices(float time, int32_t apply, bool defer);
    // Before a practice goes: its pending moves that still show reach the bones.
    void SettleMovesOf(const Practice* practice);

    int32_t references_ = 0;
    std::string name_;
    Transform3D placement_;
    Bone* root_ = nullptr;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<Practice*> practices_;
    std::vector<std::unique_ptr<SuitInstance>> worn_;
    bool practiceOrderDirty_ = true;
    mutable bool posePending_ = false;
    Transform3D poseParent_;
    mutable PendingMoves pendingMoves_;
    mutable int64_t poseCount_ = 0;
    mutable int64_t movedUpdateCount_ = 0;
};
