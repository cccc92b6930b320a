// What the resource browser shows of one open resource file: its names, its kind, whether it can be
// written, and how many resources it holds.
#pragma once

#include <cstdint>
#include <string>

class iResFile;

struct ResFileRecord {
    iResFile* file = nullptr;
    std::string name;       // the file's full name, shown as on disk (host::ShownName)
    std::string shortName;  // its last part
    std::string className;
    std::string mode;
    int32_t count = 0;
    int32_t position = 0;  // in the browser's list
};

// The record of `file` (position left 0).
ResFileRecord MakeResFileRecord(iResFile* file);
// "ChainResFile", "SeqResFile", "ObjResFile", "ResFile", "NResFile", "FlatResFile", "IFFResFile",
// "MultiResFile", "ResolveResFile", or "iResFile" for any other kind.
std::string ResFileClassName(iResFile* file);
// The sum over the file's types of their resources.
int32_t CountAllResources(iResFile* file);
