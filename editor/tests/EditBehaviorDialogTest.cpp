// The behaviour-file window over a small object folder: two objects (Lamp with a shared file, Sofa) and
// a global file whose tree 300 they all call. Its lists by scope, New, Rename, Change ID (taken, out of
// range, not a number, good: callers rewritten in every file and read back after the files are loaded
// again), Delete (callers marked invalid, one alert; "Never mind."), Edit Context (the two GUIDs kept
// with the tree's positions), Save As, and a tree whose nodes overrun its data: listed, scans alert once
// naming it, its bytes never written.
#include "editor/trees/EditBehaviorDialog.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/diagrams/TreeDiagram.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "editor/trees/EditContextDialog.h"
#include "host/MessageBox.h"
#include "host/Printer.h"
#include "host/testing/ScopedPrinterChoices.h"
#include "resfile/testing/SoxFiles.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TreeTable.h"

namespace {

// In name order: Lamp 0, Sofa 1.
const std::vector<FolderDefinition> kDefinitions = {{"Lamp", "Lamp"}, {"Sofa", "Sofa"}};
// The guids count up from kFirstGuid in the order of kDefinitions, as do the indices that
// BehaviorOf() takes, so a new object put before Sofa would shift both.
const uint32_t kLampGuid = ObjectFolderFixture::kFirstGuid;
const uint32_t kSofaGuid = ObjectFolderFixture::kFirstGuid + 1;

// Chains one node per opcode: a node that succeeds goes on to the next, the last one returns true,
// and a failure anywhere returns false. With {300, 4097}, node 0 calls 300 and leads to node 1,
// which calls 4097 and then returns true. The operand bytes are the same in each node.
TestTree Calling(int16_t id, const std::string& name, std::vector<int16_t> opcodes) {
    TestTree tree{id, 0, {}, name};
    for (size_t i = 0; i < opcodes.size(); ++i)
        tree.nodes.push_back({opcodes[i],
                              static_cast<int8_t>(i + 1 < opcodes.size() ? i + 1 : kTreeReturnTrue),
                              kTreeReturnFalse,
                              {1, 2, 3, 4}});
    return tree;
}

// A tree that counts 50 nodes and holds one.
Bytes Overrunning() {
    // Starts from the well-formed bytes of a one-node tree and changes just the count, so that the
    // count is the one thing wrong with it.
    Bytes bytes = NativeTree(Calling(302, "Broken", {300}));
    const int16_t count = 50;
    // The count is 16 bits wide at offset 2. The length of the bytes stays that of one node.
    std::memcpy(bytes.data() + 2, &count, 2);
    return bytes;
}

// Reads a resource straight from the file on disk, past the loaded objects, so callers unload the
// definitions first. A resource that is not there gives empty bytes rather than a failure.
Bytes Stored(const std::filesystem::path& path, uint32_t type, int16_t id) {
    IFFResFile file;
    EXPECT_EQ(file.OpenPath(PName(path.string()).bytes), 0);
    MacHandle* h = file.GetResource(type, id, nullptr);
    // Clears what a lookup without a result may have left behind, so that Close() below is judged
    // by its own outcome.
    file.SetError(0);
    Bytes bytes = h != nullptr ? Bytes(h->data, h->data + GetHandleSize(h)) : Bytes{};
    EXPECT_EQ(file.Close(), 0);
    return bytes;
}

// Lays out the files of the folder while no object holds them, then loads the objects from them.
// Tree 300 is called from four files (the global one, Lamp's, Sofa's and the shared one), so an
// edit to it has to reach them all. Private ids are per file: Lamp and Sofa each have a 4096 of
// their own.
class EditBehaviorDialogTest : public EditorDialogTest {
protected:
    void SetUp() override {
        EditorDialogTest::SetUp();
        folder = std::make_unique<ObjectFolderFixture>(kDefinitions);
        // Lets go of the object files before they are written below; the Reload() near the end of
        // SetUp reads them again with the new trees in them.
        UnloadObjectDefinitions();
        // Opcode 2 names no tree of this folder, so it has to come through every renumbering and
        // deletion unchanged.
        Write("Global/Global.iff", {Calling(300, "Walk", {2}), Calling(301, "Caller", {300, 2})});
        if (withOverrunningTree) {
            TreeFile global(Path("Global/Global.iff"));
            global.Put(302, Overrunning(), 1, "Broken");
            // 305 is called twice and 306 once, so the alert that lists "305, 306" also shows that
            // a lost id is named a single time.
            const TestTree lost = Calling(303, "Lost", {300, 305, 306, 305});
            global.Put(lost.id, NativeTree(lost), 1, lost.name);
            EXPECT_EQ(global.file.Close(), 0);
        }
        Write("Objects/Lamp.iff", {Calling(4096, "Lamp main", {300, 4097}), Calling(4097, "Lamp helper", {2})});
        Write("Objects/Sofa.iff", {Calling(4096, "Sofa main", {2, 300})});
        // Two calls of 300 in one tree: a scan that stopped at the first match would leave the
        // second node on the old id.
        Write("Global/Shared.iff", {Calling(8192, "Shared", {300, 300})});
        {
            // The name of the shared file is stored as a length byte followed by the characters:
            // for "Shared.iff" a 10 and then ten letters, eleven bytes in all. This resource is
            // what gives Lamp a semi-global scope; Sofa gets none.
            TreeFile lamp(Path("Objects/Lamp.iff"));
            const std::string shared = "Shared.iff";
            Bytes glob(1, static_cast<uint8_t>(shared.size()));
            glob.insert(glob.end(), shared.begin(), shared.end());
            lamp.Put(1, glob, 1, "", TypeCode("GLOB"));
            EXPECT_EQ(lamp.file.Close(), 0);
        }
        // Comes after the last write to Sofa's file and before Reload(), so that the objects are
        // loaded with the file already read-only. Only the write bits are taken away; reading
        // stays possible.
        if (readOnlySofa)
            std::filesystem::permissions(Path("Objects/Sofa.iff"),
                                         std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
        folder->Reload();
        alerts = std::make_unique<AlertRecorder>();  // over the editor's own alert
    }
    void TearDown() override {
        // Undoes SetUp from the end: the alert recorder goes first, and the windows are closed
        // before the folder goes, because they were opened on behaviours of the folder's objects.
        alerts.reset();
        CDialog::CloseAll();
        folder.reset();
        EditorDialogTest::TearDown();
    }

    // A tree file of the folder opened for writing more trees.
    struct TreeFile {
        // The file has to exist already; Write() creates it where needed. Whoever makes a TreeFile
        // also closes `file` and checks the result, before the objects are loaded from it again.
        explicit TreeFile(const std::filesystem::path& path) {
            EXPECT_EQ(file.OpenPath(PName(path.string()).bytes), 0);
        }
        // The bytes go in as they are, without a check, which is how the damaged trees and tables
        // get into the files. The handle is filled before it is added and written before it is
        // freed, since freeing it first would drop the bytes.
        void Put(int16_t id, const Bytes& bytes, int16_t converted, const std::string& name,
                 uint32_t type = TypeCode("BHAV")) {
            MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
            std::memcpy(h->data, bytes.data(), bytes.size());
            file.AddResource(h, type, id, PName(name).bytes, converted);
            file.WriteResource(h);
            EXPECT_EQ(file.FreeResource(h), 0);
        }
        IFFResFile file;
    };

    std::filesystem::path Path(const std::string& relative) const { return folder->Path() / relative; }

    // Adds trees to a file and creates it only if it is not there, so whatever the file already
    // holds is kept.
    void Write(const std::string& relative, const std::vector<TestTree>& trees) {
        if (!std::filesystem::exists(Path(relative))) {
            // Lives only in this block, so that it is gone before the TreeFile below opens the
            // same path.
            IFFResFile created;
            EXPECT_EQ(created.Create(PName(Path(relative).string()).bytes), 0);
        }
        TreeFile file(Path(relative));
        for (const TestTree& tree : trees)
            file.Put(tree.id, NativeTree(tree), 1, tree.name);
        EXPECT_EQ(file.file.Close(), 0);
    }

    // The pointer is good only until the definitions are unloaded. Tests ask for it again after a
    // Reload() instead of keeping the old one.
    static LayerBehavior* BehaviorOf(int16_t index) { return ObjectDefinitionRegistry::Get(index)->GetBehavior(); }

    // Opens the window with numbers shown, because Choose() and the expected lists spell entries
    // as "4096/Lamp main". Returns null after a failed expectation, so each caller asserts on it
    // before use.
    EditBehaviorDialog* OpenLamp() {
        EditBehaviorDialog* window = EditBehaviorDialog::Open(BehaviorOf(0));
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            // Setting the check box does not run its handler, so the command a click would send
            // follows by hand.
            window->CheckDlgButton(kControlShowNumbers, true);
            window->OnCommand(kControlShowNumbers);
        }
        return window;
    }
    // Selects the entry of `scope` whose text is `text`.
    static void Choose(EditBehaviorDialog& window, int16_t scope, const std::string& text) {
        // The scope comes first because it refills the list; the row is then looked up by text, so
        // tests do not depend on the sort order.
        window.ChooseScope(scope);
        const std::vector<std::string> items = Items(window, kControlTreeList);
        const auto at = std::find(items.begin(), items.end(), text);
        // A fatal assertion in a helper leaves only the helper: the test goes on with the
        // selection that ChooseScope() left.
        ASSERT_NE(at, items.end()) << text;
        window.ChooseTree(static_cast<int16_t>(at - items.begin()));
    }
    // The opcodes of a tree as the objects' behaviours find it now.
    static std::vector<int16_t> Opcodes(Behavior* behavior, int16_t treeId) {
        // A tree that does not exist counts no nodes and gives an empty list, which is how the
        // tests check that an old id is gone.
        std::vector<int16_t> opcodes;
        for (int16_t n = 0; n < behavior->GetNodeCount(treeId); ++n)
            opcodes.push_back(behavior->GetNode(treeId, n)->opcode);
        return opcodes;
    }

