// The object-definition editor over a small object folder: the filters' rows, the words past the field
// table named by a labels file or "_unused", 32-bit and truncated 16-bit values, writing back on closing,
// a read-only file, an index outside the registry, a short OBJD, and the object browser's Edit Definition.
#include "editor/browsers/EditObjectDefinitionDialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/COrvexApp.h"
#include "editor/base/WindowKinds.h"
#include "editor/browsers/ObjectBrowserDialog.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "framework/gfx/cIJXWin.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

// In name order: Clock 0, Lamp 1, Plant 2 (read-only), Short 3 (an OBJD of 40 bytes).
const std::vector<FolderDefinition> kDefinitions = {
    {"Lamp", "Lamp"},
    {"Clock", "Clock"},
    {"Plant", "Plant", 4, 0, 0, false, true},
    {"Short", "Short", 4, 0, 0, false, false, 40},
};
// Indexes into the registry, which goes by name and not by the order of the list above. A new
// entry that sorts earlier would shift these, and with them the bare 1 (Lamp) and 4 (one past the
// end) used further down.
constexpr int16_t kClock = 0;
constexpr int16_t kPlant = 2;
constexpr int16_t kShort = 3;

// Walks the global chain of commanders, so a test can tell that a window has gone without touching
// its pointer after the close.
int32_t CountOfKind(int32_t kind) {
    int32_t count = 0;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext())
        count += c->GetKind() == kind ? 1 : 0;
    return count;
}

// Binary mode keeps line-ending translation from hiding a changed byte. A file that cannot be
// opened reads as empty.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class EditObjectDefinitionDialogTest : public ObjectFolderDialogTest {
protected:
    EditObjectDefinitionDialogTest() : ObjectFolderDialogTest(kDefinitions) {}

    // With no labels file, the words past the field table keep their "_unused" names. Tests that
    // close the editor do not use the returned pointer afterwards.
    EditObjectDefinitionDialog* Open(int16_t index, iResFile* labels = nullptr) {
        return OpenObjectDefinitionEditor(P("Objects").c_str(), index, labels);
    }
    // Looks the label up in the list as now shown, so a field outside the current filter is not
    // found. The editor's handler is called by hand after the selection is set. A failed assertion
    // here leaves just this helper, and the calling test runs on.
    static void ChooseField(EditObjectDefinitionDialog& editor, const std::string& label) {
        const std::vector<std::string> items = Items(editor, kControlFieldList);
        const auto at = std::find(items.begin(), items.end(), label);
        ASSERT_NE(at, items.end()) << label;
        editor.SelectItem(kControlFieldList, static_cast<int32_t>(at - items.begin()));
        editor.OnListSelection(kControlFieldList);
    }
    // Types as the user does: the value box's text changes and the editor hears of it.
    static void TypeValue(EditObjectDefinitionDialog& editor, const std::string& text) {
        editor.SetDlgItemText(kControlFieldValue, text);
        editor.OnEditChange(kControlFieldValue);
    }
    static bool Enabled(CDialog& dialog, uint32_t id) { return dialog.GetDlgItem(id)->IsEnabled(); }
};

