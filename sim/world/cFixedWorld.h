// The plot: a square of tiles whose terrain, ground, grass, floors, rooms, walls and objects are kept
// in named grids, indexed [x][y], on up to three floor levels, in the world's own orientation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resfile/base/Array2D.h"
#include "resfile/base/CQTSizedStack.h"
#include "resfile/toolbox/MacRect.h"
#include "sim/tree/Commander.h"
#include "sim/world/AltitudeGrid.h"
#include "sim/world/CTilePt.h"
#include "sim/world/TileLightMap.h"
#include "sim/world/TileWalls.h"

class iResFile;
class RoomManager;
class WallManager;

// Resource type of the saved layers.
constexpr uint32_t kArrayResType = 0x41727279;  // 'Arry'
// The house files of the game are of this version.
constexpr int32_t kWorldSaveVersion = 19;

class cFixedWorld : public Commander {
public:
    static constexpr int kLevels = 3;

    explicit cFixedWorld(int32_t size);
    ~cFixedWorld() override;

    int16_t DoCommand(int16_t code, int32_t argument) override;

    // Discards every tile and makes every grid anew at the size (zero-filled), then grass and names.
    bool Init(int32_t size);
    void NameLayers();
    int32_t GetSize() const { return mSize; }

    // The level-1 grids go to 'Arry' resources 0-5, and 6-7 (the grass) above version 16. Both return
    // the error of the first layer that failed; a stored layer of the wrong size or cell size is
    // refused (kResErrBadFormat) and the layer kept.
    [[nodiscard]] OSErr SaveLayers(iResFile* file, int32_t version);
    [[nodiscard]] OSErr LoadLayers(iResFile* file, int32_t version);

    // World coordinates.
    uint32_t GetCornerHeights(int32_t x, int32_t y) const { return mAltitude->GetCell(x, y); }
    void SetCornerHeight(int32_t x, int32_t y, uint8_t height);
    float GetElevation(const WorldPoint& point) const;
    void UnifyCorners();
    // Clears `text` and reports illegal heights and grades (at most 256 characters).
    void CheckTerrain(std::string& text) const;
    // Every corner is shared by up to four tiles, and every change of the ground sets it in all of
    // them: a corner that differs between the tiles sharing it is damage (a flipped byte of a saved
    // grid). Empty when every shared corner agrees; else how many differ and the first tile.
    std::string DescribeCornerDisagreement() const;

    TileWalls GetTileWalls(int32_t x, int32_t y) const;
    void SetTileWalls(int32_t x, int32_t y, const TileWalls& record);
    // The walls that leave the low corner of the tile on its level (1-3).
    uint8_t GetCornerWalls(const CTilePt& tile) const;
    // Recomputes the stored corner-walls masks of a level from its walls.
    void UpdateCornerWalls(int level);
    // The stored level-1 corner-walls mask at the point's x and y (its level is not used); 0 off the grid.
    uint8_t GetCornerWallsAt(const CTilePt& point) const;
    // The level-1 rooms-layer value; 255 (not reached) off the grid.
    int32_t GetRoomValue(int32_t x, int32_t y) const { return IsInGrid(x, y) ? *mRooms[0]->Cell(x, y) : 255; }

    // Whether an object of the given facing and wall-placement flags may stand on the tile: bits 1,
    // 2, 4, 8 want a wall on its side 2, 4, 8, 1 (in the object's frame), 32 wants a corner of two
    // walls, 16 wants none.
    bool CheckWallPlacement(int32_t x, int32_t y, int32_t facing, int32_t flags) const;
    // Always false: walls decide a placement through the object's wall-placement flags
    // (CheckWallPlacement), never through the walls its footprint covers.
    bool FootprintHasWallConflict(const MacRect& footprint) const;

    // Floods the level-1 tiles between walls into rooms (ids 0-252 in the rooms layer, 253 for a
    // diagonal-wall tile shared by the rooms around it), rebuilds the wall runs and broadcasts kCmdRoomsChanged.
    void ComputeRooms();
    WallManager* GetWallManager() { return mWallManager.get(); }
    RoomManager* GetRoomManager() { return mRoomManager.get(); }

    // Terrain and ground edits (kCmdFlattenTerrain to kCmdRandomizeGround) and grass.
    void FlattenTerrain();
    void RaiseHills();
    void FillGround(uint8_t value);
    void RandomizeGround(int32_t percent);
    void GenerateGrass();
    void GrowGrass();

    AltitudeGrid& Altitude() { return *mAltitude; }
    Array2D& Ground() { return *mGround; }
    Array2D& Grass() { return *mGrass; }
    Array2D& TargetGrass() { return *mTargetGrass; }
    // Levels 1-3.
    Array2D& Floors(int level) { return *mFloors[level - 1]; }
    Array2D& Rooms(int level) { return *mRooms[level - 1]; }
    Array2D& Objects(int level) { return *mObjects[level - 1]; }
    Array2D& Walls(int level) { return *mWalls[level - 1]; }
    Array2D& CornerWalls(int level) { return *mCornerWalls[level - 1]; }
    const Array2D& Walls(int level) const { return *mWalls[level - 1]; }
    TileLightMap& LightMap() { return *mLightMap; }
    const TileLightMap& LightMap() const { return *mLightMap; }

    bool IsInGrid(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < mSize && y < mSize; }

protected:
    int32_t mSize = 0;
    std::unique_ptr<AltitudeGrid> mAltitude;
    std::unique_ptr<Array2D> mGround;
    std::unique_ptr<Array2D> mGrass;
    std::unique_ptr<Array2D> mTargetGrass;
    std::unique_ptr<Array2D> mFloors[kLevels];
    std::unique_ptr<Array2D> mRooms[kLevels];
    std::unique_ptr<Array2D> mObjects[kLevels];
    std::unique_ptr<Array2D> mWalls[kLevels];
    std::unique_ptr<Array2D> mCornerWalls[kLevels];
    std::unique_ptr<TileLightMap> mLightMap;
    std::unique_ptr<RoomManager> mRoomManager;
    std::unique_ptr<WallManager> mWallManager;

private:
    // Kept between computations so that a flood allocates nothing but room tile lists.
    CQTSizedStack<CTilePt, 4096> mFloodStack;
    std::vector<CTilePt> mFloodTiles;

    void FreeGrids();
    uint8_t ComputeCornerWalls(int32_t x, int32_t y, int level) const;
    void RaiseRandomPeaks(int32_t base, int32_t percent, int32_t step);
    void ScatterAndSmoothHeights(int32_t cap, uint32_t cell, int32_t percent, int32_t passes);
    void ScatterAndSmoothBytes(int32_t cap, uint8_t value, int32_t percent, int32_t passes);
    uint8_t Height(int32_t x, int32_t y) const { return mAltitude->GetCorner(x, y, 1); }
};

// The cell swap of the objects layer when it was stored in the other byte order: object ids are
// 16-bit. The game's own saves are native and never pass through it.
void SwapObjectIdCell(void* cell, int32_t cellSize);
