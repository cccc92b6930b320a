// The colour table of a palettized (4- or 8-bit) buffer: entries of red, green, blue and a flags byte.
#pragma once

#include <cstdint>

struct JXPaletteEntry {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t flags = 0;
};

class cQLPalette {
public:
    virtual ~cQLPalette() = default;

    virtual bool Create(uint32_t count) = 0;
    virtual bool Destroy() = 0;
    virtual uint32_t GetCount() { return mCount; }
    // False, with the outputs untouched, for an index not below the count.
    virtual bool GetEntry(uint32_t index, uint8_t* red, uint8_t* green, uint8_t* blue) = 0;
    // `color` points at red, green and blue.
    virtual bool SetEntry(uint32_t index, const uint8_t* color) = 0;
    // The entry nearest to the colour by 3·dr² + 4·dg² + 2·db²; the first of equals; 0 when empty.
    virtual uint32_t FindNearest(uint8_t red, uint8_t green, uint8_t blue);
    virtual bool Reserved7() { return false; }
    virtual bool Reserved8(uint32_t) { return false; }
    virtual bool AllocEntries() = 0;
    virtual bool FreeEntries() = 0;

    bool IsCreated() const { return mCreated; }
    const JXPaletteEntry* GetEntries() const { return mEntries; }

protected:
    uint32_t mCount = 256;
    bool mCreated = false;
    JXPaletteEntry* mEntries = nullptr;
};
