/*
 * Draws a tree diagram into a private 32-bit picture and copies that pixel by pixel into the
 * window manager's buffer. The scroll position lives in the diagram: the bars and the wheel move
 * it through ScrollBy, and FollowDiagram then reads the diagram's bounds back into the bars. Paint
 * depends on its order of following, rendering and copying. Each mouse button has a flag that is
 * set by its press; moves and releases reach the diagram only while the flag stands, and the
 * capture goes back once both flags are clear.
 */
#include "editor/diagrams/DiagramWindow.h"

#include <algorithm>

#include "editor/base/FriendlyWindow.h"
#include "editor/diagrams/TreeDiagram.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "resfile/toolbox/QuickDraw.h"

namespace {

// Window points travel as signed 16-bit values, as the diagram's coordinates are.
int32_t Signed16(int32_t value) {
    // Keeps the low 16 bits with their sign, so a point 5 pixels left of the window that arrives
    // as 65531 becomes -5.
    return static_cast<int16_t>(value);
}

}  // namespace

DiagramWindow::DiagramWindow(TreeDiagram* diagram, FriendlyWindow* drawer) : mDiagram(diagram), mDrawer(drawer) {}

DiagramWindow::~DiagramWindow() {
    ReleaseMouse();
}

int32_t DiagramWindow::ViewWidth() {
    // A window narrower than a bar has an empty view rather than a negative one, which the range
    // arithmetic relies on.
    return std::max(0, GetWidth() - kScrollBarThickness);
}

int32_t DiagramWindow::ViewHeight() {
    return std::max(0, GetHeight() - kScrollBarThickness);
}

void DiagramWindow::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The base class takes the new size first, because PlaceBars reads it back through GetWidth
    // and GetHeight.
    cJXWin::SetRectCoords(left, top, right, bottom);
    PlaceBars();
}

void DiagramWindow::PlaceBars() {
    // Both bars are made together, so testing the first covers both. Without a control manager
    // nothing is made, and the next SetRectCoords tries again.
    if (mBars[0] == nullptr) {
        cIJXWinCtrlMgr* controls = GetWinCtrlMgr();
        if (controls == nullptr)
            return;
        mBars[0] = static_cast<cJXWinScrollbar*>(controls->CreateHorizontalScrollbar(0, cQLString("SB Horizontal")));
        mBars[1] = static_cast<cJXWinScrollbar*>(controls->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
        for (cJXWinScrollbar* bar : mBars) {
            AddChild(bar);
            bar->SetOwner(this);
        }
    }
    mBars[0]->SetRect(JXRect{0, ViewHeight(), ViewWidth(), GetHeight()});
    mBars[1]->SetRect(JXRect{ViewWidth(), 0, GetWidth(), ViewHeight()});
    // A real maximum is never negative, so -1 matches no range and FollowDiagram has to give both
    // bars their values again for the new size.
    for (auto& shown : mShown)
        shown[0] = shown[1] = shown[2] = -1;
    FollowDiagram();
}

void DiagramWindow::FollowDiagram() {
    if (mBars[0] == nullptr || mFollowing)
        return;
    // While this is set, OnNotify ignores value changes, so a notice raised by setting a bar's
    // range is not taken for the user's move and does not scroll the diagram a second time.
    mFollowing = true;
    MacRect bounds{0, 0, 0, 0};
    mDiagram->GetBounds(&bounds);
    if (MacEmptyRect(&bounds) != 0)
        bounds = MacRect{0, 0, 0, 0};
    // The extent runs from the diagram's first pixel, or the view's when it lies further, to its last;
    // the bar's value is how far the view lies from the extent's start.
    const int32_t starts[2] = {bounds.left, bounds.top};
    const int32_t ends[2] = {bounds.right, bounds.bottom};
    const int32_t views[2] = {ViewWidth(), ViewHeight()};
    for (int axis = 0; axis < 2; ++axis) {
        // Bounds are relative to the view, so a negative start is the distance already scrolled. A
        // diagram from -100 to 500 in a view of 300 gives a maximum of 600 - 300 = 300, a value of
        // 100 and a page of 284. One from 20 to 200 fits: the extent becomes 0 to 300 and the
        // maximum 0.
        const int32_t start = std::min(starts[axis], 0);
        const int32_t end = std::max(ends[axis], views[axis]);
        const int32_t most = std::max(0, end - start - views[axis]);
        const int32_t value = -start;
        const int32_t page = std::max(1, views[axis] - kLineStep);
        int32_t* shown = mShown[axis];
        if (shown[0] == most && shown[1] == value && shown[2] == page)
            continue;
        // A line is a few pixels, a page the view less a line.
        mBars[axis]->ShowPixelRange(most, kLineStep, page, value);
        shown[0] = most;
        shown[1] = value;
        shown[2] = page;
    }
    mFollowing = false;
}

bool DiagramWindow::OnNotify(uintptr_t code, uintptr_t control) {
    for (int axis = 0; axis < 2; ++axis) {
        // The control arrives as an address held in an integer, so the bar is converted to its
        // cIJXWin base before the comparison; the address of the derived object need not be the
        // same number.
        if (mBars[axis] == nullptr || control != reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(mBars[axis])))
            continue;
        if (code != kJXNotifyValue || mFollowing)
            return true;
        // The diagram scrolls by a difference, so the stored value must match where it stands now:
        // a bar dragged from 100 to 130 scrolls it by 30. ScrollBy takes the vertical distance
        // first.
        const int32_t by = mBars[axis]->GetValue() - mShown[axis][1];
        if (axis == 0)
            mDiagram->ScrollBy(0, static_cast<int16_t>(by));
        else
            mDiagram->ScrollBy(static_cast<int16_t>(by), 0);
        // The bar holds the value it was moved to until the next paint reads the diagram again.
        mShown[axis][1] = mBars[axis]->GetValue();
        InvalidateWithAncestors();
        return true;
    }
    return cJXWin::OnNotify(code, control);
}

