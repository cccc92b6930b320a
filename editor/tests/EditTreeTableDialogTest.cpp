// The tree-table editor over a small object folder: the lamp's table 128 of four entries (one naming a
// tree that does not exist), a damaged table 129, the global motive names. What it lists and shows;
// attenuation texts and the Alphabetical order against Python's; Filtered; typed values; the trees set
// and cleared (nothing set without a chosen tree); New, Delete and Up; Save of a new table (asked once,
// 5023) and Apply (word 14 on disk, 4001); closing unsaved; the damaged table named with its file and
// never written over; the accelerators; and the two windows that open it.
#include "editor/tables/EditTreeTableDialog.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/WindowKinds.h"
#include "editor/browsers/ObjectBrowserDialog.h"
#include "editor/resources/CommandIds.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/EditorMenus.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "editor/trees/EditBehaviorDialog.h"
#include "framework/gfx/cIJXMessageTarget.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "resfile/base/StringSet.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TreeTable.h"

namespace {

// The resource type of tree tables in an IFF file. It is used where a table is looked up as raw
// bytes instead of being loaded through TreeTable.
const uint32_t kTTAB = TypeCode("TTAB");

// The motive names of the global file (set 134): an empty one, lower case and '_' among them.
const std::vector<std::string> kMotiveNames = {"Hunger", "comfort", "Energy", "", "fun", "Bladder", "_social", "Room"};
// Non-zero at motives 0, 2, 3, 5, 7 and 10, so that a zero falls on named and unnamed motives
// alike. Motive 3 has an empty name and motives 8 to 15 have no name in the set, so both kinds are
// listed as "_#" and their number.
const std::vector<int16_t> kFirstValues = {5, 0, -3, 7, 0, 12, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0};
// The rows of the first entry, in motive order.
const std::vector<std::string> kFirstRows = {"Hunger : 5",  "comfort : none", "Energy : -3",    "_#3 : 7",
                                             "fun : none",  "Bladder : 12",   "_social : none", "Room : 1",
                                             "_#8 : none",  "_#9 : none",     "_#10 : 2",       "_#11 : none",
                                             "_#12 : none", "_#13 : none",    "_#14 : none",    "_#15 : none"};

// One entry as PutTable takes it: two tree ids (0 for no tree), the attenuation, and the values
// from motive 0 upwards.
struct Entry {
    int16_t check;
    int16_t action;
    float weight;
    std::vector<int16_t> values;
};

// Listens among the commanders for what Commander::Broadcast sends and keeps the code and argument
// in order of arrival. A test must create it before the action whose broadcasts it wants to see.
class BroadcastRecorder : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        // Other codes are dropped, so a test can compare the whole list without knowing what else
        // is broadcast meanwhile.
        if (code == kCmdTreeTableSaved || code == kCmdDefinitionSaved)
            heard.emplace_back(code, argument);
        return 0;
    }
    std::vector<std::pair<int16_t, int32_t>> heard;
};

