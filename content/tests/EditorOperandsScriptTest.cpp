// Operands and definitions edited in the running game, headless, through the built program: the clock's
// "Clock main" node 13 opened in the Expression dialog by a double click in its tree editor, its literal
// typed 15, reached again by Tab (which frames OK and the source list on its way round every control)
// with its text selected and 30 typed over it, and the tree saved by
// closing the editor; then the browser's Edit Definition on the clock, the "Catalog" filter, "price" made
// 95 and written back by the close box. The node's bytes and the definition on disk show both; the
// Expression dialog (its literal selected by Tab, then typed), the definition editor and the desktop at
// the end match the stored pictures (TOVIS_WRITE_FRAME names a folder to write them to, to store them
// anew).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "editor/diagrams/TreeHeader.h"
#include "host/EditorDesktop.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/tree/BehaviorTree.h"

namespace {

constexpr int16_t kClockMain = 4096;
constexpr int16_t kFullHourNode = 13;  // global minute == literal 0, before the edit
constexpr int16_t kExpression = 2;

// The file's resource of that type and id (or, with id 0, its first), as the swap routine gives it.
std::vector<uint8_t> Resource(const std::filesystem::path& path, uint32_t type, int16_t id, SwapProc swap) {
    IFFResFile file;
    uint8_t name[256];
    CopyCStrToPStr255(path.string().c_str(), name);
    EXPECT_EQ(file.OpenPath(name), 0) << path;
    MacHandle* h = id != 0 ? file.GetResource(type, id, swap) : file.GetIndResource(type, 1, swap);
    std::vector<uint8_t> bytes;
    if (h != nullptr) {
        bytes.assign(h->data, h->data + GetHandleSize(h));
        EXPECT_EQ(file.FreeResource(h), 0);
    }
    EXPECT_EQ(file.Close(), 0);
    return bytes;
}

// Node 13 of "Clock main" in the clock's file.
BehaviorTreeNode FullHourNode(const std::filesystem::path& clock) {
    const std::vector<uint8_t> tree = Resource(clock, TypeCode("BHAV"), kClockMain, nullptr);
    int16_t count = 0;
    int32_t nodesAt = 0;
    int16_t type = 0;
    BehaviorTreeNode node{};
    if (!ReadTreeHeader(tree.data(), static_cast<int32_t>(tree.size()), &count, &nodesAt, &type) ||
        count <= kFullHourNode) {
        ADD_FAILURE() << "no node " << kFullHourNode << " in " << clock;
        return node;
    }
    std::memcpy(&node, tree.data() + nodesAt + kFullHourNode * kBehaviorNodeSize, sizeof node);
    return node;
}

TEST(EditorOperandsScript, AnExpressionsLiteralAndADefinitionsPriceAreEditedAndSaved) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-operands");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-operands").string() + "' --frames " +
                          std::to_string(events.back().frame + 10) + " --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    const std::filesystem::path clock = program.Data() / "Objects" / "Clock.iff";
    const BehaviorTreeNode node = FullHourNode(clock);
    EXPECT_EQ(node.opcode, kExpression);
    EXPECT_EQ(node.operands[0], 5);   // global 5, the minute
    EXPECT_EQ(node.operands[1], 30);  // the literal, 15 replaced whole after the Tabs

    const std::vector<uint8_t> definition = Resource(clock, TypeCode("OBJD"), 0, ObjdSwapProc);
    ASSERT_EQ(definition.size(), static_cast<size_t>(ObjectDefinitionData::kSize));
    int16_t price = 0;
    std::memcpy(&price, definition.data() + ObjectDefinitionData::kPrice, 2);
    EXPECT_EQ(price, 95);
    int32_t version = 0;
    std::memcpy(&version, definition.data(), 4);
    EXPECT_EQ(version, 136);  // the field first shown is left alone

    for (const char* name :
         {"editor-operands-tab-ok.png", "editor-operands-tab-list.png", "editor-operands-tabbed.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
    ExpectShotMatchesGolden(program.Data() / "editor-operands-expression.png", "editor-operands-expression.png");
    ExpectShotMatchesGolden(program.Data() / "editor-operands-definition.png", "editor-operands-definition.png");
    ExpectShotMatchesGolden(program.Data() / host::EditorScreenshotPath("end.png"), "editor-operands-editor.png");
}

// The Expression dialog with a typed literal: Escape closes the Operator drop-down opened by a click on
// its field, the next Escape cancels the dialog, and the tree saved after keeps the literal 0.
TEST(EditorOperandsScript, EscapeClosesTheDropDownThenCancelsTheDialog) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-operands-escape");
    ProgramFolder program;
    ASSERT_EQ(program.RunScript(ScriptPath("editor-operands-escape"), events.back().frame + 10), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    const BehaviorTreeNode node = FullHourNode(program.Data() / "Objects" / "Clock.iff");
    EXPECT_EQ(node.opcode, kExpression);
    EXPECT_EQ(node.operands[1], 0);  // the literal typed in the cancelled dialog is not taken

    for (const char* name : {"editor-operands-escape-dropped.png", "editor-operands-escape-closed.png",
                             "editor-operands-escape-cancelled.png"})
        ExpectShotMatchesGolden(program.Data() / name, name);
}

}  // namespace
