// What a window's draw pass remembers from frame to frame so that a window with a buffer of its own is
// put on its parent's buffer only when something changed: what its last paint covered, what its last
// draw wrote into its parent's buffer, and the layout its buffer was last put there in.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"

class cJXWin;

struct WindowDrawState {
    // What this frame's paint covered, in the window's own coordinates: the whole window unless the
    // paint said less (SetPaintedArea).
    JXRect paintedArea{0, 0, 0, 0};
    bool paintedAll = true;
    // What the last draw wrote into the parent's buffer, in screen coordinates (empty: nothing).
    JXRect drawnArea{0, 0, 0, 0};
    // The layout the own buffer was last put on the parent's buffer in (0: not since it was shown).
    uint64_t blitLayout = 0;
};

WindowDrawState& DrawStateOf(const cJXWin* window);
void ForgetDrawState(const cJXWin* window);

// Counts every paint and every blit of an own buffer: a subtree that left it unchanged drew nothing.
uint64_t& WindowDrawCount();
// Changes when windows are moved, reordered, shown or hidden, get new buffers, or the screen's pixels
// are lost: every own buffer is put on its parent's again after that.
uint64_t WindowLayout();
void BlitAllWindowsAgain();

// Called by a Paint that drew only part of its window (local coordinates): the children outside it
// keep their pixels, and windows with buffers of their own are not put there again.
void SetPaintedArea(const cJXWin* window, const JXRect& local);
