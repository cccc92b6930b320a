#include "framework/gfx/cJXPaletteW95.h"

cJXPaletteW95::~cJXPaletteW95() {
    Destroy();
}

bool cJXPaletteW95::Create(uint32_t count) {
    if (mCreated)
        return true;
    mCount = count;
    if (!AllocEntries())
        return false;
    mCreated = true;
    return true;
}

bool cJXPaletteW95::Destroy() {
    if (mCreated) {
        FreeEntries();
        mCreated = false;
    }
    return true;
}

bool cJXPaletteW95::GetEntry(uint32_t index, uint8_t* red, uint8_t* green, uint8_t* blue) {
    // Without this check a bad index read past the table.
    if (mEntries == nullptr || index >= mCount)
        return false;
    *red = mEntries[index].red;
    *green = mEntries[index].green;
    *blue = mEntries[index].blue;
    return true;
}

bool cJXPaletteW95::SetEntry(uint32_t index, const uint8_t* color) {
    if (index >= mCount || !mCreated || mEntries == nullptr)
        return false;
    mEntries[index] = JXPaletteEntry{color[0], color[1], color[2], 5};
    return true;
}

bool cJXPaletteW95::AllocEntries() {
    FreeEntries();
    mEntries = new JXPaletteEntry[mCount]();
    return true;
}

bool cJXPaletteW95::FreeEntries() {
    delete[] mEntries;
    mEntries = nullptr;
    return true;
}
