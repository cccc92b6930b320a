// The floor tool: it lays the floor it was selected with on the tile under the mouse (shown, with its
// price, while hovering), on the rectangle of a drag, or on a whole room with Shift; Ctrl removes floor.
// A tile split by a diagonal wall takes floor on the half under the mouse. Each gesture that lays
// something is one undo record.
#pragma once

#include <cstdint>

#include "game/tools/ToolIds.h"
#include "sim/world/CTilePt.h"
#include "view/tools/ToolEvent.h"
#include "view/tools/cTool.h"

class FloorUndoable;
class UndoManager;

// Which quarter of a tile a point (sixteenths, view orientation) lies in as the screen shows it:
// 0 upper left, 2 upper right, 1 lower left, 3 lower right.
int32_t GetTileQuadrant(int32_t v, int32_t h);

class cNewFloorTool : public cTool {
public:
    explicit cNewFloorTool(UndoManager* undo);
    ~cNewFloorTool() override;

    int16_t GetToolId() const override { return kToolFloor; }
    int32_t ChangesHouse() const override { return 1; }

    void Activate() override;
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void SetParameter(int32_t parameter) override { mFloor = static_cast<uint8_t>(parameter); }
    void ClearParameter() override { mFloor = 0; }
    bool KeyDown(uint32_t key, uint32_t modifiers) override;
    bool KeyUp(uint32_t key, uint32_t modifiers) override;
    // Takes the hover preview back and leaves the key to the game.
    bool CharTyped(uint32_t character, uint32_t modifiers) override;
    void TakeBackPreview() override;
    bool IsOverBudget() override { return mOverBudget; }

    // Lays floor f on the tile (or half tile) under the point; false when the funds or the floor id
    // refuse it. A preview refuses a slope silently.
    bool PaintTile(int32_t v, int32_t h, uint8_t floor, bool preview);
    // Every tile between two tiles, row by row; stops at the first refusal.
    bool PaintRect(const CTilePt& a, const CTilePt& b, uint8_t floor);
    // The room under the point, halves of split tiles included; outside any room, the denied sound.
    bool PaintRoom(int32_t v, int32_t h, uint8_t floor);

    uint8_t GetFloor() const { return mFloor; }
    const FloorUndoable* GetRecord() const { return mRecord; }
    bool HasHoverPreview() const { return mHoverPreview; }

private:
    void SetModeCursor(int32_t mode);
    void Preview(int32_t v, int32_t h);

    UndoManager* mUndo;
    FloorUndoable* mRecord = nullptr;
    int32_t mMode = 0;
    uint8_t mFloor = 0;
    bool mHoverPreview = false;
    bool mIdle = true;
    bool mOverBudget = false;
    WorldPoint mLastPoint;
    ToolEvent mLastEvent;
};
