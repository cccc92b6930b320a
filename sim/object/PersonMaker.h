// People are made by the layer that owns their animation controller; it installs the maker at start-up.
// Until then no person can be created or restored.
#pragma once

#include <cstdint>
#include <memory>

class cXObject;
class ObjectDefinition;
class ObjectModule;

constexpr uint32_t kPersonTypeTag = 0x50455253;  // 'PERS'

using PersonMaker = std::unique_ptr<cXObject> (*)(ObjectDefinition* definition, ObjectModule* module);

void SetPersonMaker(PersonMaker maker);
// Null while none is installed.
PersonMaker GetPersonMaker();
