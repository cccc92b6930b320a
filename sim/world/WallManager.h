// The wall runs and corner pieces of the ground floor, built from the world's walls layers, kept in
// drawing order, turned with the view and shown up, down or cut away around a room.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/TileBitMask.h"

class cFixedWorld;
class RoomManager;
class Wall;
class WallTile;
struct WallSegment;

// Drawing order: by x + y, then by x - y.
bool CornerDrawOrder(const CTilePt& a, const CTilePt& b);
bool WallDrawOrder(const Wall* a, const Wall* b);

class WallManager {
public:
    explicit WallManager(cFixedWorld* world);
    virtual ~WallManager();
    WallManager(const WallManager&) = delete;
    WallManager& operator=(const WallManager&) = delete;

    void Rebuild();
    void Refresh();
    // After a change of the world tile's wallpapers alone: the runs with a face on it read them again.
    // The rest of every run, and how it is shown, stands.
    void RefreshWallpapersAt(const CTilePt& tile);
    void Rotate(int32_t rotation);
    void SetWallsUp(bool up);
    void CutAway(const TileBitMask& mask);
    void Sort();
    WallTile* FindCorner(const CTilePt& point) const;
    // The piece of wall on a straight side (-x, -y, +x or +y) of the tile, both as the runs are turned
    // now; null where no run has one.
    const WallSegment* FindSegment(const CTilePt& tile, int32_t side) const;
    void AddWall(Wall* wall);
    void AddCorner(WallTile* corner);
    // Front wallpapers and patterns the wall tool left unset become 0 and 1.
    void FillUnsetPatterns();

    // After a rebuild or refresh the walls are shown as the house view of this world asks (walls up,
    // its room cutaway, or all down); without such a view, as set here.
    void SetViewWallMode(bool wallsUp) { mViewWallsUp = wallsUp; }
    void SetViewCutaway(bool on, const TileBitMask& mask) {
        mViewCutaway = on;
        mViewCutawayMask = mask;
    }

    int32_t GetRotation() const { return mRotation; }
    const std::vector<WallTile*>& GetCorners() const { return mCorners; }
    const std::vector<Wall*>& GetWalls() const { return mWalls; }
    const cFixedWorld& GetWorld() const { return *mWorld; }
    RoomManager* GetRoomManager() const;

private:
    void Clear();
    void ShowAsViewRequires();

    int32_t mRotation = 0;
    std::vector<WallTile*> mCorners;
    std::vector<Wall*> mWalls;
    cFixedWorld* mWorld;
    bool mViewWallsUp = true;
    bool mViewCutaway = false;
    TileBitMask mViewCutawayMask;
};

// The wall manager of the house's world (the world made last); none when there is no world.
WallManager* GetWallManager();