bool DiagramWindow::OnWheel(int32_t delta, uint32_t flags) {
    // A notch turned away from the user shows what lies above (with Shift, to the left), as far as the
    // diagram's extent goes, as the scroll bars do: never past the diagram's first or last pixel into
    // empty space.
    const bool sideways = (flags & kJXModShift) != 0;
    // Multiplying before dividing keeps parts of a notch: half a notch away from the user asks for
    // -24 pixels, where dividing first would give 0.
    const int32_t by = ScrollWithinExtent(sideways, -delta * kWheelStep / kJXWheelNotch);
    if (sideways)
        mDiagram->ScrollBy(0, static_cast<int16_t>(by));
    else
        mDiagram->ScrollBy(static_cast<int16_t>(by), 0);
    FollowDiagram();
    InvalidateWithAncestors();
    return true;
}

// The room is measured from the present position, since the bounds shift with each scroll. With a
// diagram from -100 to 500 in a view of 300, a move of 250 is cut to 200 and one of -150 to -100.
// If the diagram ends inside the view, a positive move becomes 0.
int32_t DiagramWindow::ScrollWithinExtent(bool sideways, int32_t by) {
    MacRect bounds{0, 0, 0, 0};
    mDiagram->GetBounds(&bounds);
    if (MacEmptyRect(&bounds) != 0)
        bounds = MacRect{0, 0, 0, 0};
    const int32_t start = sideways ? bounds.left : bounds.top;
    const int32_t end = sideways ? bounds.right : bounds.bottom;
    const int32_t view = sideways ? ViewWidth() : ViewHeight();
    // Up to the first pixel when it lies above the view, down to where the last one stands at the view's
    // bottom; a move that would go further stops there (and one already out there may come back).
    const int32_t least = std::min(0, start);
    const int32_t most = std::max(0, end - view);
    if (by < 0)
        return std::max(by, std::min(0, least));
    return std::min(by, most);
}