    std::unique_ptr<ObjectFolderFixture> folder;
    std::unique_ptr<AlertRecorder> alerts;
    // SetUp reads both flags while it writes the folder, so a derived fixture sets its flag before
    // it calls the base SetUp; set afterwards, it would have no effect.
    bool withOverrunningTree = false;
    bool readOnlySofa = false;
};

// The same folder with a global tree 302 that counts 50 nodes and holds one, and a global tree 303 that
// calls 300 and the missing trees 305 and 306.
class EditBehaviorDialogBrokenTreeTest : public EditBehaviorDialogTest {
protected:
    void SetUp() override {
        withOverrunningTree = true;
        EditBehaviorDialogTest::SetUp();
    }
};

TEST_F(EditBehaviorDialogTest, ANewWindowListsThePrivateTreesWithNothingSelectedAndEveryScopeOnDemand) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowText(), "Edit Behavior File: Lamp");
    EXPECT_EQ(window->GetDlgItemText(kControlBehaviorFileName), "Lamp");
    // Opening selects nothing, whereas choosing a scope below selects its first entry.
    EXPECT_EQ(window->GetSelectedIndex(), -1);
    EXPECT_EQ(window->GetDlgItemText(kControlTreeIdField), "");
    EXPECT_EQ(Items(*window, kControlTreeScopeList),
              (std::vector<std::string>{"Primitives", "Global", "Private", "Semi-global", "Tree tables"}));
    const struct {
        int16_t scope;
        std::vector<std::string> items;
    } scopes[] = {
        {kScopePrivate, {"4096/Lamp main", "4097/Lamp helper"}},
        {kScopeGlobal, {"300/Walk", "301/Caller"}},
        {kScopeSemiGlobal, {"8192/Shared"}},
        {TreeCatalog::kScopeTreeTables, {}},
    };
    for (const auto& s : scopes) {
        window->ChooseScope(s.scope);
        EXPECT_EQ(Items(*window, kControlTreeList), s.items) << s.scope;
        // The id shown is the part of the first entry before the slash: "4096/Lamp main" gives
        // "4096". An empty scope, such as the tree tables here, leaves the field empty.
        EXPECT_EQ(window->GetDlgItemText(kControlTreeIdField),
                  s.items.empty() ? "" : s.items[0].substr(0, s.items[0].find('/')))
            << s.scope;
    }
    // The check boxes' last state is the next window's.
    window->CheckDlgButton(kControlAlphabetical, true);
    window->OnCommand(kControlAlphabetical);
    EditBehaviorDialog* next = EditBehaviorDialog::Open(BehaviorOf(1));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsDlgButtonChecked(kControlAlphabetical));
    EXPECT_TRUE(next->IsDlgButtonChecked(kControlShowNumbers));
    // Puts the remembered state back, because later tests open windows too and expect their lists
    // in id order.
    next->CheckDlgButton(kControlAlphabetical, false);
    next->OnCommand(kControlAlphabetical);
}

