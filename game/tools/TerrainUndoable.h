// The undo record of a terrain gesture: a copy of the plot's altitude and grass layers taken when the
// gesture began, and the amount charged for it. Undo and redo exchange the copy with the world, so one
// operation serves both, and refund or charge the amount again.
#pragma once

#include <array>
#include <cstdint>

#include "view/tools/Undoable.h"

class cRotatableWorld;
class cTool;

// The altitude and grass layers of the 64 x 64 plot, in the world's orientation.
struct TerrainLayers {
    static constexpr int32_t kSize = 64;
    std::array<uint32_t, kSize * kSize> altitude{};
    std::array<uint8_t, kSize * kSize> grass{};

    void CopyFrom(cRotatableWorld& world);
    // Exchanges every differing cell with the world and redraws the tiles that changed (each with the
    // three tiles sharing its low corner). True when anything changed.
    bool SwapWith(cRotatableWorld& world);
};

// The sum over all 65 x 65 corners of the height differences between the world and the layers.
int32_t SumCornerDifferences(cRotatableWorld& world, const TerrainLayers& layers);

class TerrainUndoable : public Undoable {
public:
    explicit TerrainUndoable(cTool* tool) : mTool(tool) {}

    // Copies the world's layers and sets the cost to 0.
    void Capture();
    // A quarter of the summed corner height changes since the capture (rounded down), kept as the cost.
    int32_t ComputeCost();
    // Exchanges the copy with the world and tells everyone the world changed.
    void Swap();

    int32_t UndoIt() override;
    int32_t RedoIt() override;

    int32_t GetCost() const { return mCost; }
    void SetCost(int32_t cost) { mCost = cost; }
    const TerrainLayers& GetLayers() const { return mLayers; }

private:
    int32_t mCost = 0;
    cTool* mTool;
    TerrainLayers mLayers;
};
