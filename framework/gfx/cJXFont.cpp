/*
 * Measures, wraps and draws text from 256 glyph rectangles cut out of one image. Create hands a
 * rasterised font to the glyph rasteriser, and AdoptGlyphs installs a finished table and image.
 * FitChars decides where each line ends for CountLines, DrawLines and DrawTextFlow alike, so
 * counting and drawing wrap by the same rule. Drawing ends in blits from the glyph image, made
 * under a destination lock that the outermost text call takes in BeginText and gives back in
 * EndText.
 */
#include "framework/gfx/cJXFont.h"

#include <cstring>
#include <limits>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/JXGlyphRasterizer.h"
#include "framework/gfx/cIJXBuffer.h"
#include "host/Files.h"

namespace {
constexpr uint32_t kIID_cIJXFont = 0x10673960;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// What an unloaded font measures with: every glyph empty.
const JXGlyph kNoGlyph{};

// The cast keeps characters from 128 up usable as table indices: where char is signed, 0xE9 would
// otherwise index at -23 instead of 233.
uint8_t At(const char* chars, int32_t i) {
    return static_cast<uint8_t>(chars[i]);
}

// The characters of one line as they are drawn, up to `count` or a 0: each with its x, from `x` on by
// `advance`; line breaks take no place.
template <typename Advance, typename Each>
void ForEachCharOfLine(const char* chars, int32_t count, int32_t x, Advance advance, Each each) {
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t c = At(chars, i);
        if (c == 0)
            break;
        // FitChars counts a line feed as part of the line it ends, so line breaks do reach this
        // loop and must be passed over here.
        if (c == kLineFeed || c == kCarriageReturn)
            continue;
        each(c, x);
        x += advance(c);
    }
}
}  // namespace

cJXFont::cJXFont() = default;

cJXFont::cJXFont(int32_t faceIndex, int32_t size, uint32_t style, uint32_t color)
    : mFaceIndex(faceIndex), mKind(kJXFontRasterized), mSize(size), mStyle(style), mColor(color), mLineHeight(size) {}

// `keyed` is not kept: nothing reads it.
cJXFont::cJXFont(const cQLString& path, bool keyed) : mPath(new cQLString(path)) {}

// Unload comes first because the rasteriser is called with this font, which still holds its glyphs
// at that point.
cJXFont::~cJXFont() {
    Unload();
    DropGlyphs();
    delete mPath;
}

bool cJXFont::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXFont && id != kIID_cIJXUnknown)
        return false;
    AddRef();
    *out = static_cast<cIJXFont*>(this);
    return true;
}

// The count starts at 0, so a new font needs an AddRef before its first Release; otherwise the
// unsigned count wraps and the font is not deleted. The local copy is returned because the member
// is gone after the delete.
uint32_t cJXFont::Release() {
    const uint32_t count = --mRefCount;
    if (count == 0)
        delete this;
    return count;
}

