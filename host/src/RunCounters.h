// What a run did, for host::Summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host::detail {

void CountMessageBox();
size_t MessageBoxesShown();
uint64_t IdlePasses();
// Writes the line on standard error and keeps it for the summary.
void Report(const std::string& line);
std::vector<std::string> Reports();
void ResetRunCounters();

}  // namespace host::detail
