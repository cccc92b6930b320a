// The framework message box before any window tree exists: it asks through the host's box with the same
// buttons, and answers as the drawn box would.
#include <gtest/gtest.h>

#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXWinMsgBox.h"
#include "host/Headless.h"
#include "host/MessageBox.h"

namespace {

TEST(MsgBox, WithoutWindowsTheHostsBoxAsksWithTheSameButtons) {
    ASSERT_EQ(gWinMgr->GetRoot(), nullptr);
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
        EXPECT_EQ(cJXWinMsgBox::Run(new cJXWinMsgBox("Really?", "Title", c.set)), c.answer) << c.set;
        ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(host::headless::MessageBoxes()[0].type & MB_TYPEMASK, c.hostType);
        EXPECT_EQ(host::headless::MessageBoxes()[0].caption, "Title");
        EXPECT_EQ(host::headless::MessageBoxes()[0].text, "Really?");
    }
    // A set without buttons could never be answered: it asks with Ok.
    host::headless::ClearMessageBoxes();
    host::headless::ScriptMessageBoxAnswers({});
    EXPECT_EQ(cJXWinMsgBox::Run(new cJXWinMsgBox("No buttons", "", 6)), kMsgBoxOkAnswer);
    ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(host::headless::MessageBoxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(cJXWinMsgBox::AskHost("Sure?", "Fatal Problem!", kMsgBoxYesNo), kMsgBoxYes);
    EXPECT_EQ(host::headless::MessageBoxes()[1].caption, "Fatal Problem!");
}

}  // namespace
