// The view of the plot, as the simulation asks of it: the walls shown as its modes ask, and where it
// looks. The game installs its house view; until then, as in tools and tests, there is no view: walls
// keep the settings of their wall manager and nothing scrolls.
#pragma once

#include <cstdint>

#include "sim/world/DrawRect.h"

class CTilePt;
class cXObject;
class WallManager;

class HouseView {
public:
    // The zoom levels of a view: 1 the farthest, 3 the closest (tiles are 16 << zoom pixels wide).
    static constexpr int32_t kMinZoom = 1;
    static constexpr int32_t kMaxZoom = 3;

    virtual ~HouseView() = default;

    // Shows the walls as the view's wall and cutaway modes ask; false when the view shows another world.
    virtual bool ShowWalls(WallManager& walls) = 0;
    // Brings a world point (world orientation, sixteenths of a tile) to the centre of the view.
    virtual void CenterOnWorldPoint(int32_t v, int32_t h) = 0;
    // The same over time where the view scrolls smoothly.
    virtual void ScrollToWorldPoint(int32_t v, int32_t h) { CenterOnWorldPoint(v, h); }
    // The world point at the centre of the view.
    virtual void GetViewCentreInWorld(int32_t& v, int32_t& h) const = 0;
    // Quarter turns 0-3 of the view from the world's orientation.
    virtual int32_t GetRotation() const = 0;
    // Marks the screen area of a view tile for redrawing.
    virtual void InvalidateTile(const CTilePt& tile) = 0;
    // Marks a screen rectangle for redrawing (an object left its layer there).
    virtual void InvalidateScreenRect(const DrawRect& rect) = 0;
    // The frame clock the drawing layers are timed by, milliseconds.
    virtual int32_t GetFrameTime() const = 0;
    // The object that follows the mouse while one is moved or bought; null when there is none.
    virtual void SetCursorObject(cXObject* /*cursor*/) {}
};

// The installed view, else none.
HouseView& GetHouseView();
// Null goes back to none.
void SetHouseView(HouseView* view);
// Hands a view tile to the views for redrawing (after a door cut or mended its walls).
void InvalidateObjectInViewers(const CTilePt& tile);
