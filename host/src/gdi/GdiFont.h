// A font of the GDI layer: a DejaVu face at one pixel size, its 256 Windows-1252 characters rendered
// once, monochrome, when the font is made.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/Gdi.h"

namespace host::detail {

struct GdiGlyph {
    int advance = 0;
    int left = 0;  // ink offset from the pen
    int top = 0;   // ink rows above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> ink;  // width x height, 1 for ink
};

class GdiFont : public HFONT__ {
public:
    // Null when the face file cannot be read or FreeType refuses it.
    static GdiFont* Create(const LOGFONTA& logFont);

    const TEXTMETRICA& Metrics() const { return metrics_; }
    const GdiGlyph& Glyph(uint8_t c) const { return glyphs_[c]; }
    bool Underline() const { return underline_; }
    bool StrikeOut() const { return strikeOut_; }
    // Rows below the cell's top and thickness of the underline and the strike-out line.
    int UnderlineRow() const { return underlineRow_; }
    int StrikeRow() const { return strikeRow_; }
    int LineThickness() const { return lineThickness_; }

    int selectCount = 0;
    bool stock = false;

private:
    GdiFont() = default;

    TEXTMETRICA metrics_{};
    std::array<GdiGlyph, 256> glyphs_;
    bool underline_ = false;
    bool strikeOut_ = false;
    int underlineRow_ = 0;
    int strikeRow_ = 0;
    int lineThickness_ = 1;
};

}  // namespace host::detail
