// Who a house file holds: the object definitions' GUIDs of its saved objects, read from the records'
// first words without restoring any object, so that the neighbourhood can tell who lives where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The definition GUID of every object record of the house file at `path`, in record order; empty when
// the file cannot be opened. A record too short to name its definition is left out.
std::vector<uint32_t> ObjectGUIDsInHouseFile(const std::string& path);
