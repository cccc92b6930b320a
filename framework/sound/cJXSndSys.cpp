#include "framework/sound/cJXSndSys.h"

bool cJXSndSys::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXSndSys)
        return Answer(out, static_cast<cIJXSndSys*>(this));
    return cJXSystemService::QueryInterface(id, out);
}
