// A tree saved from its diagram runs at once: in a copy of the data, the sample clock counts the minutes
// it sees in data word 6 by a literal 1; saved with 5 instead, the clock counts by 5 from its next
// minute.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "anim/person/cXPerson.h"
#include "editor/diagrams/QuietTreeViewer.h"
#include "editor/diagrams/TreeDiagram.h"
#include "game/tests/ProgramCopy.h"
#include "game/tests/SampleClock.h"
#include "host/RunReport.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/house/House.h"
#include "sim/house/Random.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"

namespace {

constexpr int16_t kClockMain = 4096;
constexpr int16_t kCountMinuteNode = 9;  // data:6 += literal:1
constexpr int16_t kMinutesSeen = 6;

std::vector<std::string> gAlerts;

class TreeSaveLiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAlerts.clear();
        SetShowAlertHook([](const uint8_t* message) {
            gAlerts.emplace_back(reinterpret_cast<const char*>(message + 1), message[0]);
        });
        SetRandomSeed(61);
        cXPerson::InstallMaker();
    }
    void TearDown() override {
        house.Destroy();
        UnloadObjectDefinitions();  // the next test reads its own copy
        SetShowAlertHook(nullptr);
    }

    cXObject* LoadClock() { return LoadSampleClock(house); }

    // Ticks until the clock's count of minutes changes; the change.
    int16_t NextMinute(cXObject* clock) {
        const int16_t before = clock->GetData(kMinutesSeen);
        for (int32_t tick = 0; tick < 200; ++tick) {
            int32_t runState = -1;
            house.GetSimulator()->Tick(&runState);
            if (clock->GetData(kMinutesSeen) != before)
                return static_cast<int16_t>(clock->GetData(kMinutesSeen) - before);
        }
        return 0;
    }

    ProgramCopy program;
    House house;
    QuietTreeViewer viewer;
};

TEST_F(TreeSaveLiveTest, ASavedLiteralChangesTheClocksDataWordAtItsNextTicks) {
    cXObject* clock = LoadClock();
    ASSERT_NE(clock, nullptr);
    NextMinute(clock);  // the first look only remembers the time
    ASSERT_EQ(NextMinute(clock), 1);

    TreeDiagram diagram(clock->GetDefinition()->GetBehavior(), &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(kClockMain, false));
    ASSERT_TRUE(diagram.CanEdit());
    TreeDiagramBox* count = diagram.GetNodeBox(kCountMinuteNode);
    ASSERT_EQ(count->operands[1], 1) << count->nodeText;
    count->operands[1] = 5;
    ASSERT_TRUE(diagram.SaveTree());
    EXPECT_EQ(NextMinute(clock), 5);
    EXPECT_EQ(NextMinute(clock), 5);
    EXPECT_TRUE(gAlerts.empty());
}

std::vector<char> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The clock's main tree in one of the copy's object files claims 200 nodes; it holds 24.
void OverrunClockMain(const std::filesystem::path& path) {
    IFFResFile file;
    ASSERT_EQ(file.Open(path.string().c_str(), 0), 0) << path;
    MacHandle* tree = file.GetResource(TypeCode("BHAV"), kClockMain, nullptr);
    ASSERT_NE(tree, nullptr) << path;
    const int16_t count = 200;
    std::memcpy(tree->data + 2, &count, 2);
    file.WriteResource(tree);
    EXPECT_EQ(file.FreeResource(tree), 0);
    ASSERT_EQ(file.Close(), 0);
}

// Bad input in a player's data: a tree whose node count overruns its data is said once, among the load
// problems, naming file and tree; its object stops; the diagram refuses it with an alert naming
// it; and nothing writes the file.
TEST_F(TreeSaveLiveTest, ATreeOverrunningItsDataIsSaidOnceAndItsFileStaysAsItWas) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(program.Data()))
        if (entry.path().filename() == "Clock.iff")
            files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    std::vector<std::vector<char>> before;
    for (const auto& path : files) {
        OverrunClockMain(path);
        before.push_back(FileBytes(path));
    }
    const size_t reportsBefore = host::ReportedProblems().size();
    cXObject* clock = LoadClock();
    ASSERT_NE(clock, nullptr);
    for (int32_t tick = 0; tick < 20; ++tick) {
        int32_t runState = -1;
        house.GetSimulator()->Tick(&runState);
    }
    const std::vector<std::string> all = host::ReportedProblems();
    std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(reportsBefore), all.end());
    const auto count = [&said](const std::string& text) {
        size_t n = 0;
        for (const std::string& line : said)
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("Objects/Clock\": tree 4096 \"Clock main\": its node count 200 runs past its "), 1u)
        << testing::PrintToString(said);
    // Its object stops on it without a second report: the load problem already named the tree.
    EXPECT_EQ(count("behaviour error in object \"Clock\""), 0u) << testing::PrintToString(said);
    EXPECT_NE(clock->GetErrorCode(), 0);

    {
        TreeDiagram diagram(clock->GetDefinition()->GetBehavior(), &viewer, kScopePrivate);
        EXPECT_FALSE(diagram.LoadTree(kClockMain, false));
        EXPECT_FALSE(diagram.SaveTree());
    }
    ASSERT_EQ(gAlerts.size(), 1u);
    EXPECT_NE(gAlerts[0].find("\"Clock main\" (4096)"), std::string::npos) << gAlerts[0];
    // Closing the files is when a writable file could be rewritten.
    house.Destroy();
    UnloadObjectDefinitions();
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(FileBytes(files[i]), before[i]) << files[i];
}

}  // namespace