// Sorting anew keeps the chosen tree chosen: highlighted in its new row, its id shown, and Edit opens it.
TEST_F(EditBehaviorDialogTest, SortingAnewKeepsTheChosenTreeHighlightedAndShown) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    window->ChooseScope(kScopePrivate);
    window->ChooseTree(0);
    ASSERT_EQ(window->GetDlgItemText(kControlTreeIdField), "4096");
    // "Lamp helper" sorts before "Lamp main", so 4096 moves from row 0 to row 1 and then back.
    // Ending on false also leaves the remembered state off for the next window.
    for (const bool alphabetical : {true, false}) {
        window->CheckDlgButton(kControlAlphabetical, alphabetical);
        window->OnCommand(kControlAlphabetical);
        const std::vector<std::string> items = Items(*window, kControlTreeList);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[alphabetical ? 1 : 0], "4096/Lamp main") << alphabetical;
        // The window's own index and the list's highlighted row are checked separately: the one
        // could follow the tree while the other stays on the old row.
        EXPECT_EQ(window->GetSelectedIndex(), alphabetical ? 1 : 0) << alphabetical;
        EXPECT_EQ(window->GetSelectedItem(kControlTreeList), alphabetical ? 1 : 0) << alphabetical;
        EXPECT_EQ(window->GetDlgItemText(kControlTreeIdField), "4096") << alphabetical;
    }
}

