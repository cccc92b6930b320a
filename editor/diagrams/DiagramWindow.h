// The child window that shows a tree diagram inside a tree editor or a tracer window: it draws the
// diagram through its owner's shared buffer and hands both mouse buttons to the diagram, holding the
// mouse capture while a button is down so that drags go on outside it. Scroll bars along its right and
// bottom edges span the diagram's extent and the part in view; the mouse wheel scrolls it up and down,
// sideways with Shift.
#pragma once

#include <cstdint>

#include "editor/base/MemoryPicture.h"
#include "framework/gfx/cJXWin.h"

class FriendlyWindow;
class TreeDiagram;
class cJXWinScrollbar;

class DiagramWindow : public cJXWin {
public:
    // `drawer` is the editor window the diagram belongs to; its buffer serves the drawing.
    DiagramWindow(TreeDiagram* diagram, FriendlyWindow* drawer);
    ~DiagramWindow() override;

    DiagramWindow(const DiagramWindow&) = delete;
    DiagramWindow& operator=(const DiagramWindow&) = delete;

    bool Paint() override;
    // Draws the diagram into the window's own picture now (also what Paint shows).
    void Render();
    // The picture as last rendered: 0x00RRGGBB per pixel, width x height.
    uint32_t PixelAt(int32_t x, int32_t y) const;

    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseDownR(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpR(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    // The scroll bars moved: the diagram follows.
    bool OnNotify(uintptr_t code, uintptr_t control) override;
    // A notch scrolls kWheelStep pixels, down or (with Shift) sideways.
    bool OnWheel(int32_t delta, uint32_t flags) override;
    void SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

    static constexpr int32_t kScrollBarThickness = 16;
    // A wheel notch scrolls this many pixels.
    static constexpr int32_t kWheelStep = 48;
    // The scroll bars' line step in pixels.
    static constexpr int32_t kLineStep = 16;
    // The part of the window the diagram shows in, left of and above the scroll bars.
    int32_t ViewWidth();
    int32_t ViewHeight();
    // The scroll bars' ranges and places from the diagram as it stands (also done as it is painted).
    void FollowDiagram();
    cJXWinScrollbar* GetHorizontalBar() const { return mBars[0]; }
    cJXWinScrollbar* GetVerticalBar() const { return mBars[1]; }

    TreeDiagram* GetDiagram() const { return mDiagram; }
    // Scrolls the diagram the least that brings the area (window pixels) into the window; an area
    // larger than the window shows its top left.
    void ScrollToShow(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // `by` pixels of scrolling (down, or with `sideways` right) cut to what keeps the view within the
    // diagram's extent, as the scroll bars span it: never past its first or last pixel into empty space.
    int32_t ScrollWithinExtent(bool sideways, int32_t by);

private:
    bool EnsurePicture(int32_t width, int32_t height);
    void PlaceBars();
    void CaptureMouse();
    void ReleaseMouse();

    TreeDiagram* mDiagram;
    FriendlyWindow* mDrawer;
    MemoryPicture mPicture;
    const uint8_t* mBits = nullptr;
    bool mLeftDown = false;
    bool mRightDown = false;
    // Horizontal, vertical; made with the window's first place.
    cJXWinScrollbar* mBars[2] = {nullptr, nullptr};
    // What each bar was last given (maximum, value, page), so that an unchanged diagram leaves them be.
    int32_t mShown[2][3] = {{-1, -1, -1}, {-1, -1, -1}};
    bool mFollowing = false;
};
