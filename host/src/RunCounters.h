// What a run did, for host::Summary.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::detail {

void CountMessageBox();
size_t MessageBoxesShown();
uint64_t IdlePasses();
void ResetRunCounters();

}  // namespace host::detail
