/*
 * Moves and poses a tree of bones, putting the work off until a bone is read. UpdateAndPose
 * advances the practices at once, but on small skeletons queues their moves in pendingMoves_, and
 * notes the parent transform. FinishPose later plays the queue and then walks the tree, in that
 * order, since the pose is built from the moved bones. Update instead finishes pending work and
 * moves the bones directly. Queued moves are tied to their practice, so they are settled before a
 * stopped or faded practice is deleted.
 */
#include "anim/skeleton/Skeleton.h"

#include <algorithm>

#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"

namespace {

// Updates whose moves wait at most; past it the list is pruned, and played when that leaves more than half.
constexpr int32_t kMostPendingUpdates = 32;

}  // namespace

void Skeleton::PoseSubtree(Bone* bone, const Transform3D& parentWorld) {
    for (; bone != nullptr; bone = bone->nextSibling) {
        Transform3D local = QuaternionToMatrix(bone->rotation);
        // With row vectors the translation sits in the last row, so the bone's rotation applies
        // before it and parentWorld after both.
        local.matrix.rows[3] = Vector4(bone->translation.x, bone->translation.y, bone->translation.z, 1.0f);
        MultiplyTransforms(&bone->world_, local, parentWorld);
        if (bone->firstChild != nullptr) {
            PoseSubtree(bone->firstChild, bone->world_);
        }
    }
}

Skeleton::Skeleton() = default;

// Practices and suits go while the bones still exist, since bones_ is freed only after this body.
// Suits come off last worn first.
Skeleton::~Skeleton() {
    for (Practice* practice : practices_) {
        delete practice;
    }
    practices_.clear();
    while (!worn_.empty()) {
        worn_.pop_back();
    }
}

int32_t Skeleton::AddBone(std::unique_ptr<Bone> bone) {
    Bone* added = bone.get();
    added->skeleton = this;
    added->index_ = static_cast<int32_t>(bones_.size());
    bones_.push_back(std::move(bone));
    if (root_ == nullptr) {
        root_ = added;
        return 0;
    }
    // The new bone is not linked yet, so the search cannot find the bone itself. Children are put
    // in front: adding A and then B under P leaves P's list as B, A.
    if (Bone* parent = root_->FindByName(added->GetParentName())) {
        added->parent = parent;
        added->nextSibling = parent->firstChild;
        parent->firstChild = added;
        return 0;
    }
    // The bone is kept despite the -1, and the old root stays reachable as its sibling. Earlier
    // bones that name this one as parent are not relinked, so parents must be added before their
    // children.
    added->nextSibling = root_;
    root_ = added;
    return -1;
}

Bone* Skeleton::FindBone(const std::string& name) {
    return root_ != nullptr ? root_->FindByName(name) : nullptr;
}

Skeleton* Skeleton::Clone() const {
    // The translations and rotations copied below are current only once the queued moves have been
    // played.
    FinishMoves();
    auto* copy = new Skeleton;
    copy->AddRef();
    copy->name_ = name_;
    // Going through bones_ in the order added lets AddBone give each twin the same index as its
    // source.
    for (const auto& bone : bones_) {
        auto twin = std::make_unique<Bone>();
        twin->SetName(bone->GetName());
        twin->SetParentName(bone->GetParentName());
        twin->translation = bone->translation;
        twin->rotation = bone->rotation;
        copy->AddBone(std::move(twin));
    }
    return copy;
}

Practice* Skeleton::StartPractice(Skill* skill, int32_t priority, const float* scale, const float* weight,
                                  float startTime) {
    Practice* practice = skill->CreatePractice(this, priority, scale, weight, startTime);
    // Finds the first practice of higher priority: a 2 added to 1, 2, 2, 5 goes in just before the
    // 5.
    auto position = std::find_if(practices_.begin(), practices_.end(),
                                 [priority](const Practice* p) { return p->priority > priority; });
    practices_.insert(position, practice);
    practiceOrderDirty_ = true;
    return practice;
}

void Skeleton::StopPractice(Practice* practice) {
    auto found = std::find(practices_.begin(), practices_.end(), practice);
    // A pointer that is not in the list is ignored and not deleted.
    if (found == practices_.end()) {
        return;
    }
    SettleMovesOf(practice);
    practices_.erase(found);
    practiceOrderDirty_ = true;
    delete practice;
}

