/*
 * Answers the service's own interface id and leaves other ids to cQLUnknown.
 */
#include "framework/core/cJXSystemService.h"

bool cJXSystemService::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXSystemService)
        return Answer(out, static_cast<cIJXSystemService*>(this));
    return cQLUnknown::QueryInterface(id, out);
}
