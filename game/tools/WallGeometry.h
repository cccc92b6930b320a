// The corner geometry of the wall tool: snapping mouse points to tile corners, which corners may carry a
// wall, the direction class of a drag and how a corner is brought onto the line it draws, the rectangle's
// turns, and the step a small drag inside the start tile takes.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

// The eight direction steps of a wall line; the same as the world grid's neighbour offsets.
inline const CTilePt (&kTileSteps)[8] = kTileDirections;

// A direction class is an index into kTileSteps, or this when none is chosen yet.
constexpr int32_t kNoWallDirection = 8;

// Wall modes, from the modifier keys held at each mouse event.
constexpr int32_t kWallModeBuild = 0;
constexpr int32_t kWallModeErase = 1;
constexpr int32_t kWallModeRectangle = 2;

// The plot's side in tiles, for the diagonal corner limits.
constexpr int32_t kWallPlotSize = 64;

// Shift gives the rectangle, otherwise Ctrl erases, otherwise a line is built.
int32_t GetModifierMode(bool shift, bool ctrl);

// Moves each of v and h (sixteenths of a tile) to the corner nearest to it, as the centre of that
// corner's tile: the corner's tile is then (h >> 4, v >> 4).
void SnapToTileCorner(int32_t* v, int32_t* h);

// Whether a wall with `side` (0 for none yet) may start or run through the corner.
bool IsValidWallTile(const CTilePt& corner, int32_t side);

// The side bit a line of the direction class draws on each tile it touches; 0 for no class.
int32_t WallSideOfDirection(int32_t direction);

// The direction class of a drag from corner s to corner t; kNoWallDirection when they are equal.
int32_t ClassifyWallDirection(const CTilePt& s, const CTilePt& t);

// Moves t onto the line of the class through s; back to s when the drag points the other way.
void SnapOntoWallLine(const CTilePt& s, CTilePt* t, int32_t direction);

// The class of the rectangle side that follows a side of the class.
int32_t NextRectangleDirection(int32_t direction);

// The corner one step from `corner` toward the screen direction (dx to the right, dy downward) of the
// mouse since the press; the corner itself when both are 0.
CTilePt StepTowardScreenDirection(const CTilePt& corner, int32_t dx, int32_t dy);

// The distance in pixels a press must travel inside its start tile before the drag leaves the corner:
// half the diagonal of a tile of `tileWidth` by `halfTileHeight` pixels, rounded down. Both come from the
// house view as it draws (HouseViewer::GetTileWidth and GetHalfTileHeight, 16 << zoom and 4 << zoom at
// zooms 1 to 3), not from a zoom counted from 0, so the threshold matches the tiles on the screen.
int32_t WallDragThreshold(int32_t tileWidth, int32_t halfTileHeight);

// Whether a mouse moved by (dx, dy) pixels since the press has passed the threshold.
bool IsBeyondWallDragThreshold(int32_t dx, int32_t dy, int32_t threshold);