bool cJXFont::Create() {
    if (mKind == kJXFontRasterized)
        return RasterizeGlyphs(this, true);
    if (mKind != kJXFontFromFile || mPath == nullptr)
        return false;
    // No font file format is read: a font file that opens still gives no glyphs.
    HANDLE file = CreateFileA(mPath->GetCString(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return false;
}

bool cJXFont::Destroy() {
    Unload();
    DropGlyphs();
    return true;
}

void cJXFont::Unload() {
    if (mKind == kJXFontRasterized)
        RasterizeGlyphs(this, false);
}

// Ownership of both arguments passes to the font. The old glyphs are freed first, so the arguments
// must not be the ones it already holds. The line height given at construction, the font's size,
// is replaced: a glyph 0 running from 3 to 19 gives 16.
void cJXFont::AdoptGlyphs(JXGlyph* table, cIJXBuffer* image) {
    DropGlyphs();
    mGlyphs = table;
    mGlyphImage = image;
    mLoaded = true;
    mLineHeight = table[0].bottom - table[0].top;
}

void cJXFont::DropGlyphs() {
    delete mGlyphImage;
    mGlyphImage = nullptr;
    delete[] mGlyphs;
    mGlyphs = nullptr;
    mLoaded = false;
}

// Takes the same lock as BeginText but leaves mDrawing alone, so a text call made between
// BeginDraw and EndDraw still takes and releases a lock of its own.
bool cJXFont::BeginDraw(cIJXBuffer* buffer) {
    return buffer->LockColor(kJXLockBlit);
}

bool cJXFont::EndDraw(cIJXBuffer* buffer) {
    return buffer->UnlockColor(kJXLockBlit);
}

bool cJXFont::MatchesFont(cIJXFont* font) {
    return font->GetFaceIndex() == mFaceIndex && font->GetSize() == mSize && font->GetStyle() == mStyle &&
           font->GetColor() == mColor;
}

// With no table every character gets the empty glyph, so measuring an unloaded font gives widths
// of 0 instead of reading through null.
const JXGlyph& cJXFont::Glyph(uint8_t c) const {
    return mGlyphs != nullptr ? mGlyphs[c] : kNoGlyph;
}

int32_t cJXFont::GetGlyphWidth(uint8_t c) {
    return Glyph(c).right - Glyph(c).left;
}

int32_t cJXFont::GetAdvance(uint8_t c) {
    return Glyph(c).advance;
}

JXRect* cJXFont::GetTextSize(const char* chars, int32_t count, JXRect* out) {
    return GetTextRect(out, chars, count);
}

JXRect* cJXFont::GetStringRect(JXRect* out, const cQLString& text) {
    return GetTextRect(out, text.GetData(), static_cast<int32_t>(text.GetLength()));
}

// All characters but the last count by advance, the last by its glyph width: three characters with
// advance 8 and width 6 give 8 + 8 + 6 = 22. Unlike MeasureText this does not stop at a 0. An
// empty text has width 0 but still the height of glyph 0.
JXRect* cJXFont::GetTextRect(JXRect* out, const char* chars, int32_t count) {
    int32_t width = 0;
    for (int32_t i = 0; i + 1 < count; ++i)
        width += GetAdvance(At(chars, i));
    if (count > 0)
        width += GetGlyphWidth(At(chars, count - 1));
    *out = JXRect{0, 0, width, Glyph(0).bottom - Glyph(0).top};
    return out;
}

// Stops at the first character without a glyph, which with the default range is only 0. The last
// character counts by its glyph width, but when a 0 cuts the text short, those before it all count
// by advance. With advance 8 and width 6, two characters give 14, and the same two followed by a 0
// with a count of 3 give 16.
int32_t cJXFont::MeasureText(const char* chars, int32_t count) {
    if (count <= 0)
        return 0;
    int32_t width = 0;
    int32_t i = 0;
    for (; i < count - 1; ++i) {
        if (!HasGlyph(At(chars, i)))
            break;
        width += GetAdvance(At(chars, i));
    }
    if (HasGlyph(At(chars, i)))
        width += GetGlyphWidth(At(chars, i));
    return width;
}

int32_t cJXFont::MeasureString(const cQLString& text, int32_t count) {
    const auto length = static_cast<int32_t>(text.GetLength());
    return MeasureText(text.GetData(), count < length ? count : length);
}

// Drops spaces and zeros from the end before measuring, so "ab" followed by two spaces is measured
// as 2 characters. A line feed has a glyph and is no space, so it stops the trimming. outCount may
// be null.
int32_t cJXFont::MeasureTrimmed(const char* chars, int32_t count, int32_t* outCount) {
    while (count > 0 && (IsSpace(At(chars, count - 1)) || !HasGlyph(At(chars, count - 1))))
        --count;
    if (outCount != nullptr)
        *outCount = count;
    return MeasureText(chars, count);
}

int32_t cJXFont::MeasureStringTrimmed(const cQLString& text, int32_t count, int32_t* outCount) {
    const auto length = static_cast<int32_t>(text.GetLength());
    return MeasureTrimmed(text.GetData(), count < length ? count : length, outCount);
}

// Answers how many characters the next line takes, including its line feed and the spaces after
// the break. With every glyph 10 wide and advancing 10, "ab cd ef" at width 60 takes 6, as the
// second space ends exactly at 60. At width 55 that space no longer fits, so the line falls back
// to the break after "ab " and takes 3.
int32_t cJXFont::FitChars(const char* chars, int32_t length, int32_t width) {
    int32_t answer = 0;
    if (width >= 0) {
        int32_t sum = 0;
        int32_t lastBreak = 0;
        int32_t i = 0;
        bool lineFeed = false;
        while (sum <= width) {
            // Reached only while the sum still fits, so the whole remaining text goes on this line
            // and no break is needed.
            if (i >= length)
                return i;
            const uint8_t c = At(chars, i);
            if (IsNewline(c)) {
                answer = i + 1;
                lineFeed = true;
                break;
            }
            sum += GetGlyphWidth(c);
            ++i;
            // The line may end after a break character as long as its ink fits; the pen then moves
            // on by the full advance.
            if (IsBreakChar(c) && sum <= width)
                lastBreak = i;
            else
                sum += GetAdvance(c) - GetGlyphWidth(c);
        }
        if (!lineFeed)
            answer = lastBreak;
    }
    if (answer == 0) {
        // No break fitted: a word longer than the line is taken whole, up to the end of the text.
        while (answer < length && At(chars, answer) != 0 && !IsNewline(At(chars, answer)) &&
               !IsSpace(At(chars, answer)))
            ++answer;
    }
    // Spaces after the break belong to the line just ended, so the next one starts with a visible
    // character. This also swallows spaces that follow a line feed: "ab", a line feed and two
    // spaces take 5 characters.
    while (answer < length && IsSpace(At(chars, answer)))
        ++answer;
    return answer;
}

// Finds the first character whose right edge lies beyond x. With glyphs 8 wide and advancing 10, x
// = 7 gives 0, while x = 8 already gives 1, so the gap after a glyph belongs to the next
// character. Past the end the answer is count, left of the text it is -1. Each step measures the
// text again from its start.
int32_t cJXFont::CharIndexAtX(const char* chars, int32_t count, int32_t x) {
    if (x < 0)
        return -1;
    int32_t k = 0;
    while (k < count && MeasureText(chars, k + 1) <= x)
        ++k;
    return k;
}

int32_t cJXFont::CountLines(const char* chars, int32_t length, int32_t width) {
    int32_t lines = 0;
    int32_t pos = 0;
    while (pos < length) {
        const int32_t taken = FitChars(chars + pos, length - pos, width);
        // FitChars can take nothing, for example when a negative width meets a line feed at the
        // start; without this exit the loop would never advance.
        if (taken <= 0)
            break;
        pos += taken;
        ++lines;
    }
    return lines;
}

// Tries widths from 20 up in steps of 10 and answers the first at which the text needs no more
// lines than the height holds: height 50 with line height 16 allows 3. An answer of 1 means that
// no width below 4000 was enough.
int32_t cJXFont::WidthForLines(const char* chars, int32_t length, int32_t height) {
    const uint32_t lineHeight = mLineHeight > 0 ? static_cast<uint32_t>(mLineHeight) : 1;
    const uint32_t lines = static_cast<uint32_t>(height) / lineHeight;
    for (int32_t width = 20; width < 4000; width += 10) {
        if (static_cast<uint32_t>(CountLines(chars, length, width)) <= lines)
            return width;
    }
    return 1;
}

// Takes no lock itself and copies the glyph at its own size, without a clip. False when the font
// has no image or the blit fails.
bool cJXFont::DrawChar(cIJXBuffer* buffer, int32_t x, int32_t y, uint8_t c) {
    if (mGlyphImage == nullptr)
        return false;
    const JXGlyph& g = Glyph(c);
    const JXRect source{g.left, g.top, g.right, g.bottom};
    const JXRect destination{x, y, x + (g.right - g.left), y + (g.bottom - g.top)};
    return buffer->Blit(mGlyphImage, source, destination, nullptr);
}

// `took` records whether this call owns the lock. DrawLines takes it once, and the DrawText of
// each line then finds mDrawing set and leaves the lock alone. The flag belongs to the font, not
// the buffer, so nested calls must draw to the same buffer.
bool cJXFont::BeginText(cIJXBuffer* buffer, bool* took) {
    *took = false;
    if (mDrawing)
        return true;
    if (!buffer->LockColor(kJXLockBlit))
        return false;
    mDrawing = true;
    *took = true;
    return true;
}

void cJXFont::EndText(cIJXBuffer* buffer, bool took) {
    if (!took)
        return;
    buffer->UnlockColor(kJXLockBlit);
    mDrawing = false;
}

bool cJXFont::DrawText(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count) {
    // Clipped to a rectangle no text reaches the edge of: every character is drawn.
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max() / 4;
    return DrawTextClipped(buffer, x, y, chars, count, JXRect{-kFar, -kFar, kFar, kFar});
}

bool cJXFont::DrawString(cIJXBuffer* buffer, int32_t x, int32_t y, const cQLString& text) {
    return DrawText(buffer, x, y, text.GetData(), static_cast<int32_t>(text.GetLength()));
}

bool cJXFont::DrawTextClipped(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count,
                              const JXRect& clip) {
    bool took = false;
    if (!BeginText(buffer, &took))
        return false;
    const auto advance = [this](uint8_t c) { return GetAdvance(c); };
    ForEachCharOfLine(chars, count, x, advance, [&](uint8_t c, int32_t at) {
        // The bounds are inclusive, so a glyph that only touches the clip is drawn, and drawn
        // whole: at x 92 with advance 8 it meets a clip starting at 100.
        if (clip.right >= at && clip.bottom >= y && at + GetAdvance(c) >= clip.left && y + mLineHeight >= clip.top)
            DrawChar(buffer, at, y, c);
    });
    EndText(buffer, took);
    return true;
}

// A single '&' puts an underscore beneath the next character, at the same x and without moving the
// pen; "&&" draws one '&'. "&Save" thus draws '_' and 'S' at x, then "ave". No lock is taken here.
// The answer is true once at least one blit succeeded.
bool cJXFont::DrawMnemonicString(cIJXBuffer* buffer, int32_t x, int32_t y, const cQLString& text) {
    const char* chars = text.GetData();
    const auto length = static_cast<int32_t>(text.GetLength());
    bool drew = false;
    bool marked = false;
    for (int32_t i = 0; i < length && chars[i] != 0; ++i) {
        const uint8_t c = At(chars, i);
        if (c == '&' && !marked) {
            if (i + 1 < length && chars[i + 1] == '&') {
                drew |= DrawChar(buffer, x, y, '&');
                x += GetAdvance('&');
                ++i;
            } else {
                marked = true;
            }
            continue;
        }
        if (marked)
            drew |= DrawChar(buffer, x, y, '_');
        marked = false;
        drew |= DrawChar(buffer, x, y, c);
        x += GetAdvance(c);
    }
    return drew;
}

// The common loop of the rectangle calls. indentOrAlignment is read by mode, and clip must not be
// null for Clipped and Cut. A line is drawn if its top lies above the rectangle's bottom, so the
// last may reach below it: height 40 with line height 16 draws lines at 0, 16 and 32.
bool cJXFont::DrawLines(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length, LineMode mode,
                        int32_t indentOrAlignment, const JXRect* clip) {
    if (length <= 0 || !HasGlyph(At(chars, 0)))
        return true;
    bool took = false;
    if (!BeginText(buffer, &took))
        return false;
    int32_t top = rect.top;
    int32_t pos = 0;
    bool first = true;
    while (top < rect.bottom && pos < length && HasGlyph(At(chars, pos))) {
        int32_t x = rect.left;
        int32_t width = rect.right - rect.left;
        // The first line both starts further right and wraps earlier, so its right edge stays that
        // of the rectangle.
        if (mode == LineMode::Indented && first) {
            x += indentOrAlignment;
            width -= indentOrAlignment;
        }
        const int32_t count = FitChars(chars + pos, length - pos, width);
        if (count <= 0)
            break;
        if (mode == LineMode::Aligned && indentOrAlignment == kJXAlignCentre)
            x = rect.left + ((rect.right - rect.left) >> 1) - MeasureText(chars + pos, count) / 2;
        else if (mode == LineMode::Aligned && indentOrAlignment == kJXAlignRight)
            x = rect.right - MeasureText(chars + pos, count);
        if (mode == LineMode::Clipped)
            DrawTextClipped(buffer, x, top, chars + pos, count, *clip);
        else if (mode == LineMode::Cut)
            DrawTextCut(buffer, x, top, chars + pos, count, *clip);
        else
            DrawText(buffer, x, top, chars + pos, count);
        pos += count;
        top += mLineHeight;
        first = false;
    }
    EndText(buffer, took);
    return true;
}

bool cJXFont::DrawTextInRect(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length) {
    return DrawLines(buffer, rect, chars, length, LineMode::Plain, 0, nullptr);
}

bool cJXFont::DrawTextInRectClipped(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                                    const JXRect& clip) {
    return DrawLines(buffer, rect, chars, length, LineMode::Clipped, 0, &clip);
}

bool cJXFont::DrawTextInRectCut(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                                const JXRect& clip) {
    return DrawLines(buffer, rect, chars, length, LineMode::Cut, 0, &clip);
}

bool cJXFont::DrawTextCut(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count,
                          const JXRect& clip) {
    if (mGlyphImage == nullptr)
        return false;
    bool took = false;
    if (!BeginText(buffer, &took))
        return false;
    const auto advance = [this](uint8_t c) { return GetAdvance(c); };
    ForEachCharOfLine(chars, count, x, advance, [&](uint8_t c, int32_t at) {
        const JXGlyph& g = Glyph(c);
        const JXRect destination{at, y, at + (g.right - g.left), y + (g.bottom - g.top)};
        // Strict comparisons, unlike DrawTextClipped: a glyph that only touches the clip has no
        // pixel inside and is skipped.
        if (destination.right > clip.left && destination.left < clip.right && destination.bottom > clip.top &&
            destination.top < clip.bottom)
            buffer->Blit(mGlyphImage, JXRect{g.left, g.top, g.right, g.bottom}, destination, &clip);
    });
    EndText(buffer, took);
    return true;
}

bool cJXFont::DrawTextIndented(cIJXBuffer* buffer, const JXRect& rect, int32_t indent, const char* chars,
                               int32_t length) {
    return DrawLines(buffer, rect, chars, length, LineMode::Indented, indent, nullptr);
}

bool cJXFont::DrawTextAligned(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                              int32_t alignment) {
    return DrawLines(buffer, rect, chars, length, LineMode::Aligned, alignment, nullptr);
}

// x and y are the pen, moved on so that a following call can continue the text. Two lines from y 0
// with rect.left 10 and line height 16 leave y at 16 and x at 10 plus the second line's width;
// `out` then ends at 32 and spans to the rectangle's right edge. Empty text leaves the pen alone
// and answers the whole rectangle.
bool cJXFont::DrawTextFlow(cIJXBuffer* buffer, int32_t* x, int32_t* y, const JXRect& rect, JXRect* out,
                           const char* chars) {
    *out = rect;
    const auto length = static_cast<int32_t>(std::strlen(chars));
    if (length == 0 || !HasGlyph(At(chars, 0)))
        return true;
    bool took = false;
    if (!BeginText(buffer, &took))
        return false;
    int32_t pos = 0;
    int32_t lines = 0;
    while (*y < rect.bottom && pos < length && HasGlyph(At(chars, pos))) {
        const int32_t count = FitChars(chars + pos, length - pos, rect.right - rect.left);
        if (count <= 0)
            break;
        DrawText(buffer, *x, *y, chars + pos, count);
        pos += count;
        ++lines;
        // Only a line with more text after it returns the pen to the left edge. pos has already
        // moved on, hence the step back by count to measure the last line.
        if (pos < length) {
            *x = rect.left;
            *y += mLineHeight;
        } else {
            *x += MeasureText(chars + pos - count, count);
        }
    }
    out->right = lines > 1 ? rect.right : *x;
    out->bottom = *y + mLineHeight;
    EndText(buffer, took);
    return true;
}
