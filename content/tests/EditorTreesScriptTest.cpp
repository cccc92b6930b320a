// The behaviour-file window in the running game, headless, through the built program: Window > New
// Object Browser, the clock, Edit Behavior; a new tree named at the prompt and renamed, "Say the hour"
// renumbered (a taken id and a global one change nothing, 4200 does) with its caller "Tell the time"
// following on disk, the new tree deleted, the clock chosen as the typical context of "Tell the time" and
// kept with its positions, the listing saved, and Edit on "Clock main" (the desktop with its tree editor
// matches the stored picture). Then in the tree editor of "Tell the time": a node for the global tree
// "Wait" created from the catalogue and its true port dragged to the entry, Undo twice (the link gone and
// back), the call's first argument typed as 40000 in the parameters dialog, the editor closed (saved) and
// opened again on the saved tree (matching the stored picture). TOVIS_WRITE_FRAME names a folder to write
// the pictures to, TOVIS_UPDATE_GOLDEN stores them anew.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "editor/diagrams/TreeHeader.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "sim/tree/BehaviorTree.h"

namespace {

constexpr uint32_t kClockGuid = 0x54560001;
constexpr int16_t kWaitTree = 256;  // the first global tree

struct StoredTree {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The file's resources of one type by id, as stored.
std::map<int16_t, StoredTree> Resources(const std::filesystem::path& path, uint32_t type) {
    std::map<int16_t, StoredTree> resources;
    IFFResFile file;
    uint8_t name[256];
    CopyCStrToPStr255(path.string().c_str(), name);
    EXPECT_EQ(file.OpenPath(name), 0) << path;
    for (int16_t i = 1, n = file.CountResources(type); i <= n; ++i) {
        MacHandle* h = file.GetIndResource(type, i, nullptr);
        if (h == nullptr)
            continue;
        int16_t id = 0;
        file.GetResourceID(h, &id);
        file.GetResourceName(h, name);
        resources[id] = {std::string(reinterpret_cast<const char*>(name + 1), name[0]),
                         std::vector<uint8_t>(h->data, h->data + GetHandleSize(h))};
    }
    EXPECT_EQ(file.Close(), 0);
    return resources;
}

int32_t Word32(const std::vector<uint8_t>& bytes, size_t at) {
    int32_t value = 0;
    if (at + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

TEST(EditorTreesScript, TheBehaviourFileWindowMakesRenamesRenumbersDeletesAndSetsAContext) {
    const std::vector<host::InputEvent> events = ScriptEvents("editor-trees");
    ProgramFolder program;
    ASSERT_EQ(program.Run("--headless --input '" + ScriptPath("editor-trees").string() + "' --frames " +
                          std::to_string(events.back().frame + 10) + " --screenshot end.png"),
              0)
        << program.Errors();
    EXPECT_EQ(program.Errors().find("were not played"), std::string::npos) << program.Errors();

    const std::filesystem::path clock = program.Data() / "Objects" / "Clock.iff";
    const std::map<int16_t, StoredTree> trees = Resources(clock, TypeCode("BHAV"));
    std::map<int16_t, std::string> names;
    for (const auto& [id, tree] : trees)
        names[id] = tree.name;
    EXPECT_EQ(names, (std::map<int16_t, std::string>{{4096, "Clock main"},
                                                     {4097, "Read the time"},
                                                     {4098, "Chime for the part of day"},
                                                     {4100, "Tell the time"},
                                                     {4200, "Say the hour"}}));
    // The caller follows the renumbered tree (its node 0, below).
    int16_t count = 0;
    int32_t nodesAt = 0;
    int16_t type = 0;

    // The typical context: the clock runs it, no stack object, after the positions' header.
    const std::map<int16_t, StoredTree> positions = Resources(clock, TypeCode("POSI"));
    ASSERT_EQ(positions.count(4100), 1u);
    const std::vector<uint8_t>& posi = positions.at(4100).bytes;
    EXPECT_EQ(static_cast<uint32_t>(Word32(posi, 0)), kTreePositionsVersionContext);
    EXPECT_EQ(static_cast<uint32_t>(Word32(posi, kTreePositionsHeaderSize)), kClockGuid);
    EXPECT_EQ(Word32(posi, kTreePositionsHeaderSize + 4), 0);

    EXPECT_NE(ReadFile(program.Data() / "editor-trees-listing.txt").find("4200"), std::string::npos);

    // The tree editor's work, as saved: the call keeps its place as the entry, its first argument cut to
    // 16 bits, the others 0 where the default words were; the new node calls "Wait" and goes on to it.
    ASSERT_EQ(trees.count(4100), 1u);
    const std::vector<uint8_t>& told = trees.at(4100).bytes;
    ASSERT_TRUE(ReadTreeHeader(told.data(), static_cast<int32_t>(told.size()), &count, &nodesAt, &type));
    ASSERT_EQ(count, 2);
    ASSERT_GE(told.size(), static_cast<size_t>(nodesAt) + 2 * sizeof(BehaviorTreeNode));
    BehaviorTreeNode nodes[2];
    std::memcpy(nodes, told.data() + nodesAt, sizeof nodes);
    EXPECT_EQ(nodes[0].opcode, 4200);
    EXPECT_EQ(std::vector<int16_t>(nodes[0].operands, nodes[0].operands + 4), (std::vector<int16_t>{-25536, 0, 0, 0}));
    EXPECT_EQ(nodes[1].opcode, kWaitTree);
    EXPECT_EQ(nodes[1].trueTarget, 0);

    ExpectShotMatchesGolden(program.Data() / "editor-trees-clock-main.png", "editor-trees-editor.png");
    ExpectShotMatchesGolden(program.Data() / "editor-trees-reopened.png", "editor-trees-reopened.png");
}

}  // namespace
