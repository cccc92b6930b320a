// The game's colours in the 5-6-5 layout, without a default palette, installed while the object lives.
#pragma once

#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"

class GameColors565 : public GameColors {
public:
    GameColors565() { SetGameColors(this); }
    ~GameColors565() override { SetGameColors(nullptr); }
    GameColors565(const GameColors565&) = delete;
    GameColors565& operator=(const GameColors565&) = delete;

    int32_t GetPixelFormat() const override { return kPixelFormat565; }
    PalWrap* GetDefaultPalette() const override { return nullptr; }
};
