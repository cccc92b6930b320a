// The two chains the game opens its files with. A base path opens every file found with one of the
// table's extensions; new resources go to the first writable member (the ".iff" file when there is one).
#pragma once

#include "resfile/files/SeqResFile.h"

class ResFile : public SeqResFile {
public:
    // (flat, ".mdf"), (flat, ".rsrc"), (IFF, ".iff"), (IFF, ".spf"), (folder, ".dir")
    static const SeqResKind kKinds[6];

    ResFile();
};

class ObjResFile : public SeqResFile {
public:
    // (flat, ".mdf"), (IFF, ".iff"), (IFF, ".spf"), (folder, ".dir")
    static const SeqResKind kKinds[5];

    ObjResFile();
};
