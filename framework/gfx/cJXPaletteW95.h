// The framework's palette: the entries in memory, mirrored into a display palette made on the graphic
// system's DirectDraw object, which 8-bit (and 4-bit) surfaces attach. A palette made where there is no
// DirectDraw object (tools, or before the graphic system starts) keeps its entries in memory only.
#pragma once

#include "framework/gfx/cQLPalette.h"

class IDirectDrawPalette;

class cJXPaletteW95 : public cQLPalette {
public:
    cJXPaletteW95() = default;
    ~cJXPaletteW95() override;
    cJXPaletteW95(const cJXPaletteW95&) = delete;
    cJXPaletteW95& operator=(const cJXPaletteW95&) = delete;

    // True at once when already created; the entries start all zero. False when the display palette
    // cannot be made.
    bool Create(uint32_t count) override;
    bool Destroy() override;
    bool GetEntry(uint32_t index, uint8_t* red, uint8_t* green, uint8_t* blue) override;
    // Stores the colour with flags 5 (reserved, no collapse) and sets that entry of the display
    // palette; false for a bad index, before Create, or when the display palette refuses it.
    bool SetEntry(uint32_t index, const uint8_t* color) override;
    bool AllocEntries() override;
    bool FreeEntries() override;

    // The display palette the surfaces attach; null without one.
    IDirectDrawPalette* GetDevicePalette() const { return mDevicePalette; }

    // The mode of the display palette a count asks for: 4 bits for 16 entries, else 8.
    static int32_t BitsForCount(uint32_t count) { return count == 16 ? 4 : 8; }

private:
    IDirectDrawPalette* mDevicePalette = nullptr;
};
