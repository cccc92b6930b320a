// The buy tool: a cursor object carries a new object of the chosen definition, shows where it would stand
// under the mouse and whether it fits, and a click places it (the cursor charges its price) and carries
// the next copy at once. Shift lays copies along a drag; pointing at a placed object of the carried kind
// turns the tool into a rotator for it. Every purchase and turn is an undo record.
#pragma once

#include <cstdint>

#include "game/tools/ToolIds.h"
#include "view/tools/cTool.h"

class ObjectUndoable;
class UndoManager;
class cXCursorObject;
class cXObject;
class ObjectDefinition;

class cObjTool : public cTool {
public:
    explicit cObjTool(UndoManager* undo);
    ~cObjTool() override;

    int16_t GetToolId() const override { return kToolObject; }
    int16_t WantsObjectUnderCursor() const override { return 1; }
    int32_t ChangesHouse() const override { return 1; }

    void Activate() override;
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;

    // The index of the definition to buy in the definition registry's order (-1: none).
    void SetParameter(int32_t parameter) override;
    void ClearParameter() override;

    bool KeyDown(uint32_t key, uint32_t modifiers) override;
    bool KeyUp(uint32_t key, uint32_t modifiers) override;
    // ',' and '.' turn the carried object, 'a' and 's' step its graphic, 'p' tries the next drop slot.
    bool CharTyped(uint32_t character, uint32_t modifiers) override;
    // Nothing when `flag` is set; code 3 stands for the Delete key.
    bool CommandKey(uint32_t character, int16_t flag);

    void SetCursorShape();
    void Highlight(int16_t id);
    // The placed object being turned (0 for none); a finished turn's record goes to the undo manager.
    void SetRotateTarget(int16_t id);
    // Puts the carried object down where the cursor stands and carries the next copy; whether it dropped.
    bool Drop();
    // Turns the object (a cursor: its carried object) to the next facing that fits.
    void AutoRotate(cXObject* object);
    void FindDropSlot();
    // A placed object of the definition (null: the carried one's) in the containment tree of the object,
    // or on the objects-layer entry of the tile under the view point (v, h).
    int16_t FindMatchingObject(int16_t objectId, ObjectDefinition* definition);
    int16_t FindMatchingAtTile(int32_t v, int32_t h, ObjectDefinition* definition);
    int16_t FindRotatable(int32_t v, int32_t h, int16_t objectUnder);
    // Puts a placed object on a cursor (the hand).
    void PickUp(int16_t objectId);

    cXCursorObject* GetCursor() const;
    cXObject* GetCarried() const;
    int16_t GetDefinitionIndex() const { return mDefinitionIndex; }
    int16_t GetRotateTarget() const { return mRotateTarget; }
    int16_t GetHighlighted() const { return mHighlighted; }
    bool IsRepeating() const { return mRepeat != 0; }
    ObjectUndoable* GetPlaceRecord() const { return mPlaceRecord; }

protected:
    bool CarriedFits() const;
    void Hover(int32_t v, int32_t h, int16_t object);
    void Press(int32_t v, int32_t h, int16_t object);
    // An object of the carried kind stands under the mouse.
    bool MatchUnderMouse(int32_t v, int32_t h, int16_t object);
    // Drops the place record without handing it over.
    void ReleasePlaceRecord();
    void SetPlaceRecord(ObjectUndoable* record);
    UndoManager* GetUndoManager() const { return mUndo; }
    void SetHandOnly() { mHandOnly = 1; }
    void ClearRotateTargetQuietly() { mRotateTarget = 0; }
    // Deletes the cursor objects (after the carried object was dropped or discarded).
    void DeleteCursor();

private:
    bool MatchesDefinition(cXObject* object, ObjectDefinition* definition) const;

    int16_t mDefinitionIndex = -1;
    int16_t mLastDefinitionIndex = -1;
    // The cursor by id: the simulation may delete it, and a stale pointer must not be followed.
    int16_t mCursor = 0;
    uint8_t mRepeat = 0;
    uint8_t mHandOnly = 0;
    int32_t mFacing = 0;
    int16_t mRotateTarget = 0;
    ObjectUndoable* mPlaceRecord = nullptr;
    ObjectUndoable* mRotateRecord = nullptr;
    UndoManager* mUndo;
    int16_t mHighlighted = 0;
};
