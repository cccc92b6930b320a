// The pictures a balloon holds: each need (hunger to question) as a small flat picture that a player
// reads at a glance, an apple for hunger, a toilet for the bladder, a house for the room, laid on the
// face of the balloon's body.
#pragma once

#include <cstdint>

#include "tools/spritemake/SpriteScene.h"

// The picture's side in picture cells; a cell is a square of whole pixels.
constexpr int32_t kBalloonPictureCells = 12;

// Icon `icon`'s picture centred on `face` (the round body's bounds as the camera sees it), as large as
// fits in about two thirds of its width, standing just in front of the body at `depth`. Empty for an icon
// without a picture.
RenderedFrame BalloonPicture(int32_t icon, const SpriteScreenRect& face, float depth);
// The not sign that strikes an icon out: a red ring round the picture's place on `face` with a bar across
// it from top left to bottom right, at `depth` (in front of the icon's).
RenderedFrame BalloonNotSign(const SpriteScreenRect& face, float depth);
