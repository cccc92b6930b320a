// The whole path of a module, however deep it is installed.
#pragma once

#include <string>

#include "host/Windows.h"

// The path GetModuleFileNameA gives for `module`, asked again with a larger buffer while it comes back
// cut short: a path cut at the classic 259 characters names another folder. Empty when the module is
// not known.
std::string ModuleFileName(HMODULE module);
