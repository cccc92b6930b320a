#include "sim/world/WallTile.h"

#include "sim/world/Wall.h"
#include "sim/world/WallDrawing.h"
#include "sim/world/WallManager.h"
#include "sim/world/cFixedWorld.h"
#include "view/HouseViewer.h"
#include "view/SpriteSet.h"
#include "view/ViewDrawContext.h"

WallTile::WallTile(WallManager* manager) : mManager(manager) {}

WallTile::~WallTile() {
    for (int i = 2; i < 4; ++i) {
        if (mLinks[i] != nullptr) {
            mLinks[i]->Release();
        }
    }
}

void WallTile::Init(const CTilePt& point, int32_t rotation) {
    mPoint = point;
    mRotation = rotation;
    mCornerMask = 0;
    mPostMask = 0;
    mJointMask = 0;
    mHiddenMask = 0;
    for (Wall*& link : mLinks) {
        link = nullptr;
    }
    mHasJointCap = 0;
    mHasPostCap = 0;
    mReferences = 0;
}

void WallTile::Release() {
    if (--mReferences <= 0) {
        delete this;
    }
}

void WallTile::CreateWalls() {
    auto create = [this](int link, int32_t direction) {
        Wall* wall = new Wall(mManager);
        wall->AddRef();
        mLinks[link] = wall;
        wall->Build(this, direction);
        mManager->AddWall(wall);
    };
    if ((mCornerMask & (4 | 64)) != 0) {
        create(2, (mCornerMask & 4) != 0 ? 1 : 5);
    }
    if ((mCornerMask & (8 | 128)) != 0) {
        create(3, (mCornerMask & 8) != 0 ? 3 : 6);
    }
}

void WallTile::SetWallLink(Wall* wall, int32_t direction) {
    if (direction == 1 || direction == 5) {
        mLinks[0] = wall;
    } else if (direction == 3 || direction == 6) {
        mLinks[1] = wall;
    }
}

void WallTile::Rotate(int32_t rotation) {
    const int32_t t = (rotation - mRotation) & 3;
    if (t != 0) {
        mPoint = TurnCornerPoint(mPoint, t);
        mCornerMask = kCornerMaskRotation[t][mCornerMask];
        mPostMask = kCornerMaskRotation[t][mPostMask];
        mJointMask = kCornerMaskRotation[t][mJointMask];
        mHiddenMask = kCornerMaskRotation[t][mHiddenMask];
        Wall* old[4] = {mLinks[0], mLinks[1], mLinks[2], mLinks[3]};
        for (int i = 0; i < 4; ++i) {
            mLinks[i] = old[(i + t) & 3];
        }
        // Links 2 and 3 hold the references, so they move with the runs that now start here
        // (taken before dropped, so that no run is freed on the way).
        for (int i = 2; i < 4; ++i) {
            if (mLinks[i] != nullptr) {
                mLinks[i]->AddRef();
            }
        }
        for (int i = 2; i < 4; ++i) {
            if (old[i] != nullptr) {
                old[i]->Release();
            }
        }
    }
    mRotation = rotation;
}

void WallTile::ComputeConnectivity() {
    mPostMask = 0;
    mJointMask = mCornerMask;
    mHiddenMask = 0;
    bool up[4] = {};
    for (int i = 0; i < 4; ++i) {
        up[i] = mLinks[i] != nullptr && (mLinks[i]->EndSegmentAt(this).flags & kSegmentUp) != 0;
    }
    for (int i = 0; i < 4; ++i) {
        if (!up[i]) {
            continue;
        }
        const uint8_t b = mLinks[i]->GetCornerBits(this);
        bool othersUp = true;
        for (int k = 1; k < 4; ++k) {
            const int j = (i + k) & 3;
            if (mLinks[j] != nullptr && !up[j]) {
                othersUp = false;
            }
        }
        if (othersUp) {
            if ((mJointMask & b) != 0) {
                mJointMask = static_cast<uint8_t>(mJointMask & ~b);
                mPostMask = static_cast<uint8_t>(mPostMask | b);
            }
        } else {
            WallSegment& segment = mLinks[i]->EndSegmentAt(this);
            if ((segment.flags & kSegmentCapMarks) == 0) {
                segment.flags |= (i == 0 || i == 3) ? kSegmentCap2 : kSegmentCap4;
            }
        }
    }
}

