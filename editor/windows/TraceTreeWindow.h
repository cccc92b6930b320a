// The tracer's tree window ("TRACETREEWINDOW"): the tree editor's diagram window, painting on top of the
// diagram the breakpoint picture left of every marked node box and the current-node picture left of the
// focus box (below the breakpoint picture when the box has both).
#pragma once

#include "editor/diagrams/DiagramWindow.h"
#include "framework/gfx/JXGraphicTypes.h"

class DialogBitmap;
struct MacRect;

class TraceTreeWindow : public DiagramWindow {
public:
    static constexpr const char* kClassName = "TRACETREEWINDOW";

    TraceTreeWindow(TreeDiagram* diagram, FriendlyWindow* drawer, DialogBitmap* breakpoint, DialogBitmap* current);

    bool Paint() override;

    // Where the pictures of a box go, in the window's own coordinates: the breakpoint picture's right
    // edge at the frame's left, its top at the frame's top; the current-node picture there too, or just
    // below the breakpoint picture when the box is marked.
    static JXRect BreakpointPlace(const MacRect& frame, int32_t width, int32_t height);
    static JXRect CurrentPlace(const MacRect& frame, bool marked, int32_t breakpointHeight, int32_t width,
                               int32_t height);

private:
    // `picture` at `place` (window coordinates) clipped to the window.
    void DrawPicture(DialogBitmap* picture, const JXRect& place);

    DialogBitmap* mBreakpoint;
    DialogBitmap* mCurrent;
};
