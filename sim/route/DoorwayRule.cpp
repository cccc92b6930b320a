#include "sim/route/DoorwayRule.h"

DoorwayWay DoorwayRightOfWay(bool inDoorway, const std::vector<DoorwayOther>& others) {
    DoorwayWay way = DoorwayWay::kGo;
    for (const DoorwayOther& other : others) {
        // Walking off a doorway tile, away from the doorway: gone by the time the walker gets there.
        const bool leaving = other.walking && !other.headsOntoTarget && !other.headsOntoOther;
        const bool comingIn = other.headsOntoTarget || other.headsOntoOther;
        if (inDoorway) {
            // Face to face in the doorway: the one who goes first waits for the other to step back.
            if (other.onTarget && other.headsOntoOther) {
                if (other.first) {
                    return DoorwayWay::kTurnBack;
                }
                way = DoorwayWay::kWait;
            }
            // Someone staying on the tile ahead, or on the way onto it from beyond. One who only waits to
            // come in from beyond waits for this walker, who is in the doorway.
            if ((other.onTarget && !leaving) || (other.headsOntoTarget && other.walking)) {
                way = DoorwayWay::kWait;
            }
            continue;
        }
        // Not into a doorway that someone stays in, on the tile ahead or coming in on the far one; nor into
        // one that someone near it is on the way into, from either side, unless that one waits too and
        // this walker goes first.
        if ((other.onTarget && !leaving) || (other.onOtherTile && comingIn) ||
            (comingIn && (other.walking || other.first))) {
            way = DoorwayWay::kWait;
        }
    }
    return way;
}