TEST_F(EditBehaviorDialogTest, NewAsksTheNameAndRenameKeepsItOnDisk) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    window->ChooseScope(kScopePrivate);
    // Recorded for each dialog that starts from here on; ShownText(0), (1) and (2) below are the
    // New prompt and the two Rename prompts.
    driver.Record({kControlPrompt, kControlStringEdit});
    // The acts are queued before the call, because NewTree() returns only when its dialog has
    // ended.
    driver.Next({TypeInto(kControlStringEdit, "Switch on"), ClickOn(kControlOk)});
    EXPECT_TRUE(window->NewTree());
    // The new tree gets 4098, the next id after the two private trees already there.
    EXPECT_EQ(Items(*window, kControlTreeList),
              (std::vector<std::string>{"4096/Lamp main", "4097/Lamp helper", "4098/Switch on"}));

    Choose(*window, kScopePrivate, "4097/Lamp helper");
    driver.Next({TypeInto(kControlStringEdit, "Helper"), ClickOn(kControlOk)});
    EXPECT_TRUE(window->RenameTree());
    // Cancels a second rename. Its field already offers "Helper", which shows that the first
    // rename took effect without a reload.
    driver.Next({ClickOn(kControlCancel)});
    EXPECT_FALSE(window->RenameTree());
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "What would you like to call it?");
    EXPECT_EQ(driver.ShownText(1, kControlPrompt), "Rename \"Lamp helper\" to what?");
    EXPECT_EQ(driver.ShownText(1, kControlStringEdit), "Lamp helper");
    EXPECT_EQ(driver.ShownText(2, kControlStringEdit), "Helper");

    // With the window closed and the objects loaded again, the names below can only come from the
    // file.
    CDialog::CloseAll();
    folder->Reload();
    EditBehaviorDialog* reopened = OpenLamp();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Items(*reopened, kControlTreeList),
              (std::vector<std::string>{"4096/Lamp main", "4097/Helper", "4098/Switch on"}));
}

TEST_F(EditBehaviorDialogTest, NewWithoutTheScopesFileSaysWhichToChoose) {
    EditBehaviorDialog* window = EditBehaviorDialog::Open(BehaviorOf(1));  // Sofa: no shared file
    ASSERT_NE(window, nullptr);
    window->ChooseScope(kScopeSemiGlobal);
    // No acts are queued: had the name been asked before the refusal, the driver would fail the
    // test.
    EXPECT_FALSE(window->NewTree());
    EXPECT_EQ(
        AlertRecorder::Messages(),
        (std::vector<std::string>{"File not found for selected tree class. Try choosing \"Set Semi-Global File\""}));
}

TEST_F(EditBehaviorDialogTest, ChangeIdRefusesTakenAndStrangeIdsAndRenumbersTheCallersInEveryFile) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    EditBehaviorDialog* other = EditBehaviorDialog::Open(BehaviorOf(1));
    ASSERT_NE(other, nullptr);
    // 301 belongs to Caller, 4100 and 255 lie above and below what a global tree may have, and
    // "3x" is not wholly a number. The good answer has to be last, because after it no "300/Walk"
    // is left for the next round to choose.
    const struct {
        const char* answer;
        bool changed;
    } cases[] = {{"301", false}, {"4100", false}, {"255", false}, {"3x", false}, {"310", true}};
    driver.Record({kControlPrompt, kControlStringEdit});
    for (const auto& c : cases) {
        Choose(*window, kScopeGlobal, "300/Walk");
        driver.Next({TypeInto(kControlStringEdit, c.answer), ClickOn(kControlOk)});
        EXPECT_EQ(window->ChangeTreeId(), c.changed) << c.answer;
    }
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "Change ID 300 to what?");
    EXPECT_EQ(driver.ShownText(0, kControlStringEdit), "300");
    // A refused id leaves the tree alone and raises no alert; the false result is the only sign of
    // it.
    EXPECT_TRUE(AlertRecorder::Messages().empty());
    // Both windows heard of it.
    EXPECT_EQ(Items(*window, kControlTreeList), (std::vector<std::string>{"301/Caller", "310/Walk"}));
    other->ChooseScope(kScopeGlobal);
    EXPECT_EQ(Items(*other, kControlTreeList), (std::vector<std::string>{"301/Caller", "310/Walk"}));

    // Reads everything back from disk, so a caller that was renumbered only in memory would show
    // here.
    CDialog::CloseAll();
    folder->Reload();
    Behavior* lamp = BehaviorOf(0);
    Behavior* sofa = BehaviorOf(1);
    // Covers each file that calls the tree. The shared tree 8192 is reached through Lamp, the
    // object that names the shared file. Calls of 2 and 4097 stay as they were, and the empty list
    // for 300 shows that the tree moved rather than being copied.
    const struct {
        Behavior* behavior;
        int16_t tree;
        std::vector<int16_t> opcodes;
    } trees[] = {
        {lamp, 310, {2}},       {lamp, 301, {310, 2}},    {lamp, 4096, {310, 4097}},
        {sofa, 4096, {2, 310}}, {lamp, 8192, {310, 310}}, {lamp, 300, {}},
    };
    for (const auto& t : trees)
        EXPECT_EQ(Opcodes(t.behavior, t.tree), t.opcodes) << t.tree;
    // Room for the length byte and the longest text it can count, 255 characters.
    uint8_t name[256];
    lamp->GetTreeName(310, name);
    EXPECT_EQ(TreePStrToText(name), "Walk");
}

