/*
 * Describes the walls of one tile and turns them with the view. Sides are bits: 1, 2, 4 and 8 are
 * the straight sides in turning order, 16 and 32 the two diagonals, and SideIndex maps them to the
 * pattern and wallpaper slots. A record is filled by Init or InitFromCell and then turned by
 * Rotate or RotateTo. It remembers its rotation, from which RotateTo works out the turns still
 * needed and CanAddWall the way back to the unturned sides.
 */
#include "sim/world/TileWalls.h"

// Zero until BuildTileSideTables runs, so code that reads either table has to call it first. The
// first index is the number of quarter turns.
uint8_t kSideRotation[4][64];
uint8_t kDiagonalFaceRotation[4][5];

namespace {

bool gSideTablesBuilt = false;

int32_t LowestBit(int32_t side) {
    for (int32_t bit = 0; bit < 6; ++bit) {
        if ((side & (1 << bit)) != 0) {
            return bit;
        }
    }
    return 0;
}

// 1 goes to 2, 4, 8 and back to 1, while 16 and 32 swap. The bits turn independently, so mask 17
// becomes 34.
int32_t TurnSidesOnce(int32_t mask) {
    int32_t turned = 0;
    turned |= (mask & 1) != 0 ? 2 : 0;
    turned |= (mask & 2) != 0 ? 4 : 0;
    turned |= (mask & 4) != 0 ? 8 : 0;
    turned |= (mask & 8) != 0 ? 1 : 0;
    turned |= (mask & 16) != 0 ? 32 : 0;
    turned |= (mask & 32) != 0 ? 16 : 0;
    return turned;
}

// The face a diagonal's face 0 stands for.
int32_t DefaultFace(int32_t side, int32_t face) {
    if (face != 0) {
        return face;
    }
    if ((side & kWallDiagonal16) != 0) {
        return 4;
    }
    return (side & kWallDiagonal32) != 0 ? 1 : 0;
}

}  // namespace

CTilePt OffsetBySide(int32_t side, const CTilePt& point) {
    switch (side) {
        case kWallSideXMinus:
            return point.Offset(kTileDirections[2]);
        case kWallSideYMinus:
            return point.Offset(kTileDirections[0]);
        case kWallSideXPlus:
            return point.Offset(kTileDirections[3]);
        case kWallSideYPlus:
            return point.Offset(kTileDirections[1]);
        default:
            return point;
    }
}

int32_t OppositeSide(int32_t side) {
    switch (side) {
        case 1:
            return 4;
        case 4:
            return 1;
        case 2:
            return 8;
        case 8:
            return 2;
        default:
            return side;
    }
}

// A diagonal has two wallpaper slots, told apart by the face: 16 is bit 4, so faces 2 and 4 give
// slots 4 and 5; 32 is bit 5, so faces 1 and 3 give 6 and 7. The tables in WallSideMask are the
// inverse and have to keep the same order.
int32_t SideIndex(int32_t side, int32_t variant) {
    int32_t index = LowestBit(side);
    if (variant == 1 || variant == 4) {
        index += 1;
    } else if (variant == 3) {
        index += 2;
    }
    return index;
}

int32_t WallSideMask(int32_t slot, int32_t* face) {
    if (face == nullptr) {
        return 1 << slot;
    }
    static constexpr int32_t kSides[8] = {1, 2, 4, 8, 16, 16, 32, 32};
    static constexpr int32_t kFaces[8] = {0, 0, 0, 0, 2, 4, 1, 3};
    *face = kFaces[slot & 7];
    return kSides[slot & 7];
}

int32_t DirectionSide(int32_t direction) {
    static constexpr int32_t kSides[8] = {1, 1, 2, 2, 32, 32, 16, 16};
    return direction >= 0 && direction < 8 ? kSides[direction] : 0;
}

int32_t DirectionSideOrOne(int32_t direction) {
    const int32_t side = DirectionSide(direction);
    return side != 0 ? side : 1;
}

void BuildTileSideTables() {
    if (gSideTablesBuilt) {
        return;
    }
    for (int32_t mask = 0; mask < 64; ++mask) {
        int32_t turned = mask;
        // Row 0 is the mask itself and each row turns the one before, so side 8 reads 8, 1, 2, 4.
        for (int r = 0; r < 4; ++r) {
            kSideRotation[r][mask] = static_cast<uint8_t>(turned);
            turned = TurnSidesOnce(turned);
        }
    }
    for (int r = 0; r < 4; ++r) {
        kDiagonalFaceRotation[r][0] = 0;
        for (int f = 1; f <= 4; ++f) {
            // Faces 1 to 4 form a ring: after one turn face 4 becomes (3 + 1) % 4 + 1 = 1.
            kDiagonalFaceRotation[r][f] = static_cast<uint8_t>((f - 1 + r) % 4 + 1);
        }
    }
    gSideTablesBuilt = true;
}

