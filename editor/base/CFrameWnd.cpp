/*
 * Builds and runs an editor frame: one framework window holding a menu bar, toolbar buttons, a
 * status bar and a view, all placed by Layout. LoadFrame creates the parts; DestroyWindow drops
 * the pointers to them and takes the window down, while the menu handle stays until the
 * destructor. Menu picks, button clicks and accelerators run through RunCommand, which calls the
 * virtual OnCommand and then refreshes the buttons. What the frame does not handle goes to the
 * view and then to the view's document. The menu holds the commands' enabled states, and the
 * buttons copy them.
 */
#include "editor/base/CFrameWnd.h"

#include "editor/base/CDocument.h"
#include "editor/base/CView.h"
#include "editor/base/DialogParent.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorBitmaps.h"
#include "editor/resources/EditorMenus.h"
#include "editor/resources/EditorStringIds.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXMenuBar.h"
#include "framework/gfx/controls/cJXStatusBar.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "host/EditorDesktop.h"
#include "host/Menus.h"
#include "resfile/base/PString.h"

namespace {

constexpr int32_t kToolButtonWidth = 23;
// A 22-pixel button placed one pixel down leaves one pixel free below it in the 24-pixel toolbar
// band.
constexpr int32_t kToolButtonHeight = 22;
constexpr int32_t kToolGap = 8;
constexpr int32_t kToolGlyphWidth = 16;
constexpr int32_t kToolGlyphHeight = 15;

constexpr char kIdlePrompt[] = "Ready";

// Null is accepted, because gaps in the toolbar are null entries and the status bar is null while
// there is no window.
void ShowOrHide(cIJXWin* window, bool on) {
    if (window == nullptr)
        return;
    if (on)
        window->Show();
    else
        window->Hide();
}

}  // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    // The window goes before the menu, since its menu bar was built on mMenu. During destruction
    // virtual calls reach CFrameWnd's own versions, so a derived PostNcDestroy does not run from
    // here.
    DestroyWindow();
    if (mMenu != nullptr)
        DestroyMenu(mMenu);
}

bool CFrameWnd::LoadFrame(const std::string& title, const JXRect& rect, uint32_t menuId, uint32_t toolbarId,
                          uint32_t acceleratorsId, CView* view) {
    cIJXWin* parent = EditorWindowParent();
    // Checked before anything is created, so a refused call leaves an existing window and its menu
    // as they were.
    if (mWindow != nullptr || parent == nullptr || gWinMgr == nullptr)
        return false;
    mMenu = LoadEditorMenu(menuId);
    mAccelerators = acceleratorsId;
    auto* window = new cJXPlainDialog(this);
    window->SetCaption(cQLString(title.c_str()));
    window->SetResizable(true);
    window->SetRect(rect);
    cJXFont* font = window->GetPlainFont();
    mMenuBar = new cJXMenuBar(mMenu, host::EditorDesktopWindow(), font);
    window->AddChild(mMenuBar);
    mToolbarStrip = LoadEditorBitmap(toolbarId);
    // Counts buttons, not entries: for a button, a gap and a second button, the second takes glyph
    // 1, columns 16 to 32 of the strip.
    int32_t glyph = 0;
    for (uint32_t command : EditorToolbarButtons(toolbarId)) {
        if (command == 0) {
            // A command of 0 is a gap; its null entry keeps the place for Layout, so every loop
            // over mToolButtons must test for null.
            mToolButtons.push_back(nullptr);
            continue;
        }
        auto* button = static_cast<cJXWinBtn*>(GetWinCtrlMgr()->CreatePushButton(command, cQLString("")));
        button->SetBitmap(nullptr);
        // The strip holds one glyph per button, gaps left out; without it the buttons are bare faces.
        if (mToolbarStrip != nullptr)
            button->SetPlainGlyph(mToolbarStrip.get(),
                                  JXRect{glyph * kToolGlyphWidth, 0, (glyph + 1) * kToolGlyphWidth, kToolGlyphHeight});
        ++glyph;
        button->SetPlainLook(true);
        button->SetFont(font);
        // The same font serves the menu bar, the status bar, the view and the other buttons, so no
        // single button may own it.
        button->SetFontOwned(false);
        button->SetID(command);
        button->SetSize(kToolButtonWidth, kToolButtonHeight);
        // A command the menu greys is greyed on its button too, so that no button offers what does nothing.
        button->SetFlag(kJXWinEnabled, IsCommandEnabled(command));
        window->AddChild(button);
        mToolButtons.push_back(button);
    }
    mStatusBar = new cJXStatusBar({kIdlePrompt, "CAP", "NUM", "SCRL"}, font);
    window->AddChild(mStatusBar);
    // On failure the window is destroyed here and the pointers to its children are cleared, so
    // none is left dangling. The menu stays with the frame until its destructor.
    if (!parent->AddChild(window)) {
        window->ForgetOwner();
        gWinMgr->DestroyWindow(window);
        mMenuBar = nullptr;
        mStatusBar = nullptr;
        mToolButtons.clear();
        return false;
    }
    // Set before Layout, which does nothing while mWindow is null. The view has no window yet at
    // that point, so it gets its rectangle from Create below, by the same sums as in Layout.
    mWindow = window;
    mView = view;
    Layout();
    if (mView != nullptr) {
        const int32_t top = cJXPlainDialog::ClientTop() + cJXMenuBar::kHeight + ToolbarHeight();
        mView->Create(window,
                      JXRect{cJXPlainDialog::ClientLeft(), top, window->GetWidth() - cJXPlainDialog::kBorder,
                             window->GetHeight() - cJXPlainDialog::kBorder - cJXStatusBar::kHeight},
                      font);
    }
    gWinMgr->SetFocusWindow(window);
    return true;
}

