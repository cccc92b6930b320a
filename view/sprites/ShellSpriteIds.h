// The sprite ids of the shell's sprite files, by what they draw and the zoom (1-3) they are drawn at:
// the wall pieces, wallpapers, joints and posts of "walls", the floor patterns and tile masks of
// "floors", the ground decorations of "Terrain" and the markers of the game's "sprites".
#pragma once

#include <cstdint>

// The game's own sprites, drawn over the people.
#include "sim/person/PersonMarkerSprites.h"

// Walls: a mask per pattern, up or down (frame: the side index 0-3 for sides 1, 2, 16, 32); the
// wallpapers (same frames); joints and posts at wall corners (frame: the corner mask's sprite index - 1)
// and the depth sprite of each post.
constexpr int32_t WallMaskSpriteId(int32_t zoom, int32_t pattern, int32_t up) {
    return (zoom * 256 + pattern) * 2 - 512 + up;
}
constexpr int32_t WallpaperSpriteId(int32_t zoom, int32_t paper) {
    return (zoom + 5) * 256 + paper;
}
constexpr int32_t WallJointSpriteId(int32_t zoom) {
    return zoom + 4095;
}
constexpr int32_t WallPostSpriteId(int32_t zoom) {
    return zoom + 5119;
}
constexpr int32_t WallPostDepthSpriteId(int32_t zoom) {
    return zoom + 6143;
}
// Wall patterns the drawing asks for besides the plain 1: the end caps and their outdoor side.
constexpr int32_t kWallCapPattern = 7;
constexpr int32_t kWallCapMark2Pattern = 8;
constexpr int32_t kWallCapOutdoorPattern = 9;
constexpr int32_t kWallCapMark2OutdoorPattern = 10;
constexpr int32_t kWallEndPattern = 255;
// Wallpapers of the cap pieces' outdoor sides and of the second pass of two-pass pieces.
constexpr int32_t kCapOutdoorPaper = 252;
constexpr int32_t kCapMark2OutdoorPaper = 253;
constexpr int32_t kSecondPassPaper = 254;

// Floors: the pattern of a floor id (1-255) and the tile mask (floor id 0) of a zoom.
constexpr int32_t FloorSpriteId(int32_t zoom, int32_t floor) {
    return 256 * (zoom - 1) + floor;
}
constexpr int32_t FloorTileMaskSpriteId(int32_t zoom) {
    return FloorSpriteId(zoom, 0);
}

// Terrain decorations: two kinds of five sprites each, frame 3 - zoom.
constexpr int32_t kTerrainSmallSprites = 100;
constexpr int32_t kTerrainLargeSprites = 200;
constexpr int32_t kTerrainSpriteVariants = 5;
constexpr int32_t TerrainFrame(int32_t zoom) {
    return 3 - zoom;
}
