// A wall run: one straight line of wall pieces along tile edges or diagonals on the ground floor,
// from one corner piece to the next. Each piece (a segment) keeps its pattern, the wallpaper of both
// faces and whether it is drawn up.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class Room;
class WallManager;
class WallTile;
class TileBitMask;
struct TileWalls;

// Segment flags.
constexpr uint8_t kSegmentUp = 1;
constexpr uint8_t kSegmentCap2 = 2;
constexpr uint8_t kSegmentCap4 = 4;
constexpr uint8_t kSegmentCapMarks = kSegmentCap2 | kSegmentCap4;
constexpr uint8_t kSegmentTwoPass = 8;

struct WallSegment {
    uint8_t flags = 0;
    uint8_t pattern = 255;
    uint8_t wallpaper[2] = {255, 255};  // side 0, side 1
};
static_assert(sizeof(WallSegment) == 4, "segments are swapped as 4-byte records");

// The direction 0-8 (8 none) of a run between two corners.
int32_t WallDirection(const CTilePt& from, const CTilePt& to);
// The tile whose side or diagonal carries the segment that leaves `corner` in `direction`.
CTilePt SegmentTile(const CTilePt& corner, int32_t direction);
// The inverse of SegmentTile.
CTilePt EndCornerOfTile(const CTilePt& tile, int32_t direction);
// A corner point turned by quarter turns, moved to the tile whose low corner it is after the turn.
CTilePt TurnCornerPoint(const CTilePt& corner, int32_t turns);
void SwapSegments(WallSegment* a, WallSegment* b);
void ReverseSegments(WallSegment* first, WallSegment* last);

class Wall {
public:
    static constexpr int32_t kMaxSegments = 64;

    explicit Wall(WallManager* manager);
    virtual ~Wall();
    Wall(const Wall&) = delete;
    Wall& operator=(const Wall&) = delete;

    void AddRef() { ++mReferences; }
    void Release();

    // Walks the run from its start corner in direction 1, 3, 5 or 6 at rotation 0.
    void Build(WallTile* start, int32_t direction);
    void Rotate(int32_t rotation);
    // Reads patterns and wallpapers again into the existing segments.
    void Refresh();
    // Reads again only the wallpapers of the segments whose faces belong to the world tile (one whose
    // papers alone changed); false when the run has none.
    bool RefreshWallpapersAt(const CTilePt& tile);
    void SetUp(bool up);
    void CutAway(const TileBitMask& mask);
    void ReplaceStyle(int32_t oldPattern, int32_t newPattern);
    void ReplaceSidePattern(int32_t oldWallpaper, int32_t newWallpaper);
    uint8_t GetCornerBits(const WallTile* corner) const { return corner == mStartCorner ? mStartBit : mEndBit; }

    // The segment that touches the corner: the first at the start corner, else the last.
    WallSegment& EndSegmentAt(const WallTile* corner);

    CTilePt GetStart() const { return mStart; }
    CTilePt GetEnd() const { return mEnd; }
    int32_t GetDirection() const { return mDirection; }
    int32_t GetRotation() const { return mRotation; }
    int32_t GetFrontSide() const { return mFrontSide; }
    uint8_t GetStartBit() const { return mStartBit; }
    uint8_t GetEndBit() const { return mEndBit; }
    WallTile* GetStartCorner() const { return mStartCorner; }
    WallTile* GetEndCorner() const { return mEndCorner; }
    Room* GetRoom(int32_t side) const { return mRooms[side]; }
    int32_t GetSegmentCount() const { return mSegmentCount; }
    const WallSegment& GetSegment(int32_t i) const { return mSegments[i]; }
    int32_t GetReferenceCount() const { return mReferences; }

private:
    // Reads segment `index` of tile q (and its neighbour across the side); with `rooms`, the rooms too.
    void ReadSegment(WallSegment& segment, const CTilePt& q, bool rooms);
    void ReadWallpapers(WallSegment& segment, const CTilePt& q) const;
    // The same from the walls of tile q and of its neighbour across the side, already read.
    void ReadWallpapers(WallSegment& segment, const TileWalls& front, const TileWalls& behind) const;
    void Walk(bool build);

    WallManager* mManager;
    CTilePt mStart{255, 255};
    CTilePt mEnd{255, 255};
    CTilePt mStep{0, 0};
    int32_t mDirection = 8;
    int32_t mRotation = -1;
    int32_t mFrontSide = -1;
    uint8_t mStartBit = 0;
    uint8_t mEndBit = 0;
    WallTile* mStartCorner = nullptr;
    WallTile* mEndCorner = nullptr;  // one reference held
    Room* mRooms[2] = {nullptr, nullptr};
    int32_t mSegmentCount = 0;
    WallSegment mSegments[kMaxSegments];
    // The box of world tiles whose walls the segments read, found when built (empty before).
    CTilePt mReadLow{127, 127};
    CTilePt mReadHigh{-128, -128};
    int32_t mReferences = 0;
};
