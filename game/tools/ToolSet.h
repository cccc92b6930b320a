// The build and buy tools of a house, by id, with the undo manager they share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/tools/UndoManager.h"
#include "view/tools/cTool.h"

class House;

class ToolSet {
public:
    // Ids 1 to 17 (the tool kinds of the build panel, the buy catalogue and the live-mode picker).
    static constexpr int32_t kToolCount = 18;

    explicit ToolSet(House* house);
    ~ToolSet();
    ToolSet(const ToolSet&) = delete;
    ToolSet& operator=(const ToolSet&) = delete;

    // Null for an id without a tool.
    cTool* SelectById(int32_t id);
    UndoManager& GetUndoManager() { return undo_; }
    House* GetHouse() const { return house_; }

    // The tool set of the running game (null when there is none).
    static ToolSet* GetCurrent() { return current_; }

private:
    static ToolSet* current_;

    House* house_;
    std::vector<std::unique_ptr<cTool>> tools_;
    UndoManager undo_;
};
