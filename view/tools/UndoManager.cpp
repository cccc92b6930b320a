/*
 * Holds undoable records on two array stacks. Add pushes onto the undo stack and empties the redo
 * stack, while Undo and Redo move the top record across. Each stacked record carries one
 * reference, which travels with it and is released when it is dropped or cleared.
 */
#include "view/tools/UndoManager.h"

#include <cstring>

#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/tools/cTool.h"

UndoManager* UndoManager::sCurrent = nullptr;

UndoManager::~UndoManager() {
    ClearAll();
    if (sCurrent == this)
        sCurrent = nullptr;
}

void UndoManager::Add(Undoable* record) {
    if (record == nullptr)
        return;
    // A record that is already done is not applied a second time.
    if (record->GetState() != kUndoableDone && record->Do() != 0) {
        ClearAll();
        return;
    }
    if (mUndoCount == kUndoDepth) {
        Undoable* oldest = mUndo[0];
        // Shifts the other 255 pointers down; the oldest is released only once the stack is
        // consistent again.
        std::memmove(mUndo, mUndo + 1, sizeof(mUndo[0]) * (kUndoDepth - 1));
        --mUndoCount;
        mUndo[mUndoCount] = nullptr;
        oldest->Release();
    }
    if (record->GetState() == kUndoableDone) {
        record->AddReference();
        mUndo[mUndoCount++] = record;
        ClearRedo();
    }
    NotifyChanged();
}

void UndoManager::Undo() {
    if (mUndoCount == 0)
        return;
    if (gCurrentTool != nullptr)
        gCurrentTool->TakeBackPreview();
    Undoable* top = mUndo[mUndoCount - 1];
    // The record stays on the stack while it reverts, so on failure ClearUndo releases it with the
    // rest.
    if (top->Undo() != 0) {
        ClearUndo();
    } else {
        mUndo[--mUndoCount] = nullptr;
        // Needs no bounds check: moves keep the combined count and Add empties redo, so both
        // stacks together never exceed kUndoDepth.
        mRedo[mRedoCount++] = top;
    }
    NotifyChanged();
}

void UndoManager::Redo() {
    if (mRedoCount == 0)
        return;
    if (gCurrentTool != nullptr)
        gCurrentTool->TakeBackPreview();
    Undoable* top = mRedo[mRedoCount - 1];
    if (top->Redo() != 0) {
        ClearRedo();
    } else {
        mRedo[--mRedoCount] = nullptr;
        mUndo[mUndoCount++] = top;
    }
    NotifyChanged();
}

void UndoManager::ClearUndo() {
    // Emptied before the releases: a record's destructor may reach the manager.
    const int32_t count = mUndoCount;
    mUndoCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        Undoable* record = mUndo[i];
        mUndo[i] = nullptr;
        record->Release();
    }
}

void UndoManager::ClearRedo() {
    const int32_t count = mRedoCount;
    mRedoCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        Undoable* record = mRedo[i];
        mRedo[i] = nullptr;
        record->Release();
    }
}

void UndoManager::ClearAll() {
    ClearUndo();
    ClearRedo();
}

void UndoManager::NotifyChanged() {
    Commander::Broadcast(kCmdUndoState, 0);
}
