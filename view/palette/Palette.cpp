/*
 * Fills a palette from a file, 'PALT' data or given entries, and derives the 16-bit tables from
 * its packed colours. TakeEntries stores the entries and their packed copies together, so the two
 * stay in step. SetFromPALT goes on to build the tables, whereas SetFromRGBA and SetFromBMPData
 * leave that to a later BuildColorTables call. GetShadedTable rebuilds when the light tweaks are
 * newer than the tables' stamp or the brightness differs.
 */
#include "view/palette/Palette.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "framework/gfx/cJXBMP.h"
#include "host/Files.h"
#include "host/ShownName.h"
#include "resfile/timing/FrameClock.h"
#include "view/lighting/LightTweaks.h"
#include "view/palette/ColorTables.h"
#include "view/palette/GameColors.h"

namespace {

// A palette file is a few kilobytes; more than this is never read.
constexpr DWORD kMostFileBytes = 1 << 20;

bool ReadHead(const char* path, std::vector<uint8_t>& bytes) {
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD size = GetFileSize(file, nullptr);
    // When GetFileSize fails it gives 0xFFFFFFFF, which is cut to the limit like any large size;
    // the read then tells how much there is.
    bytes.resize(size < kMostFileBytes ? size : kMostFileBytes);
    DWORD read = 0;
    // An empty file counts as read without a ReadFile call; ReadFileColors then reports that it
    // holds 0 colours.
    const bool ok = bytes.empty() || ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(file);
    // Cut to what was really read, so that a short read leaves no zero bytes to pass for colours.
    bytes.resize(ok ? read : 0);
    return ok;
}

// Goes from the last byte down to the first, so bytes 28 01 (hex) give 0x0128. The caller must
// know that all `count` bytes lie inside the vector.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int32_t count) {
    uint32_t value = 0;
    for (int32_t i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[at + static_cast<size_t>(i)];
    }
    return value;
}

// The colours of the file, black where it holds none; false with a reason when it holds fewer than it
// says.
bool ReadFileColors(const std::vector<uint8_t>& bytes, PaletteEntry (&entries)[Palette::kEntryCount],
                    std::string& reason) {
    const size_t size = bytes.size();
    // The size test comes first because the header fields are read without checks of their own. A
    // file that fails any of these tests, even one that starts with "BM", is read as raw triples
    // below.
    if (size >= kBMPFileHeaderSize + kBMPInfoHeaderSize && bytes[0] == 'B' && bytes[1] == 'M' &&
        Little(bytes, 28, 2) == 8 && Little(bytes, 14, 4) >= kBMPInfoHeaderSize) {
        const uint32_t used = Little(bytes, 46, 4);
        // A BMP header may give 0 colours used, which for 8 bits means all 256.
        const uint64_t declared = used == 0 ? Palette::kEntryCount : used;
        // The colour table follows the info header, whose length the file gives. With a 40-byte
        // header it starts at byte 54, so a file cut off at 654 bytes has (654 - 54) / 4 = 200
        // entries present. The sum is 64-bit so that a huge length cannot wrap round to a small
        // offset.
        const uint64_t table = kBMPFileHeaderSize + static_cast<uint64_t>(Little(bytes, 14, 4));
        const uint64_t present = table <= size ? (size - table) / 4 : 0;
        uint64_t count = declared < present ? declared : present;
        count = count < Palette::kEntryCount ? count : Palette::kEntryCount;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* quad = bytes.data() + table + 4 * i;
            // BMP stores each entry as blue, green, red and a spare byte.
            entries[i] = PaletteEntry{quad[2], quad[1], quad[0], 0};
        }
        if (declared > Palette::kEntryCount) {
            reason = "its BMP header says " + std::to_string(declared) + " colours, more than 256";
            return false;
        }
        if (count < declared) {
            reason = "its BMP header says " + std::to_string(declared) + " colours but the file holds " +
                     std::to_string(count);
            return false;
        }
        return true;
    }
    // Raw triples: 600 bytes give 200 colours and a failure, while bytes past 768 are ignored.
    const size_t count = size / 3 < Palette::kEntryCount ? size / 3 : Palette::kEntryCount;
    for (size_t i = 0; i < count; ++i) {
        entries[i] = PaletteEntry{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2], 0};
    }
    if (count < Palette::kEntryCount) {
        reason = "holds " + std::to_string(count) + " of 256 colours";
        return false;
    }
    return true;
}

}  // namespace

