// What the buy tool and the door tool share: a cursor object that carries a new object and charges for it
// when it is put down, the undo record of that purchase, a placed object of the same kind being turned
// instead, and the one object highlighted under the mouse.
#pragma once

#include <cstdint>

#include "view/tools/cTool.h"

class ObjectDefinition;
class ObjectUndoable;
class UndoManager;
class cXCursorObject;
class cXObject;

class cCarryingTool : public cTool {
public:
    explicit cCarryingTool(UndoManager* undo) : mUndo(undo) {}
    ~cCarryingTool() override;

    cXCursorObject* GetCursor() const;
    cXObject* GetCarried() const;
    int16_t GetRotateTarget() const { return mRotateTarget; }
    int16_t GetHighlighted() const { return mHighlighted; }
    ObjectUndoable* GetPlaceRecord() const { return mPlaceRecord; }

    void SetCursorShape();
    void Highlight(int16_t id);
    // The placed object being turned (0 for none); a finished turn's record goes to the undo manager.
    void SetRotateTarget(int16_t id);
    // Puts the carried object down where the cursor stands and carries the next copy; whether it dropped.
    bool Drop();

protected:
    // Buys a cursor carrying a new object of the definition, turned to the tool's facing, and opens the
    // record of its purchase; a definition that cannot be made leaves the tool without a cursor.
    void CarryNew(ObjectDefinition* definition);
    // Gives up what the cursor carries, the cursor, the turn in progress and the purchase record.
    void PutAway();
    // Deletes the cursor objects (after the carried object was dropped or discarded).
    void DeleteCursor();
    // Drops the place record without handing it over.
    void ReleasePlaceRecord();
    void SetPlaceRecord(ObjectUndoable* record);
    UndoManager* GetUndoManager() const { return mUndo; }
    void ClearRotateTargetQuietly() { mRotateTarget = 0; }

    // The cursor by id: the simulation may delete it, and a stale pointer must not be followed.
    int16_t mCursor = 0;
    int32_t mFacing = 0;
    int16_t mRotateTarget = 0;
    int16_t mHighlighted = 0;
    ObjectUndoable* mPlaceRecord = nullptr;
    UndoManager* mUndo;

private:
    ObjectUndoable* mRotateRecord = nullptr;
};
