// The buy tool: a cursor object carries a new object of the chosen definition, shows where it would stand
// under the mouse and whether it fits, and a click places it (the cursor charges its price) and carries
// the next copy at once. Shift lays copies along a drag; pointing at a placed object of the carried kind
// turns the tool into a rotator for it. Every purchase and turn is an undo record.
#pragma once

#include <cstdint>

#include "game/tools/ToolIds.h"
#include "game/tools/cCarryingTool.h"

class UndoManager;
class cXObject;
class ObjectDefinition;

class cObjTool : public cCarryingTool {
public:
    explicit cObjTool(UndoManager* undo) : cCarryingTool(undo) {}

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

    int16_t GetDefinitionIndex() const { return mDefinitionIndex; }
    bool IsRepeating() const { return mRepeat != 0; }

protected:
    bool CarriedFits() const;
    void Hover(int32_t v, int32_t h, int16_t object);
    void Press(int32_t v, int32_t h, int16_t object);
    // An object of the carried kind stands under the mouse.
    bool MatchUnderMouse(int32_t v, int32_t h, int16_t object);
    void SetHandOnly() { mHandOnly = 1; }

private:
    bool MatchesDefinition(cXObject* object, ObjectDefinition* definition) const;

    int16_t mDefinitionIndex = -1;
    int16_t mLastDefinitionIndex = -1;
    uint8_t mRepeat = 0;
    uint8_t mHandOnly = 0;
};