class EditTreeTableDialogTest : public EditorDialogTest {
protected:
    // Writes the global file and the lamp file afresh for each test, then loads the folder from
    // them. An ASSERT that fails here returns at once, so TearDown may find the later members
    // still null; reset() allows that.
    void SetUp() override {
        EditorDialogTest::SetUp();
        folder = std::make_unique<ObjectFolderFixture>(std::vector<FolderDefinition>{{"Lamp", "Lamp"}});
        // The loaded definitions are let go of before their files are opened here for writing. The
        // Reload at the end brings them back with the new resources in them.
        UnloadObjectDefinitions();
        {
            IFFResFile global;
            ASSERT_EQ(global.OpenPath(PName(Path("Global/Global.iff").string()).bytes), 0);
            // Tree 300 is the one tree the tests find in the Global scope, and the action of the
            // lamp table's second entry.
            PutTree(global, {300, 0, {{2, -2, -1, {0, 0, 0, 0}}}, "Walk"});
            StringSet names;
            // Strings in a set count from 1 and motives from 0, so motive 0 ("Hunger") is string 1
            // and the empty name of motive 3 is string 4.
            for (size_t i = 0; i < kMotiveNames.size(); ++i)
                names.SetCString(static_cast<int16_t>(i + 1), kMotiveNames[i].c_str());
            ASSERT_EQ(names.Write(&global, 134), 0);
            StringSet zero;
            // The word shown in place of a zero value: "comfort" with 0 is listed as "comfort :
            // none".
            zero.SetCString(1, "none");
            ASSERT_EQ(zero.Write(&global, 135), 0);
            ASSERT_EQ(global.Close(), 0);
        }
        {
            IFFResFile lamp;
            ASSERT_EQ(lamp.OpenPath(PName(Path("Objects/Lamp.iff").string()).bytes), 0);
            // Trees 4096 and 4097 are the lamp's own and fill the Private scope in this order. No
            // tree 4100 is written, which leaves the third table entry naming a tree that cannot
            // be found.
            PutTree(lamp, {4096, 0, {{2, -2, -1, {0, 0, 0, 0}}}, "Lamp main"});
            PutTree(lamp, {4097, 0, {{2, -2, -1, {0, 0, 0, 0}}}, "Switch on"});
            // Each later entry has a single non-zero value, at a motive of its own (0, 1 and 2).
            // After a swap the values therefore tell which entry they came from.
            std::vector<int16_t> second(16, 0);
            second[0] = 3;
            std::vector<int16_t> third(16, 0);
            third[1] = 9;
            std::vector<int16_t> fourth(16, 0);
            fourth[2] = -4;
            // The four attenuations differ as well, so a test can see whether they move with an
            // entry or stay in place.
            PutTable(lamp, 128, "Lamp interactions",
                     {{4096, 4097, 1.0f, kFirstValues},
                      {0, 300, 0.02f, second},
                      {4100, 4097, 0.5f, third},
                      {4097, 4096, 0.25f, fourth}});
            // Three entries promised, one there.
            PutTable(lamp, 129, "Broken", {{4096, 4097, 1.0f, kFirstValues}});
            // Table 129 is first saved whole and then damaged in its raw bytes, since TreeTable
            // itself would write a count that matches its entries.
            MacHandle* broken = lamp.GetResource(kTTAB, 129, nullptr);
            ASSERT_NE(broken, nullptr);
            const int16_t three = 3;
            // The entry count is the first 16-bit word of the stored table. It now says 3 while
            // the bytes hold one entry, so a reader that trusts it would run past the end.
            std::memcpy(broken->data, &three, 2);
            // The change was made to the handle in memory only; it has to be written to the file
            // before Close to reach the disk.
            lamp.WriteResource(broken);
            ASSERT_EQ(lamp.GetError(), 0);
            ASSERT_EQ(lamp.Close(), 0);
        }
        // Loading comes before the alert recorder is made, so the recorder is there for what the
        // test itself does.
        folder->Reload();
        alerts = std::make_unique<AlertRecorder>();
    }
    // Takes things down in reverse: the windows close while the folder and its files still exist,
    // because they were opened on them.
    void TearDown() override {
        alerts.reset();
        CDialog::CloseAll();
        folder.reset();
        EditorDialogTest::TearDown();
    }

    // Stores a tree as a BHAV resource under its own id and name. An ASSERT in a helper like this
    // marks the test as failed but returns only from the helper; the caller goes on.
    static void PutTree(IFFResFile& file, const TestTree& tree) {
        const Bytes bytes = NativeTree(tree);
        MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
        std::memcpy(h->data, bytes.data(), bytes.size());
        file.AddResource(h, TypeCode("BHAV"), tree.id, PName(tree.name).bytes, 1);
        file.WriteResource(h);
        // The handle was given to the file by AddResource, so it is released through the file, and
        // only after it has been written.
        ASSERT_EQ(file.FreeResource(h), 0);
    }
    // Builds the table with TreeTable and saves it, so its bytes have the form the editor itself
    // reads and writes.
    static void PutTable(IFFResFile& file, int16_t id, const std::string& name, const std::vector<Entry>& entries) {
        TreeTable table(kObjectTreeTableValues);
        for (const Entry& e : entries) {
            ASSERT_TRUE(table.AddEntry(e.check, e.action));
            // AddEntry reports only success, so the new entry is fetched as the last one: after
            // the first call the count is 1 and the index 0.
            TreeTableEntry* added = table.GetEntry(static_cast<int16_t>(table.GetCount() - 1));
            added->weight = e.weight;
            for (size_t i = 0; i < e.values.size(); ++i)
                added->SetMotive(static_cast<int16_t>(i), e.values[i]);
        }
        ASSERT_EQ(table.Save(&file, id, PName(name).bytes), 0);
    }

    std::filesystem::path Path(const std::string& relative) const { return folder->Path() / relative; }

