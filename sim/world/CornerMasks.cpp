/*
 * Builds lookup tables over the 256 corner masks and picks the cap for a mask. BuildCornerTables
 * does its work once, testing each mask with IsValidCornerMask, turning the valid ones with
 * TurnOnce and marking junctions and ends. The tables hold zeros until then, so it must run before
 * they are read, whereas ComputeCap does not use them.
 */
#include "sim/world/CornerMasks.h"

uint8_t kCornerMaskRotation[4][256];
uint8_t kCornerIsJunction[256];
uint8_t kCornerIsEnd[256];

namespace {

bool gCornerTablesBuilt = false;

int32_t Opposite(int32_t bit) {
    // 1 <-> 4, 2 <-> 8 and 16 <-> 64, 32 <-> 128: two places along within each nibble.
    return bit < 16 ? ((bit << 2) | (bit >> 2)) & 15 : ((bit << 2) | (bit >> 2)) & 240;
}

int32_t TurnOnce(int32_t mask) {
    // Follows one turn of RotateTileCoords: -y (1) becomes +x (8) and -x (2) becomes -y (1), so
    // mask 5 turns into 10.
    static constexpr int32_t kTurned[8] = {8, 1, 2, 4, 128, 16, 32, 64};
    int32_t turned = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((mask & (1 << bit)) != 0) {
            turned |= kTurned[bit];
        }
    }
    return turned;
}

}  // namespace

bool IsValidCornerMask(int32_t m) {
    if ((m & 16) != 0 && (m & (1 | 2)) != 0) {
        return false;
    }
    if ((m & 32) != 0 && (m & (2 | 4)) != 0) {
        return false;
    }
    // The corner's own tile holds diagonal 64 alone, so both of its edges (4 and 8) exclude it.
    if ((m & 64) != 0 && (m & (4 | 8)) != 0) {
        return false;
    }
    if ((m & 128) != 0 && (m & (8 | 1)) != 0) {
        return false;
    }
    return true;
}

int32_t CountCornerBits(int32_t mask) {
    int32_t count = 0;
    for (int bit = 0; bit < 8; ++bit) {
        count += (mask >> bit) & 1;
    }
    return count;
}

void BuildCornerTables() {
    if (gCornerTablesBuilt) {
        return;
    }
    for (int32_t m = 0; m < 256; ++m) {
        kCornerMaskRotation[0][m] = static_cast<uint8_t>(m);
        if (!IsValidCornerMask(m)) {
            for (int r = 1; r < 4; ++r) {
                // 255 cannot be mistaken for a turned mask, since with all bits set it is itself
                // invalid.
                kCornerMaskRotation[r][m] = 255;
            }
            kCornerIsJunction[m] = 0;
            kCornerIsEnd[m] = 0;
            continue;
        }
        int32_t turned = m;
        for (int r = 1; r < 4; ++r) {
            turned = TurnOnce(turned);
            kCornerMaskRotation[r][m] = static_cast<uint8_t>(turned);
        }
        uint8_t junction = 0;
        for (int bit = 0; bit < 8; ++bit) {
            const int32_t b = 1 << bit;
            // Drops the bit and its opposite and looks for a remainder: 5 (1 and 4) leaves nothing
            // and is a straight run, 3 (1 and 2) leaves 2 and is a junction.
            if ((m & b) != 0 && (m & ~b & ~Opposite(b)) != 0) {
                junction = 1;
            }
        }
        kCornerIsJunction[m] = junction;
        kCornerIsEnd[m] = CountCornerBits(m) == 1 ? 1 : 0;
    }
    gCornerTablesBuilt = true;
}

bool ComputeCap(int32_t mask, WallTileCap* cap) {
    struct Row {
        int32_t mask;
        int32_t direction;  // of kTileDirections
        int32_t kind;
        int32_t link;
        int32_t sideCode;
        uint8_t flip;
    };
    static constexpr Row kCaps[] = {
        {1, 2, 3, 0, 2, 0}, {2, 0, 3, 1, 1, 1},  {4, 0, 3, 2, 1, 1},  {6, 0, 3, 2, 1, 1},   {8, 2, 3, 3, 2, 0},
        {9, 2, 3, 3, 2, 0}, {20, 0, 2, 2, 1, 1}, {24, 2, 2, 3, 2, 0}, {48, 0, 2, 1, 16, 1}, {144, 2, 2, 3, 16, 0},
    };
    // Only an exact mask matches; on a miss cap is left untouched. Mask 9 gives offset (-1, 0),
    // kind 3 and link 3, the same cap as mask 8.
    for (const Row& row : kCaps) {
        if (row.mask == mask) {
            cap->offset = kTileDirections[row.direction];
            cap->kind = row.kind;
            cap->link = row.link;
            cap->sideCode = row.sideCode;
            cap->flip = row.flip;
            return true;
        }
    }
    return false;
}
