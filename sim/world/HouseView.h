// The view of the plot, as the simulation asks of it: the walls shown as its modes ask, and where it
// looks. The game installs its house view; until then, as in tools and tests, there is no view: walls
// keep the settings of their wall manager and nothing scrolls.
#pragma once

#include <cstdint>

class WallManager;

class HouseView {
public:
    virtual ~HouseView() = default;

    // Shows the walls as the view's wall and cutaway modes ask; false when the view shows another world.
    virtual bool ShowWalls(WallManager& walls) = 0;
    // Brings a world point (world orientation, sixteenths of a tile) to the centre of the view.
    virtual void CenterOnWorldPoint(int32_t v, int32_t h) = 0;
    // The world point at the centre of the view.
    virtual void GetViewCentreInWorld(int32_t& v, int32_t& h) const = 0;
};

// The installed view, else none.
HouseView& GetHouseView();
// Null goes back to none.
void SetHouseView(HouseView* view);