void WallTile::UpdateMasks() {
    for (Wall* link : mLinks) {
        if (link == nullptr) {
            continue;
        }
        const WallSegment& segment = link->EndSegmentAt(this);
        const uint8_t b = link->GetCornerBits(this);
        if ((segment.flags & kSegmentCapMarks) != 0) {
            mHiddenMask = static_cast<uint8_t>(mHiddenMask | b);
        }
        if (segment.pattern == 3 && (mPostMask & b) != 0) {
            mPostMask = static_cast<uint8_t>(mPostMask & ~b);
        }
    }
    mHasJointCap = ComputeCap(mJointMask, &mJointCap) ? 1 : 0;
    mHasPostCap = ComputeCap(mPostMask, &mPostCap) ? 1 : 0;
}

void WallTile::Draw(const MacRect& clip) {
    const WallDrawTarget target = WallDrawTarget::Current();
    if (!target) {
        return;
    }
    const HouseViewer& viewer = *target.viewer;
    SpriteSet& sprites = *target.sprites;
    const cFixedWorld& world = mManager->GetWorld();
    const int32_t z = viewer.GetZoom();
    const int32_t raise = WallCornerHeight(world, mRotation, mPoint) << (z + 1);
    int32_t sx = 0;
    int32_t sy = 0;
    viewer.TileToScreen(sx, sy, mPoint);
    // Posts and joints stand where the runs put their joints.
    const int32_t x = sx - 1 - viewer.GetTileWidth() / 2;
    const int32_t y = sy - raise - viewer.GetTileHeight() / 2;
    ViewDrawContext context(viewer);
    PlaceAtTileCentre(context, mPoint, mRotation, mPoint.level);
    context.shade = 1.0f;
    const uint8_t posts = static_cast<uint8_t>(mPostMask & ~mHiddenMask);
    if (posts != 0) {
        sprites.DrawSpriteWithDepthSprite(z + 5119, z + 6143, kCornerSpriteIndex[posts] - 1, x,
                                          y - viewer.GetPostRaise(), 0, context);
    }
    const uint8_t joints = static_cast<uint8_t>(mJointMask & ~mHiddenMask);
    if (joints != 0) {
        sprites.DrawSpriteAtTile(mPoint, z + 4095, kCornerSpriteIndex[joints] - 1, x, y, 0, context);
    }
    const WallTileCap* cap = mHasJointCap != 0 ? &mJointCap : mHasPostCap != 0 ? &mPostCap : nullptr;
    if (cap == nullptr || mLinks[cap->link] == nullptr) {
        return;
    }
    Wall& run = *mLinks[cap->link];
    const WallSegment& end = run.EndSegmentAt(this);
    int32_t c = mHasPostCap;
    if ((end.flags & kSegmentUp) != 0 && (end.flags & kSegmentCapMarks) != 0) {
        const uint8_t mark = (cap->link == 0 || cap->link == 3) ? kSegmentCap4 : kSegmentCap2;
        c = (end.flags & mark) != 0 ? 1 : 0;
    }
    const CTilePt capTile = mPoint.Offset(cap->offset);
    int32_t cx = 0;
    int32_t cy = 0;
    viewer.TileToScreen(cx, cy, capTile);
    const MacRect rect = PlacedWallPiece(viewer, cap->sideCode, cx, cy - raise);
    if (!RectsMeet(rect, clip)) {
        return;
    }
    const int32_t sideIndex = cap->sideCode == 1 ? 0 : cap->sideCode == 2 ? 1 : cap->sideCode == 16 ? 2 : 3;
    context.shade = WallRoomLight(run.GetRoom(run.GetFrontSide()));
    sprites.DrawLitWallSprite((z * 256 + (end.pattern != 255 ? 1 : 255)) * 2 - 512 + c,
                              (z + 5) * 256 + end.wallpaper[run.GetFrontSide()], sideIndex, rect.left, rect.top, 0,
                              context, cap->sideCode == 2 ? viewer.GetTileWidth() / 2 : 0, cap->sideCode,
                              WallLightCell(world, mRotation, mPoint));
}
