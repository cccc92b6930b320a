// The scale between the plot and the 3D scene of the people, the lamps and the depth tables: a tile is
// sixteen world units (a world point counts sixteenths of a tile) and three scene units, and a height
// unit of the plot rises kHeightTo3D tiles.
#pragma once

#include "sim/world/CTilePt.h"

constexpr float kSceneUnitsPerTile = 3.0f;
constexpr float kSceneUnitsPerWorldUnit = kSceneUnitsPerTile / static_cast<float>(kWorldUnitsPerTile);
constexpr float kWorldUnitsPerSceneUnit = static_cast<float>(kWorldUnitsPerTile) / kSceneUnitsPerTile;
// A scene length in world units, as the view picks a world point from the scene (not rounded).
constexpr float SceneToWorldUnits(float scene) {
    return scene * static_cast<float>(kWorldUnitsPerTile) / kSceneUnitsPerTile;
}
// Tiles per height unit: 1 / (2 sqrt 6).
constexpr float kHeightTo3D = 0.20412415f;