// Checks each filter's rows by count, ends and bounds. The full list is 48 table rows and 30
// unnamed words. The table covers bytes 0 to 99: 46 words and the two four-byte fields, "version"
// and "guid", make 46 * 2 + 2 * 4 = 100.
TEST_F(EditObjectDefinitionDialogTest, FiltersListTheirGroupsAndUnnamedWordsAreUnused) {
    EditObjectDefinitionDialog* editor = Open(kClock);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetWindowText(), "Edit Object Definition");
    EXPECT_EQ(editor->GetDlgItemText(kControlDefinitionFolder), "Objects");
    EXPECT_EQ(editor->GetDlgItemText(kControlDefinitionFile), "Clock");
    EXPECT_EQ(editor->GetDlgItemText(kControlDefinitionObject), "Clock");
    EXPECT_EQ(editor->GetDlgItemText(kControlDefinitionIndex), "0");
    EXPECT_EQ(Items(*editor, kControlFieldFilter), (std::vector<std::string>{"All", "Tree ID", "Catalog"}));
    EXPECT_EQ(editor->GetSelectedItem(kControlFieldFilter), 0);
    EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), "136");  // "version", selected first

    std::vector<std::string> unused;
    // One name for each two-byte step from 100 to 158, the last word of a 160-byte definition: 30
    // names.
    for (int offset = 100; offset <= 158; offset += 2)
        unused.push_back("_unused " + std::to_string(offset));
    // The order matters: the editor opens on filter 0, so starting with 1 makes every step a real
    // change, and ending with 0 leaves the full list up for the check after the loop.
    const struct Case {
        int32_t filter;
        size_t count;
        std::string first, last;
    } cases[] = {
        {1, 17, "main tree id", "drop tree id"},
        {2, 9, "price", "catalog strings id"},
        {0, 48 + 30, "version", "_unused 158"},
    };
    for (const Case& c : cases) {
        editor->SelectItem(kControlFieldFilter, c.filter);
        editor->OnControlNotify(kControlFieldFilter, kJXNotifyComboChoice);
        const std::vector<std::string> items = Items(*editor, kControlFieldList);
        // Stops the test before front() and back() could be called on an empty list.
        ASSERT_EQ(items.size(), c.count) << c.filter;
        EXPECT_EQ(items.front(), c.first);
        EXPECT_EQ(items.back(), c.last);
        EXPECT_EQ(editor->GetSelectedItem(kControlFieldList), 0);
        // The count is itself one past the last row, so both ends of the range are tried.
        EXPECT_EQ(editor->RowAt(static_cast<int32_t>(c.count)), nullptr);
        EXPECT_EQ(editor->RowAt(-1), nullptr);
    }
    const std::vector<std::string> all = Items(*editor, kControlFieldList);
    EXPECT_EQ(std::vector<std::string>(all.begin() + 48, all.end()), unused);
    // Within the filter, a position names the filter's row.
    editor->SelectItem(kControlFieldFilter, 1);
    editor->OnControlNotify(kControlFieldFilter, kJXNotifyComboChoice);
    // Position 16 is the last of the 17 tree rows, "drop tree id". A lookup that ignored the
    // filter would give a row of the full list instead.
    ASSERT_NE(editor->RowAt(16), nullptr);
    EXPECT_EQ(editor->RowAt(16)->offset, 96);
}

// Labels are numbered from 1, one per word of the definition, so the word at byte offset n takes
// label n / 2 + 1: offset 100 takes 51, offset 102 takes 52. Offset 104 would need 53, which the
// file lacks, and falls back to "_unused 104".
TEST_F(EditObjectDefinitionDialogTest, TheLabelsFileNamesTheWordsPastTheTable) {
    IFFResFile labels;
    // A Pascal string: one length byte and up to 255 characters.
    uint8_t path[256];
    CopyCStrToPStr255((folder->Path() / "labels.iff").string().c_str(), path);
    ASSERT_EQ(labels.Create(path), 0);
    ASSERT_EQ(labels.OpenPath(path), 0);
    StringSet words;
    for (int i = 1; i <= 52; ++i)
        words.SetCString(static_cast<int16_t>(i), ("word " + std::to_string(i)).c_str());
    ASSERT_EQ(words.Write(&labels, 204), 0);

    EditObjectDefinitionDialog* editor = Open(kClock, &labels);
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> items = Items(*editor, kControlFieldList);
    // Labels change names and not rows, so the count is the same 78 as without a file.
    ASSERT_EQ(items.size(), 78u);
    EXPECT_EQ(std::vector<std::string>(items.begin() + 48, items.begin() + 51),
              (std::vector<std::string>{"word 51", "word 52", "_unused 104"}));
    // The editor was handed a pointer to the labels file, so it is closed before the file is.
    editor->OnClose();
    EXPECT_EQ(labels.Close(), 0);
}

