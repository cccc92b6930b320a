/*
 * Paints the base diagram first and then lays pictures over it, one for each marked box and one
 * for the focus box. The places are computed in window coordinates and shifted by the draw
 * rectangle's origin only when drawn.
 */
#include "editor/windows/TraceTreeWindow.h"

#include <algorithm>

#include "editor/diagrams/TreeDiagram.h"
#include "editor/live/DialogBitmap.h"
#include "framework/gfx/cIJXBuffer.h"

TraceTreeWindow::TraceTreeWindow(TreeDiagram* diagram, FriendlyWindow* drawer, DialogBitmap* breakpoint,
                                 DialogBitmap* current)
    : DiagramWindow(diagram, drawer), mBreakpoint(breakpoint), mCurrent(current) {}

// For a frame at left 100, top 50 and a 16 by 12 picture this gives {84, 50, 100, 62}.
JXRect TraceTreeWindow::BreakpointPlace(const MacRect& frame, int32_t width, int32_t height) {
    return JXRect{frame.left - width, frame.top, frame.left, frame.top + height};
}

JXRect TraceTreeWindow::CurrentPlace(const MacRect& frame, bool marked, int32_t breakpointHeight, int32_t width,
                                     int32_t height) {
    // With the frame top at 50 and a breakpoint height of 12, a marked box puts the picture at 62,
    // an unmarked one at 50.
    const int32_t top = frame.top + (marked ? breakpointHeight : 0);
    return JXRect{frame.left - width, top, frame.left, top + height};
}

void TraceTreeWindow::DrawPicture(DialogBitmap* picture, const JXRect& place) {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (picture == nullptr || buffer == nullptr)
        return;
    // The picture must not spill over the controls beside the tree window, nor over its scroll bars.
    const JXRect& draw = GetDrawRect();
    // Only the clip is cut to the view, not the drawing position: with draw.left 200 and a place
    // from -6 to 10, the picture starts at 194 but shows from 200.
    const JXRect clip{std::max(draw.left, draw.left + place.left), std::max(draw.top, draw.top + place.top),
                      std::min(draw.left + ViewWidth(), draw.left + place.right),
                      std::min(draw.top + ViewHeight(), draw.top + place.bottom)};
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return;
    picture->DrawClipped(buffer, draw.left + place.left, draw.top + place.top, clip);
}

bool TraceTreeWindow::Paint() {
    DiagramWindow::Paint();
    TreeDiagram* diagram = GetDiagram();
    // A missing breakpoint picture counts as zero high, so the current-node picture then stays at
    // the frame's top even on a marked box.
    const int32_t markWidth = mBreakpoint != nullptr ? mBreakpoint->GetWidth() : 0;
    const int32_t markHeight = mBreakpoint != nullptr ? mBreakpoint->GetHeight() : 0;
    for (const TreeDiagramBox* box = diagram->FirstBox(); box != nullptr; box = box->GetNext()) {
        if (box->mark != 0)
            DrawPicture(mBreakpoint, BreakpointPlace(box->frame, markWidth, markHeight));
    }
    if (const TreeDiagramBox* focus = diagram->GetFocusBox(); focus != nullptr && mCurrent != nullptr)
        DrawPicture(mCurrent, CurrentPlace(focus->frame, focus->mark != 0, markHeight, mCurrent->GetWidth(),
                                           mCurrent->GetHeight()));
    return true;
}
