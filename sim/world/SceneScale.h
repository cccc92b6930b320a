// The scale between the plot and the 3D scene of the people, the lamps and the depth tables: a tile is
// sixteen world units (a world point counts sixteenths of a tile) and three scene units, and a height
// unit of the plot rises kHeightTo3D tiles.
#pragma once

constexpr float kSceneUnitsPerTile = 3.0f;
constexpr float kSceneUnitsPerWorldUnit = 3.0f / 16.0f;
constexpr float kWorldUnitsPerSceneUnit = 16.0f / 3.0f;
// Tiles per height unit: 1 / (2 sqrt 6).
constexpr float kHeightTo3D = 0.20412415f;
