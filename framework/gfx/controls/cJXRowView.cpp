/*
 * Keeps the index of the first row shown, mTop, and turns it into the painted rows, the hit test
 * and the scroll bar's position. When the row count, the font or the window's size changes,
 * RowsChanged clamps mTop, fits the bar and asks for a repaint. Keys and the wheel go through
 * SetTopRow, which pushes the new top to the bar, while moves of the bar itself come back through
 * OnNotify and are read again at the start of Paint. A subclass supplies RowCount and PaintRow and
 * calls RowsChanged when its count changes.
 */
#include "framework/gfx/controls/cJXRowView.h"

#include <algorithm>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "host/VirtualKeys.h"

cJXRowView::~cJXRowView() = default;

void cJXRowView::SetFont(cJXFont* font) {
    mFont = font;
    // A font without a positive line height leaves the old row height, so the divisions by
    // mRowHeight never meet zero.
    if (font != nullptr && font->GetLineHeight() > 0)
        mRowHeight = font->GetLineHeight() + 1;
    RowsChanged();
}

int32_t cJXRowView::GetVisibleRows() {
    // The 2 is the one-pixel frame at the top and bottom. A window 100 high without a header and
    // with rows of 14 holds 98 / 14 = 7 whole rows; a cut row is not counted.
    return std::max(0, (GetHeight() - 2 - HeaderHeight()) / mRowHeight);
}

void cJXRowView::SetTopRow(int32_t row) {
    // The last allowed top still fills the view: with 20 rows and 7 visible it is 13. When all
    // rows fit, the inner max makes it 0, which also keeps the clamp's bounds in order.
    mTop = std::clamp(row, 0, std::max(0, RowCount() - GetVisibleRows()));
    if (mScrollBar != nullptr)
        mScrollBar->SetValue(mTop);
    InvalidateWithAncestors();
}

void cJXRowView::ScrollToShow(int32_t row) {
    if (row < mTop)
        SetTopRow(row);
    else if (row >= mTop + GetVisibleRows())
        SetTopRow(row - GetVisibleRows() + 1);
}

int32_t cJXRowView::RowAt(int32_t x, int32_t y) {
    // Takes off the frame line and the header first. With no header and rows of 14, y = 15 gives
    // 14 and so the second row shown.
    const int32_t inside = y - 1 - HeaderHeight();
    if (inside < 0 || x < 0 || x >= GetWidth())
        return -1;
    const int32_t row = mTop + inside / mRowHeight;
    return row < RowCount() ? row : -1;
}

int32_t cJXRowView::TextWidth() {
    return GetWidth() - 4 - (mScrollBar != nullptr ? mScrollBar->GetWidth() : 0);
}

void cJXRowView::NotifyOwner(uint32_t code) {
    cIJXWin* owner = GetOwner();
    // The owner is checked against the window manager's live windows before the call. The
    // parameter is cast to cIJXWin* first, so that a receiver can compare it with a window
    // pointer, as OnNotify does here.
    if (owner != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(owner))
        owner->GetMessageTarget()->DoMessage(
            JXMessage{kJXEventNotify, code, reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(this)), 0});
}

void cJXRowView::RowsChanged() {
    // Clamps directly instead of calling SetTopRow, because the bar may have to be made, removed
    // or given a new range before it takes the value.
    mTop = std::clamp(mTop, 0, std::max(0, RowCount() - GetVisibleRows()));
    UpdateScrollBar();
    InvalidateWithAncestors();
}

void cJXRowView::UpdateScrollBar() {
    if (!IsCreated())
        return;
    const int32_t visible = GetVisibleRows();
    // A view too low for one whole row gets no bar. Past the early return below, a bar exists only
    // if this is true, so the division by visible is by at least 1.
    const bool needed = RowCount() > visible && visible > 0;
    if (needed && mScrollBar == nullptr) {
        mScrollBar =
            static_cast<cJXWinScrollbar*>(GetWinCtrlMgr()->CreateVerticalScrollbar(0, cQLString("SB Vertical")));
        AddChild(mScrollBar);
    } else if (!needed && mScrollBar != nullptr) {
        QueueDestroy(mScrollBar);
        // Dropped at once, so that TextWidth gives the rows the full width and Paint no longer
        // reads a value from the old bar.
        mScrollBar = nullptr;
    }
    if (mScrollBar == nullptr)
        return;
    const int32_t s = mScrollBar->GetWidth();
    mScrollBar->SetRect(JXRect{GetWidth() - s - 1, 1 + HeaderHeight(), GetWidth() - 1, GetHeight() - 1});
    const int32_t most = std::max(0, RowCount() - visible);
    mScrollBar->SetMin(0);
    mScrollBar->SetMax(most);
    // With 20 rows and 7 visible, most is 13 and the second step is 13 / 7 + 1 = 2.
    mScrollBar->SetSteps(static_cast<uint32_t>(std::max(1, most)), static_cast<uint32_t>(most / visible + 1));
    mScrollBar->SetValue(mTop);
}

