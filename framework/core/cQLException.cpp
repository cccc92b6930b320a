/*
 * Answers the exception interface id itself and leaves every other id to cQLUnknown.
 */
#include "framework/core/cQLException.h"

#include "framework/core/InterfaceIds.h"

bool cQLException::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXException)
        return Answer(out, static_cast<cIJXException*>(this));
    return cQLUnknown::QueryInterface(id, out);
}
