// The game palette: 256 colours read from a palette file, the flags of each entry, and the 16-bit
// colour of each entry for the render surface's pixel layout. Shared by reference count.
#pragma once

#include <cstdint>

class PalWrap {
public:
    static constexpr int32_t kEntryCount = 256;
    // Entry flag: the colour must keep its own slot when colours are merged.
    static constexpr uint8_t kNoCollapse = 4;
    // Entries 0-9 and 246-255 are the system's.
    static constexpr int32_t kSystemColors = 10;

    PalWrap();
    ~PalWrap() = default;
    PalWrap(const PalWrap&) = delete;
    PalWrap& operator=(const PalWrap&) = delete;

    void AddRef() { ++references_; }
    // Deletes the palette when the last reference goes.
    void Release();
    int32_t GetReferenceCount() const { return references_; }

    // Reads a palette file ("RIFF" of form "PAL " with a "data" chunk: version, count, then red,
    // green, blue, flags per entry). With keepSystemColors the first and last ten entries are left as
    // they were. False when the file cannot be read; the table is unchanged then.
    bool Load(const char* path, bool keepSystemColors);
    // The 16-bit colour of every entry in pixel format 1-4 (1: 555, 2: 565, 3: 556, 4: 655); any
    // other format leaves the table cleared.
    void BuildColorTables(int32_t pixelFormat);
    // Forgets the colours, the flags and the 16-bit table.
    void Clear();

    uint8_t (*GetColorTable())[4] { return table_; }
    const uint8_t* GetEntry(int32_t index) const { return table_[index]; }
    uint16_t Get16BitColor(int32_t index) const { return colors16_[index]; }
    int32_t GetPixelFormat() const { return pixelFormat_; }
    bool IsLoaded() const { return loaded_; }

private:
    uint8_t table_[kEntryCount][4];
    uint16_t colors16_[kEntryCount];
    int32_t pixelFormat_ = 0;
    int32_t references_ = 0;
    bool loaded_ = false;
};
