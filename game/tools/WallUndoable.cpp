/*
 * Draws and withdraws the walls of one drag, and keeps a byte copy of the wall cells so the edit
 * can be exchanged with the world afterwards. Begin fixes the start corner and its height. Extend
 * takes the drag back and walks it afresh to the new corner, where CanEditSide checks a side
 * before ApplySide writes it and adds its price to the tool's pending cost. Finish gives default
 * styles to sides left unset. Undo and redo swap the cells that differ from the copy, so refilling
 * the copy makes the present walls the ones undo returns to.
 */
#include "game/tools/WallUndoable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/tools/CursorPlacement.h"
#include "game/tools/ToolOperations.h"
#include "game/tools/WallGeometry.h"
#include "resfile/base/Array2D.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/cXObject.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/world/TileWalls.h"
#include "sim/world/WallManager.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/cTool.h"

namespace {

constexpr int32_t kCellBytes = kWallCellSize;

// Heights of a view tile's corners: byte 1 its low corner (x, y), byte 0 (x, y+1), byte 2 (x+1, y).
uint8_t CornerByte(uint32_t cell, int32_t byte) {
    return static_cast<uint8_t>(cell >> (8 * byte));
}

bool IsDiagonal(int32_t side) {
    return side == kWallDiagonal16 || side == kWallDiagonal32;
}

// The corner-walls cells of the 3 x 3 tiles around a changed walls cell follow it.
void RecomputeCornerWalls(cRotatableWorld& world, int32_t x, int32_t y) {
    Array2D& corners = world.CornerWalls(1);
    for (int32_t cx = x - 1; cx <= x + 1; ++cx) {
        for (int32_t cy = y - 1; cy <= y + 1; ++cy) {
            if (world.IsInGrid(cx, cy))
                *corners.Cell(cx, cy) = world.GetCornerWalls(CTilePt(cx, cy, 1));
        }
    }
}

// The first tile a line of the class touches from a corner: it makes a line between two corners touch
// the same tiles whichever way it is drawn.
CTilePt LineOffset(int32_t direction) {
    // From (5, 5) to (5, 8), class 1 has no offset and touches y 5, 6 and 7; from (5, 8) back to
    // (5, 5), class 0 starts one step in and touches 7, 6 and 5.
    switch (direction) {
        case 0:
        case 6:
            return kTileSteps[0];
        case 2:
        case 7:
            return kTileSteps[2];
        case 4:
            return kTileSteps[4];
        default:
            return CTilePt(0, 0);
    }
}

// The object standing on the tile as a wall sees it: its group's lead, or null for none and for the
// objects that live in walls, only mark the pointer or walk.
cXObject* StandingObjectAt(const cRotatableWorld& world, const CTilePt& tile) {
    if (!world.IsInGrid(tile.x, tile.y))
        return nullptr;
    cXObject* object = GetObjectById(static_cast<int16_t>(world.GetObjectIdAt(tile)));
    if (object == nullptr || object->GetDefinition() == nullptr)
        return nullptr;
    const int16_t type = object->GetDefinition()->GetData().GetType();
    if (type == ObjectDefinitionData::kTypeDoor || type == ObjectDefinitionData::kTypeCursor ||
        type == ObjectDefinitionData::kTypePerson)
        return nullptr;
    return LeadOf(object);
}

}  // namespace

cXObject* WallUndoable::ObjectInTheWay(const cRotatableWorld& world, const CTilePt& tile, int32_t side) {
    // The wall's own tile is asked first, so with objects on both sides of an edge that tile's
    // object is the one reported.
    if (cXObject* object = StandingObjectAt(world, tile))
        return object;
    // An edge wall stands half in each tile it parts; a diagonal only in its own tile.
    if (side == kWallSideXMinus)
        return StandingObjectAt(world, CTilePt(tile.x - 1, tile.y, tile.level));
    if (side == kWallSideYMinus)
        return StandingObjectAt(world, CTilePt(tile.x, tile.y - 1, tile.level));
    return nullptr;
}

bool WallUndoable::CutsThroughObject(const cRotatableWorld& world, const CTilePt& tile, int32_t side) {
    return ObjectInTheWay(world, tile, side) != nullptr;
}

WallUndoable::WallUndoable(cTool* tool, cRotatableWorld* world)
    : mTool(tool), mWorld(world), mDirection(kNoWallDirection) {
    Refill();
}

