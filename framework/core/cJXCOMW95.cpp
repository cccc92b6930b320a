#include "framework/core/cJXCOMW95.h"

#include "framework/core/cJXFrameWorkW95.h"

bool cJXCOMW95::GetClassObject(uint32_t classId, uint32_t interfaceId, void** out) {
    cQLLock lock(GetCriticalSection());
    if (classId == kFrameWorkClassId && gFrameWork != nullptr)
        return gFrameWork->QueryInterface(interfaceId, out);
    return false;
}
