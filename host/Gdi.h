// The least of Windows GDI that the game's text and its toolbox drawing need: memory device contexts
// over device-independent bitmaps, pens and brushes, rectangles, lines, ellipses, inversion, clip
// regions, blits, TrueType fonts by face name, metrics and monochrome (unsmoothed) text. The glyphs
// come from FreeType and the DejaVu fonts; the game's face names map onto DejaVu faces. Strings are
// Windows-1252, as everywhere in the game.
#pragma once

#include <cstdint>

#include "host/Handles.h"
#include "host/Win32Types.h"

// GDI objects: fonts and bitmaps convert to HGDIOBJ as they do on Windows.
struct HGDIOBJ__ {};
using HGDIOBJ = HGDIOBJ__*;
struct HFONT__ : HGDIOBJ__ {};
using HFONT = HFONT__*;
struct HBITMAP__ : HGDIOBJ__ {};
using HBITMAP = HBITMAP__*;
struct HPEN__ : HGDIOBJ__ {};
using HPEN = HPEN__*;
struct HBRUSH__ : HGDIOBJ__ {};
using HBRUSH = HBRUSH__*;
struct HRGN__ : HGDIOBJ__ {};
using HRGN = HRGN__*;
struct HDC__;
using HDC = HDC__*;

// 0x00BBGGRR. A high byte of 0x02 marks a palette-relative colour, drawn here as the plain colour.
using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct SIZE {
    LONG cx;
    LONG cy;
};

constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    LONG lfHeight;  // > 0 cell height, < 0 character (em) height, 0 a default height; in pixels
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

struct ABC {
    int abcA;
    UINT abcB;
    int abcC;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // > 0 bottom-up rows, < 0 top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];  // the colour table runs on past the record for 1- and 8-bit bitmaps
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// Stock objects. A fresh context holds the black pen and the white brush.
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int BLACK_PEN = 7;

// DrawTextA formats. Prefix characters are not interpreted: text is drawn as DT_NOPREFIX asks.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;  // measure only: the rectangle's bottom becomes the text's
constexpr UINT DT_NOPREFIX = 0x0800;

// Region kinds, as region functions answer them.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// CombineRgn modes offered.
constexpr int RGN_AND = 1;
constexpr int RGN_COPY = 5;

constexpr int LOGPIXELSY = 90;

// Device contexts. GetDC gives a context of the display (32 bits per pixel) that draws nothing itself
// (drawing on the screen goes through DirectDraw): its drawing calls succeed and change nothing.
// Memory contexts draw into the bitmap selected into them (a 1 x 1 monochrome one at first).
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Bitmaps: compatible ones take the context's bits per pixel; DIB sections are 1, 8, 16 (5-5-5) or
// 32 bits per pixel, uncompressed, with bits the caller may read and write.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);

// Fonts. Faces without a DejaVu counterpart of their own read as DejaVu Sans. Null when the DejaVu
// font files are missing (a message on standard error names the package to install).
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char* faceName);
HFONT CreateFontIndirectA(const LOGFONTA* logFont);

// Pens of any width draw lines of that many pixels: a square of width x width pixels at every pixel
// of the thin line, the extra pixel of an even width up and to the left (Windows draws wide lines as
// polygons; for the widths of 1 and 2 the game uses they cover the same pixels). PS_NULL draws nothing.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ GetStockObject(int object);

// Objects selected into a context cannot be deleted; stock objects are never deleted. Regions are
// not selected: SelectClipRgn takes a copy.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);

// Rectangles, lines and shapes, in the context's clip region. Rectangles exclude their right and
// bottom edges; a line excludes its last pixel and leaves the position at its end.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL LineTo(HDC dc, int x, int y);
// Inside the box (left, top) to (right, bottom): filled with the brush, outlined with the pen.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);

// Copies between memory contexts with SRCCOPY, the one raster operation offered; colours pass through the colour tables
// (an 8-bit copy between bitmaps of the same table copies the indexes). StretchBlt takes the nearest source pixel.
BOOL BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
BOOL StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, DWORD rop);

// The colour table of the 1- or 8-bit bitmap selected into the context; the number of entries.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

// Regions in device coordinates. GetClipRgn answers 1 with a copy of the clip, 0 when the context
// has none, -1 on error. SelectClipRgn with null turns clipping off.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode);
int GetClipRgn(HDC dc, HRGN region);
int SelectClipRgn(HDC dc, HRGN region);
BOOL PtInRegion(HRGN region, int x, int y);
int GetRgnBox(HRGN region, RECT* box);

// Every context counts 96 pixels per inch and maps logical units one to one (MM_TEXT).
int GetDeviceCaps(HDC dc, int index);
BOOL DPtoLP(HDC dc, POINT* points, int count);

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, int* widths);
BOOL GetCharABCWidthsA(HDC dc, UINT first, UINT last, ABC* widths);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);

COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
// Logical units are always device pixels: MM_TEXT is the one mode kept (answered with the mode before);
// any other fails with 0.
constexpr int MM_TEXT = 1;
int SetMapMode(HDC dc, int mode);

// Painting a window: the context of its client area and, as the game redraws the whole picture every
// frame, the whole client area as the part to paint. EndPaint gives the context back.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Text starts with its cell's top-left corner at (x, y). Options ETO_OPAQUE and ETO_CLIPPED use the
// rectangle; `spacing`, when given, holds the pen advance after each character.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* spacing);
BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);
// Text in a rectangle: one line (DT_SINGLELINE, placed by DT_VCENTER or DT_BOTTOM), else lines broken
// at line feeds and, with DT_WORDBREAK, between words that would pass the right edge. Clipped to the
// rectangle unless DT_NOCLIP. A count of -1 takes the text to its NUL. The height of the text drawn,
// 0 on failure. DT_CALCRECT draws nothing and sets the rectangle's bottom to its top plus that height.
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);

// CLR_INVALID outside the selected bitmap.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
