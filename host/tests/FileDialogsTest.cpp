/*
 * Checks both sources of a file dialog's answer: paths taken from the host's own command-line
 * options, with the remaining words passed on as game arguments, and answers queued in a script
 * for the headless dialogs. The script and the log of dialogs outlive a call, so the second test
 * resets them before it starts and after it ends.
 */
#include <gtest/gtest.h>

#include "host/FileDialogs.h"
#include "host/HeadlessFileDialogs.h"
#include "host/Host.h"

namespace {

TEST(FileDialogsTest, AnswersComeFromOurOptions) {
    const char* argv[] = {"tovis", "--open-file", "a.iff", "game", "--save-file", "b.iff"};
    const host::ParsedCommandLine parsed = host::TakeHostOptions(6, argv);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.openFilePath, "a.iff");
    EXPECT_EQ(parsed.options.saveFilePath, "b.iff");
    EXPECT_EQ(parsed.gameArguments, (std::vector<std::string>{"game"}));
    const char* bad[] = {"tovis", "--save-file"};
    EXPECT_NE(host::TakeHostOptions(2, bad).error, "");
    EXPECT_NE(host::HostOptionsHelp().find("--open-file PATH"), std::string::npos);
}

TEST(FileDialogsTest, HeadlessDialogsAnswerFromTheScriptAndNeverCut) {
    host::headless::ResetFileDialogs();
    // Answers go out in order, one to a dialog. "saved.iff" takes 9 characters and a terminator,
    // exactly the buffer's 10 bytes; "0123456789" needs 11 and fails.
    host::headless::ScriptFileDialogAnswers({"saved.iff", "0123456789"});
    char buffer[10] = "initial";
    OPENFILENAMEA dialog{sizeof(OPENFILENAMEA), nullptr, nullptr, buffer, sizeof buffer, "Save as", 0};
    ASSERT_EQ(GetSaveFileNameA(&dialog), TRUE);
    EXPECT_STREQ(buffer, "saved.iff");
    EXPECT_EQ(GetSaveFileNameA(&dialog), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // The path is not cut: the buffer's first two bytes say the size it needs.
    EXPECT_EQ(FileDialogNeededSize(dialog), 11u);
    EXPECT_STREQ(buffer + 2, "ved.iff");
    // An empty script cancels.
    EXPECT_EQ(GetOpenFileNameA(&dialog), FALSE);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(host::headless::FileDialogs().size(), 3u);
    EXPECT_EQ(host::headless::FileDialogs()[0].title, "Save as");
    EXPECT_EQ(host::headless::FileDialogs()[2].answer, "");
    host::headless::ResetFileDialogs();
}

}  // namespace
