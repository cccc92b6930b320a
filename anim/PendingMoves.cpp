/*
 * Queues practice moves update by update and plays them later in one go, leaving out updates whose
 * effect on the bones would be overwritten anyway. All moves lie in one flat list, and starts_
 * holds the index at which each update begins, so both must change together. StartUpdate and Add
 * fill them; Play prunes, moves the practices and clears. PeekTranslation works out one bone's
 * queued translation without playing anything.
 */
#include "anim/PendingMoves.h"

#include <algorithm>

#include "anim/Bone.h"
#include "anim/Practice.h"

namespace {

constexpr uint8_t kTranslationBit = 1;
constexpr uint8_t kRotationBit = 2;

}  // namespace

// Bindings of the bone that leave its translation alone are passed over; the first that writes it
// decides.
BoneWrite PendingMoves::FirstTranslationWrite(const Entry& entry, const Bone& bone) {
    for (const Practice::Binding& binding : entry.practice->GetBindings()) {
        if (binding.bone == &bone) {
            const BoneWrite write = Practice::WritesOf(binding, entry.move).translation;
            if (write != BoneWrite::kNone) {
                return write;
            }
        }
    }
    return BoneWrite::kNone;
}

void PendingMoves::StartUpdate() {
    // An update that moved nothing needs no place of its own.
    if (!starts_.empty() && starts_.back() == moves_.size()) {
        return;
    }
    starts_.push_back(moves_.size());
}

void PendingMoves::Add(Practice* practice, const PracticeMove& move) {
    // A move added before any StartUpdate opens the first update itself, so each move belongs to
    // an update.
    if (starts_.empty()) {
        starts_.push_back(0);
    }
    moves_.push_back(Entry{practice, move});
}

// Entries refer to practices that Play and PeekTranslation call later, so a practice mentioned
// here has to stay alive until the list is played or cleared.
bool PendingMoves::Mentions(const Practice* practice) const {
    return std::any_of(moves_.begin(), moves_.end(), [practice](const Entry& e) { return e.practice == practice; });
}

// Walks the updates from last to first. If four updates write only one bone's translation, as set,
// add, set, add, the last is needed, the third is needed and closes the part, and the first two
// are dropped. Every bound bone's index must be below boneCount.
void PendingMoves::MarkNeeded(int32_t boneCount) {
    const auto bones = static_cast<size_t>(boneCount);
    open_.assign(bones, kTranslationBit | kRotationBit);
    seen_.resize(bones);
    needed_.assign(starts_.size(), 0);
    for (size_t update = starts_.size(); update-- > 0;) {
        // What has been seen counts within one update only, while open_ carries over to the
        // earlier ones.
        std::fill(seen_.begin(), seen_.end(), uint8_t{0});
        bool needed = false;
        for (size_t i = starts_[update]; i < EndOf(update); ++i) {
            const Entry& entry = moves_[i];
            for (const Practice::Binding& binding : entry.practice->GetBindings()) {
                const BoneWrites writes = Practice::WritesOf(binding, entry.move);
                const auto bone = static_cast<size_t>(binding.bone->GetIndex());
                for (const auto& [write, bit] :
                     {std::pair{writes.translation, kTranslationBit}, std::pair{writes.rotation, kRotationBit}}) {
                    if (write == BoneWrite::kNone || (seen_[bone] & bit) != 0) {
                        continue;
                    }
                    // The update's first write of the part decides: a write of a part still open shows;
                    // a set closes it, so nothing before this update shows in it.
                    seen_[bone] |= bit;
                    if ((open_[bone] & bit) != 0) {
                        needed = true;
                        if (write == BoneWrite::kSet) {
                            open_[bone] &= static_cast<uint8_t>(~bit);
                        }
                    }
                }
            }
        }
        needed_[update] = needed ? 1 : 0;
    }
}

void PendingMoves::Prune(int32_t boneCount) {
    if (moves_.empty()) {
        return;
    }
    MarkNeeded(boneCount);
    size_t kept = 0;
    size_t keptUpdates = 0;
    for (size_t update = 0; update < starts_.size(); ++update) {
        if (needed_[update] == 0) {
            continue;
        }
        // Both bounds are read before starts_ is written, because the slot written may be this
        // update's own. Packing in place works since kept never passes i: starts 0, 2, 5 with 7
        // moves and the middle update dropped become starts 0, 2 with 4 moves.
        const size_t begin = starts_[update];
        const size_t end = EndOf(update);
        starts_[keptUpdates++] = kept;
        for (size_t i = begin; i < end; ++i) {
            moves_[kept++] = moves_[i];
        }
    }
    moves_.resize(kept);
    starts_.resize(keptUpdates);
}

int32_t PendingMoves::Play(int32_t boneCount) {
    Prune(boneCount);
    for (const Entry& entry : moves_) {
        entry.practice->Move(entry.move);
    }
    // Counted after pruning and before clearing, so the result is the number of updates really
    // played.
    const int32_t played = GetUpdateCount();
    Clear();
    return played;
}

Vector3 PendingMoves::PeekTranslation(const Bone& bone) const {
    // From the last update whose first write of the translation sets it; from the start without one.
    size_t from = 0;
    // Searching backwards, the loop stops at the first set found after update 0. A set in update 0
    // leaves from at 0, which is also the answer when there is no set.
    for (size_t update = starts_.size(); update-- > 0 && from == 0;) {
        for (size_t i = starts_[update]; i < EndOf(update); ++i) {
            const BoneWrite write = FirstTranslationWrite(moves_[i], bone);
            if (write != BoneWrite::kNone) {
                from = write == BoneWrite::kSet ? update : from;
                break;
            }
        }
    }
    Vector3 translation = bone.translation;
    // With nothing queued the index starts at the end, the loop does not run and the bone's
    // present translation is returned.
    for (size_t i = from < starts_.size() ? starts_[from] : moves_.size(); i < moves_.size(); ++i) {
        for (const Practice::Binding& binding : moves_[i].practice->GetBindings()) {
            if (binding.bone == &bone) {
                translation = Practice::MovedTranslation(binding, moves_[i].move, translation);
            }
        }
    }
    return translation;
}

void PendingMoves::Clear() {
    moves_.clear();
    starts_.clear();
}
