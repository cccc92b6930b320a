/*
 * Keeps one corner piece: which runs meet there, which of its mask bits count as post or joint,
 * and how all of it turns with the view. Init clears the piece, CreateWalls makes the runs that
 * start here and SetWallLink takes those that end here. ComputeConnectivity then derives the masks
 * from the end segments of the linked runs, and UpdateMasks trims them and computes the caps, so
 * it has to run second. The piece is reference counted and deletes itself.
 */
#include "sim/world/WallTile.h"

#include "sim/world/Wall.h"
#include "sim/world/WallManager.h"
#include "sim/world/cFixedWorld.h"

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

// Init sets the count to 0, so a piece nobody took a reference to goes away at its first Release
// as well.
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
    // A straight run wins over a diagonal one on the same link: a mask of 4 | 64 builds direction
    // 1.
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
    // The mask makes a turn back count forwards: from rotation 1 to 0, t is 3.
    const int32_t t = (rotation - mRotation) & 3;
    if (t != 0) {
        mPoint = TurnCornerPoint(mPoint, t);
        mCornerMask = kCornerMaskRotation[t][mCornerMask];
        mPostMask = kCornerMaskRotation[t][mPostMask];
        mJointMask = kCornerMaskRotation[t][mJointMask];
        mHiddenMask = kCornerMaskRotation[t][mHiddenMask];
        Wall* old[4] = {mLinks[0], mLinks[1], mLinks[2], mLinks[3]};
        for (int i = 0; i < 4; ++i) {
            // With t = 1 the run on link 1 moves to link 0 and the one on link 0 to link 3, so an
            // ending run can become a starting one.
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
        // An upright run gets a post bit only when each other linked run is up too. With links 0
        // and 2 both up, both bits move from joint to post; with link 2 down, its bit and that of
        // link 0 stay joints and the end of link 0 gets a cap mark.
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
        // The bit leaves the post mask without going back to the joint mask.
        if (segment.pattern == 3 && (mPostMask & b) != 0) {
            mPostMask = static_cast<uint8_t>(mPostMask & ~b);
        }
    }
    // The caps are computed from the final masks, so this stays after the loop.
    mHasJointCap = ComputeCap(mJointMask, &mJointCap) ? 1 : 0;
    mHasPostCap = ComputeCap(mPostMask, &mPostCap) ? 1 : 0;
}