// A table's entries as (check, action) pairs, as its file holds them.
std::vector<std::pair<int16_t, int16_t>> TableTrees(const std::filesystem::path& path, int16_t id) {
    // Opens the file itself, so the caller unloads the definitions first. A table that does not
    // load gives an empty list.
    IFFResFile file;
    EXPECT_EQ(file.OpenPath(PName(path.string()).bytes), 0);
    TreeTable table(16);
    std::vector<std::pair<int16_t, int16_t>> trees;
    if (table.Load(&file, id, 0) == 0) {
        for (int16_t i = 0; i < table.GetCount(); ++i)
            trees.emplace_back(table.GetEntry(i)->checkTree, table.GetEntry(i)->actionTree);
    }
    EXPECT_EQ(file.Close(), 0);
    return trees;
}

// Renumbering a tree rewrites the tree tables' entries that name it, in every file that reaches it (a
// global tree: every object's; a private one: its own object's only), and names a table too damaged to
// be rewritten.
TEST_F(EditBehaviorDialogTest, ChangeIdRewritesTheTreeTablesEntriesOrNamesTheTableItCannot) {
    // Builds the table with the game's own writer, so the bytes have the form that loading
    // expects. The buffer takes its size from GetSaveSize() after the entries are in; asked
    // earlier, it would be too small.
    const auto putTable = [this](const char* file, int16_t id, std::vector<std::pair<int16_t, int16_t>> entries) {
        TreeTable table(16);
        for (const auto& [check, action] : entries)
            EXPECT_TRUE(table.AddEntry(check, action));
        Bytes bytes(static_cast<size_t>(table.GetSaveSize()));
        table.Write(bytes.data());
        TreeFile tables(Path(file));
        tables.Put(id, bytes, 1, "Interactions", TypeCode("TTAB"));
        EXPECT_EQ(tables.file.Close(), 0);
    };
    UnloadObjectDefinitions();  // the files are written while no object holds them
    // Between them the two tables name a changed tree as check and as action. The 0 in Lamp's
    // second entry names no tree and has to stay 0.
    putTable("Objects/Lamp.iff", 128, {{4097, 300}, {0, 4097}});
    putTable("Objects/Sofa.iff", 128, {{300, 4097}});
    {
        // Five entries promised, none held.
        TreeFile sofa(Path("Objects/Sofa.iff"));
        sofa.Put(129, Bytes{5, 0, 2, 0}, 1, "Broken", TypeCode("TTAB"));
        EXPECT_EQ(sofa.file.Close(), 0);
    }
    folder->Reload();
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    Choose(*window, kScopeGlobal, "300/Walk");
    driver.Next({TypeInto(kControlStringEdit, "310"), ClickOn(kControlOk)});
    // The change succeeds although the damaged table cannot be rewritten: it is reported, not
    // treated as a reason to refuse.
    EXPECT_TRUE(window->ChangeTreeId());
    Choose(*window, kScopePrivate, "4097/Lamp helper");
    driver.Next({TypeInto(kControlStringEdit, "4200"), ClickOn(kControlOk)});
    EXPECT_TRUE(window->ChangeTreeId());
    CDialog::CloseAll();
    UnloadObjectDefinitions();

    using Trees = std::vector<std::pair<int16_t, int16_t>>;
    // Both changes show in one table: {4097, 300} became {4200, 310}.
    EXPECT_EQ(TableTrees(Path("Objects/Lamp.iff"), 128), (Trees{{4200, 310}, {0, 4200}}));
    // The sofa's own 4097 is another tree: it stays.
    EXPECT_EQ(TableTrees(Path("Objects/Sofa.iff"), 128), (Trees{{310, 4097}}));
    // One alert for two changes. Renumbering the global tree reaches Sofa and meets the damaged
    // table; renumbering Lamp's private tree stays within Lamp and does not come across it.
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"The tree table \"Broken\" (129) in Sofa is damaged and left as it is: any "
                                        "entry of the tree there keeps its old id."}));
}

TEST_F(EditBehaviorDialogTest, DeleteMarksEveryCallerInvalidWithOneAlertAndNeverMindKeepsTheTree) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    Choose(*window, kScopeGlobal, "300/Walk");
    driver.Record({kControlMessage, kControlOk, kControlCancel});
    // The first round declines, and the tree has to survive it for the second round to delete.
    driver.Next({ClickOn(kControlCancel)});
    EXPECT_FALSE(window->DeleteTree());
    EXPECT_EQ(driver.ShownText(0, kControlMessage), "Delete the tree?");
    EXPECT_EQ(driver.ShownText(0, kControlOk), "Zap it!");
    EXPECT_EQ(driver.ShownText(0, kControlCancel), "Never mind.");
    // Declining ends in the same alert as a deletion that failed.
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"Couldn't delete that thing..."}));
    // Messages() gives the recorder's own list, so emptying it here lets the next expectation
    // count from nothing.
    AlertRecorder::Messages().clear();

    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(window->DeleteTree());
    // Five nodes in four trees called 300, and still a single alert covers them all.
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"Some references to the deleted tree were found. The nodes have been changed "
                                        "to invalid but not removed."}));
    EXPECT_EQ(Items(*window, kControlTreeList), (std::vector<std::string>{"301/Caller"}));
    EXPECT_EQ(window->GetSelectedIndex(), -1);

    CDialog::CloseAll();
    folder->Reload();
    // Each call of 300 has become -1 in its place. The nodes stay, so the lists keep their lengths
    // and the links between nodes still fit: {300, 4097} becomes {-1, 4097}.
    const struct {
        int16_t behavior;
        int16_t tree;
        std::vector<int16_t> opcodes;
    } trees[] = {{0, 301, {-1, 2}}, {0, 4096, {-1, 4097}}, {1, 4096, {2, -1}}, {0, 8192, {-1, -1}}, {0, 300, {}}};
    for (const auto& t : trees)
        EXPECT_EQ(Opcodes(BehaviorOf(t.behavior), t.tree), t.opcodes) << t.tree;
    // The invalid node keeps what it called in its comment.
    TreeDiagram diagram(BehaviorOf(1), nullptr, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    // A result of 0 from rfind() with start 0 means that the comment begins with this text; what
    // follows it is left open. Node 1 is the second node of "Sofa main", the one that called 300.
    EXPECT_EQ(diagram.GetNodeBox(1)->comment.rfind("*[ was : Walk", 0), 0u) << diagram.GetNodeBox(1)->comment;
}

