// Where the scenario shell's files lie, as the house asks when it loads the plot's objects. The game
// installs its game world object while it is published; until then, as in tools and tests, the files
// lie in the current folder under their shell names.
#pragma once

#include <cstdint>
#include <string>

class ShellPaths {
public:
    virtual ~ShellPaths() = default;

    // The path of a shell file (shell-name indexes, -1 for no folder); empty when it does not fit.
    virtual std::string ShellPath(int16_t folderIndex, int16_t fileIndex) const = 0;
    // A file of the shell folder itself, by its own name ("Families.iff"); empty when it does not fit.
    virtual std::string ShellFile(const char* file) const = 0;
};

// The installed paths, else those of the current folder.
const ShellPaths& GetShellPaths();
// Null goes back to the current folder.
void SetShellPaths(const ShellPaths* paths);