Palette::Palette() {
    Clear();
    // Clear leaves the colour tables alone, so they are zeroed here to have defined contents
    // before the first build.
    std::memset(mPlain, 0, sizeof(mPlain));
    std::memset(mHighlight, 0, sizeof(mHighlight));
    std::memset(mBrightnessTable, 0, sizeof(mBrightnessTable));
}

void Palette::Clear() {
    std::memset(mEntries, 0, sizeof(mEntries));
    std::memset(mPacked, 0, sizeof(mPacked));
    mHasColors = false;
}

void Palette::TakeEntries(const PaletteEntry* entries) {
    for (int32_t i = 0; i < kEntryCount; ++i) {
        mEntries[i] = entries[i];
        mPacked[i] = static_cast<uint32_t>(entries[i].red) << 16 | static_cast<uint32_t>(entries[i].green) << 8 |
                     entries[i].blue;
    }
    mHasColors = true;
}

void Palette::SetFromRGBA(const PaletteEntry* entries, bool reserveSystemColors) {
    Clear();
    if (entries == nullptr) {
        return;
    }
    mReserveSystemColors = reserveSystemColors ? 1 : 0;
    // No GDI palette is made: nothing on this platform selects one, and a 16-bit screen has no system
    // palette, so the reserved entries keep the colours given and only their flags change.
    PaletteEntry flagged[kEntryCount];
    for (int32_t i = 0; i < kEntryCount; ++i) {
        flagged[i] = entries[i];
        const bool system = i < kSystemColorCount || i >= kEntryCount - kSystemColorCount;
        flagged[i].flags = reserveSystemColors ? (system ? 0 : kNoCollapseFlag) : kReservedFlag | kNoCollapseFlag;
    }
    TakeEntries(flagged);
}

bool Palette::SetFromBMPData(const char* path, bool reserveSystemColors, std::string* error) {
    PaletteEntry entries[kEntryCount] = {};
    std::vector<uint8_t> bytes;
    std::string reason;
    bool ok = path != nullptr && ReadHead(path, bytes);
    if (!ok) {
        reason = "cannot be read";
    } else {
        ok = ReadFileColors(bytes, entries, reason);
    }
    // Done after a failure too: a path that cannot be read still leaves a filled palette, all
    // black.
    SetFromRGBA(entries, reserveSystemColors);
    if (!ok && error != nullptr) {
        *error = "palette file \"" + host::ShownName(path != nullptr ? path : "") + "\" " + reason;
    }
    return ok;
}

bool Palette::SetFromPALT(const uint8_t* data, size_t bytes, std::string* error) {
    Clear();
    mReserveSystemColors = 0;
    PaletteEntry entries[kEntryCount] = {};
    std::string reason;
    if (data == nullptr || bytes < kPALTColorsOffset) {
        reason = std::to_string(data != nullptr ? bytes : 0) + " bytes, shorter than the 16-byte header";
    } else {
        int32_t declared = 0;
        // Copied out because the data need not be aligned for a 32-bit read.
        std::memcpy(&declared, data + kPALTCountOffset, sizeof(declared));
        const size_t present = (bytes - kPALTColorsOffset) / 3;
        // A negative count becomes 0 before the cast, which would otherwise make it huge. The
        // limits that follow keep the loop inside both the data and the array: a count of 256 in
        // 616 bytes takes (616 - 16) / 3 = 200 colours and is reported.
        size_t count = declared > 0 ? static_cast<size_t>(declared) : 0;
        count = count < present ? count : present;
        count = count < static_cast<size_t>(kEntryCount) ? count : kEntryCount;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* rgb = data + kPALTColorsOffset + 3 * i;
            entries[i] = PaletteEntry{rgb[0], rgb[1], rgb[2], 0};
        }
        if (declared < 0 || declared > kEntryCount) {
            reason = "a count of " + std::to_string(declared) + " colours";
        } else if (count < static_cast<size_t>(declared)) {
            reason = "a count of " + std::to_string(declared) + " colours but room for " + std::to_string(count);
        }
    }
    TakeEntries(entries);
    BuildColorTables();
    if (!reason.empty() && error != nullptr) {
        *error = "'PALT' data: " + reason;
    }
    return reason.empty();
}

