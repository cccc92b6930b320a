// Every editor window that writes keeps an edit its file will not take (made read-only meanwhile): the
// window stays open with it, the alert or question says why, and once the file is writable again the
// edit is saved; or the modder lets it go knowingly and the file keeps its bytes. A table of the
// windows (the definition editor, the tree-table editor) and of the dialogs that write string lists
// (Show String, Show Dialog); the tree editor's own test is EditTreeDialogTest's.
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/WindowKinds.h"
#include "editor/browsers/EditObjectDefinitionDialog.h"
#include "editor/primitives/EditNodeOperands.h"
#include "editor/resources/DialogIds.h"
#include "editor/tables/EditTreeTableDialog.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/Commander.h"
#include "sim/tree/TreeTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Operands = std::array<int16_t, 4>;

constexpr int16_t kLamp = 0;
constexpr int16_t kRoomSort = 78;  // its byte offset

Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int32_t CountOfKind(int32_t kind) {
    int32_t count = 0;
    for (Commander* c = Commander::GetFirst(); c != nullptr; c = c->GetNext())
        count += c->GetKind() == kind ? 1 : 0;
    return count;
}

class UnwrittenEditTest : public ObjectFolderDialogTest {
protected:
    UnwrittenEditTest() : ObjectFolderDialogTest({{"Lamp", "Lamp"}}) {}

    std::filesystem::path LampPath() const { return folder->Path() / "Objects" / "Lamp.iff"; }
    void Writable(bool on) const {
        std::filesystem::permissions(LampPath(), std::filesystem::perms::owner_write,
                                     on ? std::filesystem::perm_options::add : std::filesystem::perm_options::remove);
    }
    iResFile* LampFile() const { return ObjectDefinitionRegistry::Get(kLamp)->GetObjectFile(); }
    void TearDown() override {
        Writable(true);
        ObjectFolderDialogTest::TearDown();
    }
};

// A modeless window: opened and edited; `save` does what saves before closing (queueing the acts of the
// dialogs it asks), the file read-only or not; `written` tells the edit is on disk.
struct WindowCase {
    const char* what;
    int32_t kind;
    std::function<CDialog*(int16_t edit)> openAndEdit;
    std::function<void(CDialog*, bool readOnly)> save;
    std::string alert;               // said by a refused save; empty when the closing question says it all
    std::string question;            // asked on closing
    std::function<int16_t()> inUse;  // what the game holds of the edit: the definition word or the table
};

TEST_F(UnwrittenEditTest, AWindowKeepsAnEditItsFileRefusesUntilItIsWritableOrTheEditIsLetGo) {
    DialogDriver& d = driver;
    const std::string keepOrLose = ". Keep the window open (make the file writable, then %), or lose the changes?";
    auto ask = [&](const std::string& what, const char* again) {
        std::string tail = keepOrLose;
        tail.replace(tail.find('%'), 1, again);
        return "The changes to " + what + " are not saved: \"Lamp\" is read-only" + tail;
    };
    const WindowCase cases[] = {
        {"the definition editor", kKindEditObjectDefinition,
         [](int16_t edit) -> CDialog* {
             uint8_t folderName[] = {7, 'O', 'b', 'j', 'e', 'c', 't', 's'};
             EditObjectDefinitionDialog* editor = OpenObjectDefinitionEditor(folderName, kLamp, nullptr);
             const std::vector<DefinitionFieldRow>& rows = editor->GetRows();
             for (size_t i = 0; i < rows.size(); ++i) {
                 if (rows[i].offset == kRoomSort)
                     editor->SelectItem(kControlFieldList, static_cast<int32_t>(i));
             }
             editor->OnListSelection(kControlFieldList);
             editor->SetDlgItemText(kControlFieldValue, std::to_string(edit));
             editor->OnEditChange(kControlFieldValue);
             return editor;
         },
         [](CDialog*, bool) {}, "", ask("the definition \"Lamp\"", "close it again"),
         [] { return ObjectDefinitionRegistry::Get(kLamp)->GetData().GetWord(kRoomSort); }},
        {"the tree-table editor", kKindEditTreeTable,
         [](int16_t edit) -> CDialog* {
             EditTreeTableDialog* editor = EditTreeTableDialog::OpenForDefinition(kLamp, kObjectTreeTableValues);
             editor->OnCommand(kControlTableNewEntry);
             editor->GetTable().GetEntry(0)->SetMotive(4, edit);
             return editor;
         },
         [&d](CDialog* window, bool readOnly) {
             // A new table asks its name first.
             if (static_cast<EditTreeTableDialog*>(window)->GetTableId() == -1)
                 d.Next({ClickOn(kControlOk)});
             if (readOnly)
                 d.Next({ClickOn(kControlOk)});
             static_cast<EditTreeTableDialog*>(window)->OnCommand(kControlTableSave);
         },
         "Could not save tree table: \"Lamp\" is read-only. The window keeps the changes: make the file "
         "writable and Save again.",
         ask("the new tree table", "press Save again"),
         [this]() -> int16_t {
             // The first table the file holds: the one saved.
             for (int16_t id = 1; id < 1000; ++id) {
                 TreeTable table(kObjectTreeTableValues);
                 if (table.Load(LampFile(), id, 0) == 0 && table.GetEntry(0) != nullptr)
                     return table.GetEntry(0)->GetMotive(4);
             }
             return -1;
         }},
    };
    for (const WindowCase& c : cases) {
        const int16_t before = c.inUse();
        const Bytes untouched = FileBytes(LampPath());
        driver.Record({kControlMessage, kControlOk, kControlCancel});
        const size_t asked = driver.Started().size();
        CDialog* window = c.openAndEdit(21);
        ASSERT_NE(window, nullptr) << c.what;
        Writable(false);
        c.save(window, true);
        driver.Next({ClickOn(kControlOk)});  // Keep Open
        window->OnClose();
        // Kept: still open, with the edit, and the file as it was.
        EXPECT_EQ(CountOfKind(c.kind), 1) << c.what;
        EXPECT_EQ(FileBytes(LampPath()), untouched) << c.what;
        ASSERT_EQ(driver.Started().size(), asked + (c.alert.empty() ? 1 : 3)) << c.what;
        EXPECT_EQ(driver.ShownText(driver.Started().size() - 1, kControlMessage), c.question) << c.what;
        EXPECT_EQ(driver.ShownText(driver.Started().size() - 1, kControlOk), "Keep Open") << c.what;
        EXPECT_EQ(driver.ShownText(driver.Started().size() - 1, kControlCancel), "Lose Changes") << c.what;
        if (!c.alert.empty()) {
            EXPECT_EQ(driver.ShownText(driver.Started().size() - 2, kControlMessage), c.alert) << c.what;
        }

        // Writable again: saved as the window goes, nothing asked.
        Writable(true);
        const size_t beforeSave = driver.Started().size();
        c.save(window, false);
        const size_t saveDialogs = driver.Started().size() - beforeSave;
        window->OnClose();
        EXPECT_EQ(driver.Started().size(), beforeSave + saveDialogs) << c.what;
        EXPECT_EQ(CountOfKind(c.kind), 0) << c.what;
        EXPECT_NE(FileBytes(LampPath()), untouched) << c.what;
        EXPECT_EQ(c.inUse(), 21) << c.what;

        // Let go of knowingly: the window goes, and the file and what is in use keep the saved edit.
        const Bytes saved = FileBytes(LampPath());
        window = c.openAndEdit(33);
        Writable(false);
        c.save(window, true);
        driver.Next({ClickOn(kControlCancel)});  // Lose Changes
        window->OnClose();
        EXPECT_EQ(CountOfKind(c.kind), 0) << c.what;
        Writable(true);
        EXPECT_EQ(FileBytes(LampPath()), saved) << c.what;
        EXPECT_EQ(c.inUse(), 21) << c.what << " (was " << before << ")";
    }
}

