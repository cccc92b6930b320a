// The editor's Save As through the file chooser drawn on its desktop, headless, through the built
// program: the typed name saves the document in the folder shown; Save As again over the saved file asks
// before replacing it, and Yes replaces it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"

namespace {

TEST(EditorSaveAsScript, TheChooserSavesTheDocumentAndAsksBeforeReplacingIt) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-save-as");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("editor-save-as"), events.back().frame + 10), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    const std::filesystem::path saved = program.Data() / "editor-save-as.zrp";
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    // The question was asked once, naming the file in the folder the program runs in.
    const std::string question = "Save As: " + saved.string() + " already exists. Do you want to replace it?";
    const size_t asked = program.Output().find(question);
    EXPECT_NE(asked, std::string::npos) << program.Output();
    EXPECT_EQ(program.Output().find(question, asked + 1), std::string::npos);
    for (const char* shot : {"editor-save-as-chooser.png", "editor-save-as-replace.png"})
        EXPECT_TRUE(std::filesystem::exists(program.Data() / shot)) << shot;
}

}  // namespace
