// The door tool: like the buy tool, a cursor object carries a new door (parameter 0) or window
// (parameter 1), a click sets it into the wall and carries the next one; pointing at a placed door or
// window turns it; with Ctrl held a click deletes the one under the mouse. Every placing, turn and
// deletion is an undo record.
#pragma once

#include <cstdint>

#include "game/tools/ToolIds.h"
#include "game/tools/cCarryingTool.h"

class ObjectDefinition;
class cXCursorObject;
struct WallFace;
class UndoManager;

// The GUIDs of the door and the window the tool places.
constexpr uint32_t kDoorToolDoorGUID = 0x000001CA;
constexpr uint32_t kDoorToolWindowGUID = 0x2256BA70;

class cDoorTool : public cCarryingTool {
public:
    explicit cDoorTool(UndoManager* undo) : cCarryingTool(undo) {}

    int16_t GetToolId() const override { return kToolDoor; }
    int16_t WantsObjectUnderCursor() const override { return 1; }
    int32_t ChangesHouse() const override { return 1; }

    void Activate() override;
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;

    // 0 the door, 1 the window, anything else nothing to place.
    void SetParameter(int32_t parameter) override;
    void ClearParameter() override { SetParameter(0); }

    bool KeyDown(uint32_t key, uint32_t modifiers) override;
    bool CharTyped(uint32_t character, uint32_t modifiers) override;
    // Nothing when `flag` is set; code 1 stands for the Delete key.
    bool CommandKey(uint32_t character, int16_t flag);

    // The last wall object (OBJD type 8) in the containment tree of the object, not a part of the
    // carried one; else the same on the objects-layer entry of the tile under the view point.
    int16_t FindWallObject(int16_t objectId, int32_t v, int32_t h) const;

    ObjectDefinition* GetDefinition() const { return mDefinition; }
    bool IsWindowMode() const { return mWindowMode != 0; }
    bool IsDeleteMode() const { return mDeleteMode != 0; }

private:
    // The point the mouse slots work with: windows sit up in the wall, so their point is taken from the
    // screen position anew.
    WorldPoint PointOf(int32_t v, int32_t h, const ToolEvent& event) const;
    int16_t FindWallObjectIn(int16_t objectId) const;
    // Sets the carried door or window into the wall of the face (view orientation), turned so that it
    // cuts that wall: its first part on the tile the face looks into, else on the tile behind. False
    // when it fits the wall neither way (or there is no edge face).
    bool SetIntoFace(cXCursorObject* cursor, const WallFace& face);

    ObjectDefinition* mDefinition = nullptr;
    uint8_t mWindowMode = 0;
    int32_t mDeleteMode = 0;
};
