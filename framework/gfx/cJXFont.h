// The bitmap font: 256 glyphs in one glyph image with a colour key, drawn by blits. Made and shared
// by the font system; rasterised fonts get their glyphs from the glyph rasteriser.
#pragma once

#include "framework/core/cQLString.h"
#include "framework/gfx/cIJXFont.h"

// A glyph's rectangle in the glyph image (right and bottom exclusive) and its pen advance.
struct JXGlyph {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t advance = 0;
};

constexpr int32_t kJXFontGlyphCount = 256;
// Fonts loaded from a file carry this face index.
constexpr int32_t kJXFontFileFace = 5;

class cJXFont : public cIJXFont {
public:
    cJXFont();
    cJXFont(int32_t faceIndex, int32_t size, uint32_t style, uint32_t color);
    cJXFont(const cQLString& path, bool keyed);
    ~cJXFont() override;
    cJXFont(const cJXFont&) = delete;
    cJXFont& operator=(const cJXFont&) = delete;

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return ++mRefCount; }
    uint32_t Release() override;

    bool Create() override;
    bool Destroy() override;
    bool BeginDraw(cIJXBuffer* buffer) override;
    bool EndDraw(cIJXBuffer* buffer) override;
    bool MatchesFont(cIJXFont* font) override;
    int32_t GetFaceIndex() override { return mFaceIndex; }
    int32_t GetSize() override { return mSize; }
    uint32_t GetColor() override { return mColor; }
    uint32_t GetStyle() override { return mStyle; }
    bool HasStyle(uint32_t bits) override { return (mStyle & bits) != 0; }
    int32_t GetKind() override { return mKind; }
    bool IsBreakChar(uint8_t c) override { return c == ' ' || c == '-'; }
    bool IsNewline(uint8_t c) override { return c == '\n'; }
    bool IsSpace(uint8_t c) override { return c == ' '; }
    bool HasGlyph(uint8_t c) override { return mFirstGlyph < c && c < mFirstGlyph + mGlyphCount; }
    JXRect* GetTextSize(const char* chars, int32_t count, JXRect* out) override;
    JXRect* GetStringRect(JXRect* out, const cQLString& text) override;
    JXRect* GetTextRect(JXRect* out, const char* chars, int32_t count) override;
    int32_t GetGlyphWidth(uint8_t c) override;
    int32_t GetLineHeight() override { return mLineHeight; }
    int32_t GetAdvance(uint8_t c) override;
    int32_t FitChars(const char* chars, int32_t length, int32_t width) override;
    int32_t CharIndexAtX(const char* chars, int32_t count, int32_t x) override;
    int32_t CountLines(const char* chars, int32_t length, int32_t width) override;
    int32_t WidthForLines(const char* chars, int32_t length, int32_t height) override;
    int32_t MeasureString(const cQLString& text, int32_t count) override;
    int32_t MeasureText(const char* chars, int32_t count) override;
    int32_t MeasureStringTrimmed(const cQLString& text, int32_t count, int32_t* outCount) override;
    int32_t MeasureTrimmed(const char* chars, int32_t count, int32_t* outCount) override;
    bool DrawChar(cIJXBuffer* buffer, int32_t x, int32_t y, uint8_t c) override;
    bool DrawString(cIJXBuffer* buffer, int32_t x, int32_t y, const cQLString& text) override;
    bool DrawTextClipped(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count,
                         const JXRect& clip) override;
    bool DrawText(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count) override;
    bool DrawMnemonicString(cIJXBuffer* buffer, int32_t x, int32_t y, const cQLString& text) override;
    bool DrawTextIndented(cIJXBuffer* buffer, const JXRect& rect, int32_t indent, const char* chars,
                          int32_t length) override;
    bool DrawTextFlow(cIJXBuffer* buffer, int32_t* x, int32_t* y, const JXRect& rect, JXRect* out,
                      const char* chars) override;
    bool DrawTextAligned(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                         int32_t alignment) override;
    bool DrawTextInRectClipped(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                               const JXRect& clip) override;
    bool DrawTextInRect(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length) override;
    // As DrawTextClipped and DrawTextInRectClipped, but a glyph that crosses the clip is cut at it to the
    // pixel rather than drawn whole: nothing is drawn outside `clip`.
    bool DrawTextCut(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count, const JXRect& clip);
    bool DrawTextInRectCut(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                           const JXRect& clip);

    // Takes over a table of 256 glyphs (new[]) and the glyph image they index: the font is loaded,
    // and its line height is glyph 0's height.
    void AdoptGlyphs(JXGlyph* table, cIJXBuffer* image);
    // Frees the glyph table and image; the font is unloaded.
    void DropGlyphs();
    bool IsLoaded() const { return mLoaded; }
    uint32_t GetRefCount() const { return mRefCount; }
    cIJXBuffer* GetGlyphImage() const { return mGlyphImage; }
    const JXGlyph* GetGlyphTable() const { return mGlyphs; }

private:
    enum class LineMode { Plain, Clipped, Cut, Indented, Aligned };

    const JXGlyph& Glyph(uint8_t c) const;
    // Takes the 0x10 lock of the destination unless an outer text operation holds it.
    bool BeginText(cIJXBuffer* buffer, bool* took);
    void EndText(cIJXBuffer* buffer, bool took);
    bool DrawLines(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length, LineMode mode,
                   int32_t indentOrAlignment, const JXRect* clip);
    void Unload();

    int32_t mFaceIndex = kJXFontFileFace;
    int32_t mKind = kJXFontFromFile;
    int32_t mSize = 1;
    uint32_t mStyle = 0;
    JXGlyph* mGlyphs = nullptr;
    uint32_t mColor = 0;
    int32_t mLineHeight = 1;
    uint32_t mRefCount = 0;
    bool mLoaded = false;
    bool mDrawing = false;
    int32_t mFirstGlyph = 0;
    int32_t mGlyphCount = kJXFontGlyphCount;
    cIJXBuffer* mGlyphImage = nullptr;
    cQLString* mPath = nullptr;
};
