/*
 * Answers the memory exception interface id here and passes every other id to cQLUnknown.
 */
#include "framework/core/cQLMemoryException.h"

#include "framework/core/InterfaceIds.h"

bool cQLMemoryException::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXMemoryException)
        return Answer(out, static_cast<cIJXMemoryException*>(this));
    return cQLUnknown::QueryInterface(id, out);
}
