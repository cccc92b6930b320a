#include "editor/base/GameFiles.h"

#include "host/Files.h"
#include "resfile/base/PString.h"

std::FILE* CreateTextFile(const std::string& gamePath) {
    const std::string real = host::ResolvePath(gamePath.c_str());
    std::FILE* out = host::NotAFileReason(gamePath.c_str()).empty() ? std::fopen(real.c_str(), "w") : nullptr;
    host::ForgetDirectoryListings();
    return out;
}

void AlertCannotCreate(const std::string& gamePath) {
    ShowAlertCStr(("Cannot create the file \"" + gamePath + "\".").substr(0, 255).c_str());
}
