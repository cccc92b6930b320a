// The record of one wall gesture. It keeps a copy of the whole ground-floor walls layer, so that the
// preview, undo and redo are one operation: the cells that differ from the copy are swapped with it.
// While the gesture runs the record walks the line (or rectangle) from its start corner to the mouse,
// charging each wall built through the tool's cost accumulator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/world/CTilePt.h"
#include "sim/world/TileWalls.h"
#include "view/tools/Undoable.h"

class cRotatableWorld;
class cTool;
class cXObject;

// What a wall costs to build.
constexpr int32_t kWallPrice = 100;
// The side pattern values that erasing leaves alone.
constexpr int32_t kFixedWallPatternA = kPassableWallPattern;
constexpr int32_t kFixedWallPatternB = kRailedWallPattern;
// A pattern or wallpaper slot not chosen yet; finishing fills it.
constexpr int32_t kUnsetWallStyle = 255;

class WallUndoable : public Undoable {
public:
    // `world` is the world the record edits (null: it edits nothing); `tool` is charged.
    WallUndoable(cTool* tool, cRotatableWorld* world);

    int32_t UndoIt() override;
    int32_t RedoIt() override;

    // The world a new gesture edits (the house may have been made after the record).
    void Bind(cRotatableWorld* world);
    // The gesture starts at the corner (view orientation).
    void Begin(const CTilePt& corner);
    // Takes the preview back (refunding it) and copies the world's walls afresh.
    void Revert();
    // Reverts and puts the end back on the start.
    void Restart();
    // Walks the walls from the start to the corner, as the mode says.
    void Extend(const CTilePt& corner);
    // Fills the wallpapers and patterns the gesture left unset.
    void Finish();
    void SetNewSideStyle(int32_t pattern, int32_t wallpaper);

    void SetMode(int32_t mode) { mMode = mode; }
    int32_t GetMode() const { return mMode; }
    bool HasChanges() const { return mChanged; }
    int32_t GetTotalCost() const { return mTotal; }
    const CTilePt& GetStart() const { return mStart; }
    const CTilePt& GetEnd() const { return mEnd; }
    int32_t GetLengthA() const { return mLengthA; }
    int32_t GetLengthB() const { return mLengthB; }
    bool IsOverBudget() const { return mOverBudget; }
    // The last extension stopped at a wall that would cut through an object; nothing of it is kept.
    bool IsBlocked() const { return mBlocked; }
    // The name of the object that blocked it, as its definition (the lead's, for a group) names it.
    const std::string& GetBlockingName() const { return mBlockingName; }
    // Whether a wall on the side (view orientation) would run through an object. A wall has thickness
    // and the furniture fills its tile up to the edges, so an edge wall is blocked by an object on
    // either of the two tiles it parts, and a diagonal by one on its tile; an object on a tile that only
    // meets the wall at an end corner stands beside it. Doors, windows and the tools' cursors stand in
    // walls and never count.
    static bool CutsThroughObject(const cRotatableWorld& world, const CTilePt& tile, int32_t side);
    // The object such a wall would run through, or null.
    static cXObject* ObjectInTheWay(const cRotatableWorld& world, const CTilePt& tile, int32_t side);

private:
    // Swaps every walls cell that differs from the copy; true when one did.
    void SwapChanged();
    void Refill();
    bool IsLevelForWall(const CTilePt& tile, int32_t side) const;
    bool CanEditSide(const CTilePt& tile, int32_t mode, int32_t direction);
    void ApplySide(const CTilePt& tile, int32_t mode, int32_t direction);
    bool WalkLine(const CTilePt& from, const CTilePt& to, int32_t direction, int32_t mode, CTilePt* end);
    bool WalkRectangle(const CTilePt& s, const CTilePt& t, CTilePt* end);

    cTool* mTool;
    cRotatableWorld* mWorld;
    std::vector<uint8_t> mSnapshot;
    bool mChanged = false;
    int32_t mTotal = 0;
    CTilePt mStart;
    uint8_t mStartHeight = 0;
    CTilePt mEnd;
    int32_t mDirection;
    int32_t mNewPattern = kUnsetWallStyle;
    int32_t mNewWallpaper = kUnsetWallStyle;
    int32_t mMode = 0;
    CTilePt mLastGoodEnd;
    CTilePt mLastGoodStart;
    int32_t mRemoved = 0;
    int32_t mExplosionsPlayed = 0;
    int32_t mLengthA = 0;
    int32_t mLengthB = 0;
    bool mOverBudget = false;
    bool mBlocked = false;
    std::string mBlockingName;
};
