// The editor's frame base: a resizable plain-look window on the desktop with a menu bar, a toolbar, a
// status bar and a view filling the rest. Menu, toolbar and accelerator commands reach OnCommand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXPlainDialog.h"
#include "host/Menus.h"
#include "host/Messages.h"

class CView;
class cJXBMP;
class cJXMenuBar;
class cJXStatusBar;

class CFrameWnd : private cIJXPlainDialogOwner {
public:
    static constexpr int32_t kToolbarHeight = 24;

    CFrameWnd();
    virtual ~CFrameWnd();
    CFrameWnd(const CFrameWnd&) = delete;
    CFrameWnd& operator=(const CFrameWnd&) = delete;

    // Makes the window at `rect` (desktop coordinates, the whole window) with the menu `menuId`, the
    // toolbar `toolbarId` and the accelerators `acceleratorsId`, and the view in it.
    bool LoadFrame(const std::string& title, const JXRect& rect, uint32_t menuId, uint32_t toolbarId,
                   uint32_t acceleratorsId, CView* view);
    // Destroys the window (the view's with it).
    void DestroyWindow();
    // The frame's window to the front of the desktop.
    void BringToTop();

    // A command of the menu bar, toolbar or accelerators; true when handled. The frame's own: View >
    // Toolbar and Status Bar, and the help commands; then the view's, then its document's.
    virtual bool OnCommand(uint32_t id);
    // A pop-up of the menu bar is about to open: the place to set its items up.
    virtual void OnInitMenu() {}
    // The status-bar prompt of a command: the first line of its string; empty when it has none.
    virtual std::string GetMessageString(uint32_t id) const;
    // The prompt of a highlighted menu item in the status bar; 0 brings "Ready" back.
    void ShowMessagePrompt(uint32_t id);
    // The toolbar and the status bar show or go, their View items checked to match.
    void ShowToolbar(bool on);
    void ShowStatusBar(bool on);
    bool IsToolbarShown() const { return mToolbarShown; }
    bool IsStatusBarShown() const { return mStatusBarShown; }
    // The window is gone: the last call on the object from the frame.
    virtual void PostNcDestroy() {}
    // The accelerator command for a key message while this frame has the focus; 0 when none.
    uint32_t TranslateAccelerator(const MSG* msg) const;
    // Runs a command as the menu would.
    bool RunCommand(uint32_t id);
    // Whether a command is offered: not greyed on the frame's menu (a command the menu does not hold is).
    bool IsCommandEnabled(uint32_t id) const;
    // Each toolbar button takes its command's state, greyed while the command is; a button whose state
    // changes is drawn again. Run after each command, when a pop-up opens and for every message of the
    // desktop, as an idle update would.
    void OnIdleUpdateCmdUI();
    // The toolbar's button of a command; null when the toolbar has none.
    cIJXWin* GetToolButton(uint32_t id) const;

    HMENU GetMenu() const { return mMenu; }
    // Moves every pop-up of `menu` to the end of the frame's bar, emptying `menu`.
    void MergeMenu(HMENU menu);
    void SetStatusText(const std::string& text);
    cJXPlainDialog* GetWindow() const { return mWindow; }
    cJXMenuBar* GetMenuBar() const { return mMenuBar; }
    cJXStatusBar* GetStatusBar() const { return mStatusBar; }
    CView* GetView() const { return mView; }

private:
    void Layout();
    void OnControlNotice(cIJXWin* control, uint32_t code) override;
    void OnDialogKey(uint32_t key) override {}
    void OnCloseBox() override;
    void OnResized() override { Layout(); }
    void OnMenuCommand(uint32_t command) override;
    void OnMenuOpening() override;
    int32_t ToolbarHeight() const { return mToolbarShown ? kToolbarHeight : 0; }
    void CheckViewItem(uint32_t id, bool on);

    cJXPlainDialog* mWindow = nullptr;
    cJXMenuBar* mMenuBar = nullptr;
    cJXStatusBar* mStatusBar = nullptr;
    std::vector<cIJXWin*> mToolButtons;
    std::unique_ptr<cJXBMP> mToolbarStrip;  // the buttons' glyphs; outlives them
    CView* mView = nullptr;
    HMENU mMenu = nullptr;
    uint32_t mAccelerators = 0;
    bool mToolbarShown = true;
    bool mStatusBarShown = true;
};
