// The undo and redo stacks of the build and buy tools. Records come with the tools; the stacks hold
// what is pushed so the panels can tell whether undo or redo is possible.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Undoable {
public:
    virtual ~Undoable() = default;
    virtual void Undo() {}
    virtual void Redo() {}
};

class UndoManager {
public:
    void Add(std::unique_ptr<Undoable> record);
    void Undo();
    void Redo();
    void ClearAll();
    int32_t GetUndoCount() const { return static_cast<int32_t>(undo_.size()); }
    int32_t GetRedoCount() const { return static_cast<int32_t>(redo_.size()); }

private:
    std::vector<std::unique_ptr<Undoable>> undo_;
    std::vector<std::unique_ptr<Undoable>> redo_;
};
