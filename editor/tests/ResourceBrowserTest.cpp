/*
 * Drives the editor's resource browser and its viewers over small IFF files written to a temporary
 * folder. MakeFile stores the given bytes, an ObjResFile opens the result, and ResEditDialog::Show
 * lists it; a click on a file's row fills the tree, and Enter on a resource there opens a hex or
 * string viewer. The tests open their files before the window that shows them, and look rows up by
 * name after each change of order. Dumps are compared with what od and cat print. The reference
 * window is reached differently: it asks the game host for the object file, so a host must be set
 * first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/app/EditorGameHost.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/HexDumpText.h"
#include "editor/browsers/HexResourceEditor.h"
#include "editor/browsers/ReferenceDialog.h"
#include "editor/browsers/ResEditDialog.h"
#include "editor/browsers/ResourceTextViewer.h"
#include "editor/browsers/StringResourceEditor.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXTextDumpWindow.h"
#include "framework/gfx/controls/cJXTreeListWindow.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "host/EditorDesktop.h"
#include "host/VirtualKeys.h"
#include "host/testing/CommandOutput.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResFile.h"
#include "resfile/swap/BehaviorSwap.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

// Builds a length-prefixed string: one byte with the length, then the characters, so "kA" becomes
// 2, 'k', 'A'. One byte can count no further than 255, and that limit holds for the full paths
// passed through here as well.
std::basic_string<uint8_t> PName(const std::string& text) {
    std::basic_string<uint8_t> p(1, static_cast<uint8_t>(text.size()));
    p.append(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return p;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    // Binary mode and stream buffer iterators take the bytes as they are, blanks and line ends
    // included. A file that cannot be opened gives an empty vector.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The bytes are those to be stored in the file; a type that the game converts on loading, such as
// BHAV, has to be given in its stored form.
struct Resource {
    uint32_t type;
    int16_t id;
    std::string name;
    std::vector<uint8_t> bytes;
};

// Writes an IFF file of resources stored as given (not converted).
void MakeFile(const std::string& path, const std::vector<Resource>& resources) {
    {
        // Lives in a block of its own, so that the object that created the file is gone before the
        // next one opens the same path.
        IFFResFile created;
        ASSERT_EQ(created.Create(PName(path).c_str()), 0);
    }
    IFFResFile maker;
    // A failed ASSERT leaves just this function, not the test that called it.
    ASSERT_EQ(maker.OpenPath(PName(path).c_str()), 0);
    for (const Resource& r : resources) {
        // The handle is made at the exact size of the bytes, which then fill it completely; an
        // empty list makes an empty resource.
        MacHandle* h = NewHandle(static_cast<int32_t>(r.bytes.size()));
        std::copy(r.bytes.begin(), r.bytes.end(), h->data);
        maker.AddResource(h, r.type, r.id, PName(r.name).c_str(), 0);
        // AddResource is checked through GetError, straight after the call and before
        // WriteResource can set another result.
        ASSERT_EQ(maker.GetError(), 0);
        maker.WriteResource(h);
        (void)maker.FreeResource(h);
    }
    // Closing is checked too, as the tests open the file again at once and need it complete on
    // disk.
    ASSERT_EQ(maker.Close(), 0);
}

// The smallest host the reference window can work with: it answers the question for the object
// file and declines or ignores the rest.
class ObjectFileHost : public IEditorGameHost {
public:
    void HoldGame() override {}
    void ReleaseGame() override {}
    std::string ScenarioFolder() override { return ""; }
    bool GetHouseName(int32_t*, std::string*) override { return false; }
    bool SetHouseName(const std::string&) override { return false; }
    iResFile* GetObjectFile() override { return file; }
    // Borrowed from the test, which opens and closes the file itself; null until the test sets it.
    iResFile* file = nullptr;
};

class ResourceBrowserTest : public EditorDialogTest {
protected:
    void TearDown() override {
        // Windows that a test left open, also after a failed ASSERT, are closed before the base
        // class takes its part down, so they cannot be counted in the next test. The test's own
        // files, being local variables, are already gone by now.
        Commander::Broadcast(kCmdCloseEditorWindows, 0);
        EditorDialogTest::TearDown();
    }
    std::string Path(const std::string& name) const { return folder.File(name); }
    TempFolder folder;
};

// A string set as the game writes it (marker layout, native order) is simplest made by StringSet.
std::vector<Resource> Numbered(int count) {
    std::vector<Resource> resources;
    // Ids run up from 100 and names from r0: a count of 9 gives ids 100 to 108 and names r0 to r8.
    for (int i = 0; i < count; ++i)
        resources.push_back({TypeCode("DATA"), static_cast<int16_t>(100 + i), "r" + std::to_string(i), {1, 2}});
    return resources;
}

// Finds the row whose first column has this text, or -1 when there is none. Rows move with each
// sort or new listing, so an index should be fetched again after either.
int IndexOfShortName(cJXReportListWindow* list, const std::string& name) {
    for (int32_t i = 0; i < list->GetItemCount(); ++i) {
        if (list->GetItemText(i, 0) == name)
            return i;
    }
    return -1;
}

TEST_F(ResourceBrowserTest, ListsEachOpenFileOnceAndItsResourcesByType) {
    // Counts of 9 and 10 tell a sort by number from a sort by text, which would put "10" before
    // "9".
    MakeFile(Path("nine.iff"), Numbered(9));
    MakeFile(Path("ten.iff"), Numbered(10));
    // Written out of order on purpose: ZZZZ before AAAA, and #5 before #3. The tree is expected to
    // show AAAA first and #3 above #5.
    MakeFile(Path("mixed.iff"), {{TypeCode("ZZZZ"), 5, "ten bytes", std::vector<uint8_t>(10, 7)},
                                 {TypeCode("AAAA"), 1, "first", {1}},
                                 {TypeCode("ZZZZ"), 3, "three", {1, 2, 3}}});
    ObjResFile nine, ten, mixed;
    ASSERT_EQ(nine.OpenPath(PName(Path("nine.iff")).c_str()), 0);
    ASSERT_EQ(ten.OpenPath(PName(Path("ten.iff")).c_str()), 0);
    ASSERT_EQ(mixed.OpenPath(PName(Path("mixed.iff")).c_str()), 0);

    ResEditDialog* browser = ResEditDialog::Show();
    ASSERT_NE(browser, nullptr);
    int listed = 0;
    // A file must come up once, under the class it was opened as; a further record of class
    // IFFResFile would fail here.
    for (const ResFileRecord& record : browser->GetRecords()) {
        EXPECT_NE(record.className, "IFFResFile") << record.name;
        // Other files may be open in the same process, so just those from this test's folder are
        // counted.
        if (record.name.find(folder.Path().string()) == 0) {
            ++listed;
            EXPECT_EQ(record.className, "ObjResFile");
            EXPECT_EQ(record.mode, "writable");
        }
    }
    EXPECT_EQ(listed, 3);

    cJXReportListWindow* list = browser->GetList();
    // Column 3 holds the number of resources, column 0 the short name.
    browser->SortByColumn(3);
    EXPECT_LT(IndexOfShortName(list, "nine.iff"), IndexOfShortName(list, "ten.iff"));
    browser->SortByColumn(0);
    EXPECT_LT(IndexOfShortName(list, "mixed.iff"), IndexOfShortName(list, "nine.iff"));
    EXPECT_EQ(list->GetItemText(IndexOfShortName(list, "ten.iff"), 3), "10");
    EXPECT_EQ(list->GetItemText(0, 7), "???");

    // The click without Ctrl or Shift selects this one file, which fills both the line of details
    // and the tree.
    list->ClickItem(IndexOfShortName(list, "mixed.iff"), 0);
    EXPECT_EQ(browser->GetDlgItemText(kControlResFileLine), "mixed.iff ObjResFile writable count 3");
    cJXTreeListWindow* tree = browser->GetTree();
    // Two roots for three resources: the tree has one root for each type, with the number of its
    // resources in brackets.
    ASSERT_EQ(tree->GetRoots().size(), 2u);
    EXPECT_EQ(tree->GetItemText(tree->GetRoots()[0]), "AAAA [1]");
    const int32_t zzzz = tree->GetRoots()[1];
    EXPECT_EQ(tree->GetItemText(zzzz), "ZZZZ [2]");
    ASSERT_EQ(tree->GetChildren(zzzz).size(), 2u);
    // In the file's order of its resources.
    EXPECT_EQ(tree->GetItemText(tree->GetChildren(zzzz)[0]), "#3: \"three\" size 3");
    EXPECT_EQ(tree->GetItemText(tree->GetChildren(zzzz)[1]), "#5: \"ten bytes\" size 10");

    // Enter acts as a double click: on a type nothing opens, on a resource its viewer.
    tree->SelectItem(zzzz);
    tree->OnKeyDown(VK_RETURN, 0);
    EXPECT_EQ(BrowserWindow::CountOpen(kKindHexResource), 0);
    // Child 1 is #5, the ten bytes; this time Enter has a resource to open.
    tree->SelectItem(tree->GetChildren(zzzz)[1]);
    tree->OnKeyDown(VK_RETURN, 0);
    ASSERT_EQ(BrowserWindow::CountOpen(kKindHexResource), 1);

    // Ctrl adds a file; the first selected one is shown.
    list->ClickItem(IndexOfShortName(list, "ten.iff"), MK_CONTROL);
    EXPECT_EQ(list->GetSelectedCount(), 2);
    EXPECT_EQ(browser->GetSelectedRecord()->shortName, "mixed.iff");
    // Shift selects the run from the last click without Shift.
    list->ClickItem(0, MK_SHIFT);
    // The run starts at ten.iff, the row last clicked without Shift, and ends at row 0, both
    // included. With ten.iff in row 2 that makes 3 rows, nine.iff among them although it was never
    // clicked.
    EXPECT_EQ(list->GetSelectedCount(), IndexOfShortName(list, "ten.iff") + 1);
    EXPECT_TRUE(list->IsSelected(0));

    // One broadcast closes the viewer and the browser together; the pointers to the browser, its
    // list and its tree are not to be used after it.
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
    EXPECT_EQ(BrowserWindow::CountOpen(kKindHexResource), 0);
    EXPECT_EQ(BrowserWindow::CountOpen(kKindResEdit), 0);
}

// The resources the game holds stay its own while the browser lists the file and dumps each one: the
// same handles with the same bytes; what the browser loaded for itself it gives back.
// The viewer opened from the tree follows the tree's selection among resources of its kind, names the
// file and the resource in its title, and scrolls by keys from the start; the tree moves by Home, End
// and letters as the lists do.
TEST_F(ResourceBrowserTest, TheViewerFollowsTheTreeIsNamedAndBothTakeTheKeys) {
    // 800 bytes at 8 to a row make 100 lines, enough for the viewer to scroll.
    MakeFile(Path("mixed.iff"), {{TypeCode("ZZZZ"), 5, "long", std::vector<uint8_t>(800, 7)},
                                 {TypeCode("AAAA"), 1, "first", {1}},
                                 {TypeCode("ZZZZ"), 3, "three", {1, 2, 3}},
                                 {TypeCode("STR#"), 128, "names", {0, 1, 1, 'a'}}});
    ObjResFile file;
    ASSERT_EQ(file.OpenPath(PName(Path("mixed.iff")).c_str()), 0);
    ResEditDialog* browser = ResEditDialog::Show();
    ASSERT_NE(browser, nullptr);
    cJXReportListWindow* list = browser->GetList();
    list->ClickItem(IndexOfShortName(list, "mixed.iff"), 0);
    cJXTreeListWindow* tree = browser->GetTree();
    ASSERT_EQ(tree->GetRoots().size(), 3u);  // AAAA, STR#, ZZZZ
    const int32_t zzzz = tree->GetRoots()[2];
    // Asks for the selection anew at each call, so it always tells where the last key led.
    auto selectedText = [tree] { return tree->GetItemText(tree->GetSelectedItem()); };

    // Home, End and a letter, round the rows in view.
    tree->OnKeyDown(VK_END, 0);
    // The types are still folded up, so the last row in view is a type and not one of its
    // resources.
    EXPECT_EQ(selectedText(), "ZZZZ [2]");
    tree->OnKeyDown(VK_HOME, 0);
    EXPECT_EQ(selectedText(), "AAAA [1]");
    tree->OnKeyDown('Z', 0);
    EXPECT_EQ(selectedText(), "ZZZZ [2]");
    // The selection is on the last row, so the search for S has to go on from the top to reach
    // STR#.
    tree->OnKeyDown('S', 0);
    EXPECT_EQ(selectedText(), "STR# [1]");

    // The file lists #3 before #5.
    tree->SelectItem(tree->GetChildren(zzzz)[1]);
    tree->OnKeyDown(VK_RETURN, 0);
    // The browser remembers the viewer it opened last, and that is the one that follows the tree.
    ResourceTextViewer* viewer = browser->GetViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetWindowText(), "Hex Resource Editor: ZZZZ #5 \"long\" in mixed.iff");
    EXPECT_EQ(viewer->GetText()->GetLineCount(), 100);

    // The keys reach the dump through its window, without a click, as the desktop delivers them.
    auto key = [](uint32_t vk) {
        // Posts the key to the desktop window and then empties the message queue, so its effect is
        // complete when the lambda returns and can be checked on the next line.
        PostMessageA(host::EditorDesktopWindow(), WM_KEYDOWN, vk, 1);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    };
    // The height depends on the window, so the expected rows are worked out from it. The top row
    // cannot pass 100 - page, so the step to page + 1 needs a page of at most 49 rows. With 20
    // rows the tops would be 20, 21, 19, 0 and 80.
    const int32_t page = viewer->GetText()->GetVisibleRows();
    ASSERT_LT(page, 100);
    key(VK_NEXT);
    EXPECT_EQ(viewer->GetText()->GetTopRow(), page);
    key(VK_DOWN);
    EXPECT_EQ(viewer->GetText()->GetTopRow(), page + 1);
    // Two steps up from page + 1 end at page - 1, which shows that single steps also cross the
    // page's edge.
    key(VK_UP);
    key(VK_UP);
    EXPECT_EQ(viewer->GetText()->GetTopRow(), page - 1);
    key(VK_HOME);
    EXPECT_EQ(viewer->GetText()->GetTopRow(), 0);
    key(VK_END);
    // At the end the last line stands at the bottom of the view, so the top row is 100 - page.
    EXPECT_EQ(viewer->GetText()->GetTopRow(), 100 - page);

    // A move in the tree shows the other resource, from its top; a string set is not shown as hex.
    tree->OnKeyDown(VK_UP, 0);
    // Up moves from #5 to #3 above it, and the open viewer takes on the new resource without
    // another Enter.
    EXPECT_EQ(viewer->GetWindowText(), "Hex Resource Editor: ZZZZ #3 \"three\" in mixed.iff");
    EXPECT_EQ(viewer->GetText()->GetText(), HexResourceEditor::DumpText(&file, TypeCode("ZZZZ"), 3));
    // The dump had been scrolled to its end, so a top row of 0 means that the position was reset
    // with the new text.
    EXPECT_EQ(viewer->GetText()->GetTopRow(), 0);
    // Selects the string set, which is of another kind: the hex viewer must go on showing ZZZZ #3.
    tree->SelectItem(tree->GetChildren(tree->GetRoots()[1])[0]);
    EXPECT_EQ(viewer->GetWindowText(), "Hex Resource Editor: ZZZZ #3 \"three\" in mixed.iff");

    // A second viewer opened follows from then on; the first keeps what it shows.
    tree->OnKeyDown(VK_RETURN, 0);
    ResourceTextViewer* strings = browser->GetViewer();
    ASSERT_NE(strings, nullptr);
    // A string set opens in a window of its own; the hex viewer stays open beside it.
    EXPECT_NE(strings, viewer);
    EXPECT_EQ(strings->GetWindowText(), "String Resource Editor: #128 \"names\" in mixed.iff");
    // Neither window may change now: the hex viewer no longer follows the tree, and the string
    // viewer, which does, cannot show a ZZZZ resource.
    tree->SelectItem(tree->GetChildren(zzzz)[1]);
    EXPECT_EQ(viewer->GetWindowText(), "Hex Resource Editor: ZZZZ #3 \"three\" in mixed.iff");
    EXPECT_EQ(strings->GetWindowText(), "String Resource Editor: #128 \"names\" in mixed.iff");
}

TEST_F(ResourceBrowserTest, BrowsingLeavesTheResourcesTheGameHoldsAsTheyAre) {
    const std::vector<uint8_t> tree = {0x80, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0xFE, 0xFF, 0, 1, 0, 2, 0, 3, 0, 4};
    MakeFile(Path("held.iff"), {{TypeCode("BHAV"), 4096, "main", tree},
                                {TypeCode("STR#"), 128, "names", {0, 1, 1, 'a'}},
                                {TypeCode("DATA"), 1, "held", {1, 2, 3}},
                                {TypeCode("DATA"), 2, "not held", {4, 5}}});
    ObjResFile file;
    ASSERT_EQ(file.OpenPath(PName(Path("held.iff")).c_str()), 0);
    // What the game has in its hands: the handle, and a copy of its bytes to compare with after
    // the browsing.
    struct Held {
        uint32_t type;
        int16_t id;
        SwapProc swap;
        MacHandle* handle;
        std::vector<uint8_t> bytes;
    };
    // One resource with a conversion and one without. DATA 2 and STR# 128 are left out on purpose,
    // so that the browser has to load them itself.
    std::vector<Held> held = {{TypeCode("BHAV"), 4096, SwapBehavior, nullptr, {}},
                              {TypeCode("DATA"), 1, nullptr, nullptr, {}}};
    for (Held& h : held) {
        // Plays the game's part: the resource is loaded, and converted where a swap procedure is
        // given, before the browser sees the file.
        h.handle = file.GetResource(h.type, h.id, h.swap);
        ASSERT_NE(h.handle, nullptr);
        // Copied after the conversion, so a browser that converted the bytes a second time or put
        // them back in file order would be noticed.
        h.bytes.assign(h.handle->data, h.handle->data + h.handle->size);
    }

    ResEditDialog* browser = ResEditDialog::Show();
    ASSERT_NE(browser, nullptr);
    cJXReportListWindow* list = browser->GetList();
    list->ClickItem(IndexOfShortName(list, "held.iff"), 0);
    EXPECT_EQ(browser->GetTree()->GetRoots().size(), 3u);
    // Dumps the two held resources and the two others alike; none may come out as the text for a
    // failed load.
    for (const auto& [type, id] : std::vector<std::pair<uint32_t, int16_t>>{
             {TypeCode("BHAV"), 4096}, {TypeCode("DATA"), 1}, {TypeCode("DATA"), 2}, {TypeCode("STR#"), 128}})
        EXPECT_NE(HexResourceEditor::DumpText(&file, type, id), "Could not get resource!") << id;
    EXPECT_NE(StringResourceEditor::DumpText(&file, TypeCode("STR#"), 128).find("#001: a"), std::string::npos);

    for (const Held& h : held) {
        // The same pointer must come back: a different handle would mean that the browser had
        // released the game's resource and that it was loaded again.
        EXPECT_EQ(file.GetResource(h.type, h.id, h.swap), h.handle) << h.id;
        EXPECT_EQ(std::vector<uint8_t>(h.handle->data, h.handle->data + h.handle->size), h.bytes) << h.id;
    }
    // What the browser loaded for its own dumps must not stay in memory afterwards.
    EXPECT_EQ(file.IsResourceLoaded(TypeCode("DATA"), 2), 0);
    EXPECT_EQ(file.IsResourceLoaded(TypeCode("STR#"), 128), 0);
}

TEST_F(ResourceBrowserTest, AFileClosedWhileListedIsNotReadAndTheListIsMadeAgain) {
    MakeFile(Path("gone.iff"), Numbered(2));
    // Held by a pointer so that the file can be closed in the middle of the test, while the
    // browser still lists it.
    auto gone = std::make_unique<ObjResFile>();
    ASSERT_EQ(gone->OpenPath(PName(Path("gone.iff")).c_str()), 0);
    ResEditDialog* browser = ResEditDialog::Show();
    ASSERT_NE(browser, nullptr);
    cJXReportListWindow* list = browser->GetList();
    // Taken while the file is open; after the reset below this row is out of date, which is the
    // point of the click on it.
    const int32_t row = IndexOfShortName(list, "gone.iff");
    ASSERT_GE(row, 0);
    const size_t before = browser->GetRecords().size();
    // Destroys the file object without a word to the browser, whose record of it is now stale.
    gone.reset();
    list->ClickItem(row, 0);
    // The click finds the file gone and lists afresh, one record shorter, with nothing selected
    // and an empty tree.
    EXPECT_EQ(browser->GetRecords().size(), before - 1);
    EXPECT_EQ(IndexOfShortName(list, "gone.iff"), -1);
    EXPECT_EQ(browser->GetSelectedRecord(), nullptr);
    EXPECT_TRUE(browser->GetTree()->GetRoots().empty());
}

TEST_F(ResourceBrowserTest, TheSplitterKeepsBothPanesAtLeastFortyPixelsHigh) {
    ResEditDialog* browser = ResEditDialog::Show();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetSplitter(), 200);
    // The drag is measured from where it began: started at 300 and moved to 290, it takes the
    // splitter 10 up, from 200 to 190.
    browser->BeginSplitterDrag(300);
    browser->DragSplitterTo(290);
    EXPECT_EQ(browser->GetSplitter(), 190);
    // Far above the window; the upper pane stops at 40.
    browser->DragSplitterTo(-500);
    EXPECT_EQ(browser->GetSplitter(), 40);
    // Far below the window; here it is the tree, the lower pane, that keeps its 40 pixels, so the
    // limit follows from the window's height and not from a fixed splitter position.
    browser->DragSplitterTo(3000);
    const JXRect tree = browser->ControlRect(kControlResourceTree);
    EXPECT_EQ(tree.bottom - tree.top, 40);
    EXPECT_EQ(tree.bottom, browser->ClientHeight() - 1);
    browser->EndSplitterDrag();
}

TEST_F(ResourceBrowserTest, TheHexDumpMatchesOdAndCatV) {
    // Random bytes that cat -vT shows one for one (a tab too): no newline, nothing from 127 up.
    std::mt19937 random(65);
    // 1000 bytes make 125 full rows of 8, so no row has padding that would be read below as
    // blanks. The generator has a fixed seed and gives the same bytes in each run.
    std::vector<uint8_t> bytes(1000);
    for (uint8_t& b : bytes) {
        // The remainder gives 0 to 126, and a newline is drawn again until another value comes.
        do
            b = static_cast<uint8_t>(random() % 127);
        while (b == '\n');
    }
    const std::string path = Path("random.bin");
    // The unnamed stream closes at the end of this statement, before od and cat read the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 1000);

    const std::string dump = HexDumpText(bytes.data(), 1000);
    std::string hex, carets;
    size_t at = 0;
    while (at < dump.size()) {
        const size_t end = dump.find("\r\n", at);
        // Cuts the dump at its line ends and keeps one row without them; the next search starts
        // two characters further on, past the \r\n.
        const std::string row = dump.substr(at, end - at);
        at = end + 2;
        // A row starts with 9 characters for the offset and the first bar. Then come 8 bytes of 3
        // characters each, 24 in all, a separator of 5, and 8 cells of 2 characters, 16 in all.
        hex += row.substr(9, 24);
        const std::string chars = row.substr(9 + 24 + 5, 16);
        // A cell is either a blank and the character, " A", or a caret pair, "^I". Dropping the
        // leading blank gives what cat prints; a space byte fills its cell with two blanks and
        // leaves one.
        for (size_t i = 0; i + 1 < chars.size(); i += 2)
            carets += chars[i] == ' ' ? chars.substr(i + 1, 1) : chars.substr(i, 2);
    }
    // The options leave out od's offsets, print single bytes in hex and write repeated lines in
    // full, where od would otherwise put an asterisk.
    std::string od = CommandOutput("od -An -tx1 -v '" + path + "'");
    std::string odHex;
    // od prints small letters and the dump capitals, so od's output is raised and stripped of its
    // spacing before the two are compared.
    for (char c : od) {
        if (c != ' ' && c != '\n')
            odHex += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
    EXPECT_EQ(hex, odHex);
    EXPECT_EQ(carets, CommandOutput("cat -vT '" + path + "'"));
}

TEST_F(ResourceBrowserTest, ATenByteResourceGivesTwoRowsPaddedToEightBytes) {
    const std::vector<uint8_t> bytes = {9, 65, 2, 3, 4, 5, 6, 7, 0x10, 0x7E};
    // The second row has 2 bytes, so 6 are missing: 6 x 3 = 18 blanks in the hex part and 6 x 2 =
    // 12 in the characters, which keeps the bars in line.
    EXPECT_EQ(HexDumpText(bytes.data(), 10),
              "0000  |   09 41 02 03 04 05 06 07  |  ^I A^B^C^D^E^F^G  |\r\n"
              "0008  |   10 7E" +
                  std::string(18, ' ') + "  |  ^P ~" + std::string(12, ' ') + "  |\r\n");

    MakeFile(Path("ten.iff"), {{TypeCode("DATA"), 7, "ten", bytes}});
    ObjResFile file;
    ASSERT_EQ(file.OpenPath(PName(Path("ten.iff")).c_str()), 0);
    HexResourceEditor* viewer = HexResourceEditor::Show(&file, TypeCode("DATA"), 7);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetText()->GetLineCount(), 2);
    EXPECT_EQ(viewer->GetText()->GetLine(1).substr(0, 16), "0008  |   10 7E ");
    // Id 8 is not in the file; asking for it gives a text to show and not an error.
    EXPECT_EQ(HexResourceEditor::DumpText(&file, TypeCode("DATA"), 8), "Could not get resource!");
}

TEST_F(ResourceBrowserTest, AStringSetShowsItsIdCountNameAndNumberedStrings) {
    // Made empty: the string set is written into the open file by StringSet itself, so the viewer
    // reads the layout that class produces.
    MakeFile(Path("strings.iff"), {});
    ObjResFile file;
    ASSERT_EQ(file.OpenPath(PName(Path("strings.iff")).c_str()), 0);
    StringSet set;
    set.SetName(PName("Greetings").c_str());
    // Positions count from 1, as the numbers in the dump do, and the length is passed along with
    // the text.
    set.InsertString(1, "Hello", 5);
    set.InsertString(2, "World", 5);
    ASSERT_EQ(set.Write(&file, 130), 0);
    StringResourceEditor* viewer = StringResourceEditor::Show(&file, TypeCode("STR#"), 130);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetText()->GetText(), "ID: 130 Count: 2 Name: Greetings\r\n#001: Hello\r\n#002: World\r\n");
    // The title made from the resource has no file name; the window adds "in strings.iff" to it.
    EXPECT_EQ(StringResourceEditor::DumpTitle(&file, TypeCode("STR#"), 130),
              "String Resource Editor: #130 \"Greetings\"");
    EXPECT_EQ(viewer->GetWindowText(), "String Resource Editor: #130 \"Greetings\" in strings.iff");
}

TEST_F(ResourceBrowserTest, TheReferenceWindowListsStringsAndConstantsAndSaysWhenAListIsDamaged) {
    // 'REF#' 128: two constants; 129: its count says three.
    const std::vector<std::vector<uint8_t>> lists = PythonBytesList({
        "struct.pack('>hhB', 2, 5, 2) + b'kA' + struct.pack('>hB', -7, 2) + b'kB'",
        "struct.pack('>hhB', 3, 5, 2) + b'kA'",
    });
    // After the count, each constant is a two-byte value with the high byte first, a length byte
    // and the name. List 129 announces three and holds one, so reading it runs out of bytes.
    MakeFile(Path("object.iff"), {{TypeCode("REF#"), 128, "Good constants", lists[0]},
                                  {TypeCode("REF#"), 129, "Damaged constants", lists[1]}});
    ObjResFile file;
    ASSERT_EQ(file.OpenPath(PName(Path("object.iff")).c_str()), 0);
    StringSet set;
    set.SetName(PName("Words").c_str());
    set.InsertString(1, "one", 3);
    // The string set also has id 128; ids are counted by type, so it does not replace the constant
    // list of that number.
    ASSERT_EQ(set.Write(&file, 128), 0);
    // Brings the file on disk up to date before its bytes are kept, so that the comparison at the
    // end starts from a file with the string set in it.
    file.Update();
    const std::vector<uint8_t> before = ReadBytes(Path("object.iff"));

    ObjectFileHost host;
    host.file = &file;
    // Must come before Show, as the window finds the object file through this host.
    SetEditorGameHost(&host);
    ReferenceDialog* window = ReferenceDialog::Show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetStringSetCount(), 1);
    EXPECT_EQ(window->GetReferenceListCount(), 2);
    EXPECT_EQ(window->GetTitle(), "Reference: Words");
    EXPECT_EQ(window->GetLineTexts(), std::vector<std::string>{"one"});
    // The drop-down names the string sets first, then the constant lists, each in the file's order.
    const auto choice = [&](const std::string& name) {
        // Looks a choice up by its text, since the order of the two constant lists is not fixed by
        // this test; the checks below ask just that both come after the string set.
        for (int32_t i = 0; i < window->GetChoices()->GetCount(); ++i) {
            cQLString text;
            window->GetChoices()->GetItemText(i, &text);
            if (std::string(text.GetData(), text.GetLength()) == name)
                return i;
        }
        return -1;
    };
    EXPECT_EQ(choice("Words"), 0);
    EXPECT_GE(choice("Good constants"), 1);
    EXPECT_GE(choice("Damaged constants"), 1);
    window->ShowChoice(choice("Good constants"));
    EXPECT_EQ(window->GetTitle(), "Reference: Good constants");
    EXPECT_EQ(window->GetLineTexts(), (std::vector<std::string>{"kA = 5", "kB = -7"}));
    window->ShowChoice(choice("Damaged constants"));
    EXPECT_EQ(window->GetTitle(), "Reference: Damaged constants");
    // One line takes the place of the whole list: kA, which could still be read, is not shown
    // beside it.
    EXPECT_EQ(window->GetLineTexts(), std::vector<std::string>{ReferenceDialog::kDamagedLine});
    // Shown again: read afresh, the same.
    window->ShowChoice(choice("Good constants"));
    EXPECT_EQ(window->GetLineTexts(), (std::vector<std::string>{"kA = 5", "kB = -7"}));
    // No choice at all: the title falls back to the bare word.
    window->ShowChoice(-1);
    EXPECT_EQ(window->GetTitle(), "Reference");
    // The host is a local variable, while the window stays open until TearDown, so the pointer to
    // it is taken back here.
    SetEditorGameHost(nullptr);
    // Looking at the lists, the damaged one included, must not have written anything to the file.
    EXPECT_EQ(ReadBytes(Path("object.iff")), before);
}

}  // namespace