    // The lamp file's resource as its bytes lie on disk (and its name): every window goes and the files
    // are let go of for the look, then loaded again.
    std::vector<uint8_t> Stored(uint32_t type, int16_t id, std::string* name = nullptr) {
        // Window and definition pointers taken before this call must not be used after it: the
        // windows are closed and the definitions unloaded and loaded again. Changes made only in
        // memory are lost, which is what lets a test see what was really saved.
        CDialog::CloseAll();
        UnloadObjectDefinitions();
        std::vector<uint8_t> bytes;
        {
            IFFResFile file;
            EXPECT_EQ(file.OpenPath(PName(Path("Objects/Lamp.iff").string()).bytes), 0);
            // A resource that is not there gives an empty result and leaves *name as it was, so
            // callers that need the bytes check for empty first.
            if (MacHandle* h = file.GetResource(type, id, nullptr)) {
                bytes.assign(h->data, h->data + GetHandleSize(h));
                // Room for the longest Pascal string: one length byte and 255 characters.
                uint8_t text[256] = {};
                file.GetResourceName(h, text);
                if (name != nullptr)
                    *name = TreePStrToText(text);
            }
            // Clears any error left by the lookup, so that a missing resource is not taken for a
            // failure to close the file.
            file.SetError(0);
            EXPECT_EQ(file.Close(), 0);
        }
        folder->Reload();
        return bytes;
    }
    // The lamp is the folder's only definition, hence index 0. It is looked up at each use because
    // a reload replaces the definitions; don't keep the pointer across Stored or Reload.
    static ObjectDefinition* Lamp() { return ObjectDefinitionRegistry::Get(0); }

    static std::vector<std::string> Items(CDialog& dialog, uint32_t id) {
        std::vector<std::string> items;
        for (int32_t i = 0; i < dialog.GetItemCount(id); ++i)
            items.push_back(dialog.GetItemText(id, i));
        return items;
    }
    // What the user does in a list, a check box and a line input.
    static void SelectIn(CDialog& dialog, uint32_t id, int32_t index) {
        // Setting a control from code does not stand in for the user's action, so this helper and
        // the next ones set the control first and then call the handler the window would get. The
        // order matters, as the handler works from the new state.
        dialog.SelectItem(id, index);
        dialog.OnListSelection(id);
    }
    static void Check(CDialog& dialog, uint32_t id, bool on) {
        dialog.CheckDlgButton(id, on);
        dialog.OnCommand(id);
    }
    static void Type(CDialog& dialog, uint32_t id, const std::string& text) {
        dialog.SetDlgItemText(id, text);
        dialog.OnEditChange(id);
    }
    // The index follows the order of the combo box: 0 Global, 1 Private, 2 Semi-Global.
    static void ChooseScope(CDialog& dialog, int32_t index) {
        dialog.SelectItem(kControlTableScope, index);
        dialog.OnControlNotify(kControlTableScope, kJXNotifyComboChoice);
    }
    static bool FieldEnabled(CDialog& dialog, uint32_t id) { return dialog.GetDlgItem(id)->IsEnabled(); }

    // Opens a table of the lamp's file by id; -1 opens a new, empty one. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value, so callers assert on the pointer
    // themselves before using it.
    EditTreeTableDialog* OpenLampTable(int16_t id = 128) {
        EditTreeTableDialog* window = EditTreeTableDialog::Open(Lamp()->GetBehavior(), kObjectTreeTableValues, id);
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Declared before the alerts and so destroyed after them, the same order TearDown keeps.
    std::unique_ptr<ObjectFolderFixture> folder;
    std::unique_ptr<AlertRecorder> alerts;
};

TEST_F(EditTreeTableDialogTest, OpensOnTheTableWithItsEntriesTreesAndTheFirstEntrysValues) {
    EditTreeTableDialog* window = OpenLampTable();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetWindowText(), "Edit Tree Table: Lamp interactions");
    EXPECT_EQ(window->GetDlgItemText(kControlTableFileName), "Lamp");
    // An id that names no tree shows itself with a question mark.
    EXPECT_EQ(Items(*window, kControlTableEntries),
              (std::vector<std::string>{"Lamp main  /  Switch on", "---  /  Walk", "#4100?  /  Switch on",
                                        "Switch on  /  Lamp main"}));
    EXPECT_EQ(window->GetSelectedItem(kControlTableEntries), 0);
    EXPECT_EQ(Items(*window, kControlTableMotives), kFirstRows);
    EXPECT_EQ(window->GetSelectedItem(kControlTableMotives), 0);
    EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), "5");
    EXPECT_TRUE(FieldEnabled(*window, kControlTableMotiveValue));
    EXPECT_EQ(window->GetDlgItemText(kControlTableAttenuation), "1.");
    EXPECT_FALSE(window->IsDlgButtonChecked(kControlAlphabetical));
    EXPECT_FALSE(window->IsDlgButtonChecked(kControlTableFiltered));
    EXPECT_EQ(Items(*window, kControlTableScope), (std::vector<std::string>{"Global", "Private", "Semi-Global"}));
    // The window starts in the Private scope with its first tree chosen, so the tree list below
    // holds the lamp's own trees and not "Walk".
    EXPECT_EQ(window->GetSelectedItem(kControlTableScope), 1);
    EXPECT_EQ(Items(*window, kControlTableTree), (std::vector<std::string>{"Lamp main", "Switch on"}));
    EXPECT_EQ(window->GetSelectedItem(kControlTableTree), 0);

    // Choosing another entry refreshes both fields. The second entry has weight 0.02 and value 3
    // for motive 0, and row 0 is still the selected motive.
    SelectIn(*window, kControlTableEntries, 1);
    EXPECT_EQ(window->GetDlgItemText(kControlTableAttenuation), "0.02");
    EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), "3");
}

