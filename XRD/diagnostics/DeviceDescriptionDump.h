// Diagnostic dumps of what a Direct3D device can do: its description and its primitive capabilities.
#pragma once

#include <string>

#include "host/Direct3D.h"

// The title (null: "..."), the record's size, then one flag line per capability set, each line led
// by a tab.
std::string PrimitiveCapsDump(const char* title, const D3DPRIMCAPS& caps);
// The title (null: "---"), the description's size, its flags, then every field whose flag says it is
// valid (a "not valid" line for the others).
std::string DeviceDescriptionDump(const char* title, const D3DDEVICEDESC& desc);
// The dumps go straight to the debug output.
void WriteDebugOutput(const std::string& text);