void TileWalls::Init(const uint8_t* cell, bool diagonalXMinus1, bool diagonalYMinus1, bool diagonalYPlus1,
                     bool diagonalXPlus1) {
    diagonalAtXPlus1 = diagonalXPlus1 ? 1 : 0;
    diagonalAtYPlus1 = diagonalYPlus1 ? 1 : 0;
    diagonalAtYMinus1 = diagonalYMinus1 ? 1 : 0;
    diagonalAtXMinus1 = diagonalXMinus1 ? 1 : 0;
    flags = cell[0];
    styles = cell[1];
    for (int32_t& pattern : patterns) {
        pattern = 0;
    }
    // Sides 1 and 2 have a pattern byte each, and slots 2 and 3 stay 0. Both diagonals read the
    // second byte, which leaves the first free as an extra byte on a diagonal tile.
    patterns[0] = cell[2];
    patterns[1] = cell[3];
    patterns[4] = cell[3];
    patterns[5] = cell[3];
    wallpapers[0] = cell[4];
    wallpapers[1] = cell[5];
    wallpapers[2] = cell[7];
    wallpapers[3] = cell[6];
    const bool has16 = (flags & kWallDiagonal16) != 0;
    const bool has32 = (flags & kWallDiagonal32) != 0;
    // Bytes 6 and 7 serve the straight sides 8 and 4 as well as a diagonal's two faces, so the
    // flags decide whether the diagonal slots get them.
    wallpapers[4] = has16 ? cell[6] : 0;
    wallpapers[5] = has16 ? cell[7] : 0;
    wallpapers[6] = has32 ? cell[6] : 0;
    wallpapers[7] = has32 ? cell[7] : 0;
    rotation = 0;
}

void TileWalls::InitFromCell(const uint8_t* cell) {
    Init(cell, false, false, false, false);
    // Fills the diagonal slots whatever the flags say; it has to follow Init, which would set them
    // to 0 without a diagonal.
    wallpapers[4] = cell[6];
    wallpapers[5] = cell[7];
    wallpapers[6] = cell[6];
    wallpapers[7] = cell[7];
}

void TileWalls::Rotate(int32_t turns) {
    turns &= 3;
    if (turns == 0) {
        return;
    }
    BuildTileSideTables();
    // The turn goes into a second record because source and target slots overlap; this one is read
    // until the last side has moved.
    TileWalls turned;
    turned.rotation = (rotation + turns) & 3;
    turned.diagonalAtYPlus1 = diagonalAtYPlus1;
    turned.diagonalAtXPlus1 = diagonalAtXPlus1;
    turned.diagonalAtXMinus1 = diagonalAtXMinus1;
    turned.diagonalAtYMinus1 = diagonalAtYMinus1;
    for (int32_t bit = 0; bit < 6; ++bit) {
        const int32_t b = 1 << bit;
        if ((flags & static_cast<uint32_t>(b)) == 0) {
            continue;
        }
        const int32_t c = kSideRotation[turns][b];
        turned.flags |= static_cast<uint32_t>(c);
        if (c == kWallDiagonal16 || c == kWallDiagonal32) {
            turned.patterns[0] = 0;
            turned.wallpapers[0] = 0;
        }
        turned.patterns[SideIndex(c)] = patterns[SideIndex(b)];
        if (b == kWallDiagonal32 || b == kWallDiagonal16) {
            // A diagonal's two faces move to the faces they look into after the turn. The two extra
            // bytes of a diagonal tile ride in the side-1 slots and follow a face each: into the
            // pattern slot when that face ends up as face 1 or 2, else into the wallpaper slot.
            const int32_t faceA = b == kWallDiagonal32 ? 1 : 2;  // carries the side-1 pattern byte
            const int32_t faceB = b == kWallDiagonal32 ? 3 : 4;  // carries the side-1 wallpaper byte
            // One turn of diagonal 32 gives 16, with face 1 becoming 2 and face 3 becoming 4, so
            // slots 6 and 7 move to 4 and 5. Two turns keep 32 but exchange the faces, and the
            // slots with them. The new faces lie two apart, so the two extra bytes never land in
            // the same place.
            const int32_t newA = kDiagonalFaceRotation[turns][faceA];
            const int32_t newB = kDiagonalFaceRotation[turns][faceB];
            turned.wallpapers[SideIndex(c, newA)] = wallpapers[SideIndex(b, faceA)];
            turned.wallpapers[SideIndex(c, newB)] = wallpapers[SideIndex(b, faceB)];
            const int32_t extraPattern = patterns[0];
            const int32_t extraWallpaper = wallpapers[0];
            if (b == kWallDiagonal32) {
                (newB <= 2 ? turned.patterns[0] : turned.wallpapers[0]) = extraWallpaper;
                (newA <= 2 ? turned.patterns[0] : turned.wallpapers[0]) = extraPattern;
            } else {
                (newA <= 2 ? turned.patterns[0] : turned.wallpapers[0]) = extraPattern;
                (newB <= 2 ? turned.patterns[0] : turned.wallpapers[0]) = extraWallpaper;
            }
        } else {
            turned.wallpapers[SideIndex(c)] = wallpapers[SideIndex(b)];
            turned.SetStyle(GetStyle(b), c);
        }
    }
    *this = turned;
}