// The value is rounded to six decimals and the zeros are then cut from the end as far as the
// point, which stays. So 100000 becomes "100000.000000" and then "100000.", its own zeros kept,
// and 1e-7 rounds to "0.000000" and shows as "0.".
TEST_F(EditTreeTableDialogTest, AttenuationIsShownAsPythonShowsTheFloatWithoutTrailingZeros) {
    // Python: s = "%1.6f" % ctypes.c_float(x).value, then trailing '0' removed while len(s) > 1.
    const struct {
        float value;
        const char* shown;
    } cases[] = {{1.0f, "1."},    {0.02f, "0.02"},        {0.5f, "0.5"},
                 {0.0f, "0."},    {10.0f, "10."},         {0.123456789f, "0.123457"},
                 {-2.5f, "-2.5"}, {100000.0f, "100000."}, {1e-7f, "0."},
                 {0.25f, "0.25"}};
    for (const auto& c : cases)
        EXPECT_EQ(EditTreeTableDialog::AttenuationText(c.value), c.shown) << c.value;
}

TEST_F(EditTreeTableDialogTest, AlphabeticalSortsAsPythonAndFilteredHidesZerosKeepingThePosition) {
    EditTreeTableDialog* window = OpenLampTable();
    ASSERT_NE(window, nullptr);
    // The rows are compared in upper case, where '_' comes after 'Z'; compared in lower case it
    // would come before 'a'. Comparison goes character by character, so "_#10" stands before
    // "_#3", and '#' puts the numbered rows before "_social".
    Check(*window, kControlAlphabetical, true);
    // Python: sorted(rows, key=str.upper).
    EXPECT_EQ(
        Items(*window, kControlTableMotives),
        (std::vector<std::string>{"Bladder : 12", "comfort : none", "Energy : -3", "fun : none", "Hunger : 5",
                                  "Room : 1", "_#10 : 2", "_#11 : none", "_#12 : none", "_#13 : none", "_#14 : none",
                                  "_#15 : none", "_#3 : 7", "_#8 : none", "_#9 : none", "_social : none"}));
    // A row number is no longer a motive number once the list is sorted: row 0 is now motive 5,
    // "Bladder", and the value field shows its 12. Edits have to go through this mapping.
    EXPECT_EQ(window->GetRowMotive(0), 5);
    EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), "12");
    Check(*window, kControlAlphabetical, false);
    EXPECT_EQ(Items(*window, kControlTableMotives), kFirstRows);

    // Ten of the sixteen values are zero, so six rows remain, in motive order.
    Check(*window, kControlTableFiltered, true);
    EXPECT_EQ(Items(*window, kControlTableMotives), (std::vector<std::string>{"Hunger : 5", "Energy : -3", "_#3 : 7",
                                                                              "Bladder : 12", "Room : 1", "_#10 : 2"}));
    // Row 2 of the filtered list is motive 3, whose value is 7.
    SelectIn(*window, kControlTableMotives, 2);
    EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), "7");
    // The zero takes the edited row out of the list at once. The selection keeps its position, not
    // its motive: row 2 is now "Bladder", and the field changes to 12 while the user is still in
    // it.
    Type(*window, kControlTableMotiveValue, "0");
    EXPECT_EQ(Items(*window, kControlTableMotives),
              (std::vector<std::string>{"Hunger : 5", "Energy : -3", "Bladder : 12", "Room : 1", "_#10 : 2"}));
    EXPECT_EQ(window->GetSelectedItem(kControlTableMotives), 2);
    EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), "12");
    // The zero went to motive 3, which the row stood for before the list was rebuilt, and not to
    // motive 2 or to the newly selected one.
    EXPECT_EQ(window->GetTable().GetEntry(0)->GetMotive(3), 0);
}

