/*
 * Acts as the root of the window tree shown on the editor's desktop window. Attach ties it to that
 * window and registers it with gWinMgr. Draw then renders the tree into the root's own buffer and
 * copies the changed part to the desktop's framebuffer. Input runs the other way:
 * HandleHostMessage takes host messages, updates gKeyboard, translates them and hands them to
 * gWinMgr for dispatch.
 */
#include "framework/gfx/cJXDesktopRoot.h"

#include <algorithm>
#include <cstring>

#include "framework/gfx/JXGraphicTypes.h"
#include "framework/gfx/JXWheelPoint.h"
#include "framework/gfx/WindowRedraw.h"
#include "framework/gfx/XRDDamageList.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/cQLKeyboard.h"
#include "host/EditorDesktop.h"
#include "host/Messages.h"
#include "host/Windows.h"

namespace {

// The desktop's plain grey behind the editor's windows.
constexpr uint32_t kDesktopGrey = 192;

bool IsInputMessage(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEWHEEL:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
            return true;
        default:
            return false;
    }
}

}  // namespace

cJXDesktopRoot::~cJXDesktopRoot() {
    // mHost is set only by Attach, so a root that was never attached has nothing to remove.
    if (gWinMgr != nullptr && mHost != nullptr)
        gWinMgr->RemoveHostRoot(mHost);
}

bool cJXDesktopRoot::Attach(HWND host) {
    if (host == nullptr || host != host::EditorDesktopWindow() || gWinMgr == nullptr)
        return false;
    // The host, the created flag and the size are set before registration, so gWinMgr receives a
    // root that is already set up.
    mHost = host;
    SetFlag(kJXWinCreated, true);
    FollowDesktopSize();
    return gWinMgr->AddHostRoot(host, this);
}

void cJXDesktopRoot::FollowDesktopSize() {
    const host::FrameBuffer* frame = host::EditorDesktopFrameBuffer();
    if (frame == nullptr)
        return;
    SetRectCoords(0, 0, frame->width, frame->height);
    // Without a graphic system (tests of the window tree alone) there is no buffer and nothing is drawn.
    UseOwnBuffer(true);
    Invalidate();
}

bool cJXDesktopRoot::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
        return false;
    buffer->FillAll(MakeColor(kDesktopGrey, kDesktopGrey, kDesktopGrey), nullptr);
    buffer->UnlockColor(kJXLockFill);
    return true;
}

bool cJXDesktopRoot::RemoveChild(cIJXWin* child) {
    const bool removed = cJXWin::RemoveChild(child);
    // The area the child covered must be painted again, or its last picture would stay on the
    // desktop.
    Invalidate();
    return removed;
}

bool cJXDesktopRoot::DestroyChild(cIJXWin* child) {
    const bool destroyed = cJXWin::DestroyChild(child);
    Invalidate();
    return destroyed;
}

bool cJXDesktopRoot::Draw(bool force) {
    const bool ok = cJXWin::Draw(force);
    CopyToDesktop();
    return ok;
}

void cJXDesktopRoot::CopyToDesktop() {
    host::FrameBuffer* frame = host::EditorDesktopFrameBuffer();
    cIJXBuffer* buffer = GetOwnBuffer();
    // LockColor stands last in the condition, so the early return is never taken with the buffer
    // locked.
    if (frame == nullptr || buffer == nullptr || host::EditorDesktopWindow() != mHost ||
        !buffer->LockColor(kJXLockPixels))
        return;
    const auto* source = static_cast<const uint8_t*>(buffer->GetColorBits());
    const int32_t pitch = buffer->GetColorPitch();
    const int32_t width = std::min(frame->width, buffer->GetWidth());
    const int32_t height = std::min(frame->height, buffer->GetHeight());
    // Only what this frame drew, unless the desktop's framebuffer is another than the last one filled.
    JXRect part = DrawStateOf(this).drawnArea;
    // A new pixel address or size means the target does not hold the earlier frames, so the whole
    // common area is copied. For example, growing from 800 to 1024 wide forces a full copy even if
    // little was drawn.
    if (frame->pixels != mCopiedPixels || frame->width != mCopiedSize.x || frame->height != mCopiedSize.y)
        part = JXRect{0, 0, width, height};
    ClipRectToRect(&part, JXRect{0, 0, width, height});
    if (source != nullptr && part.left < part.right && part.top < part.bottom) {
        auto* target = reinterpret_cast<uint8_t*>(frame->pixels);
        // Each pixel takes two bytes: a part from left 10 to right 110 copies 200 bytes per row,
        // starting 20 bytes into it. Rows are addressed separately because the two pitches may
        // differ.
        const size_t bytes = static_cast<size_t>(part.right - part.left) * 2;
        for (int32_t y = part.top; y < part.bottom; ++y) {
            std::memcpy(target + static_cast<size_t>(y) * frame->pitchBytes + static_cast<size_t>(part.left) * 2,
                        source + static_cast<size_t>(y) * pitch + static_cast<size_t>(part.left) * 2, bytes);
        }
        host::AddEditorDesktopDamage(RECT{part.left, part.top, part.right, part.bottom});
        // Remembered only after a real copy, so a skipped one leaves the full copy due next time.
        mCopiedPixels = frame->pixels;
        mCopiedSize = JXPoint{frame->width, frame->height};
    }
    buffer->UnlockColor(kJXLockPixels);
}

bool cJXDesktopRoot::HandleHostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != mHost || !IsInputMessage(message))
        return false;
    // Key state is updated before translation, so it stays right even when a key yields no event
    // below.
    if (gKeyboard != nullptr) {
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)
            gKeyboard->KeyDown(static_cast<uint32_t>(wParam));
        else if (message == WM_KEYUP || message == WM_SYSKEYUP)
            gKeyboard->KeyUp(static_cast<uint32_t>(wParam));
    }
    // Capture keeps mouse messages coming to this window during a drag that leaves it, so the
    // button release is not missed.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN)
        SetCapture(window);
    else if (message == WM_LBUTTONUP || message == WM_RBUTTONUP)
        ReleaseCapture();
    // Windows gives wheel positions in screen coordinates, unlike the other mouse messages, so
    // they are converted before translation.
    if (message == WM_MOUSEWHEEL)
        lParam = WheelPointInClient(window, lParam);
    JXMessage event;
    // An input message that yields no event still counts as handled.
    if (!TranslateInputMessageIn(GetWidth(), GetHeight(), &event, message, wParam, lParam))
        return true;
    if (gWinMgr != nullptr)
        gWinMgr->DispatchHostInputEvent(window, &event);
    return true;
}