void WallUndoable::Bind(cRotatableWorld* world) {
    // Once edits are in the world, binding to another one would take a new copy and lose the walls
    // that undo must bring back.
    if (world == mWorld || mChanged)
        return;
    mWorld = world;
    Refill();
}

void WallUndoable::Refill() {
    if (mWorld == nullptr)
        return;
    const Array2D& walls = mWorld->Walls(1);
    const size_t rowBytes = static_cast<size_t>(walls.GetColumns()) * kCellBytes;
    mSnapshot.resize(rowBytes * static_cast<size_t>(walls.GetRows()));
    for (int32_t row = 0; row < walls.GetRows(); ++row)
        std::memcpy(mSnapshot.data() + rowBytes * static_cast<size_t>(row), walls.Row(row), rowBytes);
}

void WallUndoable::SwapChanged() {
    if (mWorld == nullptr)
        return;
    Array2D& walls = mWorld->Walls(1);
    const int32_t columns = walls.GetColumns();
    for (int32_t x = 0; x < walls.GetRows(); ++x) {
        uint8_t* row = walls.Row(x);
        uint8_t* copy = mSnapshot.data() + static_cast<size_t>(x) * static_cast<size_t>(columns) * kCellBytes;
        if (std::memcmp(row, copy, static_cast<size_t>(columns) * kCellBytes) == 0)
            continue;
        for (int32_t y = 0; y < columns; ++y) {
            uint8_t* cell = row + y * kCellBytes;
            uint8_t* kept = copy + y * kCellBytes;
            if (std::memcmp(cell, kept, kCellBytes) == 0)
                continue;
            // Exchanging rather than copying leaves the edited cell in the snapshot, so the next
            // call brings it back: one routine serves undo and redo.
            std::swap_ranges(cell, cell + kCellBytes, kept);
            // Neighbours not yet swapped may give a passing value here; each of them recomputes
            // its own surroundings when its turn comes, so the last result fits the final walls.
            RecomputeCornerWalls(*mWorld, x, y);
            InvalidateTile(mWorld->WorldToView(CTilePt(x, y)));
        }
    }
}

int32_t WallUndoable::UndoIt() {
    // In the state kUndoableNew a record without changes has nothing to swap, and the amount only
    // leaves the pending cost, so a drag can be withdrawn at each mouse move. In other states the
    // cost is also committed and the rooms are computed again.
    if (GetState() != kUndoableNew || mChanged)
        SwapChanged();
    if (mTool != nullptr) {
        mTool->RemovePendingCost(mTotal);
        if (GetState() != kUndoableNew) {
            (void)mTool->CommitCost();
            Commander::Broadcast(kCmdComputeRooms, 0);
        }
    }
    return 0;
}

int32_t WallUndoable::RedoIt() {
    if (GetState() != kUndoableNew || mChanged)
        SwapChanged();
    if (mTool != nullptr) {
        mTool->AddPendingCost(mTotal);
        if (GetState() != kUndoableNew) {
            (void)mTool->CommitCost();
            Commander::Broadcast(kCmdComputeRooms, 0);
        }
    }
    return 0;
}

void WallUndoable::Begin(const CTilePt& corner) {
    mStart = corner;
    mLastGoodEnd = corner;
    mLastGoodStart = corner;
    // This height binds the whole drag: IsLevelForWall compares the corners of a new side with it,
    // so a wall cannot climb or drop along the way.
    mStartHeight = mWorld != nullptr ? CornerByte(mWorld->GetAltitudeAtXY(corner.x, corner.y), 1) : 0;
    // mStart must be set before this, since Restart copies it into mEnd. A record whose mChanged
    // is still set has its edits swapped back out here.
    Restart();
    mExplosionsPlayed = 0;
}

void WallUndoable::Revert() {
    if (mChanged)
        (void)UndoIt();
    // UndoIt reads mChanged and mTotal, so they are cleared only after it has run.
    mChanged = false;
    mTotal = 0;
    mLengthA = 0;
    mLengthB = 0;
    mRemoved = 0;
    // The swap left the withdrawn walls in the copy; it is taken again so that it matches the
    // world before the next walk.
    Refill();
}

void WallUndoable::Restart() {
    Revert();
    mEnd = mStart;
    mOverBudget = false;
    mBlocked = false;
    mDirection = kNoWallDirection;
}