TEST_F(EditTreeTableDialogTest, TypedValuesAreReadAsLeadingNumbersAndHeldToAWord) {
    EditTreeTableDialog* window = OpenLampTable();
    ASSERT_NE(window, nullptr);
    // The cases run on the same entry and build on each other, so their order counts: "abc" reads
    // as 0 and follows "", which has just stored 0. Numbers outside the 16-bit range are held to
    // its ends and the field is rewritten with the stored number, while "-7x" stays as typed
    // although -7 is stored.
    const struct {
        const char* typed;
        int16_t stored;
        const char* field;  // afterwards
        const char* row;
    } cases[] = {
        {"25", 25, "25", "Hunger : 25"},
        {"-7x", -7, "-7x", "Hunger : -7"},
        {"40000", 32767, "32767", "Hunger : 32767"},
        {"", 0, "0", "Hunger : none"},
        {"abc", 0, "abc", "Hunger : none"},  // reads as the 0 it holds: nothing changes
        {"-40000", -32768, "-32768", "Hunger : -32768"},
    };
    for (const auto& c : cases) {
        Type(*window, kControlTableMotiveValue, c.typed);
        EXPECT_EQ(window->GetTable().GetEntry(0)->GetMotive(0), c.stored) << c.typed;
        EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), c.field) << c.typed;
        EXPECT_EQ(window->GetItemText(kControlTableMotives, 0), c.row) << c.typed;
    }
    // Attenuation treats bad input differently from a motive value: text without a number, or an
    // empty field, keeps the last weight. "x" leaves 0.75 and "" leaves 2, where an empty motive
    // value stores 0.
    const struct {
        const char* typed;
        float stored;
    } attenuations[] = {{"0.75", 0.75f}, {"x", 0.75f}, {"2", 2.0f}, {"", 2.0f}};
    for (const auto& a : attenuations) {
        Type(*window, kControlTableAttenuation, a.typed);
        EXPECT_FLOAT_EQ(window->GetTable().GetEntry(0)->weight, a.stored) << a.typed;
    }
}

TEST_F(EditTreeTableDialogTest, TreesAreSetFromTheChosenScopeAndCleared) {
    EditTreeTableDialog* window = OpenLampTable();
    ASSERT_NE(window, nullptr);
    SelectIn(*window, kControlTableEntries, 1);
    window->OnCommand(kControlTableSetCheck);  // Private: "Lamp main"
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 1), "Lamp main  /  Walk");
    // A change of scope refills the tree list and chooses its first tree, so Set Action below has
    // "Walk" to work with.
    ChooseScope(*window, 0);
    EXPECT_EQ(Items(*window, kControlTableTree), (std::vector<std::string>{"Walk"}));
    window->OnCommand(kControlTableSetAction);
    // Clearing affects only the one side: the check tree goes back to "---" and the action stays.
    window->OnCommand(kControlTableClearCheck);
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 1), "---  /  Walk");
    // A scope without trees has nothing chosen: Set Check and Set Action leave the entry alone.
    ChooseScope(*window, 2);
    EXPECT_EQ(window->GetItemCount(kControlTableTree), 0);
    window->OnCommand(kControlTableSetCheck);
    window->OnCommand(kControlTableSetAction);
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 1), "---  /  Walk");
    // Clearing needs no chosen tree, so it still works in the empty scope.
    window->OnCommand(kControlTableClearAction);
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 1), "---  /  ---");
    // The row texts were rewritten several times above; the selection must survive that, or the
    // next button would act on another entry.
    EXPECT_EQ(window->GetSelectedEntry(), 1);
}

TEST_F(EditTreeTableDialogTest, NewAddsOneEmptyEntryUpSwapsTreesAndValuesAndDeleteTakesTheSelectedOne) {
    EditTreeTableDialog* window = OpenLampTable();
    ASSERT_NE(window, nullptr);
    // The second New adds nothing while an empty entry is already there, so four entries become
    // five and not six. The empty one is selected.
    window->OnCommand(kControlTableNewEntry);
    window->OnCommand(kControlTableNewEntry);
    EXPECT_EQ(window->GetItemCount(kControlTableEntries), 5);
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 4), "---  /  ---");
    EXPECT_EQ(window->GetSelectedItem(kControlTableEntries), 4);

    // The first entry has nothing above it, so Up leaves the order and the selection alone and
    // raises no alert.
    SelectIn(*window, kControlTableEntries, 0);
    window->OnCommand(kControlTableEntryUp);
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 0), "Lamp main  /  Switch on");
    EXPECT_EQ(window->GetSelectedEntry(), 0);

    // Entry 3 (trees 4097 and 4096, motive 2 at -4) changes places with entry 2 (trees 4100 and
    // 4097, motive 1 at 9). The selection follows the moved entry to index 2.
    SelectIn(*window, kControlTableEntries, 3);
    window->OnCommand(kControlTableEntryUp);
    const TreeTable& table = window->GetTable();
    EXPECT_EQ(window->GetSelectedEntry(), 2);
    EXPECT_EQ(window->GetSelectedItem(kControlTableEntries), 2);
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 2), "Switch on  /  Lamp main");
    EXPECT_EQ(window->GetItemText(kControlTableEntries, 3), "#4100?  /  Switch on");
    EXPECT_EQ(table.GetEntry(2)->GetMotive(2), -4);
    EXPECT_EQ(table.GetEntry(3)->GetMotive(1), 9);
    // The values are exchanged, not copied or added: the -4 that stood here is gone.
    EXPECT_EQ(table.GetEntry(3)->GetMotive(2), 0);
    // The attenuations stay in their places.
    EXPECT_FLOAT_EQ(table.GetEntry(2)->weight, 0.5f);
    EXPECT_FLOAT_EQ(table.GetEntry(3)->weight, 0.25f);
    // The field shows the weight belonging to the new position, 0.5, and not the 0.25 the moved
    // entry had before.
    EXPECT_EQ(window->GetDlgItemText(kControlTableAttenuation), "0.5");

    // Deletes the entry just moved up. The selection stays at index 2, where the entry for tree
    // 4100 has moved into the gap.
    window->OnCommand(kControlTableDeleteEntry);
    EXPECT_EQ(Items(*window, kControlTableEntries), (std::vector<std::string>{"Lamp main  /  Switch on", "---  /  Walk",
                                                                              "#4100?  /  Switch on", "---  /  ---"}));
    EXPECT_EQ(window->GetSelectedEntry(), 2);
    EXPECT_TRUE(AlertRecorder::Messages().empty());
}

