// The wallpaper tool: hovering previews the selected wallpaper on the wall face under the mouse, with its
// price; dragging papers every face the mouse passes; Shift papers every face of the room under the
// mouse; Ctrl strips instead. A gesture is one undo record. A wall cursor object marks the face.
#pragma once

#include <cstdint>

#include "game/tools/ToolIds.h"
#include "sim/world/CTilePt.h"
#include "view/tools/ToolEvent.h"
#include "view/tools/cTool.h"

class UndoManager;
class WallpaperUndoable;

class cNewWallpaperTool : public cTool {
public:
    explicit cNewWallpaperTool(UndoManager* undo);
    ~cNewWallpaperTool() override;

    int16_t GetToolId() const override { return kToolWallpaper; }
    int16_t WantsObjectUnderCursor() const override { return 1; }
    int32_t ChangesHouse() const override { return 1; }

    // Parameter n selects wallpaper n + 1 (254 selects 1).
    void SetParameter(int32_t parameter) override;
    void ClearParameter() override;
    void Activate() override;
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    bool KeyDown(uint32_t key, uint32_t modifiers) override;
    bool KeyUp(uint32_t key, uint32_t modifiers) override;
    bool IsOverBudget() override;
    void TakeBackPreview() override;

    // The cursor object's marker and the world cursor for a mode.
    void SetModeCursor(int32_t mode);
    // The face of the tile (view orientation) under the mouse at screen column `screenH`: 1, 2, 16 or 0.
    int32_t PickWallSide(const CTilePt& tile, int32_t screenH) const;
    // Moves the cursor object onto the face.
    void PlaceCursor(const CTilePt& tile, int32_t side);
    // Papers (or strips) every face of the room of the tile; false when the room cannot be paid whole.
    bool PaintRoom(const CTilePt& tile, int32_t side, const ToolEvent& event, int32_t mode);

    int32_t GetWallpaper() const { return mWallpaper; }
    const WallpaperUndoable* GetRecord() const { return mRecord; }
    int16_t GetCursorObjectId() const { return mCursorObject; }
    bool IsIdle() const { return mIdle != 0; }

private:
    // The tile, face and mode of an event; the cursor follows.
    int32_t Locate(int32_t v, int32_t h, const ToolEvent& event, CTilePt& tile);
    void NewRecord();

    int16_t mCursorObject = 0;
    WallpaperUndoable* mRecord = nullptr;
    UndoManager* mUndo;
    int32_t mWallpaper = 1;
    int32_t mMode = 0;
    WorldPoint mLastPoint;
    ToolEvent mLastEvent;
    uint8_t mIdle = 1;
};
