// The font system as its users see it: shared fonts by face index, size, style and colour.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cJXFont;
class cQLString;

class cIJXFontSys : public cIJXUnknown {
public:
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // A font from a font file; null when it cannot be loaded.
    virtual cJXFont* LoadFont(const cQLString& path) = 0;
    // The shared font of the four values, with a reference for the caller; null when it cannot be made.
    virtual cJXFont* GetFont(int32_t faceIndex, int32_t size, uint32_t style, uint32_t color) = 0;
    // Hands back a font received from GetFont or LoadFont; always null.
    virtual cJXFont* ReleaseFont(cJXFont* font) = 0;
    virtual bool SetFaceName(int32_t faceIndex, const cQLString& name) = 0;
    // False, with "arial", for a face index without a name.
    virtual bool GetFaceName(int32_t faceIndex, cQLString* name) = 0;

protected:
    virtual ~cIJXFontSys() = default;
};
