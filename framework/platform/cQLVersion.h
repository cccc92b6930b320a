// The version block of the running executable: its strings and its fixed version numbers, and the
// executable's own path.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/cQLString.h"
#include "framework/platform/VersionBlock.h"
#include "host/Win32Types.h"

class cQLVersion {
public:
    // `module` and `path` name the executable (at most 260 characters); its block is the one the
    // program installed (SetExecutableVersionBlock), or none.
    cQLVersion(HMODULE module, const cQLString& path);
    virtual ~cQLVersion() = default;

    // The executable's full path; false when the system gives none.
    bool GetExePath(cQLString& out);
    // Each: found, the text and true; not found, out emptied and false; without a block, false and
    // out untouched.
    bool GetFileDescription(cQLString& out);
    bool GetFileVersion(cQLString& out);
    bool GetLegalCopyright(cQLString& out);
    bool GetDebugVersion(cQLString& out);
    // 0 and 1: the high and low halves of the most significant file-version word, 2 and 3 of the least
    // significant one; -1 for another index or without a block.
    int32_t GetFixedVersionPart(uint32_t index);
    // String resource 100000 of the module; the program has no string resources, so always false.
    bool GetResourceLabel(cQLString& out);

private:
    bool QueryString(const char* key, cQLString& out);

    // The language and code-page pair of the block's translation; meaningful only with a block.
    uint16_t mLanguage = 0;
    uint16_t mCodePage = 0;
    const VersionBlock* mBlock = nullptr;
    HMODULE mModule = nullptr;
};
