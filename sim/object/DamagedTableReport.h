// A table of an object file that the loaders take for empty or refuse (an interaction table zeroed,
// its counts past its end): said once a run when the definition loads, naming the file, the resource
// and what is wrong, so that an object that offers nothing is not silent.
#pragma once

#include <cstdint>

class iResFile;
class ObjectDefinitionData;

// Checks the tables the definition names in its file.
void ReportDamagedObjectTables(iResFile* file, const ObjectDefinitionData& definition);
