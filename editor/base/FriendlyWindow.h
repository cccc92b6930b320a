// What every editor window shares: it hears the game's broadcasts as a Commander, finds its place
// beside the frame, and draws through one off-screen buffer shared by all editor windows, with nested
// begin/end pairs of which only the outermost acts.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"
#include "host/Gdi.h"
#include "resfile/toolbox/MacFont.h"
#include "resfile/toolbox/MacRegion.h"
#include "resfile/toolbox/QuickDraw.h"
#include "sim/tree/Commander.h"

class cIJXWin;

// Where a window of `own`'s size goes beside `frame` on a screen `screenHeight` tall: below the frame
// (kind 0 at its left, 1 at its right, 2 as wide as it), or over it when the screen is too short.
JXRect PlaceBesideFrame(int16_t kind, const JXRect& frame, const JXRect& own, int32_t screenHeight);

class FriendlyWindow : public Commander {
public:
    FriendlyWindow();
    ~FriendlyWindow() override;

    // The frame the editor's windows are placed beside (null when it is gone).
    static void SetEditorFrame(cIJXWin* frame);
    static cIJXWin* GetEditorFrame();

    // Moves and sizes `window` beside the frame (see PlaceBesideFrame) and raises it.
    void Place(int16_t kind, cIJXWin* window);
    // The window that shows this editor window (its caption names it in the Window menu): a dialog's own
    // window; null while it has none, and for a window that is not a dialog.
    cIJXWin* GetShownWindow() const;

    // Begins drawing into the shared buffer, which becomes the toolbox's current port, clipped to a
    // client area of `clientWidth` x `clientHeight` at (0, 0). Editor windows are framework windows
    // without a device context of their own, so the caller hands in the context that shows the
    // window and keeps it until the matching EndDraw.
    void BeginDraw(HDC windowDC, int32_t clientWidth, int32_t clientHeight);
    // The buffer is copied to the window at the outermost EndDraw.
    void MarkDrawn() { mDrawn = true; }
    void EndDraw();

    // The shared buffer's context (null before the first drawing) and the number of live windows.
    static HDC GetDrawContext();
    static int32_t GetLiveCount();

private:
    static bool EnsureBuffer(HDC windowDC, int32_t width, int32_t height);

    HDC mWindowDC = nullptr;
    int32_t mNesting = 0;
    bool mDrawn = false;
    JXRect mClient{0, 0, 0, 0};
    MacPort mSavedPort{};
    MacRegion* mNewClip = nullptr;
    MacRegion* mSavedClip = nullptr;
    MacFont* mFont = nullptr;
    MacFont mPreviousFont;
    int mSavedBkMode = 0;
    COLORREF mSavedBkColor = 0;
};
