#include "editor/base/GameFiles.h"

#include "host/StdioFiles.h"
#include "resfile/base/PString.h"

std::FILE* CreateTextFile(const std::string& gamePath) {
    return host::OpenStdioFile(gamePath.c_str(), "w");
}

void AlertCannotCreate(const std::string& gamePath) {
    ShowAlertCStr(("Cannot create the file \"" + gamePath + "\".").substr(0, 255).c_str());
}

void AlertPathTooLong(size_t needed, size_t limit) {
    const std::string length = needed > 1 ? std::to_string(needed - 1) + " characters" : "more characters";
    ShowAlertCStr(("The path chosen is too long: it has " + length + ", and the editor takes at most " +
                   std::to_string(limit) + ". Nothing was opened or saved.")
                      .c_str());
}
