/*
 * Builds a straight run of wall segments by walking the world's corner masks from a start corner
 * to the next junction or end, then keeps it current as the view turns or the walls change. The
 * world is read at rotation 0, in world tiles, so the refresh methods turn the run back, read, and
 * turn it forward again. Rotate swaps the ends when needed so that the start stays first in
 * CornerDrawOrder, which keeps the direction at 1, 3, 5 or 6. Segment flags are filled separately
 * by SetUp or CutAway, since reading a whole segment clears them.
 */
#include "sim/world/Wall.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "sim/world/CornerMasks.h"
#include "sim/world/RoomManager.h"
#include "sim/world/TileBitMask.h"
#include "sim/world/TileWalls.h"
#include "sim/world/WallManager.h"
#include "sim/world/WallTile.h"
#include "sim/world/cFixedWorld.h"

namespace {

struct DirectionInfo {
    int32_t frontSide;
    uint8_t startBit;
    uint8_t endBit;
    int32_t frontVariant;
    int32_t backVariant;
};

// Runs are stored in directions 1, 3, 5 and 6 only.
DirectionInfo InfoOf(int32_t direction) {
    switch (direction) {
        case 1:
            return {1, 4, 1, 0, 0};
        case 3:
            return {0, 8, 2, 0, 0};
        case 5:
            return {0, 64, 16, 1, 3};
        default:
            return {0, 128, 32, 4, 2};
    }
}

// Where a corner lands after its tile was turned: a corner is the low corner of its tile, and the
// turn makes another corner of the same tile the low one.
CTilePt TurnCorner(const CTilePt& corner, int32_t turns) {
    static const CTilePt kShift[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    return corner.Rotate(turns).Offset(kShift[turns & 3]);
}

}  // namespace

CTilePt TurnCornerPoint(const CTilePt& corner, int32_t turns) {
    return TurnCorner(corner, turns);
}

// Picks the axis or diagonal from which the offset strays least. From (2, 3) to (2, 7), e is 0
// while f is 4 and g and h are 2, so the run is direction 1. For one step such as (1, 0), g and h
// both round down to 0; the >= tests let the straight direction win that tie.
int32_t WallDirection(const CTilePt& from, const CTilePt& to) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (dx == 0 && dy == 0) {
        return 8;
    }
    const int e = std::abs(dx);
    const int f = std::abs(dy);
    const int g = std::abs(dx - dy) / 2;
    const int h = std::abs(dx + dy) / 2;
    if (e < f && g >= e && h >= e) {
        return to.y >= from.y ? 1 : 0;
    }
    if (f < e && g >= f && h >= f) {
        return to.x >= from.x ? 3 : 2;
    }
    if (g < e && g < f && g < h) {
        return to.x + to.y >= from.x + from.y ? 5 : 4;
    }
    return to.x - to.y < from.x - from.y ? 7 : 6;
}

namespace {

// A corner is the low corner of its tile, so directions 1, 3 and 5 start in that very tile and
// need no offset. Direction 6 from corner (5, 5) ends at (6, 4) and so crosses tile (5, 4), hence
// (0, -1).
CTilePt SegmentOffset(int32_t direction) {
    switch (direction) {
        case 0:
        case 2:
        case 4:
            return kTileDirections[direction];
        case 6:
            return CTilePt(0, -1);
        case 7:
            return CTilePt(-1, 0);
        default:
            return CTilePt(0, 0);
    }
}

}  // namespace

CTilePt SegmentTile(const CTilePt& corner, int32_t direction) {
    return corner.Offset(SegmentOffset(direction));
}

CTilePt EndCornerOfTile(const CTilePt& tile, int32_t direction) {
    return tile.Difference(SegmentOffset(direction));
}

void SwapSegments(WallSegment* a, WallSegment* b) {
    std::swap(*a, *b);
}

void ReverseSegments(WallSegment* first, WallSegment* last) {
    while (first < last) {
        SwapSegments(first++, last--);
    }
}

Wall::Wall(WallManager* manager) : mManager(manager) {}

Wall::~Wall() {
    // Only the end corner is counted; mStartCorner is a plain pointer, and Rotate keeps it that
    // way when the two change places.
    if (mEndCorner != nullptr) {
        mEndCorner->Release();
    }
}

void Wall::Release() {
    // The count starts at 0, so a new run belongs to nobody until the first AddRef; a Release
    // before that would delete it at once.
    if (--mReferences <= 0) {
        delete this;
    }
}

