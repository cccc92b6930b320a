// The game's inspectors and the tracer in the running editor, headless, through the built program: Tovis
// > Show Module Inspector lists the objects and the clock is chosen, a person's relationships open, the
// globals dialog shows the globals by name and takes a typed value, and the terrain tweaker takes a new
// blade count and applies it. The clock is traced: stopped, stepped, stopped at a breakpoint set by a
// right click, a variable typed in, its tree opened from the stack's menu. The controller's Break node
// opens the tracer by itself when a global is set, and a call of a missing tree shows the tree error,
// said once; Go starts the controller again once the global that led it there is put back. The
// editor's pictures match the stored ones (TOVIS_WRITE_FRAME=<folder>/ writes them anew).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"

namespace {

TEST(EditorTracerScript, TheInspectorsAndTheTracerWorkOnTheRunningHouse) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-tracer");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("editor-tracer"), events.back().frame + 10), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();
    // The one behaviour error is the controller's call of the missing tree, said once.
    const std::string errors = program.Errors();
    const std::string said = "behaviour error in object \"Controller\"";
    const size_t first = errors.find(said);
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find(said, first + 1), std::string::npos) << errors;
    EXPECT_NE(errors.find("tree 4099 is not in"), std::string::npos) << errors;

    for (const char* name : {"editor-tracer-module.png", "editor-tracer-relationships.png", "editor-tracer-globals.png",
                             "editor-tracer-terrain.png", "editor-tracer-stopped.png", "editor-tracer-step.png",
                             "editor-tracer-breakpoint.png", "editor-tracer-menu.png", "editor-tracer-edit-tree.png",
                             "editor-tracer-break.png", "editor-tracer-error.png", "editor-tracer-restarted.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
}

}  // namespace
