// The centre tool: while the button is held every house view glides to where the mouse was at the
// previous drag. It builds nothing and charges nothing.
#pragma once

#include "game/tools/ToolIds.h"
#include "view/tools/cTool.h"

class cCenterTool : public cTool {
public:
    int16_t WantsEveryMove() const override { return 1; }
    int16_t CentersViewOnDrag() const override { return 1; }
    int16_t GetCode() const override { return kToolCodeCenter; }
    int16_t GetToolId() const override { return kToolCenter; }
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
};
