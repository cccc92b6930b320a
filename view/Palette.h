// The game's 8-bit palette: 256 RGBA entries in palette-index order. Pictures are mapped into it
// colour by colour, so the nearest-colour search is the part everything else relies on.
#pragma once

#include <cstdint>

class Palette {
public:
    static constexpr int32_t kEntryCount = 256;

    Palette();

    void SetEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue);
    const uint8_t* GetEntry(int32_t index) const { return rgba_[index]; }
    // Indexes 0-9 and 246-255 belong to the system and are not matched while this is set.
    void SetKeepSystemColors(bool keep) { keepSystemColors_ = keep; }
    bool KeepsSystemColors() const { return keepSystemColors_; }

    // Nearest by 2·dr² + 4·dg² + db² (green weighs most, as the eye sees it); an exact match ends
    // the search at once.
    uint8_t FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const;

private:
    uint8_t rgba_[kEntryCount][4];
    bool keepSystemColors_;
};
