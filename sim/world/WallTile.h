// A corner piece: where wall runs meet, branch, turn or stop. It links the runs that meet at the
// corner and works out which posts and end caps the corner shows between them.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"
#include "sim/world/CornerMasks.h"

class Wall;
class WallManager;

class WallTile {
public:
    explicit WallTile(WallManager* manager);
    WallTile(const WallTile&) = delete;
    WallTile& operator=(const WallTile&) = delete;

    void Init(const CTilePt& point, int32_t rotation);
    void AddRef() { ++mReferences; }
    void Release();

    // Creates the runs that start here (towards +y, +x or their diagonals) and adds them to the manager.
    void CreateWalls();
    // Links a run that ends here: directions 1 and 5 go to link 0, 3 and 6 to link 1.
    void SetWallLink(Wall* wall, int32_t direction);
    void Rotate(int32_t rotation);
    void ComputeConnectivity();
    void UpdateMasks();

    void SetCornerMask(uint8_t mask) { mCornerMask = mask; }
    CTilePt GetPoint() const { return mPoint; }
    int32_t GetRotation() const { return mRotation; }
    uint8_t GetCornerMask() const { return mCornerMask; }
    uint8_t GetPostMask() const { return mPostMask; }
    uint8_t GetJointMask() const { return mJointMask; }
    uint8_t GetHiddenMask() const { return mHiddenMask; }
    // 0 and 1 runs that end here (from -y or (-x, -y), from -x or (-x, +y)); 2 and 3 runs that start
    // here (towards +y or (+x, +y), towards +x or (+x, -y)).
    Wall* GetLink(int32_t i) const { return mLinks[i]; }
    int32_t GetReferenceCount() const { return mReferences; }
    bool HasJointCap() const { return mHasJointCap != 0; }
    bool HasPostCap() const { return mHasPostCap != 0; }
    const WallTileCap& GetJointCap() const { return mJointCap; }
    const WallTileCap& GetPostCap() const { return mPostCap; }

private:
    ~WallTile();

    WallManager* mManager;
    CTilePt mPoint;
    int32_t mRotation = 0;
    uint8_t mCornerMask = 0;
    uint8_t mPostMask = 0;
    uint8_t mJointMask = 0;
    uint8_t mHiddenMask = 0;
    Wall* mLinks[4] = {nullptr, nullptr, nullptr, nullptr};  // 2 and 3 hold a reference
    int32_t mReferences = 0;
    uint8_t mHasJointCap = 0;
    uint8_t mHasPostCap = 0;
    WallTileCap mJointCap;
    WallTileCap mPostCap;
};
