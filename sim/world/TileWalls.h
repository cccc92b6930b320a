// The walls of one tile: the edges towards x-1 (side 1), y-1 (2), x+1 (4), y+1 (8) and the two
// diagonals (16 from corner (x+1, y) to (x, y+1), 32 from (x, y) to (x+1, y+1)), each with its
// pattern, style and wallpapers. The world keeps them as 8-byte cells; everyone else reads and writes
// this record.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

// The neighbour across an edge side; other sides leave the point.
CTilePt OffsetBySide(int32_t side, const CTilePt& point);
int32_t OppositeSide(int32_t side);
// The number of the side's lowest bit (0-5), plus 1 for variants 1 and 4, plus 2 for variant 3: with
// variant 0 the pattern slot, with a diagonal's face its wallpaper slot.
int32_t SideIndex(int32_t side, int32_t variant = 0);
// The side of wallpaper slot 0-7; with `face` given, the diagonal slots report their face (2 and 4
// for diagonal 16, 1 and 3 for diagonal 32; 0 for an edge). Without it, 1 << slot.
int32_t WallSideMask(int32_t slot, int32_t* face = nullptr);
// The side a wall in direction d (0-7 of kTileDirections) runs along.
int32_t DirectionSide(int32_t direction);
int32_t DirectionSideOrOne(int32_t direction);

// A side mask (0-63) turned by r quarter turns: 1 -> 2 -> 4 -> 8 -> 1, 16 <-> 32 on odd turns.
extern uint8_t kSideRotation[4][64];
// Diagonal face f (1-4) turned by r quarter turns.
extern uint8_t kDiagonalFaceRotation[4][5];
// Fills both tables; the world does it when it is built (repeat calls cost nothing).
void BuildTileSideTables();

constexpr int32_t kWallSideXMinus = 1;
constexpr int32_t kWallSideYMinus = 2;
constexpr int32_t kWallSideXPlus = 4;
constexpr int32_t kWallSideYPlus = 8;
constexpr int32_t kWallDiagonal16 = 16;
constexpr int32_t kWallDiagonal32 = 32;

// Side patterns: a plain wall; a wall people walk through inside a room (drawn open); a railed wall
// (drawn in two passes). Erasing walls leaves the last two standing.
constexpr int32_t kPlainWallPattern = 1;
constexpr int32_t kPassableWallPattern = 3;
constexpr int32_t kRailedWallPattern = 4;

// Bytes of a walls-layer cell.
constexpr int32_t kWallCellSize = 8;
// The floors-layer byte of a tile split by a diagonal wall whose halves carry floors: the halves'
// floors are then kept in the record's side-1 pattern (the upper or left half in the view) and side-1
// wallpaper (the lower or right half).
constexpr uint8_t kSplitTileFloor = 255;

struct TileWalls {
    uint32_t flags = 0;   // side bits
    uint32_t styles = 0;  // 2 bits per edge side, side 1 lowest
    int32_t patterns[6] = {};
    // 0-3 sides 1, 2, 4, 8; 4 and 5 diagonal 16 faces 2 and 4; 6 and 7 diagonal 32 faces 1 and 3.
    int32_t wallpapers[8] = {};
    int32_t rotation = 0;  // quarter turns from the world's orientation
    // Whether the tile at y+1, x+1, x-1, y-1 (in the world's orientation) has a diagonal.
    uint8_t diagonalAtYPlus1 = 0;
    uint8_t diagonalAtXPlus1 = 0;
    uint8_t diagonalAtXMinus1 = 0;
    uint8_t diagonalAtYMinus1 = 0;

    // From a walls cell and the neighbours' diagonals. The patterns and styles of sides 4 and 8 live
    // in the neighbours' cells; the world adds them.
    void Init(const uint8_t* cell, bool diagonalXMinus1, bool diagonalYMinus1, bool diagonalYPlus1,
              bool diagonalXPlus1);
    // From the cell alone: no neighbour flags, every diagonal wallpaper slot filled.
    void InitFromCell(const uint8_t* cell);

    void Rotate(int32_t turns);
    void RotateTo(int32_t newRotation);

    // 0-3 for an edge side, 3 for a diagonal.
    int32_t GetStyle(int32_t side) const;
    void SetStyle(int32_t style, int32_t side);
    // Face 0 means face 4 for diagonal 16 and face 1 for diagonal 32.
    int32_t GetWallpaper(int32_t side, int32_t face) const;
    // Returns the side.
    int32_t SetWallpaper(int32_t wallpaper, int32_t side, int32_t face);
    int32_t GetPattern(int32_t side) const { return patterns[SideIndex(side)]; }

    // Whether a wall may be added on `side` (in this record's orientation): no wall next to a
    // neighbour's diagonal, and a diagonal only alone in its tile.
    bool CanAddWall(int32_t side) const;
};

static_assert(sizeof(TileWalls) == 72, "the record other parts exchange");
