// The one-line prompt: OK brings the typed text back cut to the caller's maximum, Cancel leaves the
// caller's text; the listing dialog always opens on its default file name.
#include "editor/dialogs/CGetString.h"

#include "editor/dialogs/SaveAsTextDialog.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "host/MessageBox.h"

namespace {

using GetStringTest = EditorDialogTest;

TEST_F(GetStringTest, TheAnswerIsCutToTheMaximumAndCancelKeepsTheText) {
    struct Case {
        const char* what;
        std::vector<DialogAct> acts;
        std::string before;
        // The text the field opens with, which is also what a cancelled prompt must leave behind,
        // apart from the cut to the maximum.
        int16_t maximum;
        int16_t result;
        std::string after;
    };
    // The results are the dialog's closing codes, 1 for OK and 2 for Cancel. With a maximum of 8,
    // the twenty typed letters come back as "abcdefgh". Escape ends as Cancel does, yet the old
    // text is still cut, so a maximum of 6 turns "Longer than six" into "Longer".
    const Case cases[] = {
        {"typed and OK", {TypeInto(kControlStringEdit, "New Name"), ClickOn(kControlOk)}, "Old", 255, 1, "New Name"},
        {"cut to the maximum",
         {TypeInto(kControlStringEdit, "abcdefghijklmnopqrst"), ClickOn(kControlOk)},
         "",
         8,
         1,
         "abcdefgh"},
        {"Enter in the field is OK", {TypeInto(kControlStringEdit, "Typed"), Press(VK_RETURN)}, "x", 255, 1, "Typed"},
        {"Cancel keeps the text",
         {TypeInto(kControlStringEdit, "Ignored"), ClickOn(kControlCancel)},
         "Kept",
         255,
         2,
         "Kept"},
        {"Escape keeps the text, cut", {Press(VK_ESCAPE)}, "Longer than six", 6, 2, "Longer"},
    };
    driver.Record({kControlPrompt, kControlStringEdit});
    size_t index = 0;
    for (const Case& c : cases) {
        driver.Next(c.acts);
        // A Pascal string: the length byte first, then up to 255 characters, so 256 bytes hold the
        // longest one. The texts in the table must stay within that length, or the length byte
        // wraps.
        uint8_t text[256] = {};
        text[0] = static_cast<uint8_t>(c.before.size());
        std::copy(c.before.begin(), c.before.end(), text + 1);
        EXPECT_EQ(GetStringFromUser(P("Enter a new name for house 1").c_str(), text, c.maximum, 0), c.result) << c.what;
        EXPECT_EQ(C(text), c.after) << c.what;
        EXPECT_EQ(driver.ShownText(index, kControlPrompt), "Enter a new name for house 1");
        // The field opens on the old text uncut, so the maximum of 6 shortens what comes out and
        // not what is shown.
        EXPECT_EQ(driver.ShownText(index, kControlStringEdit), c.before) << c.what;
        ++index;
    }
}

TEST_F(GetStringTest, AtMost255CharactersComeOutOfTheBox) {
    CGetString dialog;
    // The limit holds on both ways in: 300 characters set by code and 260 typed by the user both
    // end at 255.
    dialog.SetText(std::string(300, 'a'));
    EXPECT_EQ(dialog.GetText().size(), CGetString::kMaxChars);
    driver.Next({TypeInto(kControlStringEdit, std::string(260, 'b')), ClickOn(kControlOk)});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetText(), std::string(255, 'b'));
}

TEST_F(GetStringTest, TheListingDialogOpensOnItsDefaultFileAndBringsBackTheChoices) {
    SaveAsTextDialog dialog;
    dialog.fileName = "elsewhere.txt";
    driver.Record({kControlSaveFileName});
    driver.Next({TypeInto(kControlSaveFileName, "D:\\out\\trees.txt"), Press(VK_RETURN)});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(driver.ShownText(0, kControlSaveFileName), "C:\\btrees.txt");
    EXPECT_EQ(dialog.fileName, "D:\\out\\trees.txt");
    EXPECT_EQ(dialog.privateOnly, 0);
    EXPECT_EQ(dialog.printNodeText, 0);
    // The dialog object is used again and still holds "D:\\out\\trees.txt" from the first run, so
    // the default name shown at index 1 proves that opening resets the field.
    driver.Next({ClickOn(kControlCancel)});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(driver.ShownText(1, kControlSaveFileName), "C:\\btrees.txt");
}

}  // namespace
