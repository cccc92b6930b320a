/*
 * Joins shell names into relative paths when no other provider is installed, and holds the one
 * pointer that decides which provider answers.
 */
#include "sim/house/ShellPaths.h"

#include "sim/house/ShellNames.h"

namespace {

class CurrentFolder final : public ShellPaths {
public:
    std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const override {
        const char* folder = ShellNameCString(folderIndex);
        const char* file = ShellNameCString(fileIndex);
        return std::string(folder != nullptr ? folder : "") + (file != nullptr ? file : "");
    }
    std::string ShellFile(const char* file) const override { return file != nullptr ? file : ""; }
};

const CurrentFolder gCurrentFolder;
const ShellPaths* gShellPaths = nullptr;

}  // namespace

const ShellPaths& GetShellPaths() {
    return gShellPaths != nullptr ? *gShellPaths : gCurrentFolder;
}

// Only the pointer is kept, so the object must outlive its installation; pass null before
// destroying it.
void SetShellPaths(const ShellPaths* paths) {
    gShellPaths = paths;
}
