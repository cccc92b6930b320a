// What one update of a practice does to the bones it moves: the frames it shows and how it mixes them
// with what the bones hold. Kept apart from the update so the bones can be moved later, when someone
// reads them, exactly as they would have been moved then.
#pragma once

#include <bitset>
#include <cstdint>

struct PracticeMove {
    int32_t frame = 0;
    int32_t next = 0;
    float w0 = 1.0f;
    float w1 = 0.0f;
    bool interpolate = false;
    // The practice's weight, rotation interpolation kind and root modes at the update.
    float weight = 1.0f;
    int32_t interpolation = 1;
    int32_t rootTranslationMode = 1;
    int32_t rootRotationMode = 1;
};

// How a move writes one part (translation or rotation) of one bone.
enum class BoneWrite : uint8_t {
    kNone,
    // The part becomes the frame's value, whatever it held.
    kSet,
    // The part is mixed with what it held.
    kBlend,
};

struct BoneWrites {
    BoneWrite translation = BoneWrite::kNone;
    BoneWrite rotation = BoneWrite::kNone;
};

// Skeletons of up to this many bones keep their moves pending; larger ones move at every update.
constexpr int32_t kMostPendingBones = 128;
using BoneSet = std::bitset<kMostPendingBones>;

// The bones whose translations and rotations a move sets or blends, by bone index.
struct MoveWrites {
    BoneSet setTranslations;
    BoneSet blendTranslations;
    BoneSet setRotations;
    BoneSet blendRotations;
};
