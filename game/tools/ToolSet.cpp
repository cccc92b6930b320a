/*
 * Builds the tools into their slots, registers the set as the running game's and hands out tools
 * by id or slot. One undo manager is passed to several tools as they are made and is also
 * registered as the current one, so they share the same stacks. The command for a loaded house
 * empties those stacks. Destruction lets the current tool go first, then drops the tools, the file
 * and the registrations.
 */
#include "game/tools/ToolSet.h"

#include "game/tools/ToolIds.h"
#include "game/tools/cAffectObjectTool.h"
#include "game/tools/cAvgDownDirtTool.h"
#include "game/tools/cAvgUpDirtTool.h"
#include "game/tools/cCenterTool.h"
#include "game/tools/cDoorTool.h"
#include "game/tools/cGroundTool.h"
#include "game/tools/cLevelDirtTool.h"
#include "game/tools/cLowerDirtTool.h"
#include "game/tools/cNewFloorTool.h"
#include "game/tools/cNewWallTool.h"
#include "game/tools/cNewWallpaperTool.h"
#include "game/tools/cObjPickerTool.h"
#include "game/tools/cObjTool.h"
#include "game/tools/cOldWindowTool.h"
#include "game/tools/cQueryTool.h"
#include "game/tools/cRaiseDirtTool.h"
#include "sim/tree/CommandCodes.h"

ToolSet* ToolSet::current_ = nullptr;

namespace {

// Slots 0 and 11 both get a cCenterTool; an index without a case, such as 10, gives null, which is
// why loops over the slots test the pointer.
std::unique_ptr<cTool> MakeTool(int32_t index, UndoManager& undo) {
    switch (index) {
        case 0:
        case 11:
            return std::make_unique<cCenterTool>();
        case 6:
            return std::make_unique<cQueryTool>();
        case 1:
            return std::make_unique<cAvgUpDirtTool>();
        case 2:
            return std::make_unique<cAvgDownDirtTool>();
        case 3:
            return std::make_unique<cRaiseDirtTool>();
        case 12:
            return std::make_unique<cLowerDirtTool>();
        case 13:
            return std::make_unique<cLevelDirtTool>();
        case 8:
            return std::make_unique<cGroundTool>();
        case 4:
            return std::make_unique<cNewWallTool>(&undo);
        case 5:
            return std::make_unique<cNewWallpaperTool>(&undo);
        case 14:
            return std::make_unique<cNewFloorTool>(&undo);
        case 7:
            return std::make_unique<cObjTool>(&undo);
        case 9:
            return std::make_unique<cAffectObjectTool>(&undo);
        case 15:
            return std::make_unique<cOldWindowTool>();
        case 17:
            return std::make_unique<cDoorTool>(&undo);
        case 16:
            return std::make_unique<cObjPickerTool>();
        default:
            return nullptr;
    }
}

}  // namespace

ToolSet::ToolSet(House* house, const std::string& toolsPath) : house_(house), file_(std::make_unique<ResFile>()) {
    // No tool reads the file yet; one that does not open stays closed and answers nothing.
    if (!toolsPath.empty())
        (void)file_->Open(toolsPath.c_str(), 0);
    for (const int32_t index : kCreationOrder)
        tools_[static_cast<size_t>(index)] = MakeTool(index, undo_);
    // Runs after the whole set is built and before it is registered, so whoever reaches the tools
    // through GetCurrent finds their parameters cleared.
    for (const auto& tool : tools_) {
        if (tool)
            tool->ClearParameter();
    }
    current_ = this;
    UndoManager::SetCurrent(&undo_);
    SetBuildTools(this);
}

ToolSet::~ToolSet() {
    // The current-tool pointer does not own its tool, so it is let go while the tool still exists;
    // resetting the slot first would leave it dangling.
    for (const auto& tool : tools_) {
        if (tool && gCurrentTool == tool.get())
            SetCurrentTool(nullptr);
    }
    for (auto& tool : tools_)
        tool.reset();
    file_.reset();
    // A set made later may have taken over the registration, so it is cleared only when it still
    // names this one.
    if (current_ == this) {
        current_ = nullptr;
        SetBuildTools(nullptr);
    }
    if (UndoManager::GetCurrent() == &undo_)
        UndoManager::SetCurrent(nullptr);
}

void ToolSet::ClearCurrentTool() {
    if (gCurrentTool != nullptr)
        SetCurrentTool(nullptr);
}

int16_t ToolSet::DoCommand(int16_t code, int32_t /*argument*/) {
    if (code != kCmdHouseLoaded)
        return 0;
    undo_.ClearAll();
    // The notice follows the clearing, so whoever reacts to it finds empty stacks.
    undo_.NotifyChanged();
    return 1;
}

cTool* ToolSet::SelectById(int16_t id, int32_t parameter) {
    for (const auto& tool : tools_) {
        if (tool && tool->GetToolId() == id) {
            tool->SetParameter(parameter);
            return tool.get();
        }
    }
    return nullptr;
}

cTool* ToolSet::GetSlot(int32_t index) const {
    return index >= 0 && index < kSlotCount ? tools_[static_cast<size_t>(index)].get() : nullptr;
}