TEST_F(EditTreeTableDialogTest, ANewTableListsNothingAndDeleteSaysSo) {
    EditTreeTableDialog* window = OpenLampTable(-1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTableId(), -1);
    // A table without a name yet puts the file's name in the title.
    EXPECT_EQ(window->GetWindowText(), "Edit Tree Table: Lamp");
    EXPECT_EQ(window->GetItemCount(kControlTableEntries), 0);
    EXPECT_EQ(window->GetItemCount(kControlTableMotives), 0);
    EXPECT_EQ(window->GetSelectedEntry(), -1);
    EXPECT_FALSE(FieldEnabled(*window, kControlTableMotiveValue));
    EXPECT_EQ(window->GetDlgItemText(kControlTableMotiveValue), "");
    window->OnCommand(kControlTableDeleteEntry);
    // The window was opened on a file and not for a definition, so there is no object to apply to.
    // The table has no id either, but only the missing object is reported.
    window->OnCommand(kControlTableApply);
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"Nothing selected", "Sorry, no selector is defined."}));
}

TEST_F(EditTreeTableDialogTest, SavingANewTableAsksItsNameOnceAndApplyMakesItTheObjectsTable) {
    BroadcastRecorder heard;
    // With 0 in the definition's table word OpenForDefinition starts a new table. The word is
    // changed in memory only.
    ObjectDefinitionRegistry::Get(0)->GetData().SetWord(ObjectDefinitionData::kTreeTableId, 0);
    EditTreeTableDialog* window = EditTreeTableDialog::OpenForDefinition(0, kObjectTreeTableValues);
    ASSERT_NE(window, nullptr);
    window->OnCommand(kControlTableApply);
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"Sorry, no resource id is defined. Save first!"}));
    // New selects the entry it adds, so Set Action works on it and takes the first Private tree,
    // 4096.
    window->OnCommand(kControlTableNewEntry);
    window->OnCommand(kControlTableSetAction);  // "Lamp main"

    // Names the controls whose texts the driver keeps from each dialog, to be checked below by the
    // dialog's number.
    driver.Record({kControlPrompt, kControlStringEdit, kControlMessage, kControlOk, kControlCancel});
    // The answers have to be queued before the command, because the dialog runs inside OnCommand
    // and the call returns only when it is closed.
    driver.Next({ClickOn(kControlCancel)});
    window->OnCommand(kControlTableSave);
    // Cancelling the name leaves the table without an id, so the next Save asks again.
    EXPECT_EQ(window->GetTableId(), -1);
    driver.Next({TypeInto(kControlStringEdit, "Evening"), ClickOn(kControlOk)});
    window->OnCommand(kControlTableSave);
    EXPECT_EQ(window->GetTableId(), 130);  // after 128 and 129
    EXPECT_EQ(window->GetWindowText(), "Edit Tree Table: Evening");
    // Changes the table directly, past the fields, so the next Save has something new to write
    // under the same id.
    window->GetTable().GetEntry(0)->SetMotive(4, 6);
    window->OnCommand(kControlTableSave);  // asks nothing
    driver.Next({ClickOn(kControlOk)});
    window->OnCommand(kControlTableApply);

    // Three dialogs in all: the cancelled name, the given name and the question of Apply. The
    // second successful Save started none.
    EXPECT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogGetString, kDialogGetString, kDialogAreYouSure}));
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "Please enter a name for the new tree table.");
    EXPECT_EQ(driver.ShownText(0, kControlStringEdit), "New Tree Table");
    EXPECT_EQ(driver.ShownText(2, kControlMessage), "Are you sure you want to apply this tree table to the object?");
    EXPECT_EQ(driver.ShownText(2, kControlOk), "Yes,");
    EXPECT_EQ(driver.ShownText(2, kControlCancel), "No");
    // Two saves of the table give only one kCmdTreeTableSaved, with the table's id.
    // kCmdDefinitionSaved follows from Apply with 0, the definition's index.
    EXPECT_EQ(heard.heard,
              (std::vector<std::pair<int16_t, int32_t>>{{kCmdTreeTableSaved, 130}, {kCmdDefinitionSaved, 0}}));
    // Still only the alert from the first Apply, so the saves and the second Apply raised none.
    EXPECT_EQ(AlertRecorder::Messages().size(), 1u);

    // On disk: the definition names table 130, which holds the entry as saved the second time.
    CDialog::CloseAll();
    folder->Reload();
    EXPECT_EQ(Lamp()->GetData().GetWord(ObjectDefinitionData::kTreeTableId), 130);
    std::string name;
    EXPECT_FALSE(Stored(kTTAB, 130, &name).empty());
    EXPECT_EQ(name, "Evening");
    TreeTable table(kObjectTreeTableValues);
    // Stored has reloaded the folder, so the lamp and its file are asked for anew here.
    ASSERT_EQ(table.Load(Lamp()->GetBehavior()->GetPrivateFile(), 130, 0), 0);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetEntry(0)->actionTree, 4096);
    EXPECT_EQ(table.GetEntry(0)->GetMotive(4), 6);
}

