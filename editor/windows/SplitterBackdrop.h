// An invisible window laid behind a dialog's controls over its client area, so that presses between
// the controls reach the dialog: the tracer's splitters are dragged there. While a drag goes on it
// holds the mouse capture and hands the moves and the release on in its own (client) coordinates.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/gfx/cJXWin.h"

class SplitterBackdrop : public cJXWin {
public:
    // `down` answers whether a press at a point starts a drag.
    using Down = std::function<bool(int32_t x, int32_t y)>;
    using Move = std::function<void(int32_t x, int32_t y)>;
    using Up = std::function<void()>;

    SplitterBackdrop(Down down, Move move, Up up);
    ~SplitterBackdrop() override;

    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    // The backdrop takes no keys: they stay with the control of the dialog that had them.
    bool OnFocusGained(cIJXWin* previous) override;

    bool IsDragging() const { return mDragging; }

private:
    Down mDown;
    Move mMove;
    Up mUp;
    bool mDragging = false;
};
