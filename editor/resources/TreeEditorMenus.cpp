/*
 * Holds the tree editor's menus as static data, turns them into a host menu bar, and keeps beside
 * them a table that maps keys to the same command ids. The two tables are independent: the text
 * after the tab in a label is what the menu shows, while the key itself works through its
 * accelerator entry. A changed shortcut therefore has to be changed in both places.
 */
#include "editor/resources/TreeEditorMenus.h"

#include "editor/resources/CommandIds.h"
#include "editor/resources/MenuTable.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "host/VirtualKeys.h"

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<MenuTablePopup>& Popups() {
    // An item with id 0 and no text is a separator. Within a pop-up the letters marked with &
    // differ, so Cut marks its u to leave c to Copy; a new item needs a letter not yet taken
    // there. The stack pop-up ends in a separator because the navigation entries follow it.
    static const std::vector<MenuTablePopup> popups = {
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
    return BuildMenuBar(Popups());
}

const std::vector<EditorAccelerator>& TreeEditorAccelerators() {
    constexpr uint32_t ctrl = kJXModControl;
    constexpr uint32_t ctrlShift = kJXModControl | kJXModShift;
    // Entries that share a key differ in their modifiers: Ctrl-Left moves left, Ctrl-Shift-Left
    // pages left. VK_OEM_6 and VK_OEM_4 are ] and [ on a US keyboard, as the Push and Pop labels
    // say. Print Tree, Above and Below have no entry here and show no shortcut in their labels.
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
