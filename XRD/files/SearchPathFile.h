// Reading one of the library's files found by its name on a search path.
#pragma once

#include <functional>
#include <istream>
#include <string>

#include "XRD/diagnostics/XRDResult.h"
#include "resfile/paths/FourCC.h"

// Finds the file `name` of file type `type` on `searchPath` and hands its stream to `read`.
// XRD_FILE_NOT_OPENED when there is none, `errorText` then saying so of the `kind` (as "light set")
// and of the `pathName` search path (as "light"); else what `read` answers, its error text (left in
// `errorText`) then starting with the kind and the file's path as the data folder has it. `foundPath`,
// when given, gets that path (empty when no file was found).
XRDResult ReadFromSearchPath(FourCC type, const std::string& searchPath, const std::string& name, const char* kind,
                             const char* pathName, const std::function<XRDResult(std::istream&)>& read,
                             std::string* errorText, std::string* foundPath = nullptr);
