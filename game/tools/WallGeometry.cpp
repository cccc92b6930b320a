/*
 * Turns mouse movement into wall lines between tile corners. Points are snapped to corners, a drag
 * is sorted into one of eight direction classes, and its end is pulled onto the line of that class
 * so that whole steps from the start reach it exactly. Opposite directions are paired (0 and 1, 2
 * and 3, 4 and 5, 6 and 7) and draw the same side bit.
 */
#include "game/tools/WallGeometry.h"

#include <cmath>
#include <cstdlib>

#include "resfile/base/MathConstants.h"
#include "sim/world/TileWalls.h"

int32_t GetModifierMode(bool shift, bool ctrl) {
    if (shift)
        return kWallModeRectangle;
    return ctrl ? kWallModeErase : kWallModeBuild;
}

namespace {

// In sixteenths of a tile, 39 (tile 2, remainder 7) gives 40, the centre of tile 2, while 40
// (remainder 8) gives 56, the centre of tile 3.
int32_t SnapCoordinate(int32_t value) {
    // The upper half of a tile belongs to the next corner.
    if ((value & 15) >= 8)
        value += 16;
    return (value & ~15) | 8;
}

bool IsInWallRange(int32_t value) {
    return value >= kFirstTile + 1 && value <= kLastTile;
}

void Move(CTilePt* t, int dx, int dy) {
    *t = CTilePt(t->x + dx, t->y + dy, t->level);
}

}  // namespace

void SnapToTileCorner(int32_t* v, int32_t* h) {
    *v = SnapCoordinate(*v);
    *h = SnapCoordinate(*h);
}

bool IsValidWallTile(const CTilePt& corner, int32_t side) {
    // Diagonals keep further from the plot's edge: with a side of 64, x and y may run from 2 to
    // 61.
    if (side == kWallDiagonal16 || side == kWallDiagonal32) {
        return corner.x >= 2 && corner.x <= kWallPlotSize - 3 && corner.y >= 2 && corner.y <= kWallPlotSize - 3;
    }
    return IsInWallRange(corner.x) && IsInWallRange(corner.y);
}

int32_t WallSideOfDirection(int32_t direction) {
    switch (direction) {
        case 0:
        case 1:
            return kWallSideXMinus;
        case 2:
        case 3:
            return kWallSideYMinus;
        case 4:
        case 5:
            return kWallDiagonal32;
        case 6:
        case 7:
            return kWallDiagonal16;
        default:
            return 0;
    }
}

int32_t ClassifyWallDirection(const CTilePt& s, const CTilePt& t) {
    if (s.x == t.x && s.y == t.y)
        return kNoWallDirection;
    const int32_t ex = t.x - s.x;
    const int32_t ey = t.y - s.y;
    const int32_t dx = std::abs(ex);
    const int32_t dy = std::abs(ey);
    // g and k are the distances from the two diagonals through s, in whole steps; a straight class
    // wins only when neither is nearer than its axis. From (10, 10) to (12, 15), g is 1 and dx is
    // 2, giving class 5; to (11, 15), g is 2 and dx is 1, giving class 1.
    const int32_t g = std::abs(ex - ey) / 2;
    const int32_t k = std::abs(ex + ey) / 2;
    if (dx < dy && g >= dx && k >= dx)
        return t.y >= s.y ? 1 : 0;
    if (dy < dx && g >= dy && k >= dy)
        return t.x >= s.x ? 3 : 2;
    if (g < dx && g < dy && g < k)
        return t.x + t.y >= s.x + s.y ? 5 : 4;
    return t.x - t.y < s.x - s.y ? 7 : 6;
}

