#include "host/src/RunCounters.h"

#include "host/src/BackendImpl.h"

namespace host::detail {

namespace {

uint64_t gIdlePasses = 0;
size_t gMessageBoxes = 0;

}  // namespace

void CountIdlePass() {
    ++gIdlePasses;
}

void CountMessageBox() {
    ++gMessageBoxes;
}

size_t MessageBoxesShown() {
    return gMessageBoxes;
}

uint64_t IdlePasses() {
    return gIdlePasses;
}

void ResetRunCounters() {
    gIdlePasses = 0;
    gMessageBoxes = 0;
}

}  // namespace host::detail
