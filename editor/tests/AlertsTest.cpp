// The alerts and questions answer by the button the user chose, Escape and the close box included, and
// show the caller's texts in place of the template's.
#include "editor/dialogs/Alerts.h"

#include <vector>

#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "resfile/toolbox/ShowAlert.h"

namespace {

using AlertsTest = EditorDialogTest;

// Runs each alert under the fixture's dialog driver: a test queues the user's acts with Next,
// calls the alert, which returns once the acts have closed it, and compares the answer. Record
// names the controls whose texts ShownText gives back later, counted by the order in which the
// dialogs started. Both calls therefore have to come before the alert they concern.
TEST_F(AlertsTest, AskAreYouSureIsOneOnlyForTheFirstButton) {
    struct Case {
        const char* what;
        DialogAct act;
        int16_t answer;
    };
    const Case cases[] = {
        {"first button", ClickOn(kControlOk), 1},
        {"second button", ClickOn(kControlCancel), 0},
        {"Escape", Press(VK_ESCAPE), 0},
        {"close box", CloseIt(), 0},
        {"Enter presses the first", Press(VK_RETURN), 1},
    };
    driver.Record({kControlMessage, kControlOk, kControlCancel});
    for (const Case& c : cases) {
        driver.Next({c.act});
        EXPECT_EQ(AskAreYouSure(P("Delete the tree?").c_str(), P("Zap it!").c_str(), P("Never mind.").c_str()),
                  c.answer)
            << c.what;
    }
    // The count has to match before Started is indexed; it also shows that each call opened
    // exactly one dialog.
    ASSERT_EQ(driver.Started().size(), std::size(cases));
    EXPECT_EQ(driver.Started()[0], kDialogAreYouSure);
    EXPECT_EQ(driver.ShownText(0, kControlMessage), "Delete the tree?");
    EXPECT_EQ(driver.ShownText(0, kControlOk), "Zap it!");
    EXPECT_EQ(driver.ShownText(0, kControlCancel), "Never mind.");
}

TEST_F(AlertsTest, ShowAlert3AnswersTheButtonsNumberAndTwoForEscapeAndTheCloseBox) {
    struct Case {
        DialogAct act;
        int16_t answer;
    };
    const Case cases[] = {{ClickOn(kControlOk), 1},
                          {ClickOn(kControlCancel), 2},
                          {ClickOn(kControlThird), 3},
                          {Press(VK_ESCAPE), 2},
                          {CloseIt(), 2}};
    // The message is left out of the record because only the three captions are compared below.
    driver.Record({kControlOk, kControlCancel, kControlThird});
    for (const Case& c : cases) {
        driver.Next({c.act});
        EXPECT_EQ(ShowAlert3(P("Which?").c_str(), P("One").c_str(), P("").c_str(), P("Three").c_str()), c.answer);
    }
    // An empty caption shows empty, not the template's text.
    EXPECT_EQ(driver.ShownText(0, kControlOk), "One");
    EXPECT_EQ(driver.ShownText(0, kControlCancel), "");
    EXPECT_EQ(driver.ShownText(0, kControlThird), "Three");
}

TEST_F(AlertsTest, TheToolboxAlertShowsTheEditorsAlertWithTheWholeMessageUpToANul) {
    InstallEditorAlert();
    driver.Record({kControlMessage, kControlOk});
    const std::string longest(255, 'x');
    std::string withNul = "before";
    // The NUL is added on its own because a string built from a literal would already end there
    // and lose "after".
    withNul += '\0';
    withNul += "after";
    // Each Next scripts one dialog, so the first alert gets the click and the second gets Return.
    driver.Next({ClickOn(kControlOk)});
    driver.Next({Press(VK_RETURN)});
    ShowAlert(P(longest).c_str());
    ShowAlert(P(withNul).c_str());
    // The hook is cleared before the checks: a failing ASSERT leaves the test at once and would
    // keep the editor's alert installed for later tests.
    SetShowAlertHook(nullptr);
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogAlert, kDialogAlert}));
    EXPECT_EQ(driver.ShownText(0, kControlMessage), longest);
    EXPECT_EQ(driver.ShownText(0, kControlOk), "Foo");  // the alert's button keeps the template's text
    EXPECT_EQ(driver.ShownText(1, kControlMessage), "before");
}

}  // namespace
