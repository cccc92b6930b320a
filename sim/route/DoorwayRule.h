// Who goes first through a doorway. A doorway is one person wide: its two tiles, one each side of the
// wall. A walk onto one of them goes when the doorway is clear, waits (beside it, or in it) while someone
// else is in it or on the way into it, and turns back out of it when two stand face to face in it.
#pragma once

#include <cstdint>
#include <vector>

enum class DoorwayWay : int32_t { kGo = 0, kWait = 1, kTurnBack = -1 };

// Someone else, as the walker sees it. The target is the doorway tile the walk leads onto; the other tile
// is the doorway's other one (where the walker stands when it walks out through the doorway).
struct DoorwayOther {
    bool onTarget = false;
    bool onOtherTile = false;
    // Its own walk leads onto the target, or onto the other tile.
    bool headsOntoTarget = false;
    bool headsOntoOther = false;
    // That walk is under way.
    bool walking = false;
    // It goes first where neither has the way (the lower id).
    bool first = false;
};

// `inDoorway`: the walker stands on the other tile and walks out through the doorway.
DoorwayWay DoorwayRightOfWay(bool inDoorway, const std::vector<DoorwayOther>& others);
