#include "game/tools/ToolSet.h"

#include "game/tools/ToolIds.h"
#include "game/tools/cCenterTool.h"
#include "game/tools/cObjPickerTool.h"
#include "game/tools/cQueryTool.h"
#include "game/tools/cStandInTool.h"

ToolSet* ToolSet::current_ = nullptr;

namespace {

std::unique_ptr<cTool> MakeTool(int32_t index) {
    switch (index) {
        case 0:
        case 11:
            return std::make_unique<cCenterTool>();
        case 6:
            return std::make_unique<cQueryTool>();
        // Stand-in: the terrain tools (raise, lower, smooth up, smooth down, level) replace these.
        case 1:
            return std::make_unique<cStandInTool>(kToolAvgUpDirt, 1);
        case 2:
            return std::make_unique<cStandInTool>(kToolAvgDownDirt, 1);
        case 3:
            return std::make_unique<cStandInTool>(kToolRaiseDirt, 1);
        case 12:
            return std::make_unique<cStandInTool>(kToolLowerDirt, 1);
        case 13:
            return std::make_unique<cStandInTool>(kToolLevelDirt, 1);
        // Stand-in: the ground cover tool of the terrain tools replaces this.
        case 8:
            return std::make_unique<cStandInTool>(kToolGround, 0);
        // Stand-in: the wall tool replaces this.
        case 4:
            return std::make_unique<cStandInTool>(kToolWall, 1);
        // Stand-in: the wallpaper tool replaces this.
        case 5:
            return std::make_unique<cStandInTool>(kToolWallpaper, 1);
        // Stand-in: the floor tool replaces this.
        case 14:
            return std::make_unique<cStandInTool>(kToolFloor, 1);
        // Stand-in: the buy tool (object placement) replaces this.
        case 7:
            return std::make_unique<cStandInTool>(kToolObject, 1);
        // Stand-in: the hand (moving and selling placed objects) replaces this.
        case 9:
            return std::make_unique<cStandInTool>(kToolAffectObject, 1);
        // Stand-in: the window tool replaces this.
        case 15:
            return std::make_unique<cStandInTool>(kToolWindow, 0);
        // Stand-in: the door tool replaces this.
        case 17:
            return std::make_unique<cStandInTool>(kToolDoor, 1);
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
        tools_[static_cast<size_t>(index)] = MakeTool(index);
    for (const auto& tool : tools_) {
        if (tool)
            tool->ClearParameter();
    }
    current_ = this;
    UndoManager::SetCurrent(&undo_);
}

ToolSet::~ToolSet() {
    for (const auto& tool : tools_) {
        if (tool && gCurrentTool == tool.get())
            SetCurrentTool(nullptr);
    }
    for (auto& tool : tools_)
        tool.reset();
    file_.reset();
    if (current_ == this)
        current_ = nullptr;
    if (UndoManager::GetCurrent() == &undo_)
        UndoManager::SetCurrent(nullptr);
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
