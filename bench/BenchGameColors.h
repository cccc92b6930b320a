// The game's palette and 16-bit pixel format, installed as the game installs them, for benchmarks that
// draw; installed while it lives.
#pragma once

#include <cstdint>

#include "tools/shellmake/GamePalette.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"
#include "view/palette/PalWrap.h"

class BenchGameColors : public GameColors {
public:
    BenchGameColors() : palette(new PalWrap()) {
        palette->AddRef();
        PaletteEntry entries[256];
        const GamePalette game = MakeGamePalette();
        for (int32_t i = 0; i < 256; ++i) {
            entries[i] = PaletteEntry{game[i].red, game[i].green, game[i].blue, 0};
        }
        palette->SetFromRGBA(entries, false);
        SetGameColors(this);
        palette->BuildColorTables();
    }
    ~BenchGameColors() override {
        SetGameColors(nullptr);
        palette->Release();
    }
    BenchGameColors(const BenchGameColors&) = delete;
    BenchGameColors& operator=(const BenchGameColors&) = delete;

    int32_t GetPixelFormat() const override { return kPixelFormat565; }
    PalWrap* GetDefaultPalette() const override { return palette; }

    PalWrap* palette;
};