void Wall::ReadWallpapers(WallSegment& segment, const CTilePt& q) const {
    const cFixedWorld& world = mManager->GetWorld();
    const CTilePt b = OffsetBySide(DirectionSide(mDirection), q);
    const TileWalls front = world.GetTileWalls(q.x, q.y);
    // On a diagonal OffsetBySide leaves the point, so both faces come from the same tile and one
    // read is enough.
    ReadWallpapers(segment, front, b == q ? front : world.GetTileWalls(b.x, b.y));
}

void Wall::ReadWallpapers(WallSegment& segment, const TileWalls& front, const TileWalls& behind) const {
    const DirectionInfo info = InfoOf(mDirection);
    const int32_t s = DirectionSide(mDirection);
    // The face towards tile q goes into slot mFrontSide and the other face into the opposite slot.
    // In direction 1 the front side is 1, so q's paper for side 1 lands in wallpaper[1].
    segment.wallpaper[mFrontSide] = static_cast<uint8_t>(front.wallpapers[SideIndex(s, info.frontVariant)]);
    segment.wallpaper[1 - mFrontSide] =
        static_cast<uint8_t>(behind.wallpapers[SideIndex(OppositeSide(s), info.backVariant)]);
}

void Wall::ReadSegment(WallSegment& segment, const CTilePt& q, bool rooms) {
    const cFixedWorld& world = mManager->GetWorld();
    const int32_t s = DirectionSide(mDirection);
    const CTilePt b = OffsetBySide(s, q);
    const TileWalls front = world.GetTileWalls(q.x, q.y);
    segment.flags = 0;
    segment.pattern = static_cast<uint8_t>(front.patterns[SideIndex(s)]);
    ReadWallpapers(segment, front, b == q ? front : world.GetTileWalls(b.x, b.y));
    if (!rooms) {
        return;
    }
    RoomManager* roomManager = mManager->GetRoomManager();
    if (roomManager == nullptr) {
        return;
    }
    const int32_t r = world.GetRoomValue(q.x, q.y);
    // Above 252 the value is not used as a room number: GetTileRooms supplies the tile's two
    // rooms, one for each face.
    if (r > 252) {
        Room* first = nullptr;
        Room* second = nullptr;
        int32_t firstCode = 0;
        int32_t secondCode = 0;
        if (roomManager->GetTileRooms(q, &first, &second, &firstCode, &secondCode)) {
            const int32_t kept = s == kWallDiagonal16 ? 3 : 1;
            // The first room must be the one on the front face: code 2 fits either diagonal, code
            // 3 only diagonal 16 and code 1 the other sides. With another code the two rooms
            // change places.
            if (firstCode != 2 && firstCode != kept) {
                std::swap(first, second);
            }
            mRooms[mFrontSide] = first;
            mRooms[1 - mFrontSide] = second;
        }
    } else {
        mRooms[mFrontSide] = roomManager->GetRoom(static_cast<int16_t>(r));
    }
    const int32_t rb = world.GetRoomValue(b.x, b.y);
    // For a diagonal b is q, so a value above 252 skips this and keeps the back room found above.
    // Each segment read overwrites the rooms, so the run ends up with those set last.
    if (rb <= 252) {
        mRooms[1 - mFrontSide] = roomManager->GetRoom(static_cast<int16_t>(rb));
    }
}

// With build set it finds the run's length, end and read box. Without it, the existing length is
// an upper limit and the count, end and rooms stay as they are.
void Wall::Walk(bool build) {
    const cFixedWorld& world = mManager->GetWorld();
    CTilePt p = mStart;
    CTilePt q = SegmentTile(p, mDirection);
    int32_t count = 0;
    for (;;) {
        if (!build && count >= mSegmentCount) {
            break;
        }
        ReadSegment(mSegments[count], q, build);
        if (build) {
            const CTilePt b = OffsetBySide(DirectionSide(mDirection), q);
            // The box takes in the tiles on both sides of the wall. Four segments from (5, 3) in
            // direction 1 read tiles x = 5 and x = 4, giving (4, 3) to (5, 6).
            mReadLow = CTilePt(std::min({mReadLow.x, q.x, b.x}), std::min({mReadLow.y, q.y, b.y}));
            mReadHigh = CTilePt(std::max({mReadHigh.x, q.x, b.x}), std::max({mReadHigh.y, q.y, b.y}));
        }
        ++count;
        q = q.Offset(mStep);
        p = p.Offset(mStep);
        // The test comes after the step, so the start corner, itself a junction or end, does not
        // stop the walk and a built run has at least one segment.
        const uint8_t m = world.GetCornerWallsAt(p);
        if (m == 0 || kCornerIsJunction[m] != 0 || kCornerIsEnd[m] != 0 || count >= kMaxSegments) {
            break;
        }
    }
    if (build) {
        mSegmentCount = count;
        // q has already moved one step past the last segment, so its corner is the far end of the
        // run.
        mEnd = EndCornerOfTile(q, mDirection);
    }
}