void WallUndoable::SetNewSideStyle(int32_t pattern, int32_t wallpaper) {
    mNewPattern = pattern;
    mNewWallpaper = wallpaper;
}

bool WallUndoable::IsLevelForWall(const CTilePt& tile, int32_t side) const {
    auto flat = [this](int32_t x, int32_t y) {
        const uint32_t cell = mWorld->GetAltitudeAtXY(x, y);
        for (int32_t b = 0; b < 4; ++b) {
            if (CornerByte(cell, b) != mStartHeight)
                return false;
        }
        return true;
    };
    const uint32_t own = mWorld->GetAltitudeAtXY(tile.x, tile.y);
    // This edge runs between the corners (x, y) and (x, y+1), bytes 1 and 0. Both must be at the
    // start height, and one of the two adjoining tiles must be flat at it, so a wall may stand at
    // the foot or top of a slope but not between two sloping tiles.
    if (side == kWallSideXMinus) {
        if (CornerByte(own, 1) != mStartHeight || CornerByte(own, 0) != mStartHeight)
            return false;
        return flat(tile.x - 1, tile.y) || flat(tile.x, tile.y);
    }
    if (side == kWallSideYMinus) {
        if (CornerByte(own, 1) != mStartHeight || CornerByte(own, 2) != mStartHeight)
            return false;
        return flat(tile.x, tile.y - 1) || flat(tile.x, tile.y);
    }
    return flat(tile.x, tile.y);
}

bool WallUndoable::CanEditSide(const CTilePt& tile, int32_t mode, int32_t direction) {
    const int32_t side = WallSideOfDirection(direction);
    const TileWalls walls = mWorld->GetViewTileWalls(tile);
    const bool present = (walls.flags & static_cast<uint32_t>(side)) != 0;
    // Refusals for an object or for money are marked in mBlocked and mOverBudget, which Extend
    // reads to choose how to recover.
    if (mode == kWallModeBuild) {
        if (!IsValidWallTile(tile, side) || !IsLevelForWall(tile, side) || !walls.CanAddWall(side))
            return false;
        // A wall already standing is accepted before objects and money are looked at, so a line
        // may run along existing walls at no cost.
        if (present)
            return true;
        if (const cXObject* object = ObjectInTheWay(*mWorld, tile, side)) {
            mBlocked = true;
            // The player is told what to move: the group's name (a table, not its left part).
            const ObjectDefinition* named = ObjectDefinitionRegistry::FindMultiTileLead(object->GetDefinition());
            // The name is a length-prefixed string: its first byte is the length and the text
            // starts at the next, so the copy is made with an explicit length.
            const ConstPStr name = named != nullptr ? named->GetName() : nullptr;
            mBlockingName = name != nullptr ? std::string(reinterpret_cast<const char*>(name + 1), name[0]) : "";
            return false;
        }
        if (mTool != nullptr && !mTool->CanAfford(kWallPrice)) {
            mOverBudget = true;
            return false;
        }
        mOverBudget = false;
        return true;
    }
    // Erasing stops at the first gap: a side without a wall is refused, and so is one with either
    // fixed pattern.
    if (!present)
        return false;
    const int32_t pattern = walls.patterns[SideIndex(side)];
    return pattern != kFixedWallPatternA && pattern != kFixedWallPatternB;
}

void WallUndoable::ApplySide(const CTilePt& tile, int32_t mode, int32_t direction) {
    const int32_t side = WallSideOfDirection(direction);
    const auto bit = static_cast<uint32_t>(side);
    TileWalls walls = mWorld->GetViewTileWalls(tile);
    int32_t cost = 0;
    bool edited = false;
    if (mode == kWallModeErase && (walls.flags & bit) != 0) {
        // A split tile's floor byte only says "halves"; without the diagonal the tile takes a half's floor.
        if (IsDiagonal(side) && mWorld->GetFloorAt(tile) == kSplitTileFloor)
            mWorld->SetFloorAt(tile, static_cast<uint8_t>(walls.wallpapers[0]));
        walls.flags &= ~bit;
        ++mRemoved;
        edited = true;
    } else if (mode == kWallModeBuild && (walls.flags & bit) == 0) {
        walls.flags |= bit;
        if (IsDiagonal(side)) {
            walls.patterns[0] = 0;
            walls.wallpapers[0] = 0;
        }
        for (int32_t i = 0; i < 6; ++i) {
            if ((WallSideMask(i) & side) != 0)
                walls.patterns[i] = mNewPattern;
        }
        walls.SetWallpaper(mNewWallpaper, side, 0);
        // Only a side that was missing costs anything: a line of five sides with two already
        // standing adds three times kWallPrice to mTotal.
        cost = kWallPrice;
        edited = true;
    }
    if (!edited)
        return;
    mChanged = true;
    mTotal += cost;
    mWorld->SetViewTileWalls(tile, walls);
    InvalidateTile(tile);
    if (mTool != nullptr)
        mTool->AddPendingCost(cost);
}

