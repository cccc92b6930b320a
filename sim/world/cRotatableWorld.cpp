/*
 * Turns tile coordinates between the view's orientation and the world's, so the grids themselves
 * stay unrotated when the view turns. An accessor passes its point through ViewToWorld and then
 * reads or writes the world cell. Altitudes, walls and light cells have a direction of their own,
 * so their contents are turned too. The shared state is mRotation, and a view point kept across a
 * SetRotation call names a different tile afterwards.
 */
#include "sim/world/cRotatableWorld.h"

#include "sim/world/CTilePt.h"
#include "sim/world/WallManager.h"

cRotatableWorld::cRotatableWorld(int32_t size) : cFixedWorld(size) {}

cRotatableWorld::~cRotatableWorld() = default;

int16_t cRotatableWorld::DoCommand(int16_t code, int32_t argument) {
    return cFixedWorld::DoCommand(code, argument);
}

void cRotatableWorld::SetRotation(int32_t rotation, bool keepWalls) {
    // The mask keeps the rotation in 0-3 for any input: 5 becomes 1 and -1 becomes 3. It has to
    // come first, since the wall manager is handed the masked value.
    mRotation = rotation & 3;
    if (!keepWalls) {
        mWallManager->Rotate(mRotation);
    }
}

void cRotatableWorld::ViewPointToWorld(WorldPoint& point) const {
    int h = point.h;
    int v = point.v;
    // Works like ViewToWorld but in world units, so the side of the square is scaled by the units
    // in a tile.
    RotateTileCoords(&h, &v, (4 - mRotation) & 3, mSize * kWorldUnitsPerTile);
    point.h = h;
    point.v = v;
}

CTilePt cRotatableWorld::ViewToWorld(const CTilePt& view) const {
    // The turns that complete a full circle undo the view's rotation: rotation 1 needs 3 more, and
    // rotation 0 gives 4, which the mask makes 0.
    const int32_t turns = (4 - mRotation) & 3;
    // CTilePt::Rotate is given no size, so it serves only the 64-tile plot; other sizes go through
    // RotateTileCoords with mSize. WorldToView must split the same way to stay the inverse.
    if (mSize == 64) {
        return view.Rotate(turns);
    }
    int x = view.x;
    int y = view.y;
    RotateTileCoords(&x, &y, turns, mSize);
    return CTilePt(x, y, view.level);
}

CTilePt cRotatableWorld::WorldToView(const CTilePt& world) const {
    if (mSize == 64) {
        return world.Rotate(mRotation);
    }
    int x = world.x;
    int y = world.y;
    RotateTileCoords(&x, &y, mRotation, mSize);
    return CTilePt(x, y, world.level);
}

uint32_t cRotatableWorld::GetAltitude(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    if (!IsInGrid(w.x, w.y)) {
        return 0;
    }
    return RotateAltitudeCell(mAltitude->GetCell(w.x, w.y), mRotation);
}

void cRotatableWorld::SetAltitude(const CTilePt& view, uint32_t cell) {
    const CTilePt w = ViewToWorld(view);
    const int32_t x = w.x;
    const int32_t y = w.y;
    if (!IsInGrid(x, y)) {
        return;
    }
    // Inverse of the turn in GetAltitude, so a cell read there and stored here unchanged leaves
    // the world cell as it was. With rotation 0 the 4 turns are masked to none.
    const uint32_t world = RotateAltitudeCell(cell, 4 - mRotation);
    mAltitude->SetCell(x, y, world);
    const auto corner = [world](int k) { return static_cast<uint8_t>(world >> (8 * k)); };
    // Names a neighbour by its offset in world tiles and the byte of its cell that holds the
    // shared corner.
    struct Share {
        int dx;
        int dy;
        int byte;
    };
    // Every other tile that shares each of the four corners, and which of its bytes holds it.
    static constexpr Share kCorner1[3] = {{-1, 0, 2}, {0, -1, 0}, {-1, -1, 3}};  // corner (x, y)
    static constexpr Share kCorner0[3] = {{-1, 0, 3}, {0, 1, 1}, {-1, 1, 2}};    // corner (x, y+1)
    static constexpr Share kCorner2[3] = {{1, 0, 1}, {0, -1, 3}, {1, -1, 0}};    // corner (x+1, y)
    static constexpr Share kCorner3[3] = {{1, 0, 0}, {0, 1, 2}, {1, 1, 1}};      // corner (x+1, y+1)
    auto spread = [&](const Share(&shares)[3], uint8_t height) {
        for (const Share& s : shares) {
            // Tiles on the edge of the plot have fewer neighbours, so shares that fall outside are
            // skipped.
            if (IsInGrid(x + s.dx, y + s.dy)) {
                mAltitude->SetCorner(x + s.dx, y + s.dy, s.byte, height);
            }
        }
    };
    // For tile (5, 5), byte 1 is the corner at (5, 5), which is also byte 2 of tile (4, 5), byte 0
    // of (5, 4) and byte 3 of (4, 4).
    spread(kCorner1, corner(1));
    spread(kCorner0, corner(0));
    spread(kCorner2, corner(2));
    spread(kCorner3, corner(3));
}

