/*
 * Queues moves in one flat list, with starts_ marking where each update begins; StartUpdate opens
 * an update and Add appends to the newest one. Play first prunes the updates that later ones hide,
 * then applies the rest in order and empties the queue. PeekTranslation works out one bone's
 * translation from the same queue without changing a bone. Entries point to their practices, which
 * must stay alive until the queue is played or cleared.
 */
#include "anim/skills/PendingMoves.h"

#include <algorithm>

#include "anim/skeleton/Bone.h"
#include "anim/skills/Practice.h"

BoneWrite PendingMoves::FirstTranslationWrite(const Entry& entry, const Bone& bone) {
    for (const Practice::Binding& binding : entry.practice->GetBindings()) {
        if (binding.bone == &bone) {
            const BoneWrite write = Practice::WritesOf(binding, entry.move).translation;
            // A practice can bind a bone more than once, so a binding that writes nothing is
            // passed over.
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
    if (starts_.empty()) {
        starts_.push_back(0);
    }
    moves_.push_back(Entry{practice, move});
}

bool PendingMoves::Mentions(const Practice* practice) const {
    return std::any_of(moves_.begin(), moves_.end(), [practice](const Entry& e) { return e.practice == practice; });
}

void PendingMoves::MarkNeeded() {
    // Parts whose final value still depends on what came before the update looked at.
    BoneSet openTranslations;
    BoneSet openRotations;
    openTranslations.set();
    openRotations.set();
    needed_.assign(starts_.size(), 0);
    for (size_t update = starts_.size(); update-- > 0;) {
        // The update's first write of a part decides: a write of a part still open shows; a set
        // closes it, so nothing before this update shows in it.
        BoneSet seenTranslations;
        BoneSet seenRotations;
        BoneSet firstSetTranslations;
        BoneSet firstSetRotations;
        for (size_t i = starts_[update]; i < EndOf(update); ++i) {
            const MoveWrites& writes = moves_[i].practice->WritesOf(moves_[i].move);
            firstSetTranslations |= writes.setTranslations & ~seenTranslations;
            firstSetRotations |= writes.setRotations & ~seenRotations;
            seenTranslations |= writes.setTranslations | writes.blendTranslations;
            seenRotations |= writes.setRotations | writes.blendRotations;
        }
        // For updates that set, blend and set one part, the newest closes it and both older ones
        // go. For set, set and blend, the blend leaves it open, the second set shows and closes
        // it, and the first is dropped.
        needed_[update] = (seenTranslations & openTranslations).any() || (seenRotations & openRotations).any() ? 1 : 0;
        openTranslations &= ~firstSetTranslations;
        openRotations &= ~firstSetRotations;
    }
}

void PendingMoves::Prune() {
    if (moves_.empty()) {
        return;
    }
    MarkNeeded();
    size_t kept = 0;
    size_t keptUpdates = 0;
    for (size_t update = 0; update < starts_.size(); ++update) {
        if (needed_[update] == 0) {
            continue;
        }
        const size_t begin = starts_[update];
        const size_t end = EndOf(update);
        // Kept updates slide forward in place. Writes reach no further than the entries already
        // read, and both sizes stay until the loop ends because EndOf relies on them.
        starts_[keptUpdates++] = kept;
        for (size_t i = begin; i < end; ++i) {
            moves_[kept++] = moves_[i];
        }
    }
    moves_.resize(kept);
    starts_.resize(keptUpdates);
}

int32_t PendingMoves::Play() {
    Prune();
    for (const Entry& entry : moves_) {
        entry.practice->Move(entry.move);
    }
    const int32_t played = GetUpdateCount();
    Clear();
    return played;
}

Vector3 PendingMoves::PeekTranslation(const Bone& bone) const {
    // From the last update whose first write of the translation sets it; from the start without one.
    size_t from = 0;
    // A blend needs the value before it, so the search goes on to an older update. It stops once
    // from is above 0; 0 stands for the oldest update whether or not that one sets.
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
    // Without updates starts_ is empty and the loop is skipped, leaving the bone's own
    // translation.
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