bool WallUndoable::WalkLine(const CTilePt& from, const CTilePt& to, int32_t direction, int32_t mode, CTilePt* end) {
    if (direction < 0 || direction >= kNoWallDirection)
        return from == to;
    const CTilePt offset = LineOffset(direction);
    CTilePt tile = from.Offset(offset);
    const CTilePt stop = to.Offset(offset);
    // A line never crosses the plot more than twice; a stop off the line must not walk forever.
    for (int32_t steps = 0; !(tile == stop); ++steps) {
        if (steps > 2 * kWallPlotSize || !CanEditSide(tile, mode, direction))
            return false;
        // Sides are written as the walk goes, so after a later refusal those already drawn stay in
        // the world and `end` is left untouched; the caller decides whether to Revert.
        ApplySide(tile, mode, direction);
        tile = tile.Offset(kTileSteps[direction]);
    }
    *end = tile.Difference(offset);
    return true;
}

bool WallUndoable::WalkRectangle(const CTilePt& s, const CTilePt& t, CTilePt* end) {
    if (s.x == t.x || s.y == t.y) {
        *end = t;
        return WalkLine(s, t, ClassifyWallDirection(s, t), kWallModeBuild, end);
    }
    CTilePt b;
    CTilePt d;
    int32_t direction;
    // The first side must suit the turns of NextRectangleDirection, so its axis depends on which
    // way the rectangle is dragged. From (5, 5) to (8, 9) the walk visits (5, 9), (8, 9), (8, 5)
    // and (5, 5) in classes 1, 3, 0 and 2; from (5, 9) to (8, 5) it starts along x in class 3.
    if ((s.y < t.y) != (s.x < t.x)) {
        b = CTilePt(t.x, s.y, s.level);
        d = CTilePt(s.x, t.y, s.level);
        direction = s.x < t.x ? 3 : 2;
    } else {
        b = CTilePt(s.x, t.y, s.level);
        d = CTilePt(t.x, s.y, s.level);
        direction = s.x < t.x ? 1 : 0;
    }
    const CTilePt corners[4] = {b, t, d, s};
    CTilePt from = s;
    for (const CTilePt& corner : corners) {
        CTilePt target = corner;
        SnapOntoWallLine(from, &target, direction);
        CTilePt reached = from;
        if (!WalkLine(from, target, direction, kWallModeBuild, &reached))
            return false;
        from = reached;
        direction = NextRectangleDirection(direction);
    }
    // The lengths are read from the opposite corner.
    *end = t;
    return true;
}

