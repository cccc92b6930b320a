// The undo and redo stacks of the build and buy tools, at most kUndoDepth records each. Every change of
// either stack is broadcast (kCmdUndoState) so that the panels can enable their undo and redo buttons.
#pragma once

#include <cstdint>

#include "view/tools/Undoable.h"

class UndoManager {
public:
    static constexpr int32_t kUndoDepth = 256;

    UndoManager() = default;
    virtual ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Applies the record when it is not done yet (a failure clears both stacks, unannounced, and the
    // record is not kept), pushes it, dropping the oldest of a full stack, and empties the redo stack.
    void Add(Undoable* record);
    // Both first have the current tool take back its preview.
    // Reverts the newest record onto the redo stack, or, when it fails, empties the undo stack. Nothing
    // with an empty stack.
    void Undo();
    // Applies the newest undone record again, back onto the undo stack, or, when it fails, empties the
    // redo stack. Nothing with an empty stack.
    void Redo();
    void ClearUndo();
    void ClearRedo();
    void ClearAll();
    // Tells every commander that the stacks changed.
    void NotifyChanged();

    int32_t GetUndoCount() const { return mUndoCount; }
    int32_t GetRedoCount() const { return mRedoCount; }

    // The manager of the running game's tool set, which the house view's undo and redo commands use;
    // null when there is none.
    static UndoManager* GetCurrent() { return sCurrent; }
    static void SetCurrent(UndoManager* manager) { sCurrent = manager; }

private:
    static UndoManager* sCurrent;

    int32_t mUndoCount = 0;
    Undoable* mUndo[kUndoDepth] = {};  // oldest first
    int32_t mRedoCount = 0;
    Undoable* mRedo[kUndoDepth] = {};  // the most recently undone last
};
