/*
 * Holds the program's version data as constants and hands out a reference that stays valid for the
 * whole run.
 */
#include "game/app/ProgramVersion.h"

namespace {

// US English in Windows-1252, the one translation of the block.
constexpr VersionBlockString kStrings[] = {
    {"\\StringFileInfo\\040904e4\\FileDescription", "The Tovis"},
    {"\\StringFileInfo\\040904e4\\FileVersion", "1.0.0.1"},
    {"\\StringFileInfo\\040904e4\\LegalCopyright", "Copyright (C) the Tovis developers"},
};

// 0x0409 and 0x04E4 repeat the "040904e4" in the string paths, so they change together.
constexpr VersionBlock kProgramVersion{0x0409,     0x04E4,   0x00010000,
                                       0x00000001, kStrings, sizeof kStrings / sizeof kStrings[0]};

}  // namespace

const VersionBlock& GetProgramVersionBlock() {
    return kProgramVersion;
}
