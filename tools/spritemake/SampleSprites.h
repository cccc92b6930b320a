// The sample content's sprites: what each one shows, built from boxes, slabs and cylinders and
// rendered through the people's camera at the zooms and rotations the game draws them at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/spritemake/SpriteScene.h"

// One frame as a sprite stores it: bounds relative to the draw point and one byte per place
// (a palette index, or a depth index in a depth frame; 255 where nothing is).
struct SpriteImage : SpriteScreenRect {
    std::vector<uint8_t> pixels;
};

struct SampleSprite {
    int16_t id = 0;
    std::string name;
    std::vector<SpriteImage> frames;
    // One per frame, same bounds and places; empty for sprites drawn without depth frames.
    std::vector<SpriteImage> depthFrames;
};

// The colours of a rendered frame.
SpriteImage ColourImage(const RenderedFrame& frame);
// Its depths as depth indices for a zoom: the index whose offset lies nearest the place's depth.
SpriteImage DepthImage(const RenderedFrame& frame, int32_t zoom);

// The shell's sprite files.
std::vector<SampleSprite> WallSprites();
std::vector<SampleSprite> FloorSprites();
std::vector<SampleSprite> TerrainSprites();
std::vector<SampleSprite> GameSprites();

// A sample object's look for one of its sprites, standing on its tile with its foot at the origin, in
// the object's own frame: its front towards +z. Empty for an object or sprite the sprite maker does not
// know.
std::vector<Shape> ObjectModel(const std::string& object, int32_t spriteId);
// The same look as it stands on the lot at facing 0, the facing whose front is the lot's -y (a person of
// facing 0 looks that way, and the parts of a larger object follow it): turned a quarter so that its
// front is the scene's -x. The markers the tools put on the grid (the wall cursor's corner posts) are
// already drawn in the lot's frame and stay as they are.
std::vector<Shape> ObjectModelOnLot(const std::string& object, int32_t spriteId);
// Whether the sprite is a thing hung flat on the wall at its tile's back edge (a clock, a mirror, a
// painting) that the view looks at from behind, through its wall: such a view draws nothing of it, so
// that a wall cut down or taken out never leaves its back floating in the room.
bool HungOnWallSeenFromBehind(const std::string& object, int32_t spriteId, const SpriteView& view);
// Shapes turned about the vertical through the scene's origin, by quarter turns from +z towards -x.
std::vector<Shape> TurnedQuarters(std::vector<Shape> shapes, int32_t quarters);
