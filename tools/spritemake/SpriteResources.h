// The sample sprites as the game stores them: 'SPR#' resources (with depth frames when a sprite has
// them) and the 'PALT' palette they name, in native order, and the views an object's draw groups ask
// its sprites for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bhavasm/AsmResource.h"
#include "tools/spritemake/SampleSprites.h"

// The id of the palette resource every sprite file carries: the game palette.
constexpr int16_t kSamplePaletteId = 1;

// The 'SPR#' of a sprite: version 503 with its depth frames, 502 without; frames encoded in the
// run-length codes. False with a message when a frame cannot be encoded.
bool SpriteResource(const SampleSprite& sprite, AsmResource& resource, std::string& error);
// The 'PALT' of the game palette.
AsmResource GamePaletteResource();
// Every sprite of the list and the palette, for an IFF file.
bool SpriteFileResources(const std::vector<SampleSprite>& sprites, std::vector<AsmResource>& resources,
                         std::string& error);

// One sprite frame an object's draw groups name, and the view it is drawn in.
struct DrawnFrame {
    int32_t spriteId = 0;
    int32_t frame = 0;
    SpriteView view;
};
// The sprite frames of every draw group of the resources (the first group naming a frame wins);
// a group is drawn at the rotation of its lowest direction (two directions a quarter turn) and its
// zoom. Malformed groups end the walk.
std::vector<DrawnFrame> DrawGroupFrames(const std::vector<AsmResource>& resources);
// The object's sprites, rendered for the frames its draw groups name; frames no group names are empty.
std::vector<SampleSprite> ObjectSprites(const std::string& object, const std::vector<DrawnFrame>& frames);
