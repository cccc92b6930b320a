// The 'CATS' resource of an object file: the catalogue's description and name of the object, two
// NUL-terminated texts one after the other. The file is outside data, so neither text is trusted to
// end inside the resource.
#pragma once

#include "resfile/base/PString.h"

#include <cstdint>
#include <string>

class iResFile;

// The description (the first text) and the name (the second text, empty when it would begin at or past
// the end of the data). A text without its NUL ends with the data; either is cut to 255 characters.
void ParseCatalogStrings(const uint8_t* data, int32_t size, PStr description, PStr name);
// Why the bytes are no description and perhaps a name, each whole (NulEndedTextsDamage); empty when they
// are. Random bytes, an emptied or a cut resource are damaged: none of them is shown as text.
std::string CatalogStringsDamage(const uint8_t* data, int32_t size);
// ParseCatalogStrings of the file's 'CATS' resource with that id; false (both texts empty) without one.
// A damaged one (said when its object loaded) gives both texts empty.
bool LoadCatalogStrings(iResFile* file, int16_t id, PStr description, PStr name);
