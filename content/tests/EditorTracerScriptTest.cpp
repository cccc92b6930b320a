// The game's inspectors in the running editor, headless, through the built program: Tovis > Show Module
// Inspector lists the objects and the clock is chosen, a person's relationships open, the globals dialog
// shows the globals by name and takes a typed value, and the terrain tweaker takes a new blade count and
// applies it. The editor's pictures match the stored ones (TOVIS_UPDATE_GOLDEN=1 stores them anew).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/ScriptedProgram.h"

namespace {

const std::filesystem::path kGoldens = std::filesystem::path(TOVIS_INPUT_SCRIPTS) / "golden";

TEST(EditorTracerScript, TheInspectorsShowTheHouseAndTakeTypedValues) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-tracer");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("editor-tracer"), events.back().frame + 10), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    bool stored = false;
    for (const char* name : {"editor-tracer-module.png", "editor-tracer-relationships.png", "editor-tracer-globals.png",
                             "editor-tracer-terrain.png"}) {
        const std::string picture = ReadFile(program.Data() / name);
        ASSERT_FALSE(picture.empty()) << name;
        EXPECT_TRUE(MatchesGolden(picture, kGoldens / name, &stored)) << "the editor's desktop differs from " << name;
    }
    if (stored)
        GTEST_SKIP() << "stored the pictures in " << kGoldens;
}

}  // namespace
