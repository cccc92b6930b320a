// The font a line or scatter graph draws its markers with: one font-system font, and a marker
// character centred on a point.
#pragma once

#include <cstdint>

#include "framework/gfx/JXGraphicTypes.h"

class cIJXBuffer;
class cJXFont;

class JXGraphMarkerFont {
public:
    static constexpr int32_t kDefaultSize = 12;

    JXGraphMarkerFont() = default;
    ~JXGraphMarkerFont() { Release(); }
    JXGraphMarkerFont(const JXGraphMarkerFont&) = delete;
    JXGraphMarkerFont& operator=(const JXGraphMarkerFont&) = delete;

    // Gives back the font and takes the font system's black font of the face and size; answers it.
    cJXFont* Set(int32_t face, int32_t size);
    void Release();
    cJXFont* Get() const { return mFont; }

    // Between the font's BeginDraw and EndDraw; false, drawing nothing, when there is no font or
    // BeginDraw fails.
    bool Begin(cIJXBuffer* buffer);
    void End(cIJXBuffer* buffer);
    // The character centred on the point.
    void DrawCentred(cIJXBuffer* buffer, const JXPoint& point, uint8_t marker);

private:
    cJXFont* mFont = nullptr;
};
