// Saving the sample house while a tool of build or buy mode holds something: the wall tool its cursor, the
// hand the plant it picked up, the buy tool a chair not yet bought. The house puts the tool away first, so
// the house read back holds no cursor, no object kept from the household's choices, and no object that
// was never bought; the plant in the hand is sold.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "anim/person/cXPerson.h"
#include "game/tests/ToolHouseTest.h"
#include "game/tools/ToolIds.h"
#include "host/testing/TempFolder.h"
#include "sim/house/ShellNames.h"
#include "sim/house/ShellPaths.h"
#include "sim/object/PersonMaker.h"
#include "sim/object/cXCursorObject.h"
#include "sim/save/ReconStream.h"

namespace {

constexpr uint32_t kPlant = 0x54560012;
constexpr uint32_t kKitchenChair = 0x545600A5;

// The shell's object files from the data folder; the families file in the test's own folder.
class TestShellPaths : public ShellPaths {
public:
    explicit TestShellPaths(std::filesystem::path folder) : folder_(std::move(folder)) { SetShellPaths(this); }
    ~TestShellPaths() override { SetShellPaths(nullptr); }
    TestShellPaths(const TestShellPaths&) = delete;
    TestShellPaths& operator=(const TestShellPaths&) = delete;

    std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const override {
        const char* folder = ShellNameCString(folderIndex);
        const char* file = ShellNameCString(fileIndex);
        return std::string(folder != nullptr ? folder : "") + (file != nullptr ? file : "");
    }
    std::string ShellFile(const char* file) const override { return (folder_ / file).string(); }

private:
    std::filesystem::path folder_;
};

class SaveWithToolTest : public ToolHouseTest {
protected:
    // The house's people are read as people.
    SaveWithToolTest() { cXPerson::InstallMaker(); }
    ~SaveWithToolTest() override { SetPersonMaker(nullptr); }

    // The objects a tool holds: cursors, and objects kept from the household's choices while carried.
    int CountHeld() const {
        int count = 0;
        for (cXObject* object = Module()->GetHead(); object != nullptr; object = object->GetNext()) {
            const bool cursor = object->GetDefinition()->GetData().GetType() == cXCursorObject::kDefinitionType;
            if (cursor || (object->GetData(kDataFlags) & kNotOfferedFlag) != 0)
                ++count;
        }
        return count;
    }
    int CountFurniture() const { return Module()->GetObjectCount() - CountHeld(); }

    TempFolder folder;
    TestShellPaths paths{folder.Path()};
};

TEST_F(SaveWithToolTest, WhatTheToolHoldsIsNeitherSavedNorLeftInTheHouse) {
    const struct {
        const char* what;
        int16_t toolId;
        std::function<int32_t()> parameter;
        // Takes hold of something with the current tool.
        std::function<void(cTool&)> hold;
        int objectsGone;  // from the house once saved
    } cases[] = {
        {"the wall tool", kToolWall, [] { return 0; },
         [](cTool& tool) { tool.MouseMove(V(30), H(30), 0, ToolEvent::At(300, 300)); }, 0},
        {"the hand carrying the plant", kToolAffectObject, [] { return 0; },
         [this](cTool& tool) {
             cXObject* plant = ObjectsOf(kPlant).front();
             const WorldPoint at = plant->GetPosition();
             tool.MouseMove(at.v, at.h, plant->GetId(), ToolEvent{});
             tool.MouseDown(at.v, at.h, plant->GetId(), ToolEvent{});
             tool.MouseMove(V(30), H(30), 0, ToolEvent{});
         },
         1},
        {"the buy tool carrying a chair", kToolObject, [] { return static_cast<int32_t>(IndexOf(kKitchenChair)); },
         [](cTool& tool) { tool.MouseMove(V(30), H(30), 0, ToolEvent{}); }, 0},
    };
    const std::filesystem::path path = folder.Path() / "House02.iff";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* file : {"House02.iff", "Families.iff"})
            std::filesystem::copy_file(file, folder.Path() / file, std::filesystem::copy_options::overwrite_existing);
        ASSERT_EQ(house.LoadFromFile(path.string()), 0);
        ASSERT_EQ(ObjectsOf(kPlant).size(), 1u);
        ASSERT_EQ(Module()->GetPeople().size(), 2u);
        const int furniture = CountFurniture();
        ASSERT_EQ(CountHeld(), 0);
        cTool* tool = tools->SelectById(c.toolId, c.parameter());
        ASSERT_NE(tool, nullptr);
        SetCurrentTool(tool);
        c.hold(*tool);
        ASSERT_GT(CountHeld(), 0) << "the tool holds nothing";

        ASSERT_EQ(house.SaveToFile(ReconStream::kSaveVersion), 0) << house.GetLastProblem().reason;
        EXPECT_EQ(gCurrentTool, nullptr);
        ASSERT_EQ(house.LoadFromFile(path.string()), 0);
        EXPECT_EQ(house.GetSkippedObjectCount(), 0);
        EXPECT_EQ(CountHeld(), 0);
        EXPECT_EQ(CountFurniture(), furniture - c.objectsGone);
        EXPECT_EQ(ObjectsOf(kKitchenChair).size(), 0u);
    }
}

}  // namespace
