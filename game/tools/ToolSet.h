// The build and buy tools of the game: one instance of each, made at start-up in a fixed order and kept
// in 18 slots until the game ends, with the undo manager the editing tools share and the tools' resource
// file. Selecting by id hands the tool its parameter; the caller makes it current. A house loaded into
// the plot empties the undo and redo stacks: their records hold the previous house's walls, floors,
// ground and objects, and would put them into the new one. The house puts the current tool away through
// the set before it is saved, loaded or emptied.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "resfile/files/ResFile.h"
#include "sim/house/BuildTools.h"
#include "sim/tree/Commander.h"
#include "view/tools/UndoManager.h"
#include "view/tools/cTool.h"

class House;

class ToolSet : public Commander, public BuildTools {
public:
    static constexpr int32_t kSlotCount = 18;
    // The slots in the order their tools are made; slot 10 stays empty.
    static constexpr std::array<int32_t, kSlotCount - 1> kCreationOrder = {0, 1, 2, 3, 12, 4,  5,  15, 14,
                                                                           6, 7, 8, 9, 11, 13, 16, 17};

    // `toolsPath`: the tools' resource file; one that does not open leaves the set working without it.
    explicit ToolSet(House* house, const std::string& toolsPath = std::string());
    ~ToolSet() override;
    ToolSet(const ToolSet&) = delete;
    ToolSet& operator=(const ToolSet&) = delete;

    // The first slot whose tool has the id, given the parameter; null when no slot has it.
    cTool* SelectById(int16_t id, int32_t parameter);
    // The tool in a slot (null for the empty slot or out of range).
    cTool* GetSlot(int32_t index) const;
    UndoManager& GetUndoManager() { return undo_; }
    int16_t DoCommand(int16_t code, int32_t argument) override;
    void ClearCurrentTool() override;
    House* GetHouse() const { return house_; }
    iResFile* GetResFile() const { return file_.get(); }

    // The tool set of the running game (null when there is none).
    static ToolSet* GetCurrent() { return current_; }

private:
    static ToolSet* current_;

    // Destroyed last: the tools go first, then the file, then the records.
    UndoManager undo_;
    House* house_;
    std::unique_ptr<ResFile> file_;
    std::array<std::unique_ptr<cTool>, kSlotCount> tools_;
};
