/*
 * Routes the interface's counting to the cQLRefCount part and answers queries for kIID_cIJXUnknown
 * alone, adding a reference with the answer.
 */
#include "framework/core/cQLUnknown.h"

bool cQLUnknown::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXUnknown)
        return Answer(out, static_cast<cIJXUnknown*>(this));
    return false;
}

uint32_t cQLUnknown::AddRef() {
    return cQLRefCount::AddRef();
}

uint32_t cQLUnknown::Release() {
    uint32_t count = cQLRefCount::RemoveRef();
    if (count == 0)
        delete static_cast<cQLRefCount*>(this);
    return count;
}
