// A bitmap font as the windows and controls see it: measuring, line breaking and drawing of
// Windows-1252 text into drawing buffers.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cQLString;

// Style bits.
constexpr uint32_t kJXFontBold = 1;
constexpr uint32_t kJXFontItalic = 2;
constexpr uint32_t kJXFontUnderline = 4;
constexpr uint32_t kJXFontStrikeOut = 8;
constexpr uint32_t kJXFontDropShadow = 16;

// Font kinds.
constexpr int32_t kJXFontRasterized = 1;
constexpr int32_t kJXFontFromFile = 2;

// Alignments of DrawTextAligned.
constexpr int32_t kJXAlignLeft = 0;
constexpr int32_t kJXAlignCentre = 1;
constexpr int32_t kJXAlignRight = 2;

class cIJXFont : public cIJXUnknown {
public:
    virtual bool Create() = 0;
    virtual bool Destroy() = 0;
    virtual bool BeginDraw(cIJXBuffer* buffer) = 0;
    virtual bool EndDraw(cIJXBuffer* buffer) = 0;
    // Same face index, size, style and colour.
    virtual bool MatchesFont(cIJXFont* font) = 0;
    virtual int32_t GetFaceIndex() = 0;
    virtual int32_t GetSize() = 0;
    virtual uint32_t GetColor() = 0;
    virtual uint32_t GetStyle() = 0;
    virtual bool HasStyle(uint32_t bits) = 0;
    virtual int32_t GetKind() = 0;
    virtual bool IsBreakChar(uint8_t c) = 0;
    virtual bool IsNewline(uint8_t c) = 0;
    virtual bool IsSpace(uint8_t c) = 0;
    virtual bool HasGlyph(uint8_t c) = 0;
    // {0, 0, width, height}.
    virtual JXRect* GetTextSize(const char* chars, int32_t count, JXRect* out) = 0;
    virtual JXRect* GetStringRect(JXRect* out, const cQLString& text) = 0;
    virtual JXRect* GetTextRect(JXRect* out, const char* chars, int32_t count) = 0;
    virtual int32_t GetGlyphWidth(uint8_t c) = 0;
    virtual int32_t GetLineHeight() = 0;
    virtual int32_t GetAdvance(uint8_t c) = 0;
    // How many characters make the next line of the text at the given pixel width.
    virtual int32_t FitChars(const char* chars, int32_t length, int32_t width) = 0;
    virtual int32_t CharIndexAtX(const char* chars, int32_t count, int32_t x) = 0;
    virtual int32_t CountLines(const char* chars, int32_t length, int32_t width) = 0;
    virtual int32_t WidthForLines(const char* chars, int32_t length, int32_t height) = 0;
    virtual int32_t MeasureString(const cQLString& text, int32_t count) = 0;
    virtual int32_t MeasureText(const char* chars, int32_t count) = 0;
    virtual int32_t MeasureStringTrimmed(const cQLString& text, int32_t count, int32_t* outCount) = 0;
    virtual int32_t MeasureTrimmed(const char* chars, int32_t count, int32_t* outCount) = 0;
    virtual bool DrawChar(cIJXBuffer* buffer, int32_t x, int32_t y, uint8_t c) = 0;
    virtual bool DrawString(cIJXBuffer* buffer, int32_t x, int32_t y, const cQLString& text) = 0;
    virtual bool DrawTextClipped(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count,
                                 const JXRect& clip) = 0;
    virtual bool DrawText(cIJXBuffer* buffer, int32_t x, int32_t y, const char* chars, int32_t count) = 0;
    virtual bool DrawMnemonicString(cIJXBuffer* buffer, int32_t x, int32_t y, const cQLString& text) = 0;
    virtual bool DrawTextIndented(cIJXBuffer* buffer, const JXRect& rect, int32_t indent, const char* chars,
                                  int32_t length) = 0;
    // Flows NUL-terminated text from (*x, *y); *x and *y end where the text ends.
    virtual bool DrawTextFlow(cIJXBuffer* buffer, int32_t* x, int32_t* y, const JXRect& rect, JXRect* out,
                              const char* chars) = 0;
    virtual bool DrawTextAligned(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                                 int32_t alignment) = 0;
    virtual bool DrawTextInRectClipped(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length,
                                       const JXRect& clip) = 0;
    virtual bool DrawTextInRect(cIJXBuffer* buffer, const JXRect& rect, const char* chars, int32_t length) = 0;

protected:
    // Fonts delete themselves when their last holder releases them.
    virtual ~cIJXFont() = default;
};
