// Steps the ground-type value of the tiles the mouse presses and drags over by the selected step,
// keeping it within 0..kMaxGround. It charges nothing and keeps no undo record.
#pragma once

#include "game/tools/ToolIds.h"
#include "view/tools/cTool.h"

class cGroundTool : public cTool {
public:
    static constexpr int32_t kMaxGround = 4;

    int16_t GetToolId() const override { return kToolGround; }
    // The step, shared by every ground tool.
    void SetParameter(int32_t parameter) override { sStep = parameter; }
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    // A typed menu key sets the step to 1.
    bool CommandKey(uint32_t character, int16_t flag);

    static int32_t GetStep() { return sStep; }

private:
    static int32_t sStep;
};