TEST_F(EditObjectDefinitionDialogTest, ValuesAreStoredInTheirWidthAndWrittenBackOnClosing) {
    EditObjectDefinitionDialog* editor = Open(kClock);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(Enabled(*editor, kControlFieldValue));
    // Guids follow the order of the definitions list, where Clock is second, though its registry
    // index is 0. The box shows the guid as a signed number, hence the cast.
    const uint32_t guid = ObjectFolderFixture::kFirstGuid + 1;
    ChooseField(*editor, "guid");
    EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), std::to_string(static_cast<int32_t>(guid)));
    // 70000 does not fit in 16 bits and keeps 70000 - 65536 = 4464. The version value has
    // different bytes throughout, so a store of just one half would show.
    const struct Case {
        const char* field;
        const char* typed;
        int32_t offset;
        int32_t stored;  // read back in the field's width
        bool word;
    } cases[] = {
        {"guid", "-2", 28, -2, false},                   // all four bytes
        {"version", "305419896", 0, 0x12345678, false},  // all four bytes
        {"price", "70000", 36, 4464, true},              // 70000 cut to 16 bits
        {"sale price", "-5x", 68, -5, true},             // read as a number as far as it goes
        {"_unused 120", "7", 120, 7, true},
    };
    for (const Case& c : cases) {
        ChooseField(*editor, c.field);
        // "-5x" arrives as "-", "-5" and "-5x", so half-typed text that is not yet a number passes
        // through the handler too. The stored value is checked after the last key.
        for (size_t n = 1; n <= std::strlen(c.typed); ++n)  // each key press stores what the box holds
            TypeValue(*editor, std::string(c.typed, n));
        const ObjectDefinitionData& data = editor->GetDefinition()->GetData();
        EXPECT_EQ(c.word ? data.GetWord(c.offset) : data.GetLong(c.offset), c.stored) << c.field;
    }
    // Another field and back shows what was stored.
    ChooseField(*editor, "price");
    EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), "4464");

    // A version the game cannot read would keep the definition from loading again: it goes back first.
    ChooseField(*editor, "version");
    TypeValue(*editor, "136");

    // Closing writes the definition back and tells every commander.
    editor->OnClose();
    EXPECT_EQ(CountOfKind(kKindEditObjectDefinition), 0);
    // Reads the folder again, so the checks below see what reached the disk and not what the
    // editor left in memory. References to definition data are taken anew after it.
    folder->Reload();
    const ObjectDefinitionData& saved = ObjectDefinitionRegistry::Get(kClock)->GetData();
    EXPECT_EQ(saved.GetLong(28), -2);
    EXPECT_EQ(saved.GetWord(36), 4464);
    EXPECT_EQ(saved.GetWord(68), -5);
    EXPECT_EQ(saved.GetWord(120), 7);
    // The others are as they were: the record of the same name order was written, not another.
    EXPECT_EQ(ObjectDefinitionRegistry::Get(1)->GetData().GetWord(36), 0);
}

// Each route stores its own number, 11 or 12, so the second pass cannot succeed on what the first
// one wrote.
TEST_F(EditObjectDefinitionDialogTest, CommandCloseAndTheCloseBoxBothWriteBack) {
    for (const bool byCommand : {true, false}) {
        EditObjectDefinitionDialog* editor = Open(kClock);
        ASSERT_NE(editor, nullptr);
        ChooseField(*editor, "room sort");
        TypeValue(*editor, byCommand ? "11" : "12");
        if (byCommand)
            Commander::Broadcast(kCmdCloseEditorWindows, 0);
        else
            editor->OnClose();
        EXPECT_EQ(CountOfKind(kKindEditObjectDefinition), 0);
        folder->Reload();
        EXPECT_EQ(ObjectDefinitionRegistry::Get(kClock)->GetData().GetWord(78), byCommand ? 11 : 12);
    }
}

