// The trees that call a tree, wherever a behaviour that reaches the tree keeps trees: renumbered with it
// when its id changes, marked invalid when it is deleted. A global tree is reached from every loaded
// object; a private or semi-global one from the objects sharing its file. Every file is checked for
// writing before anything changes, so a scan changes all of its callers or none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Behavior;
class iResFile;

// A file to scan, with a behaviour that reaches it (its trees' calls are read in that behaviour).
struct TreeCallerFile {
    iResFile* file = nullptr;
    Behavior* behavior = nullptr;
};

struct TreeCallerScan {
    // Trees whose nodes overrun their data, as "name" (id): left out, nothing of them is written.
    std::vector<std::string> unreadable;
    // Tree tables whose entries run past their data, as "name" (id) in file: left as they are.
    std::vector<std::string> unreadableTables;
    // Caller nodes changed and the trees that hold them; tree-table entries' trees changed and the tables.
    int32_t changedNodes = 0;
    int32_t changedTrees = 0;
    int32_t changedTableEntries = 0;
    int32_t changedTables = 0;
    // The file that could not be written (empty when all went well).
    std::string failedFile;
    bool Failed() const { return !failedFile.empty(); }
};

// The global, private and semi-global files of `behavior` and of every loaded definition whose
// behaviour reaches the same file for `treeId`; each once.
std::vector<TreeCallerFile> FilesThatMayCall(Behavior* behavior, int16_t treeId);

// Whether every file holding a caller of `treeId` can be written (else the scan names the first that
// cannot), so that a change that must not be half done can be refused before it begins.
bool CallersWritable(Behavior* behavior, int16_t treeId, TreeCallerScan* scan);
// CallersWritable, and every file whose tree tables name `treeId` too.
bool CallersAndTablesWritable(Behavior* behavior, int16_t treeId, TreeCallerScan* scan);
// Every call of `oldId` becomes a call of `newId`, and every tree-table entry's check or action tree
// `oldId` becomes `newId`, written back to its file. False (nothing changed when a caller's or a table's
// file cannot be written) when a file failed.
bool RenumberCallers(Behavior* behavior, int16_t oldId, int16_t newId, TreeCallerScan* scan);
// Every call of `treeId` becomes an invalid node (its old text kept in its comment), written back.
// False (nothing changed when a caller's file cannot be written) when a file failed.
bool InvalidateCallers(Behavior* behavior, int16_t treeId, TreeCallerScan* scan);
// One alert naming every tree the scan left out, and one naming every tree table; nothing when none.
void ReportUnreadableTrees(const TreeCallerScan& scan);
// The file's name for alerts (its last path part).
std::string TreeFileName(iResFile* file);
