// The executable's version block: a table compiled into the program, which the program installs at
// start-up so that the framework below it can read it (the framework cannot see the game's table).
#pragma once

#include <cstdint>

struct VersionBlockString {
    const char* path;  // the full query path, "\StringFileInfo\040904e4\FileVersion"
    const char* value;
};

struct VersionBlock {
    // The first language and code-page pair of "\VarFileInfo\Translation".
    uint16_t language;
    uint16_t codePage;
    // The fixed file information: the most and least significant file-version words.
    uint32_t fileVersionMS;
    uint32_t fileVersionLS;
    const VersionBlockString* strings;
    uint32_t stringCount;
};

// The running program's block, or null when it has none.
void SetExecutableVersionBlock(const VersionBlock* block);
const VersionBlock* GetExecutableVersionBlock();