TEST_F(EditBehaviorDialogTest, TheContextIsKeptWithTheTreesPositionsAndShownAgain) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    Choose(*window, kScopePrivate, "4097/Lamp helper");
    // Executing object Sofa (row 2), stack object Lamp (row 1).
    driver.Next({ClickOn(kControlExecutingObject), Press(VK_PRIOR), Press(VK_DOWN), Press(VK_DOWN),
                 ClickOn(kControlStackObject), Press(VK_PRIOR), Press(VK_DOWN), ClickOn(kControlOk)});
    // The keys queued above begin in each list with Page Up, which goes to the "None" row whatever
    // was selected. Two steps down then reach Sofa and one step reaches Lamp.
    EXPECT_TRUE(window->EditContext());
    TreeDiagram saved(BehaviorOf(0), nullptr, kScopePrivate);
    ASSERT_TRUE(saved.LoadTree(4097, false));
    // Element 0 holds the executing object and element 1 the stack object. The casts bring the
    // stored values to the unsigned type of the guids for the comparison.
    EXPECT_EQ(static_cast<uint32_t>(saved.viewValues[0]), kSofaGuid);
    EXPECT_EQ(static_cast<uint32_t>(saved.viewValues[1]), kLampGuid);

    // Shown again; Cancel keeps them.
    driver.Record({kControlExecutingObject});
    driver.Next({ClickOn(kControlCancel)});
    EXPECT_FALSE(window->EditContext());
    // Loads the tree again, because `saved` would otherwise still show what it read before the
    // cancelled dialog.
    ASSERT_TRUE(saved.LoadTree(4097, false));
    EXPECT_EQ(static_cast<uint32_t>(saved.viewValues[0]), kSofaGuid);

    // Without a selection there is nothing to set (this folder's language names no primitives).
    window->ChooseScope(kScopePrimitive);
    EXPECT_FALSE(window->EditContext());
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"No tree selected"}));
}

TEST_F(EditBehaviorDialogTest, TheContextDialogSelectsByGuidAndGivesUnknownOnesBackAsNone) {
    // A guid of no object in the folder behaves like 0: "None" is shown, and OK gives 0 back
    // instead of the unknown value.
    const struct {
        uint32_t given;
        int32_t row;
        uint32_t kept;
    } cases[] = {{kLampGuid, 1, kLampGuid}, {kSofaGuid, 2, kSofaGuid}, {0, 0, 0}, {0x12345678, 0, 0}};
    for (const auto& c : cases) {
        // Neither a row nor the -1 of an empty selection, so a hook that did not run would be
        // noticed.
        int32_t shown = -2;
        // Takes the place of the driver's start hook, so no acts are needed: the dialog is read
        // and accepted as it starts. It is set in each round because it refers to that round's
        // `shown`.
        CDialog::SetModalStartHook([&shown](CDialog& dialog) {
            shown = dialog.GetSelectedItem(kControlExecutingObject);
            // "None" and the folder's two objects.
            EXPECT_EQ(dialog.GetItemCount(kControlStackObject), 3);
            EXPECT_EQ(dialog.GetItemText(kControlStackObject, 0), "None");
            dialog.OnCommand(kControlOk);
        });
        // Both lists get the same guid, so one expected row and one expected result serve for the
        // two of them.
        EditContextDialog dialog(c.given, c.given);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(shown, c.row) << c.given;
        EXPECT_EQ(dialog.executingGuid, c.kept) << c.given;
        EXPECT_EQ(dialog.stackGuid, c.kept) << c.given;
    }
}

TEST_F(EditBehaviorDialogTest, SaveAsWritesTheListing) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    const std::filesystem::path listing = folder->Path() / "trees.txt";
    driver.Next({TypeInto(kControlSaveFileName, listing.string()), ClickOn(kControlOk)});
    EXPECT_TRUE(window->SaveAsText());
    const Bytes bytes = soxfiles::ReadFile(listing.string());
    const std::string text(bytes.begin(), bytes.end());
    // Looks only for the id of one private tree; the layout of the listing is left open.
    EXPECT_NE(text.find("4096"), std::string::npos) << text;
}

