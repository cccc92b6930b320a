#include "framework/core/cJXMessageQueueManager.h"

bool cJXMessageQueueManager::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXMessageQueueManager)
        return Answer(out, static_cast<cIJXMessageQueueManager*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

bool cJXMessageServer::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXMessageServer)
        return Answer(out, static_cast<cIJXUnknown*>(this));
    return cQLUnknown::QueryInterface(id, out);
}