uint8_t cRotatableWorld::GetGroundAt(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    return IsInGrid(w.x, w.y) ? *mGround->Cell(w.x, w.y) : 0;
}

uint8_t cRotatableWorld::GetFloorAt(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    return IsInGrid(w.x, w.y) ? *mFloors[0]->Cell(w.x, w.y) : 0;
}

uint8_t cRotatableWorld::GetRoomAt(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    // Off the grid this gives 0, which is also a valid room id, whereas GetRoomValue gives 255
    // there.
    return IsInGrid(w.x, w.y) ? *mRooms[0]->Cell(w.x, w.y) : 0;
}

uint16_t cRotatableWorld::GetObjectIdAt(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    return IsInGrid(w.x, w.y) ? mObjects[0]->Get<uint16_t>(w.x, w.y) : 0;
}

TileWalls cRotatableWorld::GetViewTileWalls(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    TileWalls walls = GetTileWalls(w.x, w.y);
    walls.RotateTo(mRotation);
    return walls;
}

TileLightCell cRotatableWorld::GetTileLightCell(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    // The bounds are the light map's own side, not mSize, so the test doesn't use IsInGrid.
    if (w.x < 0 || w.y < 0 || w.x >= TileLightMap::kSide || w.y >= TileLightMap::kSide) {
        return TileLightCell{};
    }
    TileLightCell cell = mLightMap->At(w.x, w.y);
    cell.Rotate(mRotation);
    return cell;
}

void cRotatableWorld::SetViewTileWalls(const CTilePt& view, const TileWalls& record) {
    const CTilePt w = ViewToWorld(view);
    if (!IsInGrid(w.x, w.y)) {
        return;
    }
    TileWalls walls = record;
    // The turn back depends on the rotation stored in the record, not on mRotation: a record at
    // rotation 1 is turned 3 more.
    if ((walls.rotation & 3) != 0) {
        walls.Rotate(4 - (walls.rotation & 3));
    }
    SetTileWalls(w.x, w.y, walls);
}

void cRotatableWorld::SetFloorAt(const CTilePt& view, uint8_t floor) {
    const CTilePt w = ViewToWorld(view);
    if (IsInGrid(w.x, w.y)) {
        *mFloors[0]->Cell(w.x, w.y) = floor;
    }
}

void cRotatableWorld::SetGrassAt(const CTilePt& view, uint8_t grass) {
    const CTilePt w = ViewToWorld(view);
    if (IsInGrid(w.x, w.y)) {
        *mGrass->Cell(w.x, w.y) = grass;
    }
}

void cRotatableWorld::SetGroundAt(const CTilePt& view, uint8_t ground) {
    const CTilePt w = ViewToWorld(view);
    if (IsInGrid(w.x, w.y)) {
        *mGround->Cell(w.x, w.y) = ground;
    }
}

uint8_t cRotatableWorld::GetGrassAt(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    return IsInGrid(w.x, w.y) ? *mGrass->Cell(w.x, w.y) : 0;
}

bool cRotatableWorld::HasWallsAt(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    return IsInGrid(w.x, w.y) && *mWalls[0]->Cell(w.x, w.y) != 0;
}

bool cRotatableWorld::IsFlatTile(const CTilePt& view) const {
    const CTilePt w = ViewToWorld(view);
    if (!IsInGrid(w.x, w.y)) {
        return false;
    }
    const uint32_t cell = mAltitude->GetCell(w.x, w.y);
    // A cell equals itself moved on by one byte only when all four bytes are equal, so the view's
    // rotation doesn't matter here. For example 0x05050505 is flat, while 0x05050504 turns into
    // 0x05050405.
    return RotateAltitudeCell(cell, 1) == cell;
}
