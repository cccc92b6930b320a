/*
 * Runs the virtual edit hooks and records their outcome as the state that UndoManager checks.
 */
#include "view/tools/Undoable.h"

int32_t Undoable::Do() {
    const int32_t result = DoIt();
    mState = result != 0 ? kUndoableFailed : kUndoableDone;
    return result;
}

int32_t Undoable::Undo() {
    // If this first application fails, its result is returned and UndoIt is never called.
    if (mState == kUndoableNew) {
        const int32_t done = Do();
        if (mState != kUndoableDone)
            return done;
    }
    const int32_t result = UndoIt();
    mState = result != 0 ? kUndoableFailed : kUndoableUndone;
    return result;
}

int32_t Undoable::Redo() {
    const int32_t result = RedoIt();
    mState = result != 0 ? kUndoableFailed : kUndoableDone;
    return result;
}

void Undoable::Release() {
    // Also deletes a record that never gained a reference.
    if (--mReferences <= 0)
        delete this;
}