void Skeleton::SortPractices() {
    if (!practiceOrderDirty_) {
        return;
    }
    // Insertion sort: stable, in place (an update allocates nothing), and the few practices of a
    // person are nearly in order already.
    for (size_t i = 1; i < practices_.size(); ++i) {
        Practice* moving = practices_[i];
        size_t j = i;
        for (; j > 0 && practices_[j - 1]->priority > moving->priority; --j) {
            practices_[j] = practices_[j - 1];
        }
        practices_[j] = moving;
    }
    practiceOrderDirty_ = false;
}

void Skeleton::Update(float time, int32_t apply) {
    // A pending pose is of the bones as they stand now.
    FinishPose();
    AdvancePractices(time, apply, false);
}

void Skeleton::AdvancePractices(float time, int32_t apply, bool defer) {
    SortPractices();
    if (defer) {
        pendingMoves_.StartUpdate();
    } else {
        // Moves applied directly must land after those queued by earlier updates.
        FinishMoves();
    }
    bool moved = false;
    for (Practice* practice : practices_) {
        PracticeMove move;
        // Advance runs before apply is tested, so with apply at 0 the practice still advances and
        // only its move is dropped.
        if (!practice->Advance(time, &move) || apply == 0) {
            continue;
        }
        if (defer) {
            pendingMoves_.Add(practice, move);
        } else {
            practice->Move(move);
            moved = true;
        }
    }
    movedUpdateCount_ += moved ? 1 : 0;
    // Going backwards, an erase shifts only entries already visited, so none is skipped.
    for (size_t i = practices_.size(); i-- > 0;) {
        Practice* practice = practices_[i];
        if (practice->removeWhenFaded != 0 && !(practice->weight > 0.0f)) {
            SettleMovesOf(practice);
            practices_.erase(practices_.begin() + static_cast<std::ptrdiff_t>(i));
            delete practice;
        }
    }
    // The 33rd waiting update triggers a prune. If 17 or more remain the whole queue is played; 16
    // or fewer go on waiting, which leaves room before the next prune.
    if (pendingMoves_.GetUpdateCount() > kMostPendingUpdates) {
        pendingMoves_.Prune();
        if (pendingMoves_.GetUpdateCount() > kMostPendingUpdates / 2) {
            FinishMoves();
        }
    }
}

void Skeleton::SettleMovesOf(const Practice* practice) {
    if (!pendingMoves_.Mentions(practice)) {
        return;
    }
    // Pruning first may drop this practice's moves and spare the bones any work. If some remain,
    // the whole queue is played, as later moves build on earlier ones.
    pendingMoves_.Prune();
    if (pendingMoves_.Mentions(practice)) {
        FinishMoves();
    }
}

void Skeleton::PoseBones(const Transform3D& parent) {
    // Only the parent is stored, so of several calls between two reads just the last one is worked
    // out.
    poseParent_ = parent;
    posePending_ = true;
}

void Skeleton::UpdateAndPose(float time, int32_t apply, const Transform3D& parent) {
    posePending_ = false;
    AdvancePractices(time, apply, GetBoneCount() <= kMostPendingBones);
    PoseBones(parent);
}

void Skeleton::FinishMoves() const {
    if (!pendingMoves_.Empty()) {
        movedUpdateCount_ += pendingMoves_.Play();
    }
}

void Skeleton::FinishPose() const {
    // Runs even when no pose is pending, so the bones catch up while their world transforms stay
    // as last posed.
    FinishMoves();
    if (!posePending_) {
        return;
    }
    posePending_ = false;
    PoseSubtree(root_, poseParent_);
    ++poseCount_;
}

SuitInstance* Skeleton::Dress(Suit* suit) {
    // worn_ owns the instance; the returned pointer is good until Undress or the skeleton's
    // deletion.
    worn_.push_back(suit->CreateInstance(this));
    return worn_.back().get();
}

void Skeleton::Undress(SuitInstance* instance) {
    auto found = std::find_if(worn_.begin(), worn_.end(), [instance](const auto& w) { return w.get() == instance; });
    if (found != worn_.end()) {
        worn_.erase(found);
    }
}

void Skeleton::Release() {
    // A clone starts with one reference, so a single Release deletes it unless AddRef was called
    // since. The skeleton must not be touched after its last Release.
    if (--references_ <= 0) {
        delete this;
    }
}
