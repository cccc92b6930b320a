// The shared palette: created with no references, each holder adds one, and the last release deletes
// it. The game's default palette and the 'PALT' palettes of sprite files are PalWraps.
#pragma once

#include "view/palette/Palette.h"

class PalWrap : public Palette {
public:
    PalWrap() = default;
    virtual ~PalWrap() = default;
    PalWrap(const PalWrap&) = delete;
    PalWrap& operator=(const PalWrap&) = delete;

    void AddRef() { ++mReferences; }
    void Release();
};
