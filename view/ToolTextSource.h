// What the house view's texts read of the current build or buy tool: its pending cost or that it is over
// budget, shown at the tile where the gesture began, and its cursor text, shown at the tile the gesture
// last reached. The game installs its tools' source at start-up; until then no tool texts are drawn.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

class ToolTextSource {
public:
    virtual ~ToolTextSource() = default;

    // Whether there is a current tool; the other answers matter only then.
    virtual bool HasTool() const = 0;
    virtual bool IsOverBudget() const = 0;
    virtual int32_t GetPendingCost() const = 0;
    // Where the gesture began (view orientation, sixteenths of a tile).
    virtual WorldPoint GetCostPoint() const = 0;
    // True when `buffer` (of `size` bytes) holds a text to draw next to the cursor.
    virtual bool GetCursorText(char* buffer, int32_t size) const = 0;
    // Where the gesture last reached (view orientation, sixteenths of a tile).
    virtual WorldPoint GetCursorPoint() const = 0;
};

// The installed source, else null.
const ToolTextSource* GetToolTextSource();
// Null goes back to none.
void SetToolTextSource(const ToolTextSource* source);
