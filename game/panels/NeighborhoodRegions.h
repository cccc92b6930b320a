// The regions of the neighbourhood picture: where each house, picture-only lot and command lies, in
// picture coordinates, the level from which it may be chosen and its highlight pictures. The
// neighbourhood window hit-tests them; bmpmake draws the sample picture and highlights from the same
// table, so that the two agree.
#pragma once

#include <cstdint>

namespace nbhd {

// Resource ids of the neighbourhood's pictures.
constexpr int32_t kBackgroundBitmap = 5000;
constexpr int32_t kFirstHighlightBitmap = 5001;
constexpr int32_t kLastHighlightBitmap = 5013;
// The picture's size in the sample content.
constexpr int32_t kBackgroundWidth = 800;
constexpr int32_t kBackgroundHeight = 600;

// What a region's number means besides a house number (1 to 4).
constexpr int32_t kPictureOnly = 0;
constexpr int32_t kQuitCommand = -1;

struct Point {
    int32_t x;
    int32_t y;
};

struct Region {
    int32_t number;        // a house number, kPictureOnly, or a negative command
    int32_t minimumLevel;  // available when the window's level is at least this
    int32_t firstImage;    // 0: none
    int32_t secondImage;   // 0: none
    int32_t offsetX;       // where the highlight goes, from the first point
    int32_t offsetY;
    int32_t pointCount;  // closed: the last point repeats the first
    Point points[7];
};

constexpr int32_t kRegionCount = 13;

constexpr Region kRegions[kRegionCount] = {
    {0, 99, 5001, 0, -60, 100, 6, {{157, 0}, {0, 85}, {0, 103}, {224, 221}, {400, 118}, {157, 0}}},
    {3, 3, 5002, 5003, 0, 0, 6, {{186, 418}, {97, 460}, {214, 523}, {308, 465}, {202, 408}, {186, 418}}},
    {0, 99, 5004, 0, 0, 0, 6, {{321, 307}, {164, 382}, {286, 453}, {458, 366}, {327, 303}, {321, 307}}},
    {0, 99, 5005, 0, 0, 0, 5, {{426, 259}, {334, 305}, {462, 364}, {546, 321}, {426, 259}}},
    {0, 99, 5006, 0, 0, 0, 6, {{522, 206}, {426, 254}, {560, 328}, {659, 277}, {524, 205}, {522, 206}}},
    {0, 99, 5007, 0, 0, 0, 6, {{629, 160}, {536, 205}, {683, 279}, {773, 234}, {632, 160}, {629, 160}}},
    {4, 0, 5008, 0, 0, 0, 5, {{433, 386}, {293, 456}, {447, 534}, {585, 461}, {433, 386}}},
    {2, 2, 5009, 5010, 0, 0, 6, {{542, 332}, {436, 383}, {587, 462}, {695, 406}, {544, 330}, {542, 332}}},
    {0, 99, 5011, 0, 0, 0, 5, {{661, 277}, {561, 329}, {704, 403}, {800, 353}, {661, 277}}},
    {1, 1, 5012, 5013, 0, 0, 5, {{538, 486}, {448, 535}, {527, 573}, {614, 523}, {538, 486}}},
    {-1, 0, 0, 0, 0, 0, 5, {{406, 93}, {406, 150}, {470, 130}, {469, 80}, {406, 93}}},
    {-2, 99, 0, 0, 0, 0, 7, {{125, 526}, {126, 577}, {186, 594}, {199, 586}, {197, 538}, {126, 522}, {125, 526}}},
    {-3, 99, 0, 0, 0, 0, 5, {{729, 560}, {691, 587}, {772, 596}, {732, 558}, {729, 560}}},
};

// Inside or on an edge of the region's closed polygon: no two edges' non-zero cross products have
// opposite signs. False for fewer than 3 points.
constexpr bool PointInConvexPolygon(const Region& region, int32_t x, int32_t y) {
    if (region.pointCount < 3)
        return false;
    bool positive = false;
    bool negative = false;
    for (int32_t i = 1; i < region.pointCount; ++i) {
        const Point a = region.points[i - 1];
        const Point b = region.points[i];
        const int64_t cross = static_cast<int64_t>(x - a.x) * (b.y - a.y) - static_cast<int64_t>(y - a.y) * (b.x - a.x);
        if (cross > 0)
            positive = true;
        else if (cross < 0)
            negative = true;
        if (positive && negative)
            return false;
    }
    return true;
}

}  // namespace nbhd
