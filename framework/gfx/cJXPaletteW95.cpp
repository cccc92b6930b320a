/*
 * Keeps a colour table in memory and copies each stored colour into a DirectDraw palette where one
 * was made. Create sets up both, SetEntry writes memory first and then the device, GetEntry reads
 * memory alone, and Destroy frees both so that Create can run again with another count.
 */
#include "framework/gfx/cJXPaletteW95.h"

#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXDirectDrawResult.h"
#include "host/DirectDraw.h"

namespace {

// A display palette holds at most 256 entries.
constexpr uint32_t kDevicePaletteEntries = 256;

}  // namespace

cJXPaletteW95::~cJXPaletteW95() {
    Destroy();
}

bool cJXPaletteW95::Create(uint32_t count) {
    if (mCreated)
        return true;
    mCount = count;
    if (!AllocEntries())
        return false;
    if (IDirectDraw* directDraw = GetDirectDraw()) {
        // DirectDraw reads 256 colours for an 8-bit palette, whatever count asks for, so the start
        // table has the full size.
        PALETTEENTRY zeros[kDevicePaletteEntries] = {};
        const DWORD caps = BitsForCount(count) == 4 ? DDPCAPS_4BIT : DDPCAPS_8BIT;
        if (!JXDirectDrawOK(directDraw->CreatePalette(caps, zeros, &mDevicePalette, nullptr))) {
            mDevicePalette = nullptr;
            // Freed here because Destroy skips a palette whose mCreated is still false; a later
            // Create may try again.
            FreeEntries();
            return false;
        }
    }
    mCreated = true;
    return true;
}

bool cJXPaletteW95::Destroy() {
    if (mCreated) {
        if (mDevicePalette != nullptr) {
            mDevicePalette->Release();
            mDevicePalette = nullptr;
        }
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
    if (mDevicePalette == nullptr)
        return true;
    // With a count of 300, entry 299 is kept in memory but answers false, as the device has no
    // such slot.
    if (index >= kDevicePaletteEntries)
        return false;
    const PALETTEENTRY entry{color[0], color[1], color[2], 5};
    return JXDirectDrawOK(mDevicePalette->SetEntries(0, index, 1, &entry));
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
