// Smooths the ground around the mouse with a slight upward bias, charged by the height it moves.
#pragma once

#include "game/tools/ToolIds.h"
#include "game/tools/cDirtTool.h"

class cAvgUpDirtTool : public cDirtTool {
public:
    static constexpr int32_t kCursor = 23;

    int16_t GetToolId() const override { return kToolAvgUpDirt; }
    void Activate() override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
};
