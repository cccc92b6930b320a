/*
 * Shows the splash picture in a child window and takes it away on a press or after a time.
 * ShowSplashScreen makes the window and records it in gSplash; HideSplashScreen destroys it and
 * clears the record. The window can also go with its parent's tree, so gSplash is checked with
 * IsLiveWindow before it is used.
 */
#include "editor/app/CSplashWnd.h"

#include <memory>
#include <utility>

#include "editor/base/DialogParent.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorBitmaps.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/Time.h"

namespace {

constexpr DWORD kSplashMilliseconds = 750;

bool gSplashEnabled = true;

// The splash picture in a window of its size.
class SplashWindow : public cJXWin {
public:
    explicit SplashWindow(std::unique_ptr<cJXBMP> picture) : mPicture(std::move(picture)), mShownAt(timeGetTime()) {}
    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer == nullptr || !buffer->LockColor(kJXLockBlit))
            return true;
        const JXRect& draw = GetDrawRect();
        buffer->Blit(mPicture.get(), JXRect{0, 0, GetWidth(), GetHeight()},
                     JXRect{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()}, nullptr);
        buffer->UnlockColor(kJXLockBlit);
        return true;
    }
    bool Draw(bool force) override {
        // No timer runs: the age is tested only when the window is drawn, and counts from its
        // construction. The unsigned subtraction stays right when the clock wraps: shown at
        // 0xFFFFFF00 and drawn at 0x1EE gives 256 + 494 = 750, so it hides.
        if (IsVisible() && timeGetTime() - mShownAt >= kSplashMilliseconds) {
            // Its time is up: hidden now, destroyed by the next press or with the desktop.
            Hide();
            if (GetParent() != nullptr)
                GetParent()->InvalidateWithAncestors();
            return true;
        }
        return cJXWin::Draw(force);
    }

private:
    std::unique_ptr<cJXBMP> mPicture;
    DWORD mShownAt;
};

cIJXWin* gSplash = nullptr;

bool IsPress(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return true;
        default:
            return false;
    }
}

}  // namespace

void CSplashWnd::EnableSplashScreen(bool on) {
    gSplashEnabled = on;
}

bool CSplashWnd::IsShowing() {
    return gSplash != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(gSplash) && gSplash->IsVisible();
}

void CSplashWnd::ShowSplashScreen() {
    cIJXWin* parent = EditorWindowParent();
    if (!gSplashEnabled || IsShowing() || parent == nullptr)
        return;
    // Without its picture there is nothing to show.
    std::unique_ptr<cJXBMP> picture = LoadEditorBitmap(kBitmapSplash);
    if (picture == nullptr)
        return;
    // The size is read before the picture is moved into the window, which leaves this pointer
    // null.
    const int32_t width = picture->GetWidth();
    const int32_t height = picture->GetHeight();
    auto* splash = new SplashWindow(std::move(picture));
    // Centres the picture: 400 x 300 in a parent of 1024 x 768 gives left 312, top 234, right 712
    // and bottom 534.
    splash->SetRect(JXRect{(parent->GetWidth() - width) / 2, (parent->GetHeight() - height) / 2,
                           (parent->GetWidth() + width) / 2, (parent->GetHeight() + height) / 2});
    if (!parent->AddChild(splash)) {
        gWinMgr->DestroyWindow(splash);
        return;
    }
    splash->BringToFront();
    // Recorded only after AddChild has succeeded, since HideSplashScreen reaches through the
    // window's parent.
    gSplash = splash;
}

void CSplashWnd::HideSplashScreen() {
    if (gSplash != nullptr && gWinMgr != nullptr && gWinMgr->IsLiveWindow(gSplash)) {
        gSplash->GetParent()->InvalidateWithAncestors();
        gWinMgr->DestroyWindow(gSplash);
    }
    gSplash = nullptr;
}

bool CSplashWnd::PreTranslateAppMessage(const MSG* msg) {
    // A splash already hidden by its time uses up no press; the message goes on to the editor.
    if (!IsShowing())
        return false;
    if (msg == nullptr || !IsPress(msg->message))
        return false;
    HideSplashScreen();
    return true;
}