void SnapOntoWallLine(const CTilePt& s, CTilePt* t, int32_t direction) {
    const int32_t sSum = s.x + s.y;
    const int32_t sDiff = s.x - s.y;
    switch (direction) {
        case 0:
        case 1:
            *t = CTilePt(s.x, t->y, t->level);
            if ((direction == 0 && t->y > s.y) || (direction == 1 && t->y < s.y))
                *t = s;
            return;
        case 2:
        case 3:
            *t = CTilePt(t->x, s.y, t->level);
            if ((direction == 3 && t->x < s.x) || (direction == 2 && t->x > s.x))
                *t = s;
            return;
        case 4:
        case 5: {
            // A diagonal step keeps the parity of x + y, so a corner of the other parity cannot be
            // reached. It is nudged one tile off the line, which makes the distance even and the
            // halving below exact: from (10, 10) in class 5, (12, 15) becomes (12, 16) and then
            // (14, 14).
            if (((sSum + t->x + t->y) & 1) != 0) {
                const bool below = t->x - t->y < sDiff;
                if (sSum < t->x + t->y)
                    below ? Move(t, 0, 1) : Move(t, 0, -1);
                else
                    below ? Move(t, -1, 0) : Move(t, 1, 0);
            }
            const int32_t m = std::abs((t->x - t->y) - sDiff) / 2;
            if (t->x - t->y < sDiff)
                Move(t, m, -m);
            else
                Move(t, -m, m);
            if ((direction == 4 && t->x + t->y > sSum) || (direction == 5 && t->x + t->y < sSum))
                *t = s;
            return;
        }
        case 6:
        case 7: {
            if (((sSum + t->x + t->y) & 1) != 0) {
                const bool diffAbove = sDiff < t->x - t->y;
                if (t->x + t->y < sSum)
                    diffAbove ? Move(t, 0, -1) : Move(t, -1, 0);
                else
                    diffAbove ? Move(t, 1, 0) : Move(t, 0, 1);
            }
            const int32_t m = std::abs((t->x + t->y) - sSum) / 2;
            if (t->x + t->y < sSum)
                Move(t, m, m);
            else
                Move(t, -m, -m);
            if ((direction == 6 && t->x - t->y < sDiff) || (direction == 7 && t->x - t->y > sDiff))
                *t = s;
            return;
        }
        default:
            return;
    }
}

int32_t NextRectangleDirection(int32_t direction) {
    // The turns close a loop: 0, 2, 1, 3 and back to 0, or 4, 7, 5, 6 and back to 4.
    static constexpr int32_t kNext[8] = {2, 3, 1, 0, 7, 6, 4, 5};
    return direction >= 0 && direction < 8 ? kNext[direction] : kNoWallDirection;
}

CTilePt StepTowardScreenDirection(const CTilePt& corner, int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0)
        return corner;
    int32_t step;
    if (dx == 0) {
        step = dy > 0 ? 5 : 4;
    } else {
        // The arctangent gives only the slope, so the sign of dx or dy picks between two opposite
        // steps. A move of (10, 10) is 45 degrees and takes step 3.
        const double a = std::atan(static_cast<double>(dy) / static_cast<double>(dx));
        if (a > 3 * kPi / 8)
            step = dy > 0 ? 5 : 4;
        else if (a > kPi / 8)
            step = dx < 0 ? 2 : 3;
        else if (a > -kPi / 8)
            step = dx > 0 ? 6 : 7;
        else if (a > -3 * kPi / 8)
            step = dx > 0 ? 0 : 1;
        else
            step = dy > 0 ? 5 : 4;
    }
    return corner.Offset(kTileSteps[step]);
}

int32_t WallDragThreshold(int32_t tileWidth, int32_t halfTileHeight) {
    // A width of 64 and a half height of 16 give (4096 + 256) / 4 = 1088, whose root rounds down
    // to 32.
    const int64_t squared =
        (static_cast<int64_t>(tileWidth) * tileWidth + static_cast<int64_t>(halfTileHeight) * halfTileHeight) / 4;
    // Integer square root: no rounding of a double can put it one off.
    int64_t root = static_cast<int64_t>(std::sqrt(static_cast<double>(squared)));
    while (root * root > squared)
        --root;
    while ((root + 1) * (root + 1) <= squared)
        ++root;
    return static_cast<int32_t>(root);
}

bool IsBeyondWallDragThreshold(int32_t dx, int32_t dy, int32_t threshold) {
    return static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy > static_cast<int64_t>(threshold) * threshold;
}
