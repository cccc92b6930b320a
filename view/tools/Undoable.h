// One change a build or buy tool made to the house, as a record that can revert it and apply it again.
// Records are shared by reference count: the tool that makes one holds a reference while it fills it,
// and each undo stack that keeps it holds one.
#pragma once

#include <cstdint>

// Where a record stands.
enum UndoableState : int32_t {
    kUndoableNew = 0,  // never applied
    kUndoableDone = 1,
    kUndoableUndone = 2,
    kUndoableFailed = 3,
};

class Undoable {
public:
    Undoable() = default;
    virtual ~Undoable() = default;
    Undoable(const Undoable&) = delete;
    Undoable& operator=(const Undoable&) = delete;

    // Apply for the first time, revert, apply again: 0 on success. The tools make their edits
    // themselves, so the base succeeds without doing anything.
    virtual int32_t DoIt() { return 0; }
    virtual int32_t UndoIt() { return 0; }
    virtual int32_t RedoIt() { return 0; }

    // DoIt, and the state it leaves: done, or failed on a nonzero result.
    int32_t Do();
    // UndoIt (applying a new record first); undone, or failed.
    int32_t Undo();
    // RedoIt; done, or failed.
    int32_t Redo();
    int32_t GetState() const { return mState; }

    void AddReference() { ++mReferences; }
    // Drops one reference; the last one deletes the record.
    void Release();
    int32_t GetReferenceCount() const { return mReferences; }

private:
    int32_t mReferences = 0;
    int32_t mState = kUndoableNew;
};
