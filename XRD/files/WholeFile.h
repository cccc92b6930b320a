// Writing one of the library's files in a single piece.
#pragma once

#include <string>

#include "XRD/diagnostics/XRDResult.h"

// Creates (or empties) the file at the game path `path` and writes `bytes` to it; on failure
// `errorText` names the file and the reason.
XRDResult WriteWholeFile(const std::string& path, const std::string& bytes, std::string* errorText);
