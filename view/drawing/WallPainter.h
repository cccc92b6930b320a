// Draws the wall runs and corner pieces of the ground floor that the world keeps, through a house view
// and its walls sprite set.
#pragma once

#include "resfile/toolbox/MacRect.h"

class HouseViewer;
class SpriteSet;
class Wall;
class WallManager;
class WallTile;

class WallPainter {
public:
    explicit WallPainter(const HouseViewer& viewer);

    // Every run, then every corner piece, in the manager's drawing order; nothing without a walls set.
    void Draw(const WallManager& walls, const MacRect& clip) const;
    void Draw(const WallManager& walls, const Wall& wall, const MacRect& clip) const;
    void Draw(const WallManager& walls, const WallTile& corner, const MacRect& clip) const;

private:
    const HouseViewer& viewer_;
    SpriteSet* sprites_;
};