// Stacks the parts from the top down and gives the view what is left above the status bar. It must
// run again after a change of size or of either bar's visibility.
void CFrameWnd::Layout() {
    if (mWindow == nullptr)
        return;
    const int32_t left = cJXPlainDialog::ClientLeft();
    const int32_t right = mWindow->GetWidth() - cJXPlainDialog::kBorder;
    int32_t top = cJXPlainDialog::ClientTop();
    mMenuBar->SetRect(JXRect{left, top, right, top + cJXMenuBar::kHeight});
    top += cJXMenuBar::kHeight;
    // Buttons step by 24 pixels and a gap adds 8: a button, a gap and a button stand at left + 2
    // and left + 34.
    int32_t x = left + 2;
    for (cIJXWin* button : mToolButtons) {
        if (button == nullptr) {
            x += kToolGap;
            continue;
        }
        button->MoveTo(x, top + 1);
        x += kToolButtonWidth + 1;
    }
    top += ToolbarHeight();
    int32_t bottom = mWindow->GetHeight() - cJXPlainDialog::kBorder;
    mStatusBar->SetRect(JXRect{left, bottom - cJXStatusBar::kHeight, right, bottom});
    // A hidden status bar keeps its rectangle but takes no room from the view. In a very low
    // window the view's bottom is held at its top, so its height never goes negative.
    if (mStatusBarShown)
        bottom -= cJXStatusBar::kHeight;
    if (mView != nullptr && mView->GetWindow() != nullptr)
        mView->GetWindow()->SetRect(JXRect{left, top, right, std::max(top, bottom)});
    mWindow->InvalidateWithAncestors();
}

void CFrameWnd::DestroyWindow() {
    if (mWindow == nullptr)
        return;
    cJXPlainDialog* window = mWindow;
    // The members are cleared before the window is destroyed, so a nested call returns at the
    // check above and PostNcDestroy runs once for each window.
    mWindow = nullptr;
    mMenuBar = nullptr;
    mStatusBar = nullptr;
    mToolButtons.clear();
    // The window may already have gone with the desktop; then only the pointers are dropped. A
    // live one is first cut off from this frame, its owner.
    if (gWinMgr != nullptr && gWinMgr->IsLiveWindow(window)) {
        window->ForgetOwner();
        gWinMgr->DestroyWindow(window);
    }
    PostNcDestroy();
}

void CFrameWnd::BringToTop() {
    if (mWindow != nullptr) {
        mWindow->BringToFront();
        mWindow->InvalidateWithAncestors();
    }
}

uint32_t CFrameWnd::TranslateAccelerator(const MSG* msg) const {
    return TranslateEditorAccelerator(mAccelerators, msg);
}

bool CFrameWnd::RunCommand(uint32_t id) {
    // The frame is used again after the command returns, so a command must not delete the frame.
    const bool handled = OnCommand(id);
    OnIdleUpdateCmdUI();
    return handled;
}

