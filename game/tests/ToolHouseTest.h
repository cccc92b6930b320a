// A fixture for the build and buy tools on a plot of the sample content: an empty house whose object
// definitions come from the built data folder, the tool set over it, the household's funds, and a record
// of the world cursors the tools ask for. Tools made by a test are driven by calling their mouse and key
// slots with world points (the view is not turned, so view and world points agree).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/tools/ToolSet.h"
#include "host/Files.h"
#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/world/CTilePt.h"
#include "sim/world/cRotatableWorld.h"
#include "view/tools/ToolCursor.h"
#include "view/tools/cTool.h"

// Counts the sounds a tool asks for instead of playing them.
template <class Tool>
class Listening : public Tool {
public:
    using Tool::Tool;
    void PlayDeniedSound() override { ++denied; }
    void PlayExplodeSound() override { ++exploded; }
    int denied = 0;
    int exploded = 0;
};

class ToolHouseTest : public ::testing::Test, public ToolCursorTarget {
protected:
    static constexpr int32_t kStartFunds = 10000;

    // Built before the members of a derived fixture, which may make tools over the tool set.
    ToolHouseTest() {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(TOVIS_DATA_FOLDER);
        host::ForgetDirectoryListings();
        house.Create();
        tools = std::make_unique<ToolSet>(&house);
        gCurrentSimulator = house.GetSimulator();
        house.GetSimulator()->SetFunds(kStartFunds);
        ToolCursorTarget::Install(this);
    }
    // Before the tools of a derived fixture go: none of them stays current.
    void TearDown() override { SetCurrentTool(nullptr); }
    ~ToolHouseTest() override {
        SetCurrentTool(nullptr);
        ToolCursorTarget::Uninstall(this);
        tools.reset();
        gCurrentSimulator = nullptr;
        house.Destroy();
        std::filesystem::current_path(previous_);
        host::ForgetDirectoryListings();
    }
    void SetToolCursor(int32_t cursorId) override { cursors.push_back(cursorId); }

    ObjectModule* Module() const { return house.GetObjectModule(); }
    cRotatableWorld* World() const { return house.GetWorld(); }
    UndoManager& Undo() { return tools->GetUndoManager(); }
    int32_t Funds() const { return house.GetSimulator()->GetFunds(); }
    static ObjectDefinition* Definition(uint32_t guid) { return ObjectDefinitionRegistry::FindByGUID(guid); }
    static int16_t IndexOf(uint32_t guid) {
        ObjectDefinition* definition = Definition(guid);
        return definition != nullptr ? definition->GetSortedIndex() : -1;
    }
    // The object on a tile's objects-layer entry (0 for none).
    int16_t At(int x, int y) const { return static_cast<int16_t>(World()->GetObjectIdAt(CTilePt(x, y))); }
    // The objects of a definition in the module's list, but `except` (the one a cursor carries).
    std::vector<cXObject*> ObjectsOf(uint32_t guid, const cXObject* except = nullptr) const {
        std::vector<cXObject*> found;
        for (cXObject* object = Module()->GetHead(); object != nullptr; object = object->GetNext()) {
            if (object != except && object->GetDefinition() != nullptr && object->GetDefinition()->GetGUID() == guid)
                found.push_back(object);
        }
        return found;
    }
    static int32_t V(int y) { return y * 16 + 8; }
    static int32_t H(int x) { return x * 16 + 8; }

    std::filesystem::path previous_;
    House house;
    std::unique_ptr<ToolSet> tools;
    std::vector<int32_t> cursors;
};
