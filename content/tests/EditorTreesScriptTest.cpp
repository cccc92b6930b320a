// The behaviour-file window in the running game, headless, through the built program: Window > New
// Object Browser, the clock, Edit Behavior; a new tree named at the prompt and renamed, "Say the hour"
// renumbered (a taken id and a global one change nothing, 4200 does) with its caller "Tell the time"
// following on disk, the new tree deleted, the clock chosen as the typical context of "Tell the time" and
// kept with its positions, the listing saved, and Edit on "Clock main". The desktop's picture at the end
// (the window over the clock's trees) matches the stored one (TOVIS_WRITE_FRAME names a folder to write
// it to, to store it anew).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "content/tests/GoldenShot.h"
#include "content/tests/ScriptedProgram.h"
#include "editor/diagrams/TreeHeader.h"
#include "host/EditorDesktop.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "sim/tree/BehaviorTree.h"

namespace {

constexpr uint32_t kClockGuid = 0x54560001;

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
    // The caller follows the renumbered tree.
    ASSERT_EQ(trees.count(4100), 1u);
    const std::vector<uint8_t>& caller = trees.at(4100).bytes;
    int16_t count = 0;
    int32_t nodesAt = 0;
    int16_t type = 0;
    ASSERT_TRUE(ReadTreeHeader(caller.data(), static_cast<int32_t>(caller.size()), &count, &nodesAt, &type));
    int16_t opcode = 0;
    std::memcpy(&opcode, caller.data() + nodesAt, 2);
    EXPECT_EQ(opcode, 4200);

    // The typical context: the clock runs it, no stack object, after the positions' header.
    const std::map<int16_t, StoredTree> positions = Resources(clock, TypeCode("POSI"));
    ASSERT_EQ(positions.count(4100), 1u);
    const std::vector<uint8_t>& posi = positions.at(4100).bytes;
    EXPECT_EQ(static_cast<uint32_t>(Word32(posi, 0)), kTreePositionsVersionContext);
    EXPECT_EQ(static_cast<uint32_t>(Word32(posi, kTreePositionsHeaderSize)), kClockGuid);
    EXPECT_EQ(Word32(posi, kTreePositionsHeaderSize + 4), 0);

    EXPECT_NE(ReadFile(program.Data() / "editor-trees-listing.txt").find("4200"), std::string::npos);

    ExpectShotMatchesGolden(program.Data() / host::EditorScreenshotPath("end.png"), "editor-trees-editor.png");
}

}  // namespace