void TileWalls::RotateTo(int32_t newRotation) {
    // The mask makes the difference a forward count: from rotation 3 to 1 it is -2 & 3 = 2.
    const int32_t turns = (newRotation - rotation) & 3;
    if (turns != 0) {
        Rotate(turns);
    }
}

int32_t TileWalls::GetStyle(int32_t side) const {
    if ((side & (kWallDiagonal16 | kWallDiagonal32)) != 0) {
        return 3;
    }
    return static_cast<int32_t>((styles >> (2 * SideIndex(side))) & 3);
}

void TileWalls::SetStyle(int32_t style, int32_t side) {
    if ((side & (kWallDiagonal16 | kWallDiagonal32)) != 0 || side == 0) {
        return;
    }
    // Two bits a side: side 4 has index 2, so its style sits in bits 4 and 5. Diagonals have no
    // bits here, and GetStyle answers 3 for them.
    const int32_t shift = 2 * SideIndex(side);
    styles = (styles & ~(3u << shift)) | (static_cast<uint32_t>(style & 3) << shift);
}

int32_t TileWalls::GetWallpaper(int32_t side, int32_t face) const {
    return wallpapers[SideIndex(side, DefaultFace(side, face))];
}

// The side may be a mask, and each matching slot is written. Face 0 picks the default of the
// slot's own side, so both diagonals with face 0 write slots 5 and 6.
int32_t TileWalls::SetWallpaper(int32_t wallpaper, int32_t side, int32_t face) {
    for (int32_t slot = 0; slot < 8; ++slot) {
        int32_t slotFace = 0;
        const int32_t slotSide = WallSideMask(slot, &slotFace);
        if ((slotSide & side) != 0 && slotFace == DefaultFace(slotSide, face)) {
            wallpapers[slot] = wallpaper;
        }
    }
    return side;
}

bool TileWalls::CanAddWall(int32_t side) const {
    const bool nearDiagonal =
        diagonalAtYPlus1 != 0 || diagonalAtXPlus1 != 0 || diagonalAtXMinus1 != 0 || diagonalAtYMinus1 != 0;
    if (nearDiagonal && (side & (kWallDiagonal16 | kWallDiagonal32)) == 0) {
        // The side is turned back to the world before it meets the flags: at rotation 1, side 2
        // takes three more turns and becomes 1.
        BuildTileSideTables();
        // The neighbour flags never turn with the record.
        switch (kSideRotation[(4 - rotation) & 3][side & 63]) {
            case kWallSideXMinus:
                return diagonalAtXMinus1 == 0;
            case kWallSideYMinus:
                return diagonalAtYMinus1 == 0;
            case kWallSideXPlus:
                return diagonalAtXPlus1 == 0;
            case kWallSideYPlus:
                return diagonalAtYPlus1 == 0;
            default:
                break;
        }
    }
    // A diagonal has the tile to itself: 16 together with another bit is refused, while 16 on a
    // tile that holds just 16 passes.
    const uint32_t combined = flags | static_cast<uint32_t>(side);
    if ((combined & kWallDiagonal16) != 0 && (combined & ~static_cast<uint32_t>(kWallDiagonal16)) != 0) {
        return false;
    }
    if ((combined & kWallDiagonal32) != 0 && (combined & ~static_cast<uint32_t>(kWallDiagonal32)) != 0) {
        return false;
    }
    return true;
}
