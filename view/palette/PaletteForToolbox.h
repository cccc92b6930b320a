// The game palette as the toolbox layer reads it: the colours of offscreen bitmaps and pictures and
// the palette's own nearest-colour rule. The game installs one for its palette (SetGamePalette).
#pragma once

#include "resfile/toolbox/ToolboxPalette.h"
#include "view/palette/Palette.h"

class PaletteForToolbox : public ToolboxPalette {
public:
    explicit PaletteForToolbox(const Palette& palette) : palette_(palette) {}

    ToolboxColor GetColor(int32_t index) const override {
        const PaletteEntry& e = palette_.GetEntry(index);
        return ToolboxColor{e.red, e.green, e.blue};
    }
    uint8_t FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const override {
        return palette_.FindNearestColor(red, green, blue);
    }

private:
    const Palette& palette_;
};
