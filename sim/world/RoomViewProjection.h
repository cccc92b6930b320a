// What a room needs from the house view to find the part of the screen it covers: the view's
// rotation, where a tile lands on the screen at the current zoom, and the scroll origin.
#pragma once

#include <cstdint>

#include "sim/world/CTilePt.h"

// A screen rectangle; right and bottom are the last pixel inside.
struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Overlaps(const ScreenRect& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
};

class RoomViewProjection {
public:
    virtual ~RoomViewProjection() = default;

    // Quarter turns from the world to the view.
    virtual int GetRotation() const = 0;
    // The screen point of a view tile's low corner, altitude included.
    virtual void GetTileScreenPoint(const CTilePt& viewTile, int32_t* x, int32_t* y) const = 0;
    // The screen rectangle a view tile's drawing covers.
    virtual ScreenRect GetTileScreenRect(const CTilePt& viewTile) const = 0;
    // Half the tile width and the tile height of the current zoom, in pixels.
    virtual int32_t GetHalfTileWidth() const = 0;
    virtual int32_t GetTileHeight() const = 0;
    virtual void GetScrollOrigin(int32_t* x, int32_t* y) const = 0;
};
