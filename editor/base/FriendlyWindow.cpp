#include "editor/base/FriendlyWindow.h"

#include <algorithm>

#include "editor/base/CDialog.h"
#include "editor/base/MemoryPicture.h"
#include "editor/base/ScreenRect.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"

namespace {

int32_t gLiveWindows = 0;
int32_t gDrawingWindows = 0;
cIJXWin* gEditorFrame = nullptr;

// The buffer every editor window draws into, shared by all and released with the last window. Never
// destroyed itself: at exit the host's drawing objects may already be gone.
MemoryPicture& Buffer() {
    static auto* buffer = new MemoryPicture();
    return *buffer;
}

}  // namespace

JXRect PlaceBesideFrame(int16_t kind, const JXRect& frame, const JXRect& own, int32_t screenHeight) {
    const int32_t ownWidth = own.right - own.left;
    const int32_t ownHeight = own.bottom - own.top;
    // Kinds other than 1 and 2 are placed as kind 0, so that no kind leaves the place undecided.
    int32_t left = frame.left;
    int32_t width = ownWidth;
    if (kind == 1)
        left = frame.right - ownWidth;
    else if (kind == 2)
        width = frame.right - frame.left;
    int32_t top = frame.bottom;
    if (screenHeight - 16 < top + ownHeight) {
        top = frame.top + 74;
        if (kind == 1) {
            left -= 4;
        } else {
            left += 4;
            if (kind == 2)
                width -= 8;
        }
    }
    return JXRect{left, top, left + width, top + ownHeight};
}

FriendlyWindow::FriendlyWindow() {
    ++gLiveWindows;
}

FriendlyWindow::~FriendlyWindow() {
    // A window going in the middle of its drawing still gives the port, clip and font back.
    if (mNesting > 0) {
        mNesting = 1;
        mDrawn = false;
        EndDraw();
    }
    if (--gLiveWindows == 0)
        Buffer().Free();
}

void FriendlyWindow::SetEditorFrame(cIJXWin* frame) {
    gEditorFrame = frame;
}

cIJXWin* FriendlyWindow::GetEditorFrame() {
    return gEditorFrame;
}

cIJXWin* FriendlyWindow::GetShownWindow() const {
    // Every editor window but the frame is also a dialog.
    const auto* dialog = dynamic_cast<const CDialog*>(this);
    return dialog != nullptr ? dialog->GetWindow() : nullptr;
}

void FriendlyWindow::Place(int16_t kind, cIJXWin* window) {
    if (window == nullptr || gEditorFrame == nullptr || gWinMgr == nullptr || !gWinMgr->IsLiveWindow(gEditorFrame))
        return;
    JXRect frame{};
    JXRect own{};
    gEditorFrame->GetRect(&frame);
    window->GetRect(&own);
    const JXRect screen = GetScreenRect();
    window->SetRect(PlaceBesideFrame(kind, frame, own, screen.bottom - screen.top));
    window->BringToFront();
}

bool FriendlyWindow::EnsureBuffer(HDC windowDC, int32_t width, int32_t height) {
    // The buffer is as large as the screen, and grows for a client area larger than that (the desktop
    // can be resized) while no window is drawing into it.
    const JXRect screen = GetScreenRect();
    width = std::max<int32_t>(width, screen.right - screen.left);
    height = std::max<int32_t>(height, screen.bottom - screen.top);
    MemoryPicture& buffer = Buffer();
    if (buffer.IsHeld() && ((width <= buffer.GetWidth() && height <= buffer.GetHeight()) || gDrawingWindows > 0))
        return true;
    buffer.Free();
    HDC dc = CreateCompatibleDC(windowDC);
    return buffer.Hold(dc, dc != nullptr ? CreateCompatibleBitmap(windowDC, width, height) : nullptr, width, height);
}

void FriendlyWindow::BeginDraw(HDC windowDC, int32_t clientWidth, int32_t clientHeight) {
    if (mNesting++ > 0)
        return;
    mWindowDC = windowDC;
    mDrawn = false;
    mClient = JXRect{0, 0, std::max(clientWidth, 0), std::max(clientHeight, 0)};
    MacGetPort(&mSavedPort);
    if (!EnsureBuffer(windowDC, mClient.right, mClient.bottom))
        return;
    ++gDrawingWindows;
    MacSetPortDC(Buffer().GetDC());

    MacRect client{};
    MacSetRect(&client, 0, 0, static_cast<int16_t>(std::min<int32_t>(mClient.right, 32000)),
               static_cast<int16_t>(std::min<int32_t>(mClient.bottom, 32000)));
    mSavedClip = new MacRegion();
    mSavedClip->GetClip();
    mNewClip = new MacRegion(client);
    mNewClip->Sect(*mSavedClip);
    mNewClip->SetClip();

    mFont = new MacFont("Times New Roman", 9, 0);
    mFont->Select(&mPreviousFont);
    mSavedBkMode = SetBkMode(Buffer().GetDC(), TRANSPARENT);
    mSavedBkColor = SetBkColor(Buffer().GetDC(), RGB(255, 255, 255));
}

void FriendlyWindow::EndDraw() {
    if (mNesting == 0 || --mNesting > 0)
        return;
    if (mFont == nullptr) {
        // The buffer could not be made: nothing was set up.
        MacSetPort(mSavedPort);
        return;
    }
    SetBkColor(Buffer().GetDC(), mSavedBkColor);
    SetBkMode(Buffer().GetDC(), mSavedBkMode);
    mPreviousFont.Select();
    delete mFont;
    mFont = nullptr;
    mSavedClip->SetClip();
    delete mNewClip;
    delete mSavedClip;
    mNewClip = mSavedClip = nullptr;
    MacSetPort(mSavedPort);
    // Only the client area goes to the window: copying the whole screen-sized buffer would paint past
    // the window's edges.
    if (mDrawn && mWindowDC != nullptr)
        BitBlt(mWindowDC, 0, 0, mClient.right, mClient.bottom, Buffer().GetDC(), 0, 0, SRCCOPY);
    mWindowDC = nullptr;
    --gDrawingWindows;
}

HDC FriendlyWindow::GetDrawContext() {
    return Buffer().GetDC();
}

int32_t FriendlyWindow::GetLiveCount() {
    return gLiveWindows;
}
