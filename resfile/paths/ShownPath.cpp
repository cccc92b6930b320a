#include "resfile/paths/ShownPath.h"

#include "host/Files.h"
#include "host/SystemText.h"

std::string ShownPath(const std::string& path) {
    // The spelling on disk, as the game's text.
    std::string shown = host::GameText(host::ResolvePath(path.c_str()));
    if (shown.empty()) {
        return path;
    }
    // "a/./b" is "a/b"; leading "./" steps name the folder the game runs in.
    for (size_t at = shown.find("/./"); at != std::string::npos; at = shown.find("/./", at)) {
        shown.erase(at, 2);
    }
    while (shown.size() > 2 && shown.compare(0, 2, "./") == 0) {
        shown.erase(0, 2);
    }
    return shown;
}
