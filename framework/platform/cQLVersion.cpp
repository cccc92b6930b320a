/*
 * Reads version strings and numbers from the running program's version block. The constructor
 * fetches the block with its language and code page, from which QueryString builds the path that
 * the named string getters look up. Without a block those getters return false and the number
 * query gives -1, while the executable's path, which comes from the module handle, does not depend
 * on it.
 */
#include "framework/platform/cQLVersion.h"

#include <cstring>
#include <string>

#include "framework/platform/ModuleFileName.h"
#include "host/Windows.h"

cQLVersion::cQLVersion(HMODULE module, const cQLString&) : mModule(module) {
    // The running program's block: a block of another file cannot be read here.
    mBlock = GetExecutableVersionBlock();
    if (mBlock != nullptr) {
        mLanguage = mBlock->language;
        mCodePage = mBlock->codePage;
    }
}

bool cQLVersion::GetExePath(cQLString& out) {
    const std::string path = ModuleFileName(mModule);
    if (path.empty())
        return false;
    out.Assign(path.c_str());
    return true;
}

bool cQLVersion::QueryString(const char* key, cQLString& out) {
    if (mBlock == nullptr)
        return false;
    cQLString path;
    // Language 0x0409 and code page 0x04b0 give "\StringFileInfo\040904b0\FileVersion". The
    // comparison is case-sensitive, so stored paths need lower-case hex digits too.
    path.Sprintf("\\StringFileInfo\\%04lx%04lx\\%s", static_cast<unsigned long>(mLanguage),
                 static_cast<unsigned long>(mCodePage), key);
    for (uint32_t i = 0; i < mBlock->stringCount; ++i) {
        if (std::strcmp(mBlock->strings[i].path, path.GetCString()) == 0) {
            out = mBlock->strings[i].value;
            return true;
        }
    }
    out = "";
    return false;
}

bool cQLVersion::GetFileDescription(cQLString& out) {
    return QueryString("FileDescription", out);
}

bool cQLVersion::GetFileVersion(cQLString& out) {
    return QueryString("FileVersion", out);
}

bool cQLVersion::GetLegalCopyright(cQLString& out) {
    return QueryString("LegalCopyright", out);
}

bool cQLVersion::GetDebugVersion(cQLString& out) {
    return QueryString("Debug Version", out);
}

// A most significant word of 0x00010002 gives 1 for index 0 and 2 for index 1.
int32_t cQLVersion::GetFixedVersionPart(uint32_t index) {
    if (mBlock == nullptr)
        return -1;
    switch (index) {
        case 0:
            return static_cast<int32_t>(mBlock->fileVersionMS >> 16);
        case 1:
            return static_cast<int32_t>(mBlock->fileVersionMS & 0xFFFF);
        case 2:
            return static_cast<int32_t>(mBlock->fileVersionLS >> 16);
        case 3:
            return static_cast<int32_t>(mBlock->fileVersionLS & 0xFFFF);
        default:
            return -1;
    }
}

bool cQLVersion::GetResourceLabel(cQLString&) {
    return false;
}
