// The moves a skeleton's practices made at updates whose bones nobody has read yet, in the order they
// were made. Played onto the bones when something reads them, they leave the bones exactly as moving
// them at every update would have; updates whose every write a later update overwrites are dropped
// unplayed, so a skeleton updated many times between reads moves its bones about once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "XRD/algebra/Vector.h"
#include "anim/skills/PracticeMove.h"

class Bone;
class Practice;

class PendingMoves {
public:
    // Starts the moves of a new update.
    void StartUpdate();
    void Add(Practice* practice, const PracticeMove& move);
    bool Empty() const { return moves_.empty(); }
    int32_t GetUpdateCount() const { return static_cast<int32_t>(starts_.size()); }
    bool Mentions(const Practice* practice) const;
    // Drops the updates none of whose writes shows in the bones' final values.
    void Prune();
    // Prunes, plays what is left onto the bones in order and empties the list; answers the updates played.
    int32_t Play();
    // The translation the bone will hold once the moves are played, worked out from the moves that
    // write it alone; no bone moves.
    Vector3 PeekTranslation(const Bone& bone) const;
    void Clear();

private:
    struct Entry {
        Practice* practice;
        PracticeMove move;
    };
    // The entry's first write of the bone's translation.
    static BoneWrite FirstTranslationWrite(const Entry& entry, const Bone& bone);
    // Marks the updates whose writes still show (needed_), from the newest back.
    void MarkNeeded();
    size_t EndOf(size_t update) const { return update + 1 < starts_.size() ? starts_[update + 1] : moves_.size(); }

    std::vector<Entry> moves_;
    // Each update's first entry.
    std::vector<size_t> starts_;
    std::vector<uint8_t> needed_;
};
