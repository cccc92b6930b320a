// Every object definition of the plot's object folder, at most 1024, loaded once per plot and looked up
// by name order, GUID, type and name, and multi-tile group. Records never move while loaded; the name
// order is rebuilt lazily after every change.
#pragma once

#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"
#include "resfile/files/ResErrors.h"

#include <cstdint>
#include <string>

class Behavior;
class iResFile;
class ObjectDefinition;

class ObjectDefinitionRegistry {
public:
    static constexpr int16_t kCapacity = 1024;

    static int16_t GetCount();
    // In name order; null for an index outside 0 .. count-1.
    static ObjectDefinition* Get(int16_t index);
    static void Sort();
    // The first in load order.
    static ObjectDefinition* FindByGUID(uint32_t guid);
    // The definition of the last scan that carries `guid` but could not be read ("object definition
    // ID "name" of "file" (version V)"); empty when there is none.
    static std::string DescribeRefused(uint32_t guid);
    static ObjectDefinition* FindByTypeAndName(int16_t type, ConstPStr name);
    static ObjectDefinition* FindByTypeAndName(int16_t type, const char* name);
    // The n-th (1-based) of the type in name order, multi-tile parts counted only as their lead.
    static ObjectDefinition* FindNthOfType(int16_t n, int16_t type);
    static ObjectDefinition* FindPart(const ObjectDefinition* definition, int16_t row, int16_t column);
    static ObjectDefinition* FindMultiTileLead(ObjectDefinition* definition);
    static ObjectDefinition* FindByBehavior(const Behavior* behavior);
    // Writes the OBJD of the record at `index` (name order, as Get) back to its file, on disk when it
    // returns 0, and tells every commander (kCmdDefinitionSaved). Otherwise the file's error (-45 for a
    // file that cannot be written; -98 when the record or its resource is gone): nothing was told.
    static OSErr SaveDefinition(int16_t index);

    // The record in load order (tests and the loader); null outside 0 .. count-1.
    static ObjectDefinition* GetLoaded(int16_t index);
    static iResFile* GetGlobalFile();
    static const char* GetGlobalFolder();
    static bool SkipsDisabled();
    static bool IsDirty();
    // Rises whenever records are added or removed, so views can tell they are stale.
    static uint32_t GetChangeCount();
    // Definitions of the last scan that did not fit (each is logged to the debug stream).
    static int32_t GetDroppedCount();
};

// Loads every definition of the files directly in the object folder; the global behaviour file is
// "Global" in the global folder (both folders end with a separator). The scan's error when nothing was
// loaded, else the count.
[[nodiscard]] OSErr ScanObjectFolders(const char* objectFolder, const char* globalFolder, bool skipDisabled);
// Loads the definitions of one object file (a base path without extension); 0, or the error with which
// the file did not open.
OSErr LoadObjectFile(const char* path);
// Fills the next record from an OBJD of the file (which the record then shares through the cache).
void LoadObjectDefinition(iResFile* file, int16_t id);
// Releases everything of every record and the global file.
void UnloadObjectDefinitions();
// Whether a semi-global file name taken from an object file may be opened in the global folder: a plain
// name, no separators, no parent-folder steps.
bool IsPlainFileName(ConstPStr name);