TEST_F(EditTreeTableDialogTest, ClosingUnsavedLeavesTheStoredTableAndTheEditorsClosingClosesIt) {
    // Read before the window opens, because Stored closes all windows. The count below is taken
    // after it for the same reason.
    const std::vector<uint8_t> before = Stored(kTTAB, 128);
    ASSERT_FALSE(before.empty());
    const int32_t windowsBefore = FriendlyWindow::GetLiveCount();
    EditTreeTableDialog* window = OpenLampTable();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FriendlyWindow::GetLiveCount(), windowsBefore + 1);
    // The new entry is selected, so the 99 goes into it and Delete takes it away again.
    window->OnCommand(kControlTableNewEntry);
    Type(*window, kControlTableMotiveValue, "99");
    window->OnCommand(kControlTableDeleteEntry);
    // The window listens as a Commander and closes on this broadcast. No answer is queued in the
    // driver, so the test expects no question about unsaved changes.
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
    EXPECT_EQ(FriendlyWindow::GetLiveCount(), windowsBefore);
    EXPECT_EQ(Stored(kTTAB, 128), before);
}

TEST_F(EditTreeTableDialogTest, AnUnreadableTableIsNamedWithItsFileAndNeverWrittenOver) {
    const std::vector<uint8_t> damaged = Stored(kTTAB, 129);
    EditTreeTableDialog* window = OpenLampTable(129);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetItemCount(kControlTableEntries), 0);
    // The window opens empty and without the id 129, so that Save has no way to write over the
    // damaged table.
    EXPECT_EQ(window->GetTableId(), -1);
    // An id that is not in the file gets a message of its own, apart from the damaged case. The
    // first window stays open and is used again below.
    ASSERT_NE(OpenLampTable(200), nullptr);
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"Could not load tree table 129: \"Lamp\" holds it damaged or cut short.",
                                        "Could not load tree table 200: it is not in \"Lamp\"."}));
    // Saved as a new table: the damaged one keeps its bytes.
    window->OnCommand(kControlTableNewEntry);
    driver.Next({TypeInto(kControlStringEdit, "Mended"), ClickOn(kControlOk)});
    window->OnCommand(kControlTableSave);
    // The damaged table still occupies 129, so the new one gets the next id.
    EXPECT_EQ(window->GetTableId(), 130);
    CDialog::CloseAll();
    EXPECT_EQ(Stored(kTTAB, 129), damaged);
}

TEST_F(EditTreeTableDialogTest, ApplyToAnObjectFileThatCannotBeWrittenChangesNothing) {
    std::filesystem::permissions(Path("Objects/Lamp.iff"),
                                 std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // The folder is loaded again after the permissions change, so that the lamp's file is opened
    // as read-only.
    folder->Reload();
    // The word is 128 just long enough for the window to open on that table, then 0 again. If
    // Apply changed the definition in spite of the file, the word would read 128 at the end.
    Lamp()->GetData().SetWord(ObjectDefinitionData::kTreeTableId, 128);
    EditTreeTableDialog* window = EditTreeTableDialog::OpenForDefinition(0, kObjectTreeTableValues);
    ASSERT_NE(window, nullptr);
    Lamp()->GetData().SetWord(ObjectDefinitionData::kTreeTableId, 0);
    // Answers the question of Apply with yes. Save needs no answer, since table 128 already has
    // its id.
    driver.Next({ClickOn(kControlOk)});
    window->OnCommand(kControlTableApply);
    window->OnCommand(kControlTableSave);
    EXPECT_EQ(Lamp()->GetData().GetWord(ObjectDefinitionData::kTreeTableId), 0);
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"The tree table is not applied: \"Lamp\" cannot be written.",
                                        "Could not save tree table: \"Lamp\" is read-only. The window keeps the "
                                        "changes: make the file writable and Save again."}));
}

