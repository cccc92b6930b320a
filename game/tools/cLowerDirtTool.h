// Lowers the corner the gesture started on by one unit at every drag step, down to 0, free of charge;
// the slope rule pulls its neighbours along.
#pragma once

#include "game/tools/ToolIds.h"
#include "game/tools/cDirtTool.h"

class cLowerDirtTool : public cDirtTool {
public:
    int16_t GetToolId() const override { return kToolLowerDirt; }
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
};
