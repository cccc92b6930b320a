/*
 * Supplies the editor's menus, accelerators, strings and toolbar from tables in code, looked up by
 * resource number. A key message goes through TranslateEditorAccelerator, which works out the
 * modifiers, then FindEditorAccelerator, which searches the chosen table and yields a command id.
 * Menus, accelerators and toolbar all speak in these command ids, so a command added to one can be
 * reached from the others without new plumbing. The tree editor and the tree table keep their own
 * tables elsewhere and are only forwarded to.
 */
#include "editor/resources/EditorMenus.h"

#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorStringIds.h"
#include "editor/resources/MenuTable.h"
#include "editor/resources/TreeEditorMenus.h"
#include "editor/resources/TreeTableMenus.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"

namespace {

// Function keys have consecutive virtual-key codes, so F1 + 5 is F6.
constexpr uint32_t kKeyF6 = VK_F1 + 5;

using MenuItem = MenuTableItem;
using Popup = MenuTablePopup;

// An entry with command 0 and empty text divides groups of items. The shortcut after the tab is
// only text; the key itself works through the frame's table in EditorAccelerators, and the two
// must be kept in step.
const std::vector<Popup>& MainFrameMenu() {
    static const std::vector<Popup> menu = {
        {"&File",
         {{kCmdFileNew, "&New\tCtrl+N", false},
          {kCmdFileOpen, "&Open...\tCtrl+O", false},
          {kCmdFileSave, "&Save\tCtrl+S", false},
          {kCmdFileSaveAs, "Save &As...", false},
          {kCmdSaveAllBehaviors, "Save All Behaviors...", false},
          {0, "", false},
          {kCmdFilePrint, "&Print...\tCtrl+P", false},
          {kCmdFilePrintPreview, "Print Pre&view", false},
          {kCmdFilePrintSetup, "P&rint Setup...", false},
          {0, "", false},
          {kCmdFileMru, "Recent File", true},
          {0, "", false},
          {kCmdAppExit, "E&xit", false}}},
        {"&Edit",
         // Nothing the frame shows can be undone, cut, copied or pasted: greyed, as items without a
         // handler are.
         {{kCmdEditUndo, "&Undo\tCtrl+Z", true},
          {0, "", false},
          {kCmdEditCut, "Cu&t\tCtrl+X", true},
          {kCmdEditCopy, "&Copy\tCtrl+C", true},
          {kCmdEditPaste, "&Paste\tCtrl+V", true}}},
        {"&View", {{kCmdViewToolbar, "&Toolbar", false, true}, {kCmdViewStatusBar, "&Status Bar", false, true}}},
        {"Window",
         {{kCmdNewObjectBrowser, "New &Object Browser", false},
          {kCmdNewReferenceWindow, "New &Reference Window", false},
          {0, "", false},
          {kCmdNewResEditWindow, "New Res&Edit Window", false}}},
        {"&Help", {{kCmdHelpIndex, "&Help Topics", false}, {0, "", false}, {kCmdAppAbout, "&About Orvex...", false}}},
    };
    return menu;
}

const std::vector<Popup>& InGameMenu() {
    static const std::vector<Popup> menu = {
        {"&Tovis",
         {{kCmdShowModuleInspector, "Show Module Inspector", false},
          {kCmdShowAnimationInspector, "Show Animation Inspector", false},
          {kCmdShowTerrainTweaker, "Show Terrain Tweaker", false},
          {kCmdSimGlobalsDialog, "Sim Globals Dialog", false},
          {kCmdBreak, "Break", false},
          {kCmdSetHouseName, "Set House Name", false}}},
    };
    return menu;
}

// The tracer's pop-up on a stack row.
const std::vector<Popup>& TracerStackMenu() {
    static const std::vector<Popup> menu = {
        {"Stack",
         {{kCmdTraceEditTree, "Edit Tree...", false}, {kCmdTraceEditStackVariables, "Edit Stack Variables...", false}}},
    };
    return menu;
}

}  // namespace

// Returns null for an unknown id. The tree editor's menu is built by its own function; the other
// three are built from the tables above.
HMENU LoadEditorMenu(uint32_t id) {
    if (id == kMenuTreeEditor)
        return LoadTreeEditorMenu();
    const std::vector<Popup>* popups = id == kMenuMainFrame     ? &MainFrameMenu()
                                       : id == kMenuInGame      ? &InGameMenu()
                                       : id == kMenuTracerStack ? &TracerStackMenu()
                                                                : nullptr;
    return popups != nullptr ? BuildMenuBar(*popups) : nullptr;
}

