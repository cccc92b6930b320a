/*
 * Moves records between two stacks: adding one clears what could be redone, and undo or redo runs
 * the newest record before moving it across.
 */
#include "game/tools/UndoManager.h"

void UndoManager::Add(std::unique_ptr<Undoable> record) {
    undo_.push_back(std::move(record));
    redo_.clear();
}

void UndoManager::Undo() {
    if (undo_.empty()) {
        return;
    }
    undo_.back()->Undo();
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void UndoManager::Redo() {
    if (redo_.empty()) {
        return;
    }
    redo_.back()->Redo();
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

void UndoManager::ClearAll() {
    undo_.clear();
    redo_.clear();
}