// A modal dialog that writes a string list: OK refused by a read-only file is said, and the dialog
// stays open with the edit; OK again once the file is writable writes it, Cancel leaves the node and
// the file as they were.
struct DialogCase {
    const char* what;
    int16_t opcode;
    Operands operands;
    uint32_t textBox;
    std::string alert;
};

TEST_F(UnwrittenEditTest, ADialogWritingAStringListStaysOpenWithItsEditWhenTheFileRefusesIt) {
    Behavior behavior{nullptr, nullptr, LampFile()};
    const std::string keeps =
        " could not be written: \"Lamp\" is read-only. The dialog keeps the edit: make the file writable and "
        "press OK again, or Cancel to leave the node as it was.";
    const DialogCase cases[] = {
        {"Show String", 21, {300, 1, 0, 0}, kControlPrimStringText, "The string list" + keeps},
        // List 300, its second string as the message.
        {"Show Dialog", 36, {300, 2, 0, 0}, kControlPrimStringText, "The dialog's texts" + keeps},
    };
    for (const DialogCase& c : cases) {
        StringSet list;
        list.SetCString(1, "Hello");
        list.SetCString(2, "Bye");
        ASSERT_EQ(list.Write(LampFile(), 300), 0);
        LampFile()->Update();
        for (const bool again : {true, false}) {
            Writable(false);
            driver.Record({kControlMessage});
            const size_t started = driver.Started().size();
            // The alert's moment is the modder's: the file is made writable while it is up.
            driver.Inspect([&](CDialog& dialog) {
                if (dialog.GetTemplateId() == kDialogAlert && again)
                    Writable(true);
            });
            driver.Next({TypeInto(c.textBox, "Kept"), ClickOn(kControlOk), Settled(),
                         ClickOn(again ? kControlOk : kControlCancel)});
            driver.Next({ClickOn(kControlOk)});
            Operands operands = c.operands;
            EXPECT_EQ(EditNodeOperands(&behavior, c.opcode, operands.data(), false, true), again) << c.what;
            driver.Inspect(nullptr);
            Writable(true);
            ASSERT_EQ(driver.Started().size(), started + 2) << c.what;
            EXPECT_EQ(driver.ShownText(started + 1, kControlMessage), c.alert) << c.what;
            StringSet written;
            ASSERT_EQ(written.Load(LampFile(), 300), 0) << c.what;
            if (again) {
                EXPECT_STREQ(written.GetStringPtr(c.opcode == 21 ? 1 : 2), "Kept") << c.what;
            } else {
                EXPECT_EQ(operands, c.operands) << c.what;
                EXPECT_STREQ(written.GetStringPtr(1), "Hello") << c.what;
                EXPECT_STREQ(written.GetStringPtr(2), "Bye") << c.what;
            }
            if (!again)
                continue;
            // Back to the list as it was, for the Cancel round.
            ASSERT_EQ(list.Write(LampFile(), 300), 0);
            LampFile()->Update();
        }
    }
}

}  // namespace
