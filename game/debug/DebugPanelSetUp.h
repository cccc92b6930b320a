// What the debug panels share: their frame, fill and flags, and closing.
#pragma once

#include <cstdint>

#include "framework/gfx/cJXWin.h"

namespace DebugPanels {

constexpr uint32_t kFill[3] = {40, 40, 40};
// The modal result of a panel closed by Escape or its text.
constexpr int32_t kClosedResult = -1;

// Rectangle, own drawing buffer, movable but not raised by a click, dragged by any point no child takes.
void SetUp(cJXWin& panel, const JXRect& rect);
// Hides the panel and lets its own buffer go.
void TearDown(cJXWin& panel);
// The panel's end-modal message with the result.
bool PostEndModal(cIJXWin& panel, int32_t result);
// The house view redraws where a panel stood: panels are drawn over the house picture, which keeps
// their pixels until redrawn. RestoreIfMoved does so when the panel's global rectangle moved.
void RestoreUnder(cIJXWin& panel);
void RestoreIfMoved(const JXRect& before, const JXRect& after);
// Whether a point of the panel lies on the child.
bool IsOnChild(cIJXWin* child, int32_t x, int32_t y);

}  // namespace DebugPanels
