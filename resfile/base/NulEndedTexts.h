// Resources that hold a few NUL-ended texts one after the other (a sound's file name; the catalogue's
// description and name). The files are outside data: one filled with random bytes, emptied or cut
// still parses as some text, so whether it is whole is asked before any of it is shown or used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why the bytes are not `names.size()` whole texts (the first `least` of them required) followed by
// nothing but 0 bytes, for a sentence after "it is damaged (": empty, a text without its NUL (cut), a
// byte no text holds (a control character or unused byte), or other bytes after the last text; empty when whole.
// `names` name the texts in the reason ("name"; "description", "name").
std::string NulEndedTextsDamage(const uint8_t* data, int32_t size, const std::vector<const char*>& names, size_t least);
