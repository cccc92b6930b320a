// Corner masks: the eight directions in which walls leave a tile corner, and the tables the wall
// drawing builds from them. Bits: 1 -y, 2 -x, 4 +y, 8 +x, 16 (-x, -y), 32 (-x, +y), 64 (+x, +y),
// 128 (+x, -y); opposite pairs 1/4, 2/8, 16/64, 32/128.
#pragma once

#include <array>
#include <cstdint>

#include "sim/world/CTilePt.h"

// False for a diagonal beside an edge wall of the same tile (a tile holds a diagonal alone): 16 with
// 1 or 2, 32 with 2 or 4, 64 with 4 or 8, 128 with 8 or 1.
bool IsValidCornerMask(int32_t mask);
int32_t CountCornerBits(int32_t mask);

// [r][m]: m turned by r quarter turns (r = 1-3; row 0 is m itself); 255 for an invalid mask.
extern uint8_t kCornerMaskRotation[4][256];
// Two directions that are not an opposite pair: a run must end here.
extern uint8_t kCornerIsJunction[256];
// Exactly one direction.
extern uint8_t kCornerIsEnd[256];
namespace corner_detail {

constexpr std::array<uint8_t, 256> MakeCornerSpriteIndex() {
    constexpr uint8_t kMasks[47] = {0,  1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14, 15,
                                    16, 20,  24,  28,  32,  33,  40,  41,  48,  56,  64,  65,  66,  67,  80, 96,
                                    97, 112, 128, 130, 132, 134, 144, 148, 160, 176, 192, 194, 208, 224, 240};
    std::array<uint8_t, 256> index{};
    for (auto& entry : index) {
        entry = 255;
    }
    for (int i = 0; i < 47; ++i) {
        index[kMasks[i]] = static_cast<uint8_t>(i);
    }
    return index;
}

}  // namespace corner_detail

// The post sprite of a mask (47 masks have one), else 255.
inline constexpr std::array<uint8_t, 256> kCornerSpriteIndex = corner_detail::MakeCornerSpriteIndex();

// Fills the tables; the world does it when it is built (repeat calls cost nothing).
void BuildCornerTables();

// The end cap of a corner piece.
struct WallTileCap {
    CTilePt offset;        // from the corner's tile, level 0
    int32_t kind = 0;      // 3 an axis cap, 2 a diagonal cap
    int32_t link = 0;      // which run's end segment gives the cap its look
    int32_t sideCode = 0;  // 1, 2 or 16
    uint8_t flip = 0;
};

// The cap a post or joint mask needs; false when the mask takes none.
bool ComputeCap(int32_t mask, WallTileCap* cap);
