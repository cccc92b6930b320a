/*
 * Keeps the ground floor's corner pieces and the wall runs between them, both sorted in draw order
 * and each holding one reference per entry. Rebuild scans the world for junctions and ends,
 * creates the corners, lets them create the runs, then applies the kept rotation and wall display.
 * Rotate turns the pieces and sorts again, which the binary searches depend on. Changing how walls
 * stand updates the runs first and the corners after them.
 */
#include "sim/world/WallManager.h"

#include <algorithm>

#include "sim/world/CornerMasks.h"
#include "sim/world/HouseView.h"
#include "sim/world/TileWalls.h"
#include "sim/world/Wall.h"
#include "sim/world/WallTile.h"
#include "sim/world/cFixedWorld.h"
#include "sim/world/cRotatableWorld.h"

namespace {

WallManager* gWallManager = nullptr;

}  // namespace

// Orders by x + y, then by x - y. (2, 3) comes before (3, 3) as 5 < 6, and before (3, 2) because
// the sums tie and -1 < 1. The searches and sorts need this to stay a strict order: equal points
// must give false.
bool CornerDrawOrder(const CTilePt& a, const CTilePt& b) {
    const int sa = a.x + a.y;
    const int sb = b.x + b.y;
    return sa < sb || (sa == sb && a.x - a.y < b.x - b.y);
}

bool WallDrawOrder(const Wall* a, const Wall* b) {
    return CornerDrawOrder(a->GetStart(), b->GetStart());
}

WallManager* GetWallManager() {
    return gWallManager;
}

WallManager::WallManager(cFixedWorld* world) : mWorld(world) {
    gWallManager = this;
}

WallManager::~WallManager() {
    Clear();
    // A newer manager may have taken the global pointer, which must then survive this one's end.
    if (gWallManager == this) {
        gWallManager = nullptr;
    }
}

RoomManager* WallManager::GetRoomManager() const {
    return mWorld->GetRoomManager();
}

void WallManager::Clear() {
    std::vector<Wall*> walls;
    std::vector<WallTile*> corners;
    // The lists are emptied before anything is released, so code run by a destructor finds no
    // half-released entries in them.
    walls.swap(mWalls);
    corners.swap(mCorners);
    for (Wall* wall : walls) {
        wall->Release();
    }
    for (WallTile* corner : corners) {
        corner->Release();
    }
}

void WallManager::Rebuild() {
    Clear();
    const int32_t size = std::min(mWorld->GetSize(), 64);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const CTilePt point(x, y, 1);
            const uint8_t m = mWorld->GetCornerWallsAt(point);
            if (m != 0 && (kCornerIsJunction[m] != 0 || kCornerIsEnd[m] != 0)) {
                WallTile* corner = new WallTile(this);
                corner->Init(point, 0);
                corner->SetCornerMask(m);
                AddCorner(corner);
            }
        }
    }
    Sort();
    // Creating runs only appends to the run list, so the corner list is stable here.
    for (WallTile* corner : mCorners) {
        corner->CreateWalls();
    }
    const int32_t rotation = mRotation;
    // The new pieces are in world orientation, so the manager starts from 0 and then turns them to
    // the rotation it had.
    mRotation = 0;
    Rotate(rotation);
    ShowAsViewRequires();
}

void WallManager::Refresh() {
    for (Wall* wall : mWalls) {
        wall->Refresh();
    }
    // Wall::Refresh cleared the segment flags, so the display state has to be applied again.
    ShowAsViewRequires();
}

void WallManager::RefreshWallpapersAt(const CTilePt& tile) {
    for (Wall* wall : mWalls) {
        (void)wall->RefreshWallpapersAt(tile);
    }
}

void WallManager::ShowAsViewRequires() {
    // The house view has the first say; the manager's own settings apply only when it returns
    // false.
    if (GetHouseView().ShowWalls(*this)) {
        return;
    }
    if (mViewWallsUp) {
        SetWallsUp(true);
    } else if (mViewCutaway) {
        CutAway(mViewCutawayMask);
    } else {
        SetWallsUp(false);
    }
}

void WallManager::Rotate(int32_t rotation) {
    mRotation = rotation;
    for (Wall* wall : mWalls) {
        wall->Rotate(rotation);
    }
    for (WallTile* corner : mCorners) {
        corner->Rotate(rotation);
    }
    // Turning moves the corners and run starts, so the earlier order no longer holds and
    // FindCorner would miss entries.
    Sort();
}

