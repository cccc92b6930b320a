// Dialogs asked for by behaviour: kept one per owner, shown at the end of the tick (newest first, new
// ones only, before the deferred deletions) in the framework's drawn message box, answered by keys.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "framework/main/tests/ControlTestSupport.h"
#include "host/Headless.h"
#include "host/VirtualKeys.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/tests/IffBytes.h"
#include "sim/object/PendingDialog.h"
#include "sim/tests/SimFixtures.h"
#include "sim/tree/CommandCodes.h"

namespace {

class PendingDialogTest : public SimulatorPlot {
protected:
    void SetUp() override { windows.Start(); }
    void TearDown() override { windows.Stop(); }

    void Answer(std::initializer_list<UINT> keys) { windows.Answer(keys); }

    DrawnBoxWindows windows;

    static PendingDialog Dialog(cXObject* owner, const char* name, uint8_t yesNo, iResFile* file = nullptr,
                                int32_t message = 1) {
        PendingDialog dialog;
        dialog.ownerName = name;
        dialog.owner = owner;
        dialog.file = file;
        dialog.stringSet = 300;
        dialog.messageString = message;
        dialog.yesString = 2;
        dialog.noString = 3;
        dialog.yesNo = yesNo;
        return dialog;
    }
};

struct AnswerCase {
    uint8_t yesNo;
    UINT key;  // Enter presses Yes or Ok, Escape No (or Ok)
    int32_t state;
    uint32_t set;
};

TEST_F(PendingDialogTest, ShownFromInsideATickAndAnsweredByKeys) {
    const AnswerCase cases[] = {
        {1, VK_RETURN, kDialogYes, kMsgBoxYesNo},
        {1, VK_ESCAPE, kDialogNo, kMsgBoxYesNo},
        {0, VK_RETURN, kDialogYes, kMsgBoxOk},
        {0, VK_ESCAPE, kDialogYes, kMsgBoxOk},  // any answer of a message-only box
    };
    ScriptedObject* lamp = Add();
    for (const AnswerCase& c : cases) {
        lamp->onRun = [&](ScriptedObject& self) {
            EXPECT_TRUE(module.AddPendingDialog(Dialog(&self, "Lamp", c.yesNo)));
        };
        Answer({c.key});
        const size_t shown = SeenBoxes().size();
        ASSERT_TRUE(simulator.Tick(nullptr));
        PendingDialog* dialog = module.FindPendingDialog(lamp);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->state, c.state) << c.key;
        ASSERT_EQ(SeenBoxes().size(), shown + 1);
        const SeenBox& box = SeenBoxes().back();
        EXPECT_EQ(box.caption, "Lamp");
        EXPECT_EQ(box.text, "Message");  // no file: the default text
        EXPECT_EQ(box.buttonSet, c.set);
        module.RemovePendingDialog(dialog);
        EXPECT_EQ(module.FindPendingDialog(lamp), nullptr);
    }
}

TEST_F(PendingDialogTest, TextAndButtonLabelsComeFromTheOwnersStringSet) {
    TempFolder folder;
    IFFResFile file;
    const PName path(folder.File("strings.iff"));
    ASSERT_EQ(file.Create(path.bytes), 0);
    ASSERT_EQ(file.OpenPath(path.bytes), 0);
    StringSet strings;
    strings.SetCString(1, "Turn the lamp on?");
    strings.SetCString(2, "");
    strings.SetCString(3, "Leave it");
    strings.SetCString(4, "Switch on");
    ASSERT_EQ(strings.Write(&file, 300), 0);

    ScriptedObject* a = Add();
    ScriptedObject* b = Add();
    ScriptedObject* c = Add();
    ScriptedObject* d = Add();
    PendingDialog own = Dialog(a, "A", 1, &file, 1);
    own.yesString = 4;
    module.AddPendingDialog(own);
    module.AddPendingDialog(Dialog(b, "B", 1, &file, 2));  // empty message and yes strings
    PendingDialog missing = Dialog(c, "C", 1, &file, 9);   // missing message and no strings
    missing.noString = 9;
    module.AddPendingDialog(missing);
    module.AddPendingDialog(Dialog(d, "D", 0, &file, 1));  // a message-only box keeps its Ok
    Answer({VK_RETURN, VK_RETURN, VK_RETURN, VK_RETURN});
    module.ProcessPending();
    std::vector<std::string> boxes;
    for (const SeenBox& box : SeenBoxes()) {
        std::string line = box.caption + ":" + box.text;
        for (const std::string& label : box.labels)
            line += "|" + label;
        boxes.push_back(line);
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"D:Turn the lamp on?|Ok", "C:Message|Yes|No", "B:Message|Yes|Leave it",
                                               "A:Turn the lamp on?|Switch on|Leave it"}));
}

TEST_F(PendingDialogTest, OnlyNewDialogsAreShownNewestFirstBeforeTheDeletions) {
    ScriptedObject* a = Add();
    ScriptedObject* b = Add();
    ScriptedObject* c = Add();
    EXPECT_TRUE(module.AddPendingDialog(Dialog(a, "A", 0)));
    EXPECT_FALSE(module.AddPendingDialog(Dialog(a, "A again", 0)));  // one per owner
    PendingDialog answered = Dialog(b, "B", 0);
    answered.state = kDialogNo;
    EXPECT_TRUE(module.AddPendingDialog(answered));
    EXPECT_TRUE(module.AddPendingDialog(Dialog(c, "C", 1)));

    // When the killed object goes, both new dialogs have been shown already.
    struct BoxesAtDeletion : Commander {
        int16_t DoCommand(int16_t code, int32_t) override {
            if (code == kCmdObjectDeleting) {
                seen.push_back(SeenBoxes().size());
            }
            return 0;
        }
        std::vector<size_t> seen;
    } watcher;
    ASSERT_TRUE(module.KillObjectLater(a->GetId()));
    Answer({VK_ESCAPE, VK_RETURN});  // No to C, Ok to A
    module.ProcessPending();

    std::vector<std::string> captions;
    for (const SeenBox& box : SeenBoxes()) {
        captions.push_back(box.caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(watcher.seen, std::vector<size_t>{2});
    EXPECT_EQ(module.FindPendingDialog(b)->state, kDialogNo);
    EXPECT_EQ(module.FindPendingDialog(c)->state, kDialogNo);
    // Shown once: a second pass shows nothing. The deleted object's dialog went with it.
    module.ProcessPending();
    EXPECT_EQ(SeenBoxes().size(), 2u);
    EXPECT_EQ(module.FindPendingDialog(a), nullptr);
}

}  // namespace
