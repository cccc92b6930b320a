#include "resfile/paths/ShownPath.h"

#include "host/ShownName.h"

std::string ShownPath(const std::string& path) {
    // "a/./b" is "a/b"; leading "./" steps are the search path's, not the player's: they name the folder
    // the game runs in.
    std::string bare = path;
    for (char& c : bare) {
        if (c == '\\')
            c = '/';
    }
    for (size_t at = bare.find("/./"); at != std::string::npos; at = bare.find("/./", at)) {
        bare.erase(at, 2);
    }
    while (bare.size() > 2 && bare.compare(0, 2, "./") == 0) {
        bare.erase(0, 2);
    }
    // Spelled as on disk, escaped as every name in a message is.
    return host::ShownName(bare);
}