TEST_F(EditBehaviorDialogTest, PrintAllTreesPrintsEveryTreeOfTheScopeAsOneDocumentAndCancelPrintsNothing) {
    // Static, so that the lambda below can use it without capturing anything. The value is
    // assigned on a line of its own because a static's initialiser would run only the first time,
    // and the folder may differ on a later run.
    static std::string output;
    output = (folder->Path() / "trees.png").string();
    static bool accept = true;
    // Stands in for the print dialog: it fills in the settings, and its result says whether the
    // user accepted or cancelled.
    const ScopedPrinterChoices choices([](host::PrinterSettings* settings, bool) {
        settings->output = output;
        settings->dotsPerInch = 75;
        return accept;
    });
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    // The lamp's two private trees are small: a page each.
    accept = false;
    // The cancelled print comes first, while no page has been written; after a real print, page 1
    // would exist either way.
    window->OnCommand(kControlPrintAllTrees);
    EXPECT_FALSE(std::filesystem::exists(host::PrinterPageFile(output, 1)));
    accept = true;
    window->OnCommand(kControlPrintAllTrees);
    EXPECT_TRUE(std::filesystem::exists(host::PrinterPageFile(output, 1)));
    EXPECT_TRUE(std::filesystem::exists(host::PrinterPageFile(output, 2)));
    // Pages are numbered through the whole document, so two trees give pages 1 and 2, and a third
    // page would mean that something more was printed.
    EXPECT_FALSE(std::filesystem::exists(host::PrinterPageFile(output, 3)));
}

TEST_F(EditBehaviorDialogBrokenTreeTest, IsListedAndScansNameItOnceAndNeverWriteIt) {
    UnloadObjectDefinitions();
    const Bytes before = Stored(Path("Global/Global.iff"), TypeCode("BHAV"), 302);
    // Two empty results would compare equal at the end, so the tree has to be found in the file
    // before its bytes can prove anything.
    ASSERT_FALSE(before.empty());
    folder->Reload();

    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    window->ChooseScope(kScopeGlobal);
    EXPECT_EQ(Items(*window, kControlTreeList),
              (std::vector<std::string>{"300/Walk", "301/Caller", "302/Broken", "303/Lost"}));
    Choose(*window, kScopeGlobal, "300/Walk");
    driver.Next({TypeInto(kControlStringEdit, "310"), ClickOn(kControlOk)});
    EXPECT_TRUE(window->ChangeTreeId());
    Choose(*window, kScopeGlobal, "310/Walk");
    driver.Next({ClickOn(kControlOk)});
    EXPECT_TRUE(window->DeleteTree());
    const std::string named = "The tree \"Broken\" (302) counts more nodes than it holds and was left out.";
    // Two scans run, one for the new id and one for the deletion, and each names the damaged tree
    // once. The lost ids are reported a single time over both.
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{named, "Seem to have lost tree ids: 305, 306  Setting node ids to error", named,
                                        "Some references to the deleted tree were found. The nodes have been "
                                        "changed to invalid but not removed."}));
    CDialog::CloseAll();
    // The objects let go of the file before it is read, so the comparison sees what both scans
    // left on disk.
    UnloadObjectDefinitions();
    EXPECT_EQ(Stored(Path("Global/Global.iff"), TypeCode("BHAV"), 302), before);
}

// The lamp's file made read-only while the game runs: rename, new, edit context and delete each refuse
// before anything is asked or changed, and say why; the file keeps its bytes.
TEST_F(EditBehaviorDialogTest, AFileMadeReadOnlyWhileTheGameRunsRefusesEveryChangeAndSaysSo) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    const std::filesystem::path lamp = Path("Objects/Lamp.iff");
    const Bytes before = soxfiles::ReadFile(lamp.string());
    // Done after the window has opened, so the objects were loaded from a file that could still be
    // written, and each action has to find out about the change by itself.
    std::filesystem::permissions(lamp, std::filesystem::perms::owner_read);
    const struct {
        const char* what;
        // A pointer to a member function, so that one loop runs all four actions through the same
        // checks.
        bool (EditBehaviorDialog::*action)();
        std::vector<std::string> said;
    } cases[] = {
        {"rename", &EditBehaviorDialog::RenameTree, {"File is not writable."}},
        {"new", &EditBehaviorDialog::NewTree, {"The file is not writable."}},
        {"edit context", &EditBehaviorDialog::EditContext, {"File is not writable."}},
        {"delete", &EditBehaviorDialog::DeleteTree, {"File not writable", "Couldn't delete that thing..."}},
    };
    for (const auto& c : cases) {
        // Chosen anew in each round, so that every action has a selected tree and is refused
        // because of the file and not for want of a selection.
        Choose(*window, kScopePrivate, "4097/Lamp helper");
        AlertRecorder::Messages().clear();
        // The inner parentheses are needed, because the call would otherwise bind before the ->*
        // operator.
        EXPECT_FALSE((window->*c.action)()) << c.what;
        EXPECT_EQ(AlertRecorder::Messages(), c.said) << c.what;
        EXPECT_EQ(Items(*window, kControlTreeList), (std::vector<std::string>{"4096/Lamp main", "4097/Lamp helper"}))
            << c.what;
    }
    // Nothing was asked (a prompt would have failed the test as it started).
    EXPECT_TRUE(driver.Started().empty());
    CDialog::CloseAll();
    UnloadObjectDefinitions();
    // Gives the owner full access again, so that the folder's clean-up meets an ordinary file.
    std::filesystem::permissions(lamp, std::filesystem::perms::owner_all);
    EXPECT_EQ(soxfiles::ReadFile(lamp.string()), before);
}