// A definition whose record is cut short of the table's word cannot take the table: it is named and its
// file keeps its bytes.
TEST_F(EditTreeTableDialogTest, ApplyToADefinitionCutShortNamesItAndLeavesItsBytes) {
    const std::vector<uint8_t> before = Stored(TypeCode("OBJD"), 128);
    ASSERT_FALSE(before.empty());
    // Set in memory so that the window opens on table 128. It must not reach the disk, as the
    // comparison at the end shows.
    Lamp()->GetData().SetWord(ObjectDefinitionData::kTreeTableId, 128);
    EditTreeTableDialog* window = EditTreeTableDialog::OpenForDefinition(0, kObjectTreeTableValues);
    ASSERT_NE(window, nullptr);
    // Cut only after the window is open, since opening reads the word. The handle now ends before
    // that word, and Apply must notice this instead of writing past the end.
    ASSERT_EQ(SetHandleSize(Lamp()->GetData().GetHandle(), ObjectDefinitionData::kTreeTableId), 0);
    driver.Next({ClickOn(kControlOk)});
    window->OnCommand(kControlTableApply);
    EXPECT_EQ(AlertRecorder::Messages(),
              (std::vector<std::string>{"The tree table is not applied: the definition \"Lamp\" in \"Lamp\" is "
                                        "damaged (cut short) and is left as it is."}));
    // Stored drops the shortened record and reads the file again, so this compares what Apply left
    // on disk.
    EXPECT_EQ(Stored(TypeCode("OBJD"), 128), before);
}

TEST_F(EditTreeTableDialogTest, AltKeysPressTheButtons) {
    const struct {
        uint32_t key;
        uint32_t command;
    } keys[] = {{'A', kControlTableApply},     {'C', kControlTableClearAction}, {'D', kControlTableDeleteEntry},
                {'E', kControlTableSetAction}, {'L', kControlTableClearCheck},  {'N', kControlTableNewEntry},
                {'S', kControlTableSave},      {'T', kControlTableSetCheck},    {'U', kControlTableEntryUp}};
    for (const auto& k : keys) {
        // The cast prints the letter in a failure message instead of its number.
        EXPECT_EQ(FindEditorAccelerator(kAcceleratorsTreeTable, k.key, kJXModAlt), k.command) << char(k.key);
        // Without Alt the same key is no accelerator, so typing a letter into a field presses no
        // button.
        EXPECT_EQ(FindEditorAccelerator(kAcceleratorsTreeTable, k.key, 0), 0u) << char(k.key);
    }
}

// The behaviour-file window opens the table chosen in its tree-table scope, or a new one; the object
// browser's Edit Tree Table opens the definition's.
TEST_F(EditTreeTableDialogTest, TheBehaviourWindowAndTheObjectBrowserOpenIt) {
    // Collects the titles of the open table editors by walking the chain of commanders. The kind
    // is tested before the cast, as other windows and commanders are in the same chain.
    auto openTables = [] {
        std::vector<std::string> titles;
        for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
            if (c->GetKind() == kKindEditTreeTable)
                titles.push_back(dynamic_cast<EditTreeTableDialog*>(c)->GetWindowText());
        }
        return titles;
    };
    EditBehaviorDialog* behavior = EditBehaviorDialog::Open(Lamp()->GetBehavior());
    ASSERT_NE(behavior, nullptr);
    // In this scope the list holds the file's tables, so row 0 is table 128 and Edit opens it in
    // the table editor.
    behavior->ChooseScope(TreeCatalog::kScopeTreeTables);
    behavior->ChooseTree(0);
    behavior->EditSelected();
    // In the tree-table scope New opens an empty table instead of a tree. It was opened last but
    // is listed first below, as the chain gives the newest commander first.
    EXPECT_TRUE(behavior->NewTree());
    EXPECT_EQ(openTables(), (std::vector<std::string>{"Edit Tree Table: Lamp", "Edit Tree Table: Lamp interactions"}));

    // Closes the two editors from the first half, so that the last list can hold only the one the
    // browser opens.
    CDialog::CloseAll();
    // The browser takes the table from the definition, so the word has to name 128 before the
    // button is pressed.
    Lamp()->GetData().SetWord(ObjectDefinitionData::kTreeTableId, 128);
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    SelectIn(*browser, kControlObjectList, 0);
    browser->OnCommand(kControlEditTreeTable);
    EXPECT_EQ(openTables(), (std::vector<std::string>{"Edit Tree Table: Lamp interactions"}));
}

}  // namespace
