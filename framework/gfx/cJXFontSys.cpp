#include "framework/gfx/cJXFontSys.h"

bool cJXFontSys::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXFontSys)
        return Answer(out, static_cast<cIJXFontSys*>(this));
    if (id == kIID_cIJXUnknown)
        return Answer(out, static_cast<cIJXUnknown*>(static_cast<cIJXFontSys*>(this)));
    return cJXSystemService::QueryInterface(id, out);
}
