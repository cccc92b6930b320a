#include "framework/core/cQLCOMDllDirector.h"

uint32_t cQLCOMDllDirector::IncrementLiveCount() {
    return ++mLiveCount;
}

uint32_t cQLCOMDllDirector::DecrementLiveCount() {
    uint32_t count = mLiveCount.load();
    while (count > 0 && !mLiveCount.compare_exchange_weak(count, count - 1)) {
    }
    return count > 0 ? count - 1 : 0;
}

uint32_t cQLCOMDllDirector::GetLiveCount() const {
    return mLiveCount.load();
}

cQLCOMDllDirector& GetCOMDllDirector() {
    static cQLCOMDllDirector director;
    return director;
}