bool cJXRowView::Create() {
    if (IsCreated())
        return true;
    const bool made = cJXWin::Create();
    // UpdateScrollBar does nothing before the window is created, so a bar needed for rows set
    // earlier is made here.
    UpdateScrollBar();
    return made;
}

bool cJXRowView::Destroy() {
    mScrollBar = nullptr;
    return cJXWin::Destroy();
}

void cJXRowView::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    cJXWin::SetRectCoords(left, top, right, bottom);
    RowsChanged();
}

bool cJXRowView::Paint() {
    // While there is a bar its value decides the top row, so it is fetched before any row is
    // placed.
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& d = GetDrawRect();
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillAll(MakeColor(255, 255, 255), &d);
        buffer->UnlockColor(kJXLockFill);
    }
    const int32_t header = HeaderHeight();
    if (header > 0)
        PaintHeader(buffer, JXRect{d.left + 1, d.top + 1, d.right - 1, d.top + 1 + header});
    // Only the rows in view are laid out and drawn, however many there are.
    mPaintedRows = 0;
    // One more than the whole rows, for a row cut by the bottom edge. At height 105 with rows of
    // 14, seven fit and the eighth starts at 99, above the edge at 104, so it is drawn cut; at
    // height 100 it would start on the edge and the loop stops.
    const int32_t visible = GetVisibleRows() + 1;
    const int32_t right = d.left + 2 + TextWidth();
    const int32_t bottom = d.bottom - 1;
    for (int32_t i = 0; i < visible && mTop + i < RowCount(); ++i) {
        const int32_t top = d.top + 1 + header + i * mRowHeight;
        if (top >= bottom)
            break;
        const JXRect place{d.left + 2, top, right, top + mRowHeight};
        if (place.bottom <= bottom)
            PaintRow(buffer, mTop + i, place);
        else
            PaintCutRow(buffer, mTop + i, place, bottom);
        ++mPaintedRows;
    }
    // The frame is drawn after the rows, so it stays on top of them.
    if (buffer->LockColor(kJXLockLine)) {
        buffer->FrameRect(d, MakeColor(96, 96, 96), 1);
        buffer->UnlockColor(kJXLockLine);
    }
    return true;
}

void cJXRowView::PaintCutRow(cIJXBuffer* buffer, int32_t row, const JXRect& place, int32_t bottom) {
    // Text and boxes are drawn whole, so the row drawn in place would run over the frame and below the
    // view; drawn aside, its part above the edge is copied, as a list control clips it.
    const int32_t width = place.right - place.left;
    if (width <= 0)
        return;
    JXColorFormat format;
    buffer->GetColorFormat(&format);
    // Made with the target's colour format and palette, and freed on return. If Init fails, the
    // cut row is left out and the background shows.
    cJXBuffer aside;
    if (!aside.Init(width, mRowHeight, format, buffer->GetPalette(), JXDepthFormat{}, 0, false))
        return;
    const JXRect whole{0, 0, width, mRowHeight};
    if (aside.LockColor(kJXLockFill)) {
        aside.FillAll(MakeColor(255, 255, 255), &whole);
        aside.UnlockColor(kJXLockFill);
    }
    // The row gets a place that starts at 0, 0 here, so a PaintRow must draw relative to the
    // rectangle it is given and not to the window's draw rectangle.
    PaintRow(&aside, row, whole);
    if (buffer->LockColor(kJXLockBlit)) {
        buffer->Blit(&aside, JXRect{0, 0, width, bottom - place.top},
                     JXRect{place.left, place.top, place.right, bottom}, nullptr);
        buffer->UnlockColor(kJXLockBlit);
    }
}

bool cJXRowView::OnKeyDown(uint32_t key, uint32_t) {
    switch (key) {
        case VK_UP:
            SetTopRow(mTop - 1);
            return true;
        case VK_DOWN:
            SetTopRow(mTop + 1);
            return true;
        case VK_PRIOR:
            SetTopRow(mTop - GetVisibleRows());
            return true;
        case VK_NEXT:
            SetTopRow(mTop + GetVisibleRows());
            return true;
        case VK_HOME:
            SetTopRow(0);
            return true;
        case VK_END:
            // Past the end on purpose: SetTopRow clamps it to the last full view. The other keys
            // rely on the same clamp at both ends.
            SetTopRow(RowCount());
            return true;
        default:
            return false;
    }
}

bool cJXRowView::OnNotify(uintptr_t code, uintptr_t parameter) {
    if (code == kJXNotifyValue && mScrollBar != nullptr &&
        parameter == reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(mScrollBar))) {
        mTop = mScrollBar->GetValue();
        InvalidateWithAncestors();
        return true;
    }
    return cJXWin::OnNotify(code, parameter);
}

bool cJXRowView::OnWheel(int32_t delta, uint32_t) {
    // The rows are counted from where the bar stands now. A positive result from Take moves
    // towards the first row, and zero leaves the view alone, though the wheel message still counts
    // as handled.
    if (mScrollBar != nullptr)
        mTop = mScrollBar->GetValue();
    const int32_t rows = mWheel.Take(delta);
    if (rows != 0)
        SetTopRow(mTop - rows);
    return true;
}