void WallManager::SetWallsUp(bool up) {
    for (Wall* wall : mWalls) {
        wall->SetUp(up);
    }
    // Connectivity is finished for all corners before any masks are updated, so no mask is worked
    // out while another corner still has its earlier connectivity.
    for (WallTile* corner : mCorners) {
        corner->ComputeConnectivity();
    }
    for (WallTile* corner : mCorners) {
        corner->UpdateMasks();
    }
}

void WallManager::CutAway(const TileBitMask& mask) {
    for (Wall* wall : mWalls) {
        wall->CutAway(mask);
    }
    for (WallTile* corner : mCorners) {
        corner->ComputeConnectivity();
    }
    for (WallTile* corner : mCorners) {
        corner->UpdateMasks();
    }
}

void WallManager::Sort() {
    if (mCorners.size() >= 2) {
        std::stable_sort(mCorners.begin(), mCorners.end(), [](const WallTile* a, const WallTile* b) {
            return CornerDrawOrder(a->GetPoint(), b->GetPoint());
        });
    }
    if (mWalls.size() >= 2) {
        std::stable_sort(mWalls.begin(), mWalls.end(), WallDrawOrder);
    }
}

const WallSegment* WallManager::FindSegment(const CTilePt& tile, int32_t side) const {
    // The runs keep a tile's +x and +y sides as the -x and -y sides of the tile beyond.
    CTilePt carrier = tile;
    if (side == kWallSideXPlus) {
        // Side 4 of tile (3, 5) is looked up as side 1 of (4, 5). Diagonals and combined side
        // masks give null below.
        carrier = tile.Offset(CTilePt(1, 0));
        side = kWallSideXMinus;
    } else if (side == kWallSideYPlus) {
        carrier = tile.Offset(CTilePt(0, 1));
        side = kWallSideYMinus;
    }
    if (side != kWallSideXMinus && side != kWallSideYMinus) {
        return nullptr;
    }
    for (const Wall* wall : mWalls) {
        const int32_t direction = wall->GetDirection();
        if (direction < 0 || direction > 7 || DirectionSide(direction) != side) {
            continue;
        }
        CTilePt corner = wall->GetStart();
        for (int32_t i = 0; i < wall->GetSegmentCount(); ++i, corner = corner.Offset(kTileDirections[direction])) {
            const CTilePt on = SegmentTile(corner, direction);
            if (on.x == carrier.x && on.y == carrier.y) {
                // The pointer leads into the run's own array, so it lasts only as long as the run.
                return &wall->GetSegment(i);
            }
        }
    }
    return nullptr;
}

WallTile* WallManager::FindCorner(const CTilePt& point) const {
    auto it = std::lower_bound(mCorners.begin(), mCorners.end(), point,
                               [](const WallTile* c, const CTilePt& p) { return CornerDrawOrder(c->GetPoint(), p); });
    if (it != mCorners.end() && (*it)->GetPoint().x == point.x && (*it)->GetPoint().y == point.y) {
        return *it;
    }
    return nullptr;
}

void WallManager::AddWall(Wall* wall) {
    auto it = std::lower_bound(mWalls.begin(), mWalls.end(), wall, WallDrawOrder);
    mWalls.insert(it, wall);
    // This reference belongs to the list, and Clear drops it.
    wall->AddRef();
}

void WallManager::AddCorner(WallTile* corner) {
    auto it = std::lower_bound(mCorners.begin(), mCorners.end(), corner, [](const WallTile* a, const WallTile* b) {
        return CornerDrawOrder(a->GetPoint(), b->GetPoint());
    });
    mCorners.insert(it, corner);
    corner->AddRef();
}

void WallManager::FillUnsetPatterns() {
    for (WallTile* corner : mCorners) {
        // A run reached again through another link is unaffected, since its first visit left no
        // 255 to replace. Only the runs' copies change, so a later Refresh reads the world's
        // values again.
        for (int i = 2; i < 4; ++i) {
            if (Wall* wall = corner->GetLink(i)) {
                wall->ReplaceSidePattern(255, 0);
                wall->ReplaceStyle(255, 1);
            }
        }
    }
}
