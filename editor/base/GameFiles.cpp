/*
 * Opens text files for writing and words the alerts for paths that cannot be used.
 */
#include "editor/base/GameFiles.h"

#include "framework/platform/QLUtility.h"
#include "host/ShownName.h"
#include "host/StdioFiles.h"
#include "resfile/base/PString.h"

std::FILE* CreateTextFile(const std::string& gamePath) {
    return host::OpenStdioFile(gamePath.c_str(), "w");
}

void AlertCannotCreate(const std::string& gamePath) {
    // Cut to 255 bytes, so a long path loses its end and the closing quote.
    ShowAlertCStr(("Cannot create the file \"" + host::ShownName(gamePath) + "\".").substr(0, 255).c_str());
}

void AlertPathTooLong(size_t needed, size_t limit) {
    ShowAlertCStr((PathTooLongText(needed, limit, "the editor") + " Nothing was opened or saved.").c_str());
}
