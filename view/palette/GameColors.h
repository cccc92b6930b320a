// What the colour tables and sprites ask of the game world: the pixel format of its screen and the
// palette that sprites without one of their own are drawn with. The game installs its world object at
// start-up; until then, as in tools and tests, the format is unknown and there is no default palette.
#pragma once

#include <cstdint>

class PalWrap;

class GameColors {
public:
    virtual ~GameColors() = default;

    // 1-4 (kPixelFormat555 ... kPixelFormat655), 0 when the screen has none of these layouts.
    virtual int32_t GetPixelFormat() const = 0;
    virtual PalWrap* GetDefaultPalette() const = 0;
};

// The installed colours, else none.
const GameColors& GetGameColors();
// Null goes back to none.
void SetGameColors(const GameColors* colors);
