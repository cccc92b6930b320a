/*
 * Turns a LOGFONTA into a finished font whose metrics and 256 glyph bitmaps are all computed up
 * front, so reading a glyph later needs no FreeType call. Create holds the engine's mutex for its
 * whole run, because the library, the failure flag and the file cache are shared. It picks a face
 * file, turns the requested height into a cell height and an em size, sets that size on the face
 * and only then loads glyphs, which are rendered at the size in force. The face is closed on
 * return, while the file's bytes stay cached for the next font. A failure at any step gives null,
 * not a partly filled font.
 */
#include "host/src/gdi/GdiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "host/src/Cp1252.h"
#include "host/src/gdi/FaceTable.h"

namespace host::detail {

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kLargestCellHeight = 1024;

// The process's FreeType library and the font files read so far; both live until the process ends.
struct FontEngine {
    std::mutex mutex;
    FT_Library library = nullptr;
    bool failed = false;
    std::map<std::string, std::shared_ptr<const std::vector<FT_Byte>>> files;
};

// The engine is allocated once and never deleted, so it stays usable even by code that runs while
// static objects are being destroyed.
FontEngine& Engine() {
    static auto* engine = new FontEngine();
    return *engine;
}

// The caller must hold the engine's mutex, as the map is searched and changed here without a lock.
// A file that does not open is not remembered, so the next request tries it again.
std::shared_ptr<const std::vector<FT_Byte>> ReadFontFile(FontEngine& engine, const std::string& path) {
    auto found = engine.files.find(path);
    if (found != engine.files.end())
        return found->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr,
                     "Tovis: the font file %s is missing; install the Debian package fonts-dejavu-core "
                     "(scripts/install-deps.sh)\n",
                     path.c_str());
        return nullptr;
    }
    auto bytes =
        std::make_shared<std::vector<FT_Byte>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    engine.files.emplace(path, bytes);
    return bytes;
}

// The Unicode code point of a Windows-1252 byte.
uint32_t CodePointOf(uint8_t c) {
    const std::string utf8 = Cp1252ToUtf8(std::string(1, static_cast<char>(c)));
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(utf8[i])); };
    if (utf8.size() == 1)
        return b(0);
    if (utf8.size() == 2)
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // Three bytes are enough, as every Windows-1252 character lies below U+10000. The euro sign,
    // byte 0x80, is E2 82 AC in UTF-8: 2 << 12, 2 << 6 and 0x2C add up to 0x20AC.
    return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

// Font units to pixels, rounded to the nearest with halves away from zero. Division truncates
// toward zero, so half the divisor is subtracted for negative values: -3 units at cell height 16
// and 32 cell units is -48, then -64 / 32 = -2.
int Scale(long units, int cellHeight, long cellUnits) {
    const long scaled = units * cellHeight;
    return static_cast<int>(scaled >= 0 ? (scaled + cellUnits / 2) / cellUnits : (scaled - cellUnits / 2) / cellUnits);
}

bool RenderGlyph(FT_Face face, uint8_t c, GdiGlyph& glyph) {
    // Control characters and code points the face lacks show its missing-glyph box, as Windows does.
    FT_UInt index = c < 32 ? 0 : FT_Get_Char_Index(face, CodePointOf(c));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // The advance is in 64ths of a pixel; adding 32 before the shift rounds it, so 600 (9.375
    // pixels) gives 9.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.ink.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
    for (int r = 0; r < glyph.height; ++r) {
        // The pitch is the signed byte distance from one row to the next and can exceed what the
        // width needs, so rows are found by it and not by the width.
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        for (int k = 0; k < glyph.width; ++k) {
            // In a monochrome bitmap the highest bit is the leftmost pixel: k = 10 is bit 5 of
            // byte 1.
            const bool ink =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[k >> 3] >> (7 - (k & 7))) & 1) != 0 : row[k] >= 128;
            glyph.ink[static_cast<size_t>(r * glyph.width + k)] = ink ? 1 : 0;
        }
    }
    return true;
}

}  // namespace

