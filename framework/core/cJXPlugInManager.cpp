/*
 * Answers the manager's own interface id and leaves other ids to cJXSystemService.
 */
#include "framework/core/cJXPlugInManager.h"

bool cJXPlugInManager::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXPlugInManager)
        return Answer(out, static_cast<cIJXPlugInManager*>(this));
    return cJXSystemService::QueryInterface(id, out);
}
