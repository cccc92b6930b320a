#include "editor/app/WindowMenu.h"

#include "editor/base/FriendlyWindow.h"
#include "editor/base/WindowKinds.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/EditorMenus.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"

namespace {

// The menu's own items stay: New Object Browser, New Reference Window, the separator and New ResEdit
// Window. (Keeping only the first three would drop New ResEdit Window at the first opening of the menu,
// leaving the resource browser on the toolbar alone.)
constexpr int kKeptItems = 4;

HMENU FindWindowPopup(HMENU bar) {
    for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
        HMENU popup = GetSubMenu(bar, i);
        if (popup != nullptr && GetMenuItemCount(popup) > 0 && GetMenuItemID(popup, 0) == kCmdNewObjectBrowser)
            return popup;
    }
    return nullptr;
}

// The list command of an editor window; 0 for other commanders.
// Serial numbers count every commander of the game, so 33000 plus a serial can equal one of the editor's
// own commands (34036, 40008, 57600...), and other commanders are no windows. Only the editor's windows
// (kinds 23 to 34, the inspectors of the running game, the tracer and the animation browser; the frame,
// 35, owns the menu) are listed, and one whose number meets an editor command is left out of the list
// rather than taking that command.
bool IsEditorWindowKind(int32_t kind) {
    return (kind >= kKindObjectBrowser && kind <= kKindStringResource) ||
           (kind >= kKindObjectInspector && kind <= kKindAnimationBrowser);
}

uint32_t ListCommand(const Commander& c) {
    if (!IsEditorWindowKind(c.GetKind()))
        return 0;
    const uint32_t command = kCmdWindowListBase + static_cast<uint32_t>(c.GetSerial());
    return IsEditorCommand(command) ? 0 : command;
}

std::string Caption(const FriendlyWindow& window) {
    cIJXWin* shown = window.GetShownWindow();
    if (shown == nullptr)
        return std::string();
    const cQLString& caption = shown->GetCaption();
    return std::string(caption.GetCString()).substr(0, 255);
}

}  // namespace

void RebuildWindowMenu(HMENU bar) {
    HMENU popup = FindWindowPopup(bar);
    if (popup == nullptr)
        return;
    while (GetMenuItemCount(popup) > kKeptItems)
        RemoveMenu(popup, kKeptItems, MF_BYPOSITION);
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
        const uint32_t command = ListCommand(*c);
        if (command == 0)
            continue;
        auto* window = dynamic_cast<FriendlyWindow*>(c);
        if (window != nullptr && window->GetShownWindow() != nullptr)
            AppendMenuA(popup, MF_STRING, command, Caption(*window).c_str());
    }
}

FriendlyWindow* FindListedWindow(uint32_t command) {
    if (command < kCmdWindowListBase)
        return nullptr;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
        if (ListCommand(*c) == command)
            return dynamic_cast<FriendlyWindow*>(c);
    }
    return nullptr;
}

bool ActivateListedWindow(uint32_t command) {
    FriendlyWindow* window = FindListedWindow(command);
    if (window == nullptr)
        return false;
    if (cIJXWin* shown = window->GetShownWindow()) {
        shown->Show();
        shown->BringToFront();
        shown->InvalidateWithAncestors();
        if (gWinMgr != nullptr)
            gWinMgr->SetFocusWindow(shown);
    }
    return true;
}

bool ListedWindowPrompt(uint32_t command, std::string* prompt) {
    FriendlyWindow* window = FindListedWindow(command);
    if (window == nullptr)
        return false;
    *prompt = Caption(*window);
    return true;
}