void Wall::Build(WallTile* start, int32_t direction) {
    const DirectionInfo info = InfoOf(direction);
    mStartCorner = start;
    mStart = start->GetPoint();
    mDirection = direction;
    mStep = kTileDirections[direction];
    mRotation = 0;
    mFrontSide = info.frontSide;
    mStartBit = info.startBit;
    mEndBit = info.endBit;
    Walk(true);
    // This needs the manager's corners to be present and sorted already. If no corner piece stands
    // at the end, for instance where the 64-segment limit cut the run, mEndCorner stays null.
    mEndCorner = mManager->FindCorner(mEnd);
    if (mEndCorner != nullptr) {
        mEndCorner->AddRef();
        mEndCorner->SetWallLink(this, direction);
    }
}

void Wall::Rotate(int32_t rotation) {
    // Turns are relative to the rotation in force: from 3 to 0 is (0 - 3) & 3 = 1 turn.
    const int32_t t = (rotation - mRotation) & 3;
    if (t == 0) {
        return;
    }
    mStart = TurnCorner(mStart, t);
    mEnd = TurnCorner(mEnd, t);
    mStartBit = kCornerMaskRotation[t][mStartBit];
    mEndBit = kCornerMaskRotation[t][mEndBit];
    // A half turn would make direction 1 point backwards as direction 0. Exchanging the ends
    // restores the order, but then the segments, both faces' wallpapers, the corner bits and the
    // rooms must all change places too, or they would describe the wrong end or face.
    if (CornerDrawOrder(mEnd, mStart)) {
        std::swap(mStart, mEnd);
        // The reference follows the end: take the new one before dropping the old.
        if (mStartCorner != nullptr) {
            mStartCorner->AddRef();
        }
        WallTile* oldEnd = mEndCorner;
        mEndCorner = mStartCorner;
        mStartCorner = oldEnd;
        if (oldEnd != nullptr) {
            oldEnd->Release();
        }
        std::swap(mStartBit, mEndBit);
        if (mSegmentCount > 1) {
            ReverseSegments(&mSegments[0], &mSegments[mSegmentCount - 1]);
        }
        for (int32_t i = 0; i < mSegmentCount; ++i) {
            std::swap(mSegments[i].wallpaper[0], mSegments[i].wallpaper[1]);
        }
        std::swap(mRooms[0], mRooms[1]);
    }
    mDirection = WallDirection(mStart, mEnd);
    mStep = kTileDirections[mDirection];
    mFrontSide = (mDirection == 1 || mDirection == 2 || mDirection == 7) ? 1 : 0;
    mRotation = rotation;
}

void Wall::Refresh() {
    const int32_t rotation = mRotation;
    if (rotation != 0) {
        Rotate(0);
    }
    // This clears the flags of the segments it reads, so the caller must run SetUp or CutAway
    // afterwards, as WallManager::Refresh does.
    Walk(false);
    if (rotation != 0) {
        Rotate(rotation);
    }
}

bool Wall::RefreshWallpapersAt(const CTilePt& tile) {
    // The box stays in world tiles whatever the view rotation, so unrelated runs are rejected
    // before the cost of turning them.
    if (tile.x < mReadLow.x || tile.y < mReadLow.y || tile.x > mReadHigh.x || tile.y > mReadHigh.y) {
        return false;
    }
    const int32_t rotation = mRotation;
    if (rotation != 0) {
        Rotate(0);
    }
    // At rotation 0 the segments lie in world tiles, in the order they were built.
    const int32_t s = DirectionSide(mDirection);
    CTilePt q = SegmentTile(mStart, mDirection);
    bool found = false;
    for (int32_t i = 0; i < mSegmentCount; ++i) {
        const CTilePt b = OffsetBySide(s, q);
        if ((q.x == tile.x && q.y == tile.y) || (b.x == tile.x && b.y == tile.y)) {
            // Only the papers are replaced; pattern and flags survive, so the walls need not be
            // raised or cut again.
            ReadWallpapers(mSegments[i], q);
            found = true;
        }
        q = q.Offset(mStep);
    }
    if (rotation != 0) {
        Rotate(rotation);
    }
    return found;
}

