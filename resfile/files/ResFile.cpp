/*
 * Gives each of the two chain classes its extension table; the order of the rows is the order in
 * which files are tried and join the chain.
 */
#include "resfile/files/ResFile.h"

// SetKinds stops at the kind 0 row, so new rows go before it.
const SeqResKind ResFile::kKinds[6] = {{SeqResKind::kFlat, ".mdf"},   {SeqResKind::kFlat, ".rsrc"},
                                       {SeqResKind::kIFF, ".iff"},    {SeqResKind::kIFF, ".spf"},
                                       {SeqResKind::kFolder, ".dir"}, {0, nullptr}};

const SeqResKind ObjResFile::kKinds[5] = {{SeqResKind::kFlat, ".mdf"},
                                          {SeqResKind::kIFF, ".iff"},
                                          {SeqResKind::kIFF, ".spf"},
                                          {SeqResKind::kFolder, ".dir"},
                                          {0, nullptr}};

ResFile::ResFile() {
    SetKinds(kKinds);
}

ObjResFile::ObjResFile() {
    SetKinds(kKinds);
}
