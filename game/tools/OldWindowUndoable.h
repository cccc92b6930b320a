// The undo record of the window-pattern tool: a copy of the whole ground-floor walls layer taken when a
// gesture starts; undo and redo exchange every cell that differs from the copy.
#pragma once

#include <cstdint>
#include <vector>

#include "view/tools/Undoable.h"

class cTool;

class OldWindowUndoable : public Undoable {
public:
    explicit OldWindowUndoable(cTool* tool) : tool_(tool) {}

    // Copies the walls layer; nothing is changed yet.
    void Snapshot();
    // Exchanges every walls cell that differs from the copy and redraws its tile.
    void Swap();
    int32_t UndoIt() override;
    int32_t RedoIt() override;

    bool HasChanges() const { return changed_ != 0; }
    void MarkChanged() { changed_ = 1; }

private:
    std::vector<uint8_t> snapshot_;
    uint8_t changed_ = 0;
    int32_t cost_ = 0;
    cTool* tool_;
};