void Wall::SetUp(bool up) {
    for (int32_t i = 0; i < mSegmentCount; ++i) {
        WallSegment& segment = mSegments[i];
        if (!up) {
            segment.flags = 0;
        } else {
            segment.flags = (segment.pattern == 3 || segment.pattern == 4) ? kSegmentUp | kSegmentTwoPass : kSegmentUp;
        }
    }
}

// Works in the run's current orientation, so the mask must be in the same one. An edge segment
// stands only if the tiles on both of its sides are set in the mask.
void Wall::CutAway(const TileBitMask& mask) {
    const int32_t s = DirectionSide(mDirection);
    CTilePt p = mStart;
    for (int32_t i = 0; i < mSegmentCount; ++i) {
        WallSegment& segment = mSegments[i];
        const CTilePt b = SegmentTile(p, mDirection);
        segment.flags = 0;
        bool up = mask.IsSet(p.x, p.y);
        if (up) {
            if (s == kWallSideXMinus || s == kWallSideYMinus) {
                const CTilePt n = OffsetBySide(s, p);
                up = mask.IsSet(n.x, n.y);
            } else if (s == kWallDiagonal16) {
                // With p = (5, 5) on diagonal 16, b is (5, 4), and either (4, 4) or (5, 3) must be
                // set besides p.
                up = mask.IsSet(b.x - 1, b.y) || mask.IsSet(b.x, b.y - 1);
            } else {
                // On diagonal 32 b equals p, so for (5, 5) both (5, 3) and (3, 5) must be set
                // besides it.
                up = mask.IsSet(b.x, b.y - 2) && mask.IsSet(b.x - 2, b.y);
            }
        }
        if (up) {
            segment.flags = (segment.pattern == 3 || segment.pattern == 4) ? kSegmentUp | kSegmentTwoPass : kSegmentUp;
        }
        p = p.Offset(mStep);
    }
    const bool alongX = mDirection == 3 || mDirection == 6;
    const uint8_t markBefore = alongX ? kSegmentCap4 : kSegmentCap2;
    const uint8_t markAfter = alongX ? kSegmentCap2 : kSegmentCap4;
    // Marks the standing segments beside a gap. In direction 3, up, up, down, up gives segment 1
    // kSegmentCap4 and segment 3 kSegmentCap2. The run's outer ends get no mark here, as only
    // neighbours within the run are compared.
    for (int32_t i = 0; i + 1 < mSegmentCount; ++i) {
        const bool here = (mSegments[i].flags & kSegmentUp) != 0;
        const bool next = (mSegments[i + 1].flags & kSegmentUp) != 0;
        if (here && !next) {
            mSegments[i].flags |= markBefore;
        } else if (!here && next) {
            mSegments[i + 1].flags |= markAfter;
        }
    }
}

void Wall::ReplaceStyle(int32_t oldPattern, int32_t newPattern) {
    for (int32_t i = 0; i < mSegmentCount; ++i) {
        if (mSegments[i].pattern == oldPattern) {
            mSegments[i].pattern = static_cast<uint8_t>(newPattern);
        }
    }
}

// Changes the wallpaper of the front face only; before Build there is no front side and nothing
// happens.
void Wall::ReplaceSidePattern(int32_t oldWallpaper, int32_t newWallpaper) {
    if (mFrontSide < 0) {
        return;
    }
    for (int32_t i = 0; i < mSegmentCount; ++i) {
        if (mSegments[i].wallpaper[mFrontSide] == oldWallpaper) {
            mSegments[i].wallpaper[mFrontSide] = static_cast<uint8_t>(newWallpaper);
        }
    }
}

WallSegment& Wall::EndSegmentAt(const WallTile* corner) {
    // The empty case avoids index -1 and returns the unused first record.
    if (corner == mStartCorner || mSegmentCount == 0) {
        return mSegments[0];
    }
    return mSegments[mSegmentCount - 1];
}
