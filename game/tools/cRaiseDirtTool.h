// Raises the corner the gesture started on by one unit at every drag step, up to kMaxHeight, free of
// charge; the slope rule pulls its neighbours along.
#pragma once

#include "game/tools/ToolIds.h"
#include "game/tools/cDirtTool.h"

class cRaiseDirtTool : public cDirtTool {
public:
    static constexpr int32_t kMaxHeight = 63;

    int16_t GetToolId() const override { return kToolRaiseDirt; }
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
};
