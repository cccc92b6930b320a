// The build tools read their mode (erase, rectangle, room) from the event's Shift and Ctrl bits, so a press
// or release of either key changes the mode at once: the tool sends its last mouse event again with the
// keys as they are now.
#pragma once

#include <cstdint>

#include "host/VirtualKeys.h"
#include "view/tools/ToolEvent.h"
#include "view/tools/cTool.h"

// `last` with the bit of `key` set (down) or cleared (up); false, and `last` untouched, for any key other
// than Shift and Ctrl.
inline bool ApplyModifierKey(uint32_t key, bool down, ToolEvent* last) {
    uint16_t bit = 0;
    if (key == VK_SHIFT)
        bit = ToolEvent::kShift;
    else if (key == VK_CONTROL)
        bit = ToolEvent::kControl;
    else
        return false;
    last->modifiers =
        down ? static_cast<uint16_t>(last->modifiers | bit) : static_cast<uint16_t>(last->modifiers & ~bit);
    return true;
}

// Sends the tool's last mouse event at `point` again with the key's bit changed: a move while the tool is
// idle, else a drag. False for any key other than Shift and Ctrl.
inline bool ReplayModifierKey(cTool& tool, uint32_t key, bool down, ToolEvent last, const WorldPoint& point,
                              bool idle) {
    if (!ApplyModifierKey(key, down, &last))
        return false;
    if (idle)
        tool.MouseMove(point.v, point.h, 0, last);
    else
        tool.MouseDrag(point.v, point.h, 0, last);
    return true;
}