// Reuses the picture while the size is unchanged. False means there is no picture to draw into, as
// with an empty window, and `mBits` is then null.
bool DiagramWindow::EnsurePicture(int32_t width, int32_t height) {
    if (mPicture.IsHeld() && width == mPicture.GetWidth() && height == mPicture.GetHeight())
        return true;
    // `mBits` points into the bitmap's own memory, so it is cleared together with the picture;
    // PixelAt and Paint take null to mean that there is nothing to read.
    mPicture.Free();
    mBits = nullptr;
    if (width <= 0 || height <= 0)
        return false;
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // The negative height stores the top row first, so row y starts at y * width * 4 without
    // flipping. At 32 bits per pixel the rows need no padding.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // PixelAt reads the pixels straight from memory, so a bitmap without an address for them is of
    // no use and is dropped.
    if (bitmap != nullptr && bits == nullptr) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (!mPicture.Hold(dc, bitmap, width, height))
        return false;
    mBits = static_cast<const uint8_t*>(bits);
    return true;
}

void DiagramWindow::Render() {
    if (mDrawer == nullptr || !EnsurePicture(GetWidth(), GetHeight()))
        return;
    mDrawer->BeginDraw(mPicture.GetDC(), mPicture.GetWidth(), mPicture.GetHeight());
    // A missing draw context skips the drawing and the mark, but EndDraw still runs to match
    // BeginDraw.
    if (FriendlyWindow::GetDrawContext() != nullptr) {
        mDiagram->Draw(nullptr);
        mDrawer->MarkDrawn();
    }
    mDrawer->EndDraw();
}

// Points outside the picture, or any point before there is one, give 0, the same as black. Bytes
// FF 80 00 in memory give 0x0080FF.
uint32_t DiagramWindow::PixelAt(int32_t x, int32_t y) const {
    if (mBits == nullptr || x < 0 || y < 0 || x >= mPicture.GetWidth() || y >= mPicture.GetHeight())
        return 0;
    const uint8_t* p = mBits + (static_cast<size_t>(y) * mPicture.GetWidth() + x) * 4;  // blue, green, red
    return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
}

bool DiagramWindow::Paint() {
    FollowDiagram();
    Render();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (mBits == nullptr || buffer == nullptr || !buffer->LockColor(kJXLockPixels))
        return true;
    const JXRect& draw = GetDrawRect();
    // PixelAt leaves the top byte 0, so this start value equals no pixel and the first one is
    // always converted. After that, a run of one colour calls MakeColor once.
    uint32_t lastColour = 0xFFFFFFFF;
    uint16_t lastPixel = 0;
    for (int32_t y = 0; y < mPicture.GetHeight(); ++y) {
        // The window can lie partly outside the buffer, so rows and columns are clipped one by one
        // before PutPixel.
        const int32_t py = draw.top + y;
        if (py < 0 || py >= buffer->GetHeight())
            continue;
        for (int32_t x = 0; x < mPicture.GetWidth(); ++x) {
            const int32_t px = draw.left + x;
            if (px < 0 || px >= buffer->GetWidth())
                continue;
            const uint32_t colour = PixelAt(x, y);
            if (colour != lastColour) {
                lastColour = colour;
                lastPixel = buffer->MakeColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
            }
            buffer->PutPixel(px, py, lastPixel);
        }
    }
    buffer->UnlockColor(kJXLockPixels);
    // The square where the two bars meet.
    if (buffer->LockColor(kJXLockFill)) {
        const JXRect all{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()};
        buffer->FillRect(buffer->MakeColor(192, 192, 192),
                         JXRect{draw.left + ViewWidth(), draw.top + ViewHeight(), all.right, all.bottom}, &all);
        buffer->UnlockColor(kJXLockFill);
    }
    return true;
}

