/*
 * Keeps palettes alive by counting references: a PaletteRef adds one when made or copied and gives
 * it back when overwritten or destroyed. The list fills its slots from the front, so those below
 * mCount hold palettes.
 */
#include "view/palette/PaletteList.h"

#include "view/palette/PalWrap.h"

PaletteRef::PaletteRef(int32_t id, PalWrap* palette) : mId(id), mPalette(palette) {
    if (mPalette != nullptr) {
        mPalette->AddRef();
    }
}

PaletteRef::PaletteRef(const PaletteRef& other) : PaletteRef(other.mId, other.mPalette) {}

PaletteRef& PaletteRef::operator=(const PaletteRef& other) {
    // The new reference first: the two may hold the same palette.
    if (other.mPalette != nullptr) {
        other.mPalette->AddRef();
    }
    if (mPalette != nullptr) {
        mPalette->Release();
    }
    mId = other.mId;
    mPalette = other.mPalette;
    return *this;
}

PaletteRef::~PaletteRef() {
    if (mPalette != nullptr) {
        mPalette->Release();
    }
}

bool PaletteList::Add(PalWrap* palette, int32_t id) {
    if (palette == nullptr || mCount >= kMaxPalettes) {
        return false;
    }
    // The temporary and the slot each add a reference, and the temporary gives its own back, which
    // leaves one.
    mSlots[static_cast<size_t>(mCount++)] = PaletteRef(id, palette);
    return true;
}

PalWrap* PaletteList::Find(int32_t id) const {
    for (int32_t i = 0; i < mCount; ++i) {
        const PaletteRef& slot = mSlots[static_cast<size_t>(i)];
        // Add does not refuse a repeated id; the earliest one hides the later.
        if (slot.GetId() == id) {
            slot.GetPalette()->AddRef();
            return slot.GetPalette();
        }
    }
    return nullptr;
}

void PaletteList::Clear() {
    for (int32_t i = 0; i < mCount; ++i) {
        mSlots[static_cast<size_t>(i)] = PaletteRef();
    }
    mCount = 0;
}