void Palette::BuildColorTables() {
    const int32_t format = GetGameColors().GetPixelFormat();
    if (!IsKnownPixelFormat(format)) {
        // The stamp is left alone as well, so GetShadedTable tries again on later calls while the
        // tweaks are newer.
        return;
    }
    const float hilite = LightTweakValue(kHiliteOffset);
    for (int32_t i = 0; i < kEntryCount; ++i) {
        mPlain[i] = ConvertRGBToPixel(mPacked[i], format);
        mHighlight[i] = ConvertRGBToPixel(AdjustLuminance(mPacked[i], 1.0f, hilite), format);
    }
    BuildBrightnessTable(mBrightness);
    mStamp = gFrameClock.GetTime();
}

void Palette::BuildBrightnessTable(float brightness) {
    mBrightness = brightness;
    // Held to the levels there are: a brightness past 1 is full light, not a wrapped-round dark.
    const float scaled = brightness * 255.0f + 0.5f;
    // The limits are tested before the cast, since converting a float outside the byte's range is
    // undefined. Brightness 0.5 gives 127.5 + 0.5 = 128; a negative brightness or a NaN gives 0.
    const uint8_t level = scaled >= 255.0f ? 255 : scaled > 0.0f ? static_cast<uint8_t>(scaled) : 0;
    for (int32_t i = 0; i < kEntryCount; ++i) {
        mBrightnessTable[i] = LightColour(mPacked[i], level);
    }
}

const uint16_t* Palette::GetShadedTable(float brightness) {
    constexpr float kSame = 0.000001f;
    // The plain table holds unlit colours, so full brightness needs neither the stamp check nor a
    // rebuild.
    if (std::fabs(brightness - 1.0f) <= kSame) {
        return mPlain;
    }
    if (mStamp < LightTweaks::Get().GetStamp()) {
        // Set first so that BuildColorTables shades for the new brightness and the test below does
        // not shade a second time.
        mBrightness = brightness;
        BuildColorTables();
    }
    if (std::fabs(brightness - mBrightness) > kSame) {
        BuildBrightnessTable(brightness);
    }
    return mBrightnessTable;
}

uint8_t Palette::FindNearestColor(uint8_t red, uint8_t green, uint8_t blue) const {
    // With the system's entries reserved the search runs from 10 to 245.
    const int32_t first = mReserveSystemColors != 0 ? kSystemColorCount : 0;
    const int32_t last = mReserveSystemColors != 0 ? kEntryCount - 1 - kSystemColorCount : kEntryCount - 1;
    int32_t best = first;
    int32_t bestDistance = -1;
    for (int32_t i = first; i <= last; ++i) {
        const int32_t dr = mEntries[i].red - red;
        const int32_t dg = mEntries[i].green - green;
        const int32_t db = mEntries[i].blue - blue;
        // At most 7 x 255 x 255 = 455175, well within 32 bits. A difference of 3 counts 36 in
        // green, 18 in red and 9 in blue.
        const int32_t distance = 2 * dr * dr + 4 * dg * dg + db * db;
        if (distance == 0) {
            return static_cast<uint8_t>(i);
        }
        // A negative best distance means nothing has been compared yet. Strictly less, so the
        // lowest index wins a tie.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<uint8_t>(best);
}