// The same folder with Sofa's file read-only: Sofa's tree calls 300, so 300 can be neither renumbered
// nor deleted, and nothing anywhere changes.
class EditBehaviorDialogReadOnlyCallerTest : public EditBehaviorDialogTest {
protected:
    void SetUp() override {
        readOnlySofa = true;
        EditBehaviorDialogTest::SetUp();
    }
};

TEST_F(EditBehaviorDialogReadOnlyCallerTest, ATreeWhoseCallersCannotAllBeWrittenKeepsItsIdAndIsNotDeleted) {
    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    Choose(*window, kScopeGlobal, "300/Walk");
    driver.Next({TypeInto(kControlStringEdit, "310"), ClickOn(kControlOk)});
    EXPECT_FALSE(window->ChangeTreeId());
    driver.Next({ClickOn(kControlOk)});
    EXPECT_FALSE(window->DeleteTree());
    // The change of id names the object that stands in the way, while the deletion gives only its
    // general alert.
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"Tree 300 keeps its id: \"Sofa\" cannot be written.",
                                                                   "Couldn't delete that thing..."}));
    EXPECT_EQ(Items(*window, kControlTreeList), (std::vector<std::string>{"300/Walk", "301/Caller"}));

    CDialog::CloseAll();
    folder->Reload();
    // The global file and Lamp's can be written, so a change that worked file by file would have
    // left some of them altered before it came to Sofa. All of them still call 300.
    EXPECT_EQ(Opcodes(BehaviorOf(0), 301), (std::vector<int16_t>{300, 2}));
    EXPECT_EQ(Opcodes(BehaviorOf(0), 4096), (std::vector<int16_t>{300, 4097}));
    EXPECT_EQ(Opcodes(BehaviorOf(0), 300), (std::vector<int16_t>{2}));
}

// A tree that no tree calls but a read-only file's tree table names: Change ID says which file cannot be
// written and leaves every file as it was, the tree's own included, rather than leave the table on an id
// that no longer exists.
TEST_F(EditBehaviorDialogReadOnlyCallerTest, ATreeWhoseTableCannotBeWrittenKeepsItsIdAndEveryFileItsBytes) {
    const std::filesystem::path sofa = Path("Objects/Sofa.iff");
    UnloadObjectDefinitions();
    // SetUp has already made the file read-only. The write bit comes back just long enough to put
    // the table in, and goes again before Reload().
    std::filesystem::permissions(sofa, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    {
        TreeTable table(16);
        // No tree calls 301, so this entry is the only reference to it: a check that looked only
        // at callers among the trees would let the change through.
        EXPECT_TRUE(table.AddEntry(0, 301));
        Bytes bytes(static_cast<size_t>(table.GetSaveSize()));
        table.Write(bytes.data());
        TreeFile tables(sofa);
        tables.Put(128, bytes, 1, "Interactions", TypeCode("TTAB"));
        EXPECT_EQ(tables.file.Close(), 0);
    }
    std::filesystem::permissions(sofa, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    folder->Reload();
    const std::filesystem::path global = Path("Global/Global.iff");
    // Whole files are kept for comparison, which catches even a rewrite that leaves every opcode
    // as it was.
    const Bytes globalBefore = soxfiles::ReadFile(global.string());
    const Bytes sofaBefore = soxfiles::ReadFile(sofa.string());

    EditBehaviorDialog* window = OpenLamp();
    ASSERT_NE(window, nullptr);
    Choose(*window, kScopeGlobal, "301/Caller");
    driver.Next({TypeInto(kControlStringEdit, "311"), ClickOn(kControlOk)});
    EXPECT_FALSE(window->ChangeTreeId());
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"Tree 301 keeps its id: \"Sofa\" cannot be written."}));
    EXPECT_EQ(Items(*window, kControlTreeList), (std::vector<std::string>{"300/Walk", "301/Caller"}));

    // The windows and objects are gone before the files are read, so that a write made as they
    // close would be seen too.
    CDialog::CloseAll();
    UnloadObjectDefinitions();
    EXPECT_EQ(soxfiles::ReadFile(global.string()), globalBefore);
    EXPECT_EQ(soxfiles::ReadFile(sofa.string()), sofaBefore);
    EXPECT_EQ(TableTrees(sofa, 128), (std::vector<std::pair<int16_t, int16_t>>{{0, 301}}));
}

}  // namespace
