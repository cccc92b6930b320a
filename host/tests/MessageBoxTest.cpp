/*
 * Checks what a message box answers when nobody is there to press a button, and what is remembered
 * of it. Answers come from a script queued beforehand, and from the first button of the box's type
 * when there is none left. Each host box leaves an entry in the headless record and adds to the
 * run summary's count, while its text also goes to standard error and to the summary's reports. A
 * box the program draws itself reaches the count and the reports, but not the record.
 */
#include "host/Host.h"
#include "host/MessageBox.h"
#include "host/RunReport.h"
#include "host/testing/CapturedStderr.h"
#include "host/tests/HostTest.h"

namespace {

using MessageBoxTest = HostTest;

TEST_F(MessageBoxTest, WithoutAScriptTheFirstButtonOfTheTypeAnswers) {
    // The first button depends on the button bits alone: the question icon added to MB_YESNO must
    // not change the answer.
    const std::pair<UINT, int> cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_RETRYCANCEL, IDRETRY},
    };
    for (const auto& [type, answer] : cases) {
        EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", type), answer) << type;
    }
}

TEST_F(MessageBoxTest, ScriptAnswersInOrderAndEveryBoxIsRecorded) {
    // Two answers serve three boxes, so the third falls back to its first button, IDOK.
    host::headless::ScriptMessageBoxAnswers({IDNO, IDCANCEL});
    EXPECT_EQ(MessageBoxA(nullptr, "Save the house?", "Tovis", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "Quit?", "Tovis", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, "Done", nullptr, MB_OK | MB_ICONERROR), IDOK);

    const auto& boxes = host::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Tovis");
    EXPECT_EQ(boxes[0].text, "Save the house?");
    EXPECT_EQ(boxes[0].type, MB_YESNOCANCEL);
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[1].answer, IDCANCEL);
    EXPECT_EQ(boxes[2].caption, "Error");  // the caption Windows gives a box without one
    EXPECT_EQ(boxes[2].type, MB_OK | MB_ICONERROR);
    EXPECT_EQ(host::Summary().messageBoxesShown, 3u);

    host::headless::ClearMessageBoxes();
    EXPECT_TRUE(host::headless::MessageBoxes().empty());
}

TEST_F(MessageBoxTest, HeadlessBoxesAndProblemsGoToStandardErrorAndTheSummary) {
    // Capturing has to begin before the box is shown, or its line would be missed.
    CapturedStderr output;
    // The box's texts are Windows-1252; the terminal gets UTF-8.
    MessageBoxA(nullptr, "Could not read \"Caf\xE9.ini\".", "Fatal Error", MB_OK);
    host::ReportProblem("object file \"Objects/Clock.iff\" could not be loaded: the file is damaged");
    // A box becomes "caption: text", with the single byte E9 turned into C3 A9; a reported problem
    // stands as given. The same lines, in the same order, are expected on standard error and in
    // the summary.
    const std::vector<std::string> expected = {
        "Fatal Error: Could not read \"Caf\xC3\xA9.ini\".",
        "object file \"Objects/Clock.iff\" could not be loaded: the file is damaged"};
    EXPECT_EQ(output.Text(), expected[0] + "\n" + expected[1] + "\n");
    EXPECT_EQ(host::Summary().reports, expected);
    // The record of the boxes keeps the texts as they were given.
    ASSERT_EQ(host::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(host::headless::MessageBoxes()[0].text, "Could not read \"Caf\xE9.ini\".");
    host::headless::Reset();
    EXPECT_TRUE(host::Summary().reports.empty());
}

TEST_F(MessageBoxTest, ABoxTheProgramDrawsIsCountedAndHeadlessItsTextsAreReported) {
    CapturedStderr output;
    // The text comes first and the caption second, but the printed line has them the other way
    // round.
    NoteDrawnMessageBox("Are you sure you want to quit? \xE9", "Quit");
    EXPECT_EQ(output.Text(), "Quit: Are you sure you want to quit? \xC3\xA9\n");
    EXPECT_EQ(host::Summary().reports, std::vector<std::string>{"Quit: Are you sure you want to quit? \xC3\xA9"});
    EXPECT_EQ(host::Summary().messageBoxesShown, 1u);
    // It is no host box: nothing was asked through the script.
    EXPECT_TRUE(host::headless::MessageBoxes().empty());
}

}  // namespace
