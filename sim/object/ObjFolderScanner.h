// The scanner of the object folder: every file found loads its object file once, whichever of the
// file's parts (".iff", ".spf", ...) is met first.
#pragma once

#include "resfile/paths/FolderScanner.h"

class ObjFolderScanner : public FolderScanner {
public:
    void FoundFile(ConstPStr path) override { OnFile(path); }
    void OnFile(ConstPStr path);
    // A folder named as an object file (".iff", ".spf", ".mdf") is an object file a player's copy
    // turned into a folder: its objects are missing, and the scan says which.
    void SkippedFolder(ConstPStr path) override;
};
