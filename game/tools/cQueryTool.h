// The query tool: it only notes where it was pressed.
#pragma once

#include "game/tools/ToolIds.h"
#include "view/tools/cTool.h"

class cQueryTool : public cTool {
public:
    int16_t GetToolId() const override { return kToolQuery; }
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    // Kept, though nothing reads it.
    void SetParameter(int32_t parameter) override { mParameter = static_cast<int16_t>(parameter); }
    void ClearParameter() override { mParameter = 0; }
    int16_t GetParameter() const { return mParameter; }

private:
    int16_t mParameter = 0;
};
