// The framework message box: its button sets and answers through the host's box, and its colours.
#include <gtest/gtest.h>

#include "framework/gfx/cJXWinMsgBox.h"
#include "host/Headless.h"
#include "host/MessageBox.h"

namespace {

TEST(MsgBox, ButtonSetsAndAnswers) {
    struct Case {
        uint32_t set;
        UINT hostType;
        int hostAnswer;
        int32_t answer;
    };
    const Case cases[] = {
        {kMsgBoxOk, MB_OK, IDOK, kMsgBoxOkAnswer},
        {kMsgBoxOkCancel, MB_OKCANCEL, IDCANCEL, kMsgBoxCancel},
        {kMsgBoxRetryCancel, MB_RETRYCANCEL, IDRETRY, kMsgBoxRetry},
        {kMsgBoxYesNo, MB_YESNO, IDNO, kMsgBoxNo},
        {kMsgBoxYesNoCancel, MB_YESNOCANCEL, IDYES, kMsgBoxYes},
        {kMsgBoxAbortRetryIgnore, MB_ABORTRETRYIGNORE, IDABORT, kMsgBoxAbort},
        {kMsgBoxAbortRetryIgnore, MB_ABORTRETRYIGNORE, IDIGNORE, kMsgBoxIgnore},
        {0x10000 | kMsgBoxYesNo, MB_YESNO, IDYES, kMsgBoxYes},  // only the low 16 bits choose
    };
    for (const Case& c : cases) {
        host::headless::ClearMessageBoxes();
        host::headless::ScriptMessageBoxAnswers({c.hostAnswer});
        cJXWinMsgBox box("Really?", "Title", c.set);
        EXPECT_EQ(box.Run(), c.answer) << c.set;
        ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(host::headless::MessageBoxes()[0].type & MB_TYPEMASK, c.hostType);
        EXPECT_EQ(host::headless::MessageBoxes()[0].caption, "Title");
        EXPECT_EQ(host::headless::MessageBoxes()[0].text, "Really?");
    }
    host::headless::ClearMessageBoxes();
    cJXWinMsgBox none("No buttons", "", 6);
    EXPECT_EQ(none.DoModal(), kMsgBoxNoAnswer);
    EXPECT_TRUE(host::headless::MessageBoxes().empty());
    EXPECT_STREQ(cJXWinMsgBox::GetButtonLabel(kMsgBoxOkAnswer), "Ok");
    EXPECT_EQ(cJXWinMsgBox::GetButtonLabel(8), nullptr);
}

TEST(MsgBox, ShadesAreClampedPerChannel) {
    cJXWinMsgBox box("text", 0);
    EXPECT_EQ(box.GetBaseColor(), 0xBCBCBCu);
    EXPECT_EQ(box.GetCaption(), "");
    box.SetBaseColor(250, 20, 100);
    EXPECT_EQ(box.GetBaseColor(), 0xFA1464u);
    EXPECT_EQ(box.GetLightColor(), 0xFF3C8Cu);
    EXPECT_EQ(box.GetDarkColor(), 0xD2003Cu);
    EXPECT_EQ(box.GetTitleColor(), 0xFA1464u);
}

}  // namespace
