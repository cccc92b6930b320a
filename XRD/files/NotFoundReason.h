// Why a file looked for on a search path was not found when something else stands in its place.
#pragma once

#include <string>

#include "resfile/paths/FourCC.h"
#include "resfile/paths/SearchPath.h"

// Why the file `name` of file type `type` was not found on `path`: for the first place where it would
// be (by any of the type's extensions) but a folder, a FIFO or a device is, "\"<place>\" is a folder,
// not a file"; else `notFound`.
std::string NotFoundReason(FourCC type, const SearchPath& path, const std::string& name, const std::string& notFound);
