/*
 * Paints and refreshes panels that are described by a list of marks. A derived panel only says in
 * ListMarks what it shows now; Paint draws the frame and then those marks, and keeps the list.
 * Refresh builds a new list and asks for a repaint only when it differs from the kept one.
 */
#include "game/panels/cWinPersonGraph.h"

#include <algorithm>
#include <cstdlib>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXBMP.h"
#include "game/panels/PanelSupport.h"

namespace {

// Takes and frees the fill lock itself, so callers must not wrap it in a lock of their own; when
// the lock fails the bar is left out.
void FillBar(cIJXBuffer* buffer, uint32_t red, uint32_t green, uint32_t blue, int32_t left, int32_t top, int32_t right,
             int32_t bottom) {
    if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
        return;
    buffer->FillRectCoords(buffer->MakeColor(red, green, blue), left, top, right, bottom, nullptr);
    buffer->UnlockColor(kJXLockFill);
}

}  // namespace

bool cWinPersonGraph::Create() {
    if (IsCreated())
        return cJXWinGenDlg::Create();
    panels::PreparePanel(*this);
    SetFrameBitmap(panels::LoadPanelBitmap(mFrame, false));
    SetSize(kWidth, kHeight);
    if (!cJXWinGenDlg::Create())
        return false;
    Invalidate();
    return true;
}

bool cWinPersonGraph::Destroy() {
    // Forgets the last paint, so the first refresh after the panel is created again asks for a
    // repaint even if the marks are the same.
    mPaintedKnown = false;
    if (IsCreated())
        panels::ReleasePanelBuffer(*this);
    return cJXWinGenDlg::Destroy();
}

bool cWinPersonGraph::EndModal(int32_t result) {
    return panels::EndPanelModal(this, result);
}

bool cWinPersonGraph::Paint() {
    const bool painted = cJXWinGenDlg::Paint();
    if (cIJXBuffer* buffer = GetDrawBuffer()) {
        const JXRect& area = GetDrawRect();
        PaintBars(buffer, area.left, area.top);
    }
    return painted;
}

void cWinPersonGraph::Refresh(CPState*) {
    std::vector<GraphMark> marks;
    ListMarks(marks);
    // The lists are compared mark by mark in order, with positions, values and face pictures, so a
    // moved or replaced face counts as a change too.
    if (!mPaintedKnown || marks != mPainted)
        Invalidate();
}

void cWinPersonGraph::PaintBars(cIJXBuffer* buffer, int32_t left, int32_t top) {
    // The list is stored as it is drawn, so the next Refresh compares with what is really on the
    // screen.
    mPainted.clear();
    ListMarks(mPainted);
    mPaintedKnown = true;
    for (const GraphMark& mark : mPainted) {
        const int32_t l = left + mark.left;
        const int32_t t = top + mark.top;
        const int32_t r = left + mark.right;
        const int32_t b = top + mark.bottom;
        switch (mark.kind) {
            case GraphMark::Kind::kLevelBar:
                DrawLevelBar(buffer, l, t, r, b, mark.value);
                break;
            case GraphMark::Kind::kSignedBar:
                DrawSignedBar(buffer, l, t, r, b, mark.value);
                break;
            case GraphMark::Kind::kFace:
                if (mark.faces != nullptr && buffer->LockColor(kJXLockBlit)) {
                    const int32_t w = r - l;
                    // The cell's width serves as the frame's width: with a cell 40 wide, face 3 is
                    // read from columns 120 to 160. The cell must therefore be exactly one frame
                    // wide.
                    buffer->Blit(mark.faces, JXRect{w * mark.value, 0, w * (mark.value + 1), b - t}, JXRect{l, t, r, b},
                                 nullptr);
                    buffer->UnlockColor(kJXLockBlit);
                }
                break;
        }
    }
}

void cWinPersonGraph::DrawLevelBar(cIJXBuffer* buffer, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t value) {
    const int32_t level = std::min(std::abs(value), 10);
    // A value of -4 in a cell 50 wide gives 4 * 50 / 10 = 20 pixels; the sign is ignored.
    const int32_t length = level * (right - left) / 10;
    if (length < 1)
        return;
    FillBar(buffer, 40, 200, 40, left, top, left + length, bottom);
}

void cWinPersonGraph::DrawSignedBar(cIJXBuffer* buffer, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                    int32_t value) {
    const int32_t centre = (left + right) / 2;
    // In a cell from 10 to 70, -50 gives centre 40 and length 30 * 50 / 100 = 15, a red bar from
    // 25 to 40. A value of 3 rounds down to 0 pixels and draws nothing.
    const int32_t length = (right - left) / 2 * std::min(std::abs(value), 100) / 100;
    if (length < 1)
        return;
    if (value < 0)
        FillBar(buffer, 200, 40, 40, centre - length, top, centre, bottom);
    else
        FillBar(buffer, 40, 200, 40, centre, top, centre + length, bottom);
}

// The bands are: below -60 gives 0, -60 to -21 gives 1, -20 to 20 gives 2, 21 to 60 gives 3, and
// 61 or more gives 4.
int32_t cWinPersonGraph::FaceFrame(bool hasValue, int32_t value) {
    if (!hasValue)
        return 2;
    if (value < -60)
        return 0;
    if (value < -20)
        return 1;
    if (value <= 20)
        return 2;
    if (value < 61)
        return 3;
    return 4;
}