void WallUndoable::Extend(const CTilePt& corner) {
    mLengthA = 0;
    mLengthB = 0;
    if (mWorld == nullptr)
        return;
    CTilePt c = corner;
    if (mMode == kWallModeRectangle) {
        if (c == mStart) {
            Restart();
            return;
        }
        if (c == mEnd)
            return;
        Revert();
        mBlocked = false;
        CTilePt reached = c;
        if (WalkRectangle(mStart, c, &reached)) {
            mEnd = reached;
            mLastGoodEnd = reached;
            mLastGoodStart = mStart;
        } else if (mBlocked) {
            // A rectangle through an object is refused whole.
            mTool->PlayDeniedSound();
            Revert();
            mEnd = mStart;
        } else {
            mTool->PlayDeniedSound();
            Revert();
            mEnd = c;
            // Drawing the last good rectangle again can reset mOverBudget through CanEditSide, so
            // the outcome of the refused attempt is saved around it.
            const bool overBudget = mOverBudget;
            CTilePt ignored = mLastGoodEnd;
            if (!(mLastGoodEnd == mStart))
                (void)WalkRectangle(mStart, mLastGoodEnd, &ignored);
            mOverBudget = overBudget;
            // mLastGoodStart equals mStart after a success. The first refused corner replaces it
            // and stays through further refusals of this kind, so the lengths below are measured
            // to that corner, not to the rectangle drawn again.
            if (mLastGoodStart == mStart)
                mLastGoodStart = c;
            mEnd = mLastGoodStart;
        }
        mLengthA = std::abs(mStart.x - mEnd.x);
        mLengthB = std::abs(mStart.y - mEnd.y);
        return;
    }
    // The class is fixed by the first corner away from the start and kept until Restart clears it,
    // so later sideways movement of the mouse only shifts the end along the same line.
    if (mDirection == kNoWallDirection) {
        mDirection = ClassifyWallDirection(mStart, c);
        if (mDirection == kNoWallDirection) {
            Restart();
            mExplosionsPlayed = 0;
            return;
        }
    }
    SnapOntoWallLine(mStart, &c, mDirection);
    // Reached when the drag returns to the start or points backwards; the class is cleared as
    // well, so the next corner may choose a new one.
    if (c == mStart) {
        Restart();
        mExplosionsPlayed = 0;
        return;
    }
    Revert();
    mBlocked = false;
    CTilePt reached = c;
    if (WalkLine(mStart, c, mDirection, mMode, &reached)) {
        mEnd = c;
        mLastGoodEnd = c;
        mLastGoodStart = mStart;
        mLengthA = std::abs(mStart.x - c.x);
        mLengthB = std::abs(mStart.y - c.y);
        // A diagonal shows one number.
        if (mLengthA == mLengthB)
            mLengthA = 0;
        // mRemoved is counted afresh in each walk while mExplosionsPlayed carries over: growing
        // from 3 removed walls to 5 plays two sounds, and shrinking back to 4 plays none.
        for (; mExplosionsPlayed < mRemoved; ++mExplosionsPlayed)
            mTool->PlayExplodeSound();
        return;
    }
    mTool->PlayDeniedSound();
    if (mBlocked) {
        // A line through an object is refused whole: nothing of it shows, nothing is charged.
        Revert();
        mEnd = mStart;
        return;
    }
    if (mOverBudget) {
        if (mLastGoodStart == mStart)
            mLastGoodStart = c;
        mEnd = mLastGoodStart;
    } else {
        mEnd = mLastGoodEnd;
        mLastGoodStart = mStart;
    }
}

void WallUndoable::Finish() {
    if (mWorld == nullptr)
        return;
    const Array2D& walls = mWorld->Walls(1);
    const int32_t columns = walls.GetColumns();
    // The cells edited by the drag are found by their difference from the copy, so this must run
    // before the copy is refilled.
    for (int32_t x = 0; x < walls.GetRows(); ++x) {
        for (int32_t y = 0; y < columns; ++y) {
            const uint8_t* kept =
                mSnapshot.data() + (static_cast<size_t>(x) * static_cast<size_t>(columns) + y) * kCellBytes;
            if (std::memcmp(walls.Cell(x, y), kept, kCellBytes) == 0)
                continue;
            TileWalls record = mWorld->GetTileWalls(x, y);
            bool filled = false;
            for (int32_t side = 1; side <= kWallDiagonal32; side <<= 1) {
                if ((record.flags & static_cast<uint32_t>(side)) == 0)
                    continue;
                // An edge has one wallpaper to look at here, and -1 marks the unused second place;
                // a diagonal has two, each under its own variant.
                int32_t variants[2] = {0, -1};
                if (side == kWallDiagonal16) {
                    variants[0] = 2;
                    variants[1] = 4;
                } else if (side == kWallDiagonal32) {
                    variants[0] = 3;
                    variants[1] = 1;
                }
                for (const int32_t variant : variants) {
                    if (variant < 0 || record.wallpapers[SideIndex(side, variant)] != kUnsetWallStyle)
                        continue;
                    // Only a wallpaper still unset becomes style 0, and the patterns of its side
                    // then become 1; a side with its wallpaper chosen keeps both.
                    record.SetWallpaper(0, side, variant);
                    for (int32_t i = 0; i < 6; ++i) {
                        if ((WallSideMask(i) & side) != 0)
                            record.patterns[i] = 1;
                    }
                    filled = true;
                }
            }
            if (filled) {
                mWorld->SetTileWalls(x, y, record);
                InvalidateTile(mWorld->WorldToView(CTilePt(x, y)));
            }
        }
    }
    if (WallManager* manager = mWorld->GetWallManager())
        manager->FillUnsetPatterns();
}
