// The wall tool: the player drags from one tile corner to another and the walls between them are
// previewed as the mouse moves, with the length beside the cursor and the cost at the start; the release
// keeps them as one undo record. Ctrl erases along the line, Shift draws the four walls of a rectangle.
// A wall cursor object marks the corner under the mouse.
#pragma once

#include <cstdint>
#include <string>

#include "game/tools/ToolIds.h"
#include "sim/world/CTilePt.h"
#include "view/tools/ToolEvent.h"
#include "view/tools/cTool.h"

class UndoManager;
class WallUndoable;

// Shown where the cost would be while a wall would run through an object: the object named (its
// name between the two parts), so that the player knows what to move; the whole first text when it
// has no name.
constexpr const char* kWallBlockedText = "An object is in the way!";
constexpr const char* kWallBlockedByText[2] = {"The ", " is in the way!"};

class cNewWallTool : public cTool {
public:
    explicit cNewWallTool(UndoManager* undo);
    ~cNewWallTool() override;

    int16_t GetToolId() const override { return kToolWall; }
    int16_t WantsObjectUnderCursor() const override { return 1; }
    int32_t ChangesHouse() const override { return 1; }

    void Activate() override;
    void Deactivate() override;
    void MouseMove(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDown(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseDrag(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    void MouseUp(int32_t v, int32_t h, int16_t object, const ToolEvent& event) override;
    bool KeyDown(uint32_t key, uint32_t modifiers) override;
    bool KeyUp(uint32_t key, uint32_t modifiers) override;
    bool GetCursorText(char* buffer, int32_t size) override;
    bool IsOverBudget() override;
    const char* GetRefusal() override;

    // The cursor object's marker and the world cursor for a wall mode.
    void SetMode(int32_t mode);
    // Moves the cursor object to a corner (view orientation).
    void MoveCursor(const CTilePt& corner);

    const WallUndoable* GetRecord() const { return mRecord; }
    int16_t GetCursorObjectId() const { return mCursorObject; }
    bool IsIdle() const { return mIdle; }

private:
    void NewRecord();

    int16_t mCursorObject = 0;
    CTilePt mStartTile;
    CTilePt mCursorTile;
    WorldPoint mLastPoint;
    ToolEvent mLastEvent;
    int32_t mPressH = 0;
    int32_t mPressV = 0;
    WallUndoable* mRecord = nullptr;
    UndoManager* mUndo;
    int32_t mMode = 0;
    bool mIdle = true;
    std::string mRefusal;  // the text GetRefusal last gave
};

// The distance in pixels the mouse must move inside the start tile before a wall drag leaves its corner,
// from the tile size of the house view as it draws now.
int32_t GetViewWallDragThreshold();
