/*
 * Works out how far and how strongly a lamp shines, and picks which lights of a tile can be drawn.
 * The reach functions take kLightSourceMax from the tweaks, while LightValue depends on its
 * arguments alone. The two Choose functions read the slots of a TileLightCell and ask
 * ShadingTableManager what its tables cover.
 */
#include "view/lighting/LightShading.h"

#include <cmath>
#include <cstdlib>

#include "sim/world/TileLightMap.h"
#include "sim/world/TileWalls.h"
#include "view/lighting/LightTweaks.h"
#include "view/lighting/ShadingTableManager.h"

int32_t GetLightRadiusInTiles() {
    const double tiles = std::floor(LightTweakValue(kLightSourceMax) / 3.0 - 0.5);
    return tiles > 0.0 ? static_cast<int32_t>(tiles) : 0;
}

int32_t GetLightFootprintHalfWidth(int32_t lightRow) {
    const double reach = LightTweakValue(kLightSourceMax);
    const double across = 3.0 * (2.0 * lightRow + 1.0);
    // With a reach of 12, row 0 gives 576 - 9 = 567 and a half width of 5, row 3 gives 135 and 3,
    // and row 4 goes negative, so 0.
    const double squared = 4.0 * reach * reach - across * across;
    return squared >= 0.0 ? static_cast<int32_t>(std::ceil((std::sqrt(squared) + 3.0) / 6.0)) : 0;
}

uint8_t LightValue(double distance, double nearest, double farthest) {
    if (!(farthest > nearest) || nearest <= 0.0) {
        return distance < farthest ? 255 : 0;
    }
    if (distance <= 0.0) {
        return 255;
    }
    // c scales the curve to 255 at nearest, and the subtracted term brings it to 0 at farthest.
    // With 3.2 and 12, c is about 2811 and a distance of 6 gives 59.
    const double c = 255.0 / (1.0 / (nearest * nearest) - 1.0 / (farthest * farthest));
    const double value = c / (distance * distance) - c / (farthest * farthest);
    if (value < 0.0) {
        return 0;
    }
    // Nearer than nearest the curve climbs past 255, so it is capped before the cast to a byte.
    return value + 0.5 >= 256.0 ? 255 : static_cast<uint8_t>(value + 0.5);
}

int32_t ChooseWallLights(const TileLightCell& cell, int32_t sideCode, WallLight out[2]) {
    const int32_t count = cell.CountLights();
    if (count == 0 || sideCode == kWallDiagonal16 || sideCode == kWallDiagonal32) {
        return 0;
    }
    const ShadingTableManager& tables = ShadingTableManager::Get();
    const int8_t* slots[2] = {cell.light1, cell.light2};
    int32_t found = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t dx = slots[i][0];
        const int32_t dy = slots[i][1];
        // Lights behind the face do not reach it.
        WallLight light{};
        if (sideCode == kWallSideXMinus) {
            if (dx > 0) {
                continue;
            }
            // The offset along the wall becomes the column and the distance from it the row: a
            // light at (-2, 1) gives column -1, row 2.
            light = WallLight{-dy, std::abs(dx)};
        } else {
            if (dy > 0) {
                continue;
            }
            light = WallLight{dx, std::abs(dy)};
        }
        if (tables.HasWallColumn(light.column, light.row)) {
            out[found++] = light;
        }
    }
    return found;
}

int32_t ChooseFloorLights(const TileLightCell& cell, FloorLight out[2]) {
    const int32_t radius = ShadingTableManager::Get().GetFalloffRadius();
    const int8_t* slots[2] = {cell.light1, cell.light2};
    const int32_t count = cell.CountLights();
    int32_t found = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t dx = slots[i][0];
        const int32_t dy = slots[i][1];
        // Each axis is tested alone, so the area is a square: with radius 3 a light at (3, 3)
        // still counts.
        if (std::abs(dx) <= radius && std::abs(dy) <= radius) {
            out[found++] = FloorLight{dx, dy};
        }
    }
    return found;
}
