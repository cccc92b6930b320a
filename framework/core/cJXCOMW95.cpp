/*
 * Resolves just the framework's class id, by querying the existing framework object; any other id
 * gives false with `out` untouched.
 */
#include "framework/core/cJXCOMW95.h"

#include "framework/core/cIJXFrameWork.h"

bool cJXCOMW95::GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) {
    cQLLock lock(GetCriticalSection());
    if (classId == kFrameWorkClassId && GetFrameWorkInterface() != nullptr)
        return GetFrameWorkInterface()->QueryInterface(interfaceId, out);
    return false;
}
