// The work of the iffdump and iffpack tools, callable from tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace ifftools {

// A packed resource's file name: "#id#name.TYP".
struct PackedFileName {
    int16_t id;
    std::string name;
    uint32_t type;
};

bool ParsePackedFileName(const std::string& fileName, PackedFileName* out);
// Empty when the type cannot be part of a file name.
std::string MakePackedFileName(const PackedFileName& packed);
// A type code from its text: four characters, or three for the codes whose high byte is zero.
bool ParseTypeCode(const std::string& text, uint32_t* type);
std::string TypeCodeText(uint32_t type);

// Each returns false with a message in `error` on failure.
bool Dump(const std::string& iffPath, std::ostream& out, std::string* error);
bool DumpResource(const std::string& iffPath, uint32_t type, int16_t id, std::ostream& out, std::string* error);
// Builds a new IFF file from every "#id#name.TYP" file of the folder; other files are an error.
bool Pack(const std::filesystem::path& folder, const std::string& iffPath, std::string* error);
// Writes every resource of the file into the folder (created when missing) as "#id#name.TYP".
bool Unpack(const std::string& iffPath, const std::filesystem::path& folder, std::string* error);

}  // namespace ifftools
