// The hex dump of a resource's bytes: rows of 8 bytes, each "OFFS  |  " then the bytes in hex, then
// the same bytes as characters (a control character as a caret and its letter), then "  |".
#pragma once

#include <cstdint>
#include <string>

std::string HexDumpText(const uint8_t* data, int32_t size);
