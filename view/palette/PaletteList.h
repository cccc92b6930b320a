// The palettes of one sprite file by resource id, each held by one reference.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

class PalWrap;

// An id with a palette; copies hold references of their own.
class PaletteRef {
public:
    static constexpr int32_t kNoId = std::numeric_limits<int32_t>::min();

    PaletteRef() = default;
    PaletteRef(int32_t id, PalWrap* palette);
    PaletteRef(const PaletteRef& other);
    PaletteRef& operator=(const PaletteRef& other);
    ~PaletteRef();

    int32_t GetId() const { return mId; }
    PalWrap* GetPalette() const { return mPalette; }

private:
    int32_t mId = kNoId;
    PalWrap* mPalette = nullptr;
};

class PaletteList {
public:
    static constexpr int32_t kMaxPalettes = 512;

    // Appends the palette under the id; false (and nothing held) for no palette or a full list.
    bool Add(PalWrap* palette, int32_t id);
    // The first palette with that id, with a reference added for the caller; null when none has it.
    PalWrap* Find(int32_t id) const;
    int32_t GetCount() const { return mCount; }
    // Releases every palette.
    void Clear();

private:
    int32_t mCount = 0;
    std::array<PaletteRef, kMaxPalettes> mSlots;
};