void DiagramWindow::CaptureMouse() {
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    int32_t x = 0;
    int32_t y = 0;
    // The origin is worked out again at each press, so that a window moved since the last one does
    // not leave the diagram with an old position.
    LocalToGlobal(&x, &y);
    mDiagram->SetScreenOrigin(x, y);
}

void DiagramWindow::ReleaseMouse() {
    // Callers clear their button's flag first. With the other button still down the capture stays,
    // so that its drag goes on, and a capture held by another window is left alone.
    if (!mLeftDown && !mRightDown && gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == this)
        gWinMgr->ReleaseCaptureWindow(this);
}

bool DiagramWindow::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    x = Signed16(x);
    y = Signed16(y);
    mLeftDown = true;
    CaptureMouse();
    const uint32_t now = MacTickCount();
    // MacPoint holds the vertical coordinate first.
    const MacPoint point{static_cast<int16_t>(y), static_cast<int16_t>(x)};
    if (mDiagram->lastClickTime != -1 &&
        IsDoubleClick(static_cast<uint32_t>(mDiagram->lastClickTime), now, mDiagram->lastClickPoint, point) != 0) {
        // -1 means there is no earlier click to pair with, so a third quick click starts a new
        // pair instead of counting as another double click.
        mDiagram->lastClickTime = -1;
        mDiagram->DoubleClick(x, y, flags);
        // A double click ends the press here: it may have run a modal dialog that took the button's
        // release, and a press left open would keep the mouse captured, swallowing the next click.
        mLeftDown = false;
        ReleaseMouse();
    } else {
        mDiagram->lastClickTime = static_cast<int32_t>(now);
        mDiagram->lastClickPoint = point;
        mDiagram->MouseDown(x, y, flags);
    }
    InvalidateWithAncestors();
    return true;
}

bool DiagramWindow::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    // After a double click the flag is already clear, so the release that follows is swallowed
    // here and the diagram gets no MouseUp without its MouseDown.
    if (!mLeftDown)
        return true;
    mLeftDown = false;
    mDiagram->MouseUp(Signed16(x), Signed16(y), flags);
    ReleaseMouse();
    InvalidateWithAncestors();
    return true;
}

bool DiagramWindow::OnMouseDownR(int32_t x, int32_t y, uint32_t flags) {
    mRightDown = true;
    CaptureMouse();
    mDiagram->RightMouseDown(Signed16(x), Signed16(y), flags);
    InvalidateWithAncestors();
    return true;
}

bool DiagramWindow::OnMouseUpR(int32_t x, int32_t y, uint32_t flags) {
    if (!mRightDown)
        return true;
    mRightDown = false;
    mDiagram->RightMouseUp(Signed16(x), Signed16(y), flags);
    ReleaseMouse();
    InvalidateWithAncestors();
    return true;
}

bool DiagramWindow::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    // With both buttons down, one move goes to both handlers. A move with no button down neither
    // reaches the diagram nor causes a repaint.
    if (mLeftDown)
        mDiagram->MouseMove(Signed16(x), Signed16(y), flags);
    if (mRightDown)
        mDiagram->RightMouseMove(Signed16(x), Signed16(y), flags);
    if (mLeftDown || mRightDown)
        InvalidateWithAncestors();
    return true;
}

// In a view 300 wide, an area from 280 to 350 scrolls by 50, just enough to show its right edge.
// One from 50 to 400 would need 100 but is held to 50, which puts its left edge at 0. Nothing is
// invalidated here; the bars catch up at the next FollowDiagram.
void DiagramWindow::ScrollToShow(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t width = ViewWidth();
    const int32_t height = ViewHeight();
    int32_t dh = 0;
    int32_t dv = 0;
    if (right > width)
        dh = std::max(0, std::min(right - width, left));
    else if (left < 0)
        dh = left;
    if (bottom > height)
        dv = std::max(0, std::min(bottom - height, top));
    else if (top < 0)
        dv = top;
    if (dh != 0 || dv != 0)
        mDiagram->ScrollBy(static_cast<int16_t>(dv), static_cast<int16_t>(dh));
}
