// The editor's Save As through the file chooser drawn on its desktop, headless, through the built
// program: the typed name (Windows-1252 letters past ASCII, the type's extension added) saves the
// document in the folder shown under its UTF-8 name, which the chooser lists back as typed; Save As again over the
// saved file asks before replacing it, and Yes replaces it.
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

    // The name typed in the game's code page is saved under its UTF-8 name.
    const std::string name = "d\xC3\xA4t\xC3\xA4\xE2\x82\xAC save.zrp";
    const std::filesystem::path saved = program.Data() / name;
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    // The question was asked once, naming the file in the folder the program runs in (the path broken
    // into lines, printed as UTF-8).
    std::string output = program.Output();
    std::erase(output, '\n');
    const std::string question = "Save As: " + program.Data().string() + "/d\xC3\xA4t\xC3\xA4\xE2\x82\xAC save.zrp" +
                                 " already exists.Do you want to replace it?";
    const size_t asked = output.find(question);
    EXPECT_NE(asked, std::string::npos) << program.Output();
    EXPECT_EQ(output.find(question, asked + 1), std::string::npos);
    for (const char* shot : {"editor-save-as-chooser.png", "editor-save-as-name.png", "editor-save-as-replace.png"})
        EXPECT_TRUE(std::filesystem::exists(program.Data() / shot)) << shot;
}

}  // namespace