bool CFrameWnd::IsCommandEnabled(uint32_t id) const {
    const UINT state = mMenu != nullptr ? GetMenuState(mMenu, id, MF_BYCOMMAND) : 0xFFFFFFFFu;
    // GetMenuState gives 0xFFFFFFFF for an unknown item. That has the grey bits set too, so it is
    // tested first; such a command, like any command when there is no menu, counts as enabled.
    return state == 0xFFFFFFFFu || (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    for (cIJXWin* button : mToolButtons) {
        if (button == nullptr)
            continue;
        const bool enabled = IsCommandEnabled(button->GetID());
        // Unchanged buttons are skipped, as this runs for every desktop message and would
        // otherwise redraw the toolbar each time.
        if (button->IsEnabled() == enabled)
            continue;
        button->SetFlag(kJXWinEnabled, enabled);
        button->InvalidateWithAncestors();
    }
}

cIJXWin* CFrameWnd::GetToolButton(uint32_t id) const {
    for (cIJXWin* button : mToolButtons)
        if (button != nullptr && button->GetID() == id)
            return button;
    return nullptr;
}

void CFrameWnd::OnMenuCommand(uint32_t command) {
    RunCommand(command);
}

void CFrameWnd::OnMenuOpening() {
    // OnInitMenu may change the items' states, so the buttons copy them afterwards.
    OnInitMenu();
    OnIdleUpdateCmdUI();
}

bool CFrameWnd::OnCommand(uint32_t id) {
    switch (id) {
        case kCmdViewToolbar:
            ShowToolbar(!mToolbarShown);
            return true;
        case kCmdViewStatusBar:
            ShowStatusBar(!mStatusBarShown);
            return true;
        case kCmdHelpIndex:
        case kCmdHelpFinder:
        case kCmdHelp:
        case kCmdContextHelp:
        case kCmdDefaultHelp:
            // No help file comes with the editor: the user is told so instead of nothing happening.
            ShowAlertCStr(EditorString(kStringNoHelp));
            return true;
        default:
            if (mView == nullptr)
                return false;
            return mView->OnCommand(id) || (mView->GetDocument() != nullptr && mView->GetDocument()->OnCommand(id));
    }
}

std::string CFrameWnd::GetMessageString(uint32_t id) const {
    const std::string text = EditorString(id);
    // Without a line break, find gives npos and the whole string is kept; "Save it\nSave" gives
    // "Save it".
    return text.substr(0, text.find('\n'));
}

void CFrameWnd::ShowMessagePrompt(uint32_t id) {
    SetStatusText(id == 0 ? std::string(kIdlePrompt) : GetMessageString(id));
}

void CFrameWnd::ShowToolbar(bool on) {
    // Stored before Layout runs, because ToolbarHeight reads it to give the band 24 pixels or
    // none.
    mToolbarShown = on;
    for (cIJXWin* button : mToolButtons)
        ShowOrHide(button, on);
    CheckViewItem(kCmdViewToolbar, on);
    Layout();
}

void CFrameWnd::ShowStatusBar(bool on) {
    mStatusBarShown = on;
    ShowOrHide(mStatusBar, on);
    CheckViewItem(kCmdViewStatusBar, on);
    Layout();
}

void CFrameWnd::CheckViewItem(uint32_t id, bool on) {
    if (mMenu == nullptr)
        return;
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // The whole state is replaced, not only the check mark: MFS_ENABLED is zero, and either value
    // also ungreys the item.
    info.fState = on ? MFS_CHECKED : MFS_ENABLED;
    SetMenuItemInfoA(mMenu, id, FALSE, &info);
}

void CFrameWnd::MergeMenu(HMENU menu) {
    if (mMenu == nullptr || menu == nullptr)
        return;
    // The first item is taken each time until none is left, which keeps the pop-ups in order. An
    // item without a pop-up is removed and not carried over.
    while (GetMenuItemCount(menu) > 0) {
        char title[256] = {};
        GetMenuStringA(menu, 0, title, sizeof title, MF_BYPOSITION);
        HMENU popup = GetSubMenu(menu, 0);
        // RemoveMenu detaches the pop-up without destroying it, so its handle can be appended to
        // the frame's menu. The title has to be read before this.
        RemoveMenu(menu, 0, MF_BYPOSITION);
        if (popup != nullptr)
            AppendMenuA(mMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), title);
    }
    if (mMenuBar != nullptr)
        mMenuBar->Redraw();
}

void CFrameWnd::SetStatusText(const std::string& text) {
    if (mStatusBar != nullptr)
        mStatusBar->SetPaneText(0, text);
}

void CFrameWnd::OnControlNotice(cIJXWin* control, uint32_t code) {
    if (code == kJXNotifyClicked && control != nullptr)
        RunCommand(control->GetID());
}

// Goes straight to OnCommand, not through RunCommand, so the frame is not touched once the command
// returns.
void CFrameWnd::OnCloseBox() {
    // Closing the frame closes the editor's main window, as its menu's Exit would.
    OnCommand(57665);
}
