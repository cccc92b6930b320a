// The window-pattern tool: dragging along walls sets the pattern (a window by default) of each wall face
// passed, directly in the walls layer, and tells the rooms on both sides. One record per gesture.
#pragma once

#include <cstdint>

#include "game/tools/ToolIds.h"
#include "game/tools/cOldWallTool.h"

class OldWindowUndoable;
class UndoManager;

// The pattern the tool sets when selected without one: a window.
constexpr int32_t kDefaultWindowPattern = 3;

class cOldWindowTool : public cOldWallTool {
public:
    // The tool set gives it no undo manager; the running game's one takes its records.
    cOldWindowTool();
    ~cOldWindowTool() override;

    int16_t GetToolId() const override { return kToolWindow; }

    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;

    // The pattern, as a signed 16-bit value.
    void SetParameter(int32_t parameter) override { mPattern = static_cast<int16_t>(parameter); }
    void ClearParameter() override { mPattern = kDefaultWindowPattern; }
    int32_t GetPattern() const { return mPattern; }
    OldWindowUndoable* GetRecord() const { return mRecord; }

    // The wall side a point inside a tile lies towards (fx, fy: sixteenths within the tile): 2 and 8 in
    // the upper and lower wedges, 1 and 4 in the left and right ones; 0 for a point in none of them.
    static int32_t SideUnderPoint(int32_t fx, int32_t fy);

private:
    void NewRecord();

    OldWindowUndoable* mRecord = nullptr;
    int32_t mPattern = kDefaultWindowPattern;
};
