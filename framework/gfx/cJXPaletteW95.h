// The framework's palette: the entries in memory. The displays of this platform are 16-bit only, so
// there is no display palette to mirror the entries into; created means the entries exist.
#pragma once

#include "framework/gfx/cQLPalette.h"

class cJXPaletteW95 : public cQLPalette {
public:
    cJXPaletteW95() = default;
    ~cJXPaletteW95() override;
    cJXPaletteW95(const cJXPaletteW95&) = delete;
    cJXPaletteW95& operator=(const cJXPaletteW95&) = delete;

    // True at once when already created; the entries start all zero.
    bool Create(uint32_t count) override;
    bool Destroy() override;
    bool GetEntry(uint32_t index, uint8_t* red, uint8_t* green, uint8_t* blue) override;
    // Stores the colour with flags 5 (reserved, no collapse); false for a bad index or before Create.
    bool SetEntry(uint32_t index, const uint8_t* color) override;
    bool AllocEntries() override;
    bool FreeEntries() override;

    // The mode of the display palette a count asks for: 4 bits for 16 entries, else 8.
    static int32_t BitsForCount(uint32_t count) { return count == 16 ? 4 : 8; }
};
