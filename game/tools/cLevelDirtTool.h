// Flattens the rectangle dragged out from the press to the height of the press's corner, leaving every
// tile within one tile of a floor, wall or room alone, and charges by the height it moved. Dragging back
// toward the start undoes the part of the rectangle left behind.
#pragma once

#include "game/tools/ToolIds.h"
#include "game/tools/cDirtTool.h"

class cLevelDirtTool : public cDirtTool {
public:
    static constexpr int32_t kCursor = 19;

    int16_t GetToolId() const override { return kToolLevelDirt; }
    void Activate() override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;

    int32_t GetTargetHeight() const { return mTarget & 0xFF; }

private:
    // The target height in each of the four corner bytes.
    uint32_t mTarget = 0;
    // The press landed on the grid: a gesture pressed off it has no height to level to.
    bool mAnchored = false;
};