// An unknown id gives an empty list rather than a failure, so callers can loop over the result
// directly.
const std::vector<EditorAccelerator>& EditorAccelerators(uint32_t id) {
    static const std::vector<EditorAccelerator> none;
    // Letters stand as capitals because a letter's virtual-key code is its capital ASCII code.
    // Undo, cut, copy and paste each have two keys, such as Ctrl+X and Shift+Delete for cut.
    static const std::vector<EditorAccelerator> frame = {
        {'N', kJXModControl, kCmdFileNew},
        {'O', kJXModControl, kCmdFileOpen},
        {'S', kJXModControl, kCmdFileSave},
        {'P', kJXModControl, kCmdFilePrint},
        {'Z', kJXModControl, kCmdEditUndo},
        {'X', kJXModControl, kCmdEditCut},
        {'C', kJXModControl, kCmdEditCopy},
        {'V', kJXModControl, kCmdEditPaste},
        {VK_BACK, kJXModAlt, kCmdEditUndo},
        {VK_DELETE, kJXModShift, kCmdEditCut},
        {VK_INSERT, kJXModControl, kCmdEditCopy},
        {VK_INSERT, kJXModShift, kCmdEditPaste},
        {kKeyF6, 0, kCmdNextPane},
        {kKeyF6, kJXModShift, kCmdPrevPane},
        {VK_F1, kJXModShift, kCmdContextHelp},
        {VK_F1, 0, kCmdHelp},
    };
    // The commands here are the ids of the browser's buttons, not kCmd numbers.
    static const std::vector<EditorAccelerator> objectBrowser = {
        {'B', kJXModAlt, kControlEditBehavior},   {'T', kJXModAlt, kControlEditTreeTable},
        {'D', kJXModAlt, kControlEditDefinition}, {'N', kJXModAlt, kControlEditName},
        {'S', kJXModAlt, kControlSounds},
    };
    if (id == kAcceleratorsObjectBrowser)
        return objectBrowser;
    if (id == kAcceleratorsTreeEditor)
        return TreeEditorAccelerators();
    if (id == kAcceleratorsTreeTable)
        return TreeTableAccelerators();
    return id == kAcceleratorsMainFrame ? frame : none;
}

// Returns 0 when no key matches, so 0 can never be a real command.
uint32_t FindEditorAccelerator(uint32_t id, uint32_t key, uint32_t modifiers) {
    const uint32_t mask = kJXModShift | kJXModControl | kJXModAlt;
    for (const EditorAccelerator& a : EditorAccelerators(id)) {
        // Modifiers must match exactly: Ctrl+Shift+S does not trigger Ctrl+S. The mask drops any
        // other bits the caller passes.
        if (a.key == key && a.modifiers == (modifiers & mask))
            return a.command;
    }
    return 0;
}

// Covers the frame's and the in-game menu plus the frame's accelerators. Commands of the tree
// editor and of the tracer's pop-up are not included.
bool IsEditorCommand(uint32_t id) {
    for (const std::vector<Popup>* menu : {&MainFrameMenu(), &InGameMenu()}) {
        for (const Popup& popup : *menu) {
            for (const MenuItem& item : popup.items) {
                // Dividers have command 0, so without the second test an id of 0 would count as a
                // command.
                if (item.command == id && id != 0)
                    return true;
            }
        }
    }
    // The pane commands, kCmdHelp and kCmdContextHelp are in neither menu and are found only here.
    for (const EditorAccelerator& a : EditorAccelerators(kAcceleratorsMainFrame)) {
        if (a.command == id)
            return true;
    }
    return false;
}

// Reacts to key presses only, and gives 0 for a null message or any other kind. GetKeyState is
// negative while a key is held and reflects the state as of the message being handled.
uint32_t TranslateEditorAccelerator(uint32_t id, const MSG* msg) {
    if (msg == nullptr || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return 0;
    uint32_t modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= kJXModShift;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= kJXModControl;
    // With Alt held, Windows sends WM_SYSKEYDOWN instead of WM_KEYDOWN, so the message kind itself
    // counts as Alt.
    if (GetKeyState(VK_MENU) < 0 || msg->message == WM_SYSKEYDOWN)
        modifiers |= kJXModAlt;
    return FindEditorAccelerator(id, static_cast<uint32_t>(msg->wParam), modifiers);
}

// Never returns null: an unknown id gives an empty string. The results are literals and must not
// be freed. Command strings have two parts split by a newline, a full sentence and then a short
// name.
const char* EditorString(uint32_t id) {
    switch (id) {
        case kStringOleFailed:
            return "OLE initialization failed.  Make sure that the OLE libraries are the correct version.";
        case kStringDocumentTemplate:
            // Seven parts split by newlines, in the order of MFC's document template strings; a
            // part is known by its position, so none may be dropped.
            return "Orvex\nScenario\nScenario\nScenario (*.zrp)\n.zrp\nZRP.Scenario\nZRP Scenario";
        case kCmdNewObjectBrowser:
            return "Make a new Object Browser\nObject Browser";
        case kCmdNewReferenceWindow:
            return "Make a new Reference Window\nReference Window";
        case kCmdNewResEditWindow:
            return "Make a new ResEdit Window\nResEdit Window";
        case kStringAppTitle:
            return "Orvex";
        case kStringNoPrinter:
            return "No printer is installed.";
        case kStringNoHelp:
            return "No help file is installed for Orvex.";
        case kStringCannotSave:
            return "Cannot save the file.";
        default:
            return "";
    }
}

// A 0 separates groups: twelve buttons and three gaps. The toolbar bitmap has one glyph per
// button, so adding or moving a button means changing the bitmap too.
const std::vector<uint32_t>& EditorToolbarButtons(uint32_t id) {
    static const std::vector<uint32_t> none;
    static const std::vector<uint32_t> frame = {kCmdFileNew,
                                                kCmdFileOpen,
                                                kCmdFileSave,
                                                0,
                                                kCmdEditCut,
                                                kCmdEditCopy,
                                                kCmdEditPaste,
                                                0,
                                                kCmdFilePrint,
                                                kCmdAppAbout,
                                                kCmdHelp,
                                                0,
                                                kCmdNewObjectBrowser,
                                                kCmdNewReferenceWindow,
                                                kCmdNewResEditWindow};
    return id == kToolbarMainFrame ? frame : none;
}
