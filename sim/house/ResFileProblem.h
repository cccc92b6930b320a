// What to tell the player or a content author when a resource file does not open: which file on disk
// and why, in words.
#pragma once

#include "resfile/files/ResErrors.h"
#include "resfile/files/SeqResFile.h"

#include <string>

struct ResFileProblem {
    std::string file;    // as the game names it
    std::string reason;  // "no such file", "the file is damaged: the chunk ... is cut short: ...", ...
};

// The reason an error code of the resource files stands for, with the code.
std::string ResErrorText(OSErr error);
// A file opened on its own that failed with `error`: a missing file is said as such.
ResFileProblem FileProblem(const std::string& path, OSErr error);
// A chain of these kinds that did not open at `base`: the first of its files that exists, opened again
// on its own for its own error (the chain reports only its last attempt's), else the base as missing.
ResFileProblem ChainProblem(const std::string& base, const SeqResKind* kinds);
