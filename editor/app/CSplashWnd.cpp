#include "editor/app/CSplashWnd.h"

#include "editor/base/DialogParent.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXPlainDialog.h"
#include "host/Time.h"

namespace {

constexpr int32_t kSplashWidth = 320;
constexpr int32_t kSplashHeight = 160;
constexpr DWORD kSplashMilliseconds = 750;

bool gSplashEnabled = true;

// Stand-in: the splash bitmap made by the bitmap tool replaces this drawn box.
class SplashWindow : public cJXWin {
public:
    SplashWindow() : mShownAt(timeGetTime()) {}
    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
            return true;
        const JXRect& draw = GetDrawRect();
        jxplain::DrawBevel(buffer, JXRect{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()}, false,
                           true);
        buffer->FillRectCoords(buffer->MakeColor(0, 0, 128), draw.left + 8, draw.top + 8, draw.left + GetWidth() - 8,
                               draw.top + GetHeight() - 8, nullptr);
        buffer->UnlockColor(kJXLockFill);
        cIJXFrameWork* frameWork = GetFrameWorkInterface();
        cIJXFontSys* fonts = frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
        if (cJXFont* font = fonts != nullptr ? fonts->GetFont(1, 24, 0, MakeColor(255, 255, 255)) : nullptr) {
            const JXRect rect{draw.left, draw.top + GetHeight() / 2 - 14, draw.left + GetWidth(),
                              draw.top + GetHeight()};
            font->DrawTextAligned(buffer, rect, "Orvex", 5, kJXAlignCentre);
            fonts->ReleaseFont(font);
        }
        return true;
    }
    bool Draw(bool force) override {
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
    auto* splash = new SplashWindow();
    splash->SetRect(JXRect{(parent->GetWidth() - kSplashWidth) / 2, (parent->GetHeight() - kSplashHeight) / 2,
                           (parent->GetWidth() + kSplashWidth) / 2, (parent->GetHeight() + kSplashHeight) / 2});
    if (!parent->AddChild(splash)) {
        gWinMgr->DestroyWindow(splash);
        return;
    }
    splash->BringToFront();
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
    if (!IsShowing())
        return false;
    if (msg == nullptr || !IsPress(msg->message))
        return false;
    HideSplashScreen();
    return true;
}