TEST_F(EditObjectDefinitionDialogTest, AReadOnlyFileRefusesAnEditSayingSoOnceAndKeepsItsValues) {
    EditObjectDefinitionDialog* editor = Open(kPlant);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), "136");
    EXPECT_TRUE(Enabled(*editor, kControlFieldList));
    const std::filesystem::path file = folder->Path() / "Objects" / "Plant.iff";
    const std::vector<uint8_t> before = FileBytes(file);
    // The alert comes up in the middle of the edit, so its recording and the click that answers it
    // are set up beforehand. One click is queued for two edits, and exactly one alert may have
    // started by the end.
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    // Each refused edit puts the stored value back in the box, including the second, which raises
    // no alert.
    for (const char* typed : {"99", "98"}) {
        TypeValue(*editor, typed);
        EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), "136") << typed;
    }
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage), "File is not writable.");
    EXPECT_EQ(ObjectDefinitionRegistry::Get(kPlant)->GetData().GetVersion(), 136);
    editor->OnClose();
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(EditObjectDefinitionDialogTest, AnIndexOutsideTheRegistryGivesAnEmptyDisabledWindow) {
    // The two nearest misses: below the first index, and one past the last of four definitions.
    for (const int16_t index : {int16_t{-1}, int16_t{4}}) {
        EditObjectDefinitionDialog* editor = Open(index);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetDefinition(), nullptr);
        EXPECT_EQ(editor->GetDlgItemText(kControlDefinitionFolder), "Objects");
        // The folder name comes from the caller and still shows; these three need a definition and
        // stay blank.
        for (const uint32_t id : {kControlDefinitionFile, kControlDefinitionObject, kControlDefinitionIndex})
            EXPECT_EQ(editor->GetDlgItemText(id), "") << id;
        for (const uint32_t id : {kControlFieldValue, kControlFieldList, kControlFieldFilter}) {
            EXPECT_FALSE(Enabled(*editor, id)) << id;
            EXPECT_EQ(editor->GetSelectedItem(id), -1) << id;
        }
        editor->OnClose();
    }
}

// The object is 40 bytes long, so "sale price" at offset 68 lies past its end. The alert appears
// while the editor opens, which is why the driver is prepared before Open.
TEST_F(EditObjectDefinitionDialogTest, AShortDefinitionIsSaidWithItsFileAndNothingPastItsEndIsTouched) {
    const std::filesystem::path file = folder->Path() / "Objects" / "Short.iff";
    const std::vector<uint8_t> before = FileBytes(file);
    driver.Record({kControlMessage});
    driver.Next({ClickOn(kControlOk)});
    EditObjectDefinitionDialog* editor = Open(kShort);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage),
              "The definition \"Short\" in \"Short\" is short: it holds 40 of its 160 bytes, so the fields past its "
              "end cannot be edited.");
    // A field inside the data shows and edits; one past its end shows nothing and takes nothing.
    ChooseField(*editor, "type");
    EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), "4");
    EXPECT_TRUE(Enabled(*editor, kControlFieldValue));
    ChooseField(*editor, "sale price");
    EXPECT_EQ(editor->GetDlgItemText(kControlFieldValue), "");
    EXPECT_FALSE(Enabled(*editor, kControlFieldValue));
    EXPECT_TRUE(Enabled(*editor, kControlFieldList));
    // Calls the edit handler directly although the box is disabled, so the handler itself has to
    // refuse. The size check then shows that the data was not grown to make room.
    TypeValue(*editor, "9");
    EXPECT_EQ(editor->GetDataSize(), 40);
    editor->OnClose();
    folder->Reload();
    EXPECT_EQ(GetHandleSize(ObjectDefinitionRegistry::Get(kShort)->GetData().GetHandle()), 40);
    EXPECT_EQ(FileBytes(file), before);
}

TEST_F(EditObjectDefinitionDialogTest, TheBrowsersEditDefinitionOpensTheSelectedOne) {
    ObjectBrowserDialog* browser = ObjectBrowserDialog::Open();
    ASSERT_NE(browser, nullptr);
    browser->SelectItem(kControlObjectList, 0);  // "Clock"
    browser->OnListSelection(kControlObjectList);
    EXPECT_TRUE(browser->OnCommand(kControlEditDefinition));
    // The command returns no window, so the editor is searched for in the commander chain. Exactly
    // one of its kind makes the search below unambiguous.
    ASSERT_EQ(CountOfKind(kKindEditObjectDefinition), 1);
    EditObjectDefinitionDialog* editor = nullptr;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext()) {
        if (c->GetKind() == kKindEditObjectDefinition)
            editor = dynamic_cast<EditObjectDefinitionDialog*>(c);
    }
    ASSERT_NE(editor, nullptr);
    // The same object as the registry's, not a copy. The folder shown is the scenario folder,
    // since the browser chose it and not this test's Open.
    EXPECT_EQ(editor->GetDefinition(), ObjectDefinitionRegistry::Get(kClock));
    EXPECT_EQ(editor->GetDlgItemText(kControlDefinitionFolder), ScenarioFolder());
    Commander::Broadcast(kCmdCloseEditorWindows, 0);
    EXPECT_EQ(CountOfKind(kKindEditObjectDefinition), 0);
}

}  // namespace
