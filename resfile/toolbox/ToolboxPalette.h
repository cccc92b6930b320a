// The game palette as the toolbox layer needs it: the colours of 8-bit offscreen bitmaps and the
// nearest entry for a picture's colour. The palette belongs to the view, which stands above this
// layer, so the game installs it at start-up.
#pragma once

#include <cstdint>

struct ToolboxColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

class ToolboxPalette {
public:
    static constexpr int32_t kEntryCount = 256;

    virtual ~ToolboxPalette() = default;
    // Entry 0-255.
    virtual ToolboxColor GetColor(int32_t index) const = 0;
    virtual uint8_t FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const = 0;
};

// The game palette; null until the game installs one (and again after it removes it).
const ToolboxPalette* GetGamePalette();
void SetGamePalette(const ToolboxPalette* palette);
