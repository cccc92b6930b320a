// A palette of 256 colours with the 16-bit colour tables sprites are drawn with, in the game's pixel
// format: plain, highlighted, and shaded to one brightness. Filled from a palette file (an 8-bit BMP or
// 768 raw bytes), from 'PALT' data or from colours given; the colours are RGBA entries in the order of
// a Windows palette entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct PaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};

// A 'PALT' resource: the colour count (32-bit) at byte kPALTCountOffset, three bytes a colour from byte
// kPALTColorsOffset.
constexpr size_t kPALTCountOffset = 4;
constexpr size_t kPALTColorsOffset = 16;

class Palette {
public:
    static constexpr int32_t kEntryCount = 256;
    // Entries 0-9 and 246-255 are the system's.
    static constexpr int32_t kSystemColorCount = 10;
    // Entry flags, as Windows names them PC_RESERVED and PC_NOCOLLAPSE.
    static constexpr uint8_t kReservedFlag = 0x01;
    static constexpr uint8_t kNoCollapseFlag = 0x04;
    static constexpr float kInitialBrightness = 0.3f;

    Palette();

    // Forgets the colours (every entry reads black); the colour tables stay as they were.
    void Clear();
    // Takes 256 entries. With `reserveSystemColors` the system's entries are flagged 0 and the rest
    // no-collapse, else every entry reserved and no-collapse.
    void SetFromRGBA(const PaletteEntry* entries, bool reserveSystemColors);
    // Reads a palette file: the colour table of an 8-bit BMP (at most 256 colours, and no more than the
    // file holds), else 256 raw red, green, blue triples. Colours the file does not hold stay black.
    // False, with `error` naming the file and what is wrong, when the file cannot be read or holds
    // fewer colours than it says; the colours it does hold are taken all the same.
    bool SetFromBMPData(const char* path, bool reserveSystemColors, std::string* error = nullptr);
    // 'PALT' data: the colour count at bytes 4-7 (native order), red, green, blue triples from byte 16.
    // At most 256 colours and no more than the data holds; the rest stay black. Builds the colour
    // tables. False, with `error` saying what is wrong, when the data is cut short or its count is not
    // one the data holds.
    bool SetFromPALT(const uint8_t* data, size_t bytes, std::string* error = nullptr);
    // Plain, highlight and brightness tables for the current game format (left as they were while it
    // is unknown); stamps them with the frame clock's time.
    void BuildColorTables();
    // The plain table at brightness 1, else the brightness table for `brightness` (rebuilt when it
    // differs, and all tables rebuilt first when the light tweaks changed since the last build).
    const uint16_t* GetShadedTable(float brightness);
    // Nearest by 2 dr^2 + 4 dg^2 + db^2 (green weighs most, as the eye sees it); an exact match ends
    // the search at once. The system's entries are passed over while they are reserved.
    uint8_t FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const;

    bool HasColors() const { return mHasColors; }
    const PaletteEntry& GetEntry(int32_t index) const { return mEntries[index]; }
    void AddEntryFlags(int32_t index, uint8_t flags) { mEntries[index].flags |= flags; }
    // 0x00RRGGBB.
    uint32_t GetPackedColor(int32_t index) const { return mPacked[index]; }
    bool ReservesSystemColors() const { return mReserveSystemColors != 0; }
    int32_t GetReferenceCount() const { return mReferences; }
    float GetBrightness() const { return mBrightness; }
    uint32_t GetStamp() const { return mStamp; }
    const uint16_t* GetPlainTable() const { return mPlain; }
    const uint16_t* GetHighlightTable() const { return mHighlight; }
    const uint16_t* GetBrightnessTable() const { return mBrightnessTable; }

protected:
    int32_t mReferences = 0;

private:
    // Packs the entries and marks the palette filled.
    void TakeEntries(const PaletteEntry* entries);
    void BuildBrightnessTable(float brightness);

    PaletteEntry mEntries[kEntryCount];
    bool mHasColors = false;
    uint8_t mReserveSystemColors = 0;
    float mBrightness = kInitialBrightness;
    uint32_t mStamp = 0;
    uint32_t mPacked[kEntryCount];
    uint16_t mPlain[kEntryCount];
    uint16_t mHighlight[kEntryCount];
    uint16_t mBrightnessTable[kEntryCount];
};