GdiFont* GdiFont::Create(const LOGFONTA& logFont) {
    FontEngine& engine = Engine();
    std::lock_guard<std::mutex> lock(engine.mutex);
    // Initialisation is tried once per process; after a failure the flag makes each later call
    // return null at once.
    if (engine.library == nullptr && !engine.failed && FT_Init_FreeType(&engine.library) != 0) {
        engine.failed = true;
        engine.library = nullptr;
    }
    if (engine.library == nullptr)
        return nullptr;

    // A name may fill the whole array without a terminator, so the length is bounded.
    const std::string faceName(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
    const bool bold = logFont.lfWeight >= 600;
    const bool italic = logFont.lfItalic != 0;
    const std::string path = std::string(kDejaVuFolder) + DejaVuFileFor(faceName, bold, italic);
    std::shared_ptr<const std::vector<FT_Byte>> bytes = ReadFontFile(engine, path);
    if (!bytes)
        return nullptr;
    FT_Face face = nullptr;
    // FreeType does not copy the bytes, so they must outlive the face.
    if (FT_New_Memory_Face(engine.library, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face) != 0)
        return nullptr;
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> faceOwner(face, &FT_Done_Face);

    // Windows sizes a font by its cell (the OS/2 table's Windows ascent plus descent) for a positive
    // height and by its em for a negative one.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const long winAscent = os2 != nullptr ? os2->usWinAscent : face->ascender;
    const long winDescent = os2 != nullptr ? os2->usWinDescent : -face->descender;
    const long cellUnits = std::max(1L, winAscent + winDescent);
    const long unitsPerEm = std::max<long>(1, face->units_per_EM);
    // A negative height is an em height and is scaled up to its cell: -16 with 2048 units per em
    // and 2384 cell units gives (38144 + 1024) / 2048 = 19.
    int cellHeight = logFont.lfHeight;
    if (cellHeight == 0)
        cellHeight = kDefaultCellHeight;
    else if (cellHeight < 0)
        cellHeight = static_cast<int>((static_cast<long>(-cellHeight) * cellUnits + unitsPerEm / 2) / unitsPerEm);
    cellHeight = std::clamp(cellHeight, 1, kLargestCellHeight);
    // The way back from cell to em, in 64ths of a pixel and at least one pixel. At 72 dots per
    // inch a point is a pixel, so the size passes unscaled.
    const FT_F26Dot6 em = std::max<FT_F26Dot6>(64, static_cast<FT_F26Dot6>(cellHeight) * 64 * unitsPerEm / cellUnits);
    if (FT_Set_Char_Size(face, 0, em, 72, 72) != 0)
        return nullptr;

    std::unique_ptr<GdiFont> font(new GdiFont());
    TEXTMETRICA& tm = font->metrics_;
    tm.tmHeight = cellHeight;
    tm.tmAscent = Scale(winAscent, cellHeight, cellUnits);
    // Taken as the remainder, so that ascent and descent add up to exactly the cell height;
    // rounding both could miss by a row.
    tm.tmDescent = cellHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0, cellHeight - static_cast<int>((em + 32) >> 6));
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = 31;
    tm.tmBreakChar = 32;
    tm.tmItalic = italic ? 1 : 0;
    tm.tmUnderlined = logFont.lfUnderline != 0 ? 1 : 0;
    tm.tmStruckOut = logFont.lfStrikeOut != 0 ? 1 : 0;
    tm.tmPitchAndFamily = FT_IS_FIXED_WIDTH(face) ? 0x04 : 0x05;  // TrueType, and variable pitch unless fixed
    tm.tmCharSet = ANSI_CHARSET;
    for (int c = 0; c < 256; ++c) {
        GdiGlyph& glyph = font->glyphs_[static_cast<size_t>(c)];
        if (!RenderGlyph(face, static_cast<uint8_t>(c), glyph))
            return nullptr;
        // A glyph whose ink lies wholly below the cell (the underscore, where rounding puts the descent
        // a row short) would never show in text cut to its cells: it is raised to the cell's last rows.
        if (glyph.height > 0 && tm.tmAscent - glyph.top >= cellHeight)
            glyph.top = tm.tmAscent - std::max(0, cellHeight - glyph.height);
        tm.tmMaxCharWidth =
            std::max(tm.tmMaxCharWidth, static_cast<LONG>(font->glyphs_[static_cast<size_t>(c)].advance));
    }
    tm.tmAveCharWidth = font->glyphs_['x'].advance;

    font->underline_ = logFont.lfUnderline != 0;
    font->strikeOut_ = logFont.lfStrikeOut != 0;
    font->lineThickness_ = std::max(1, Scale(face->underline_thickness, cellHeight, cellUnits));
    // FreeType gives a position below the baseline as negative, so subtracting it moves the row
    // down: ascent 15 and -2 give row 17. The limit keeps it inside the cell.
    font->underlineRow_ =
        std::min(cellHeight - 1, tm.tmAscent - Scale(face->underline_position, cellHeight, cellUnits));
    const long strikeUnits = os2 != nullptr && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : winAscent / 3;
    font->strikeRow_ = tm.tmAscent - Scale(strikeUnits, cellHeight, cellUnits);
    return font.release();
}

}  // namespace host::detail
