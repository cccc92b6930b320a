#include "editor/resources/TreeEditorMenus.h"

#include "editor/resources/CommandIds.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "host/VirtualKeys.h"

namespace {

struct Item {
    uint32_t command;  // 0: a separator
    const char* text;
};

struct Popup {
    const char* title;
    std::vector<Item> items;
};

const std::vector<Popup>& Popups() {
    static const std::vector<Popup> popups = {
        {"&Edit",
         {{kCmdEditCut, "C&ut\tCtrl-X"},
          {kCmdEditCopy, "&Copy\tCtrl-C"},
          {kCmdEditPaste, "&Paste\tCtrl-V"},
          {kCmdTreeDelete, "&Delete\tDelete"},
          {0, ""},
          {kCmdTreeNodeParameters, "&Node Parameters...\tCtrl-P"},
          {kCmdTreeCalledTree, "Ca&lled Tree...\tCtrl-L"},
          {kCmdTreeComment, "Co&mment...\tCtrl-M"},
          {kCmdTreeAutoSize, "&Auto Size\tCtrl-U"},
          {0, ""},
          {kCmdPrintTree, "Print Tree"}}},
        {"&Select",
         {{kCmdTreeSelectAll, "&All\tCtrl-A"},
          {kCmdTreeSelectNone, "&None\tCtrl-B"},
          {kCmdTreeSelectFirst, "F&irst\tCtrl-I"},
          {kCmdTreeSelectNext, "Ne&xt\tCtrl-Tab"},
          {kCmdTreeSelectPrevious, "&Previous\tCtrl-Shift-Tab"},
          {kCmdTreeSelectTrue, "&True\tCtrl-T"},
          {kCmdTreeSelectFalse, "&False\tCtrl-F"},
          {kCmdTreeFirstCaller, "Fi&rst Caller\tCtrl-R"},
          {kCmdTreeNextCaller, "N&ext Caller\tCtrl-E"},
          {kCmdTreeSelectAbove, "A&bove"},
          {kCmdTreeSelectBelow, "Belo&w"},
          {kCmdTreeSelectChildren, "&Children\tCtrl-H"}}},
        {"S&tack", {{kCmdTreePush, "P&ush\tCtrl-]"}, {kCmdTreePop, "P&op\tCtrl-["}, {0, ""}}},
        {"&Move",
         {{kCmdTreeMoveLeft, "Left\tCtrl-Left Arrow"},
          {kCmdTreeMoveRight, "Right\tCtrl-Right Arrow"},
          {kCmdTreeMoveUp, "Up\tCtrl-Up Arrow"},
          {kCmdTreeMoveDown, "Down\tCtrl-Down Arrow"},
          {kCmdTreePageLeft, "Page Left\tCtrl-Shift-Left Arrow"},
          {kCmdTreePageRight, "Page Right\tCtrl-Shift-Right Arrow"},
          {kCmdTreePageUp, "Page Up\tCtrl-Shift-Up Arrow"},
          {kCmdTreePageDown, "Page Down\tCtrl-Shift-Down-Arrow"}}},
    };
    return popups;
}

}  // namespace

HMENU LoadTreeEditorMenu() {
    HMENU bar = CreateMenu();
    for (const Popup& popup : Popups()) {
        HMENU sub = CreatePopupMenu();
        for (const Item& item : popup.items) {
            if (item.command == 0)
                AppendMenuA(sub, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuA(sub, MF_STRING, item.command, item.text);
        }
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), popup.title);
    }
    return bar;
}

const std::vector<EditorAccelerator>& TreeEditorAccelerators() {
    constexpr uint32_t ctrl = kJXModControl;
    constexpr uint32_t ctrlShift = kJXModControl | kJXModShift;
    static const std::vector<EditorAccelerator> table = {
        {'X', ctrl, kCmdEditCut},
        {'C', ctrl, kCmdEditCopy},
        {'V', ctrl, kCmdEditPaste},
        {VK_DELETE, 0, kCmdTreeDelete},
        {'P', ctrl, kCmdTreeNodeParameters},
        {'L', ctrl, kCmdTreeCalledTree},
        {'M', ctrl, kCmdTreeComment},
        {'U', ctrl, kCmdTreeAutoSize},
        {'A', ctrl, kCmdTreeSelectAll},
        {'B', ctrl, kCmdTreeSelectNone},
        {'I', ctrl, kCmdTreeSelectFirst},
        {VK_TAB, ctrl, kCmdTreeSelectNext},
        {VK_TAB, ctrlShift, kCmdTreeSelectPrevious},
        {'T', ctrl, kCmdTreeSelectTrue},
        {'F', ctrl, kCmdTreeSelectFalse},
        {'R', ctrl, kCmdTreeFirstCaller},
        {'E', ctrl, kCmdTreeNextCaller},
        {'H', ctrl, kCmdTreeSelectChildren},
        {VK_OEM_6, ctrl, kCmdTreePush},
        {VK_OEM_4, ctrl, kCmdTreePop},
        {VK_LEFT, ctrl, kCmdTreeMoveLeft},
        {VK_RIGHT, ctrl, kCmdTreeMoveRight},
        {VK_UP, ctrl, kCmdTreeMoveUp},
        {VK_DOWN, ctrl, kCmdTreeMoveDown},
        {VK_LEFT, ctrlShift, kCmdTreePageLeft},
        {VK_RIGHT, ctrlShift, kCmdTreePageRight},
        {VK_UP, ctrlShift, kCmdTreePageUp},
        {VK_DOWN, ctrlShift, kCmdTreePageDown},
    };
    return table;
}
