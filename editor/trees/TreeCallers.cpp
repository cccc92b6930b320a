/*
 * Finds the trees and tree tables that refer to a tree id, then either moves those references to a
 * new id or marks the calling nodes invalid. FilesThatMayCall picks the files, FindCallers and
 * FindTableUsers gather handles from them, and nothing is altered until the gathered files have
 * passed the writability check. One TreeCallerScan travels through these steps, collecting
 * unreadable resources, change counts and the first failing file. Its lists and counts are only
 * added to here, so a second pass with the same scan lists an unreadable tree again.
 */
#include "editor/trees/TreeCallers.h"

#include <algorithm>
#include <cstring>

#include "editor/base/ResFileName.h"
#include "editor/diagrams/LostTreeIds.h"
#include "editor/diagrams/TreeDiagram.h"
#include "editor/diagrams/TreeHeader.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ResTypeTable.h"
#include "resfile/toolbox/ShowAlert.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/TreeTable.h"

namespace {

const uint32_t kTreeResType = TypeCode("BHAV");
const uint32_t kTableResType = TypeCode("TTAB");

// A tree of a scanned file that calls the tree looked for.
struct Caller {
    TreeCallerFile where;
    MacHandle* handle = nullptr;
    int16_t id = 0;
    // Byte offset of node 0 in the handle's data; node n starts at nodesAt + kBehaviorNodeSize *
    // n.
    int32_t nodesAt = 0;
    int16_t count = 0;
};

// Several behaviours can share a file, so one already listed is skipped and stays paired with the
// behaviour that brought it in first. Without this a shared file would be scanned, and its trees
// counted, more than once.
void AddFilesOf(Behavior* behavior, std::vector<TreeCallerFile>* files) {
    auto* layered = dynamic_cast<LayerBehavior*>(behavior);
    for (iResFile* file : {behavior->GetGlobalFile(), behavior->GetPrivateFile(),
                           layered != nullptr ? layered->GetSemiGlobalFile() : nullptr}) {
        if (file == nullptr || file->IsOpen() == 0)
            continue;
        const bool known =
            std::any_of(files->begin(), files->end(), [file](const TreeCallerFile& f) { return f.file == file; });
        if (!known)
            files->push_back(TreeCallerFile{file, behavior});
    }
}

SwapProc TreeSwap(Behavior* behavior) {
    return behavior->GetTreeResType() != nullptr ? behavior->GetTreeResType()->swap : nullptr;
}

// The opcode is the first two bytes of a node record. It is copied out because the offset need not
// be aligned for an int16_t. The node must lie in 0 to count - 1; nothing here checks it.
int16_t OpcodeAt(const Caller& caller, int16_t node) {
    int16_t opcode;
    std::memcpy(&opcode, caller.handle->data + caller.nodesAt + kBehaviorNodeSize * node, 2);
    return opcode;
}

// The trees that call `treeId`, file by file; the unreadable ones are noted and left out.
std::vector<Caller> FindCallers(Behavior* behavior, int16_t treeId, TreeCallerScan* scan) {
    std::vector<Caller> callers;
    for (const TreeCallerFile& where : FilesThatMayCall(behavior, treeId)) {
        iResFile* file = where.file;
        const SwapProc swap = TreeSwap(where.behavior);
        // Resource indexes start at 1, so the last valid one is n itself.
        for (int16_t i = 1, n = file->CountResources(kTreeResType); i <= n; ++i) {
            Caller caller;
            caller.where = where;
            caller.handle = file->GetIndResource(kTreeResType, i, swap);
            if (caller.handle == nullptr)
                continue;
            file->GetResourceID(caller.handle, &caller.id);
            int16_t type = 0;
            if (!ReadTreeHeader(caller.handle->data, GetHandleSize(caller.handle), &caller.count, &caller.nodesAt,
                                &type)) {
                // Zeroed so that the length byte reads as an empty Pascal string if no name is
                // filled in.
                uint8_t name[256] = {};
                file->GetResourceName(caller.handle, name);
                scan->unreadable.push_back("\"" + TreePStrToText(name) + "\" (" + std::to_string(caller.id) + ")");
                continue;
            }
            // One match is enough, so a tree is listed once however often it calls. With opcodes
            // 256, 300, 300 and 300 looked for, the loop stops at node 1; RenumberCallers later
            // walks all three nodes and changes two.
            for (int16_t node = 0; node < caller.count; ++node) {
                if (OpcodeAt(caller, node) == treeId) {
                    callers.push_back(caller);
                    break;
                }
            }
        }
        // Clears what the lookups may have left behind, so that a later GetError after a write
        // does not report the scan.
        file->SetError(0);
    }
    return callers;
}

// A tree table of a scanned file that names the tree looked for, as check or action tree.
struct TableUser {
    iResFile* file = nullptr;
    MacHandle* handle = nullptr;
};

// The tree tables that name `treeId`; the damaged ones are noted and left out.
std::vector<TableUser> FindTableUsers(Behavior* behavior, int16_t treeId, TreeCallerScan* scan) {
    std::vector<TableUser> users;
    for (const TreeCallerFile& where : FilesThatMayCall(behavior, treeId)) {
        iResFile* file = where.file;
        for (int16_t i = 1, n = file->CountResources(kTableResType); i <= n; ++i) {
            MacHandle* handle = file->GetIndResource(kTableResType, i, SwapTreeTable);
            if (handle == nullptr)
                continue;
            // Counted on a copy: the table itself changes only once every file is known to be writable.
            std::vector<uint8_t> copy(handle->data, handle->data + GetHandleSize(handle));
            // Passing the same id as old and new turns the renumbering into a count: negative
            // means a damaged table, zero no mention of the tree, and a positive number its uses.
            const int32_t uses = RenumberTreeTableTrees(copy.data(), static_cast<int32_t>(copy.size()), treeId, treeId);
            if (uses < 0) {
                int16_t id = 0;
                uint8_t name[256] = {};
                file->GetResourceID(handle, &id);
                file->GetResourceName(handle, name);
                scan->unreadableTables.push_back("\"" + TreePStrToText(name) + "\" (" + std::to_string(id) + ") in " +
                                                 TreeFileName(file));
            } else if (uses > 0) {
                users.push_back(TableUser{file, handle});
            }
        }
        file->SetError(0);
    }
    return users;
}

// Every file holding a caller can be written; else the first that cannot is noted.
bool AllWritable(const std::vector<Caller>& callers, TreeCallerScan* scan) {
    // An empty list passes, so a tree without callers does not block the operation.
    for (const Caller& caller : callers) {
        if (caller.where.file->IsWritable() == 0) {
            scan->failedFile = TreeFileName(caller.where.file);
            return false;
        }
    }
    return true;
}

// Writes the files that were changed; notes the first that failed.
bool UpdateFiles(const std::vector<iResFile*>& files, TreeCallerScan* scan) {
    // A failure does not end the loop: the remaining files are still updated, and failedFile keeps
    // the first name. The result is also false when a failure was noted before this call.
    for (iResFile* file : files) {
        file->Update();
        if (file->GetError() != 0 && !scan->Failed())
            scan->failedFile = TreeFileName(file);
    }
    return !scan->Failed();
}

// Keeps each changed file once, so a file with ten changed trees gets a single Update.
void Remember(iResFile* file, std::vector<iResFile*>* files) {
    if (std::find(files->begin(), files->end(), file) == files->end())
        files->push_back(file);
}

}  // namespace

std::string TreeFileName(iResFile* file) {
    const std::string name = ResFileName(file);
    return name.empty() ? "the behaviour file" : name;
}

std::vector<TreeCallerFile> FilesThatMayCall(Behavior* behavior, int16_t treeId) {
    std::vector<TreeCallerFile> files;
    if (behavior == nullptr)
        return files;
    AddFilesOf(behavior, &files);
    // When no file holds the tree, there is nothing to compare other behaviours against, and the
    // list stays at this behaviour's own files.
    iResFile* holder = behavior->GetFileOfTree(treeId);
    if (holder == nullptr)
        return files;
    for (int16_t i = 0, n = ObjectDefinitionRegistry::GetCount(); i < n; ++i) {
        const ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        Behavior* other = definition != nullptr ? definition->GetBehavior() : nullptr;
        // The same id can mean different trees in different objects, so the holding file decides.
        // If two objects each have a tree 4100 in their own file, the holders differ and the
        // second object's files stay out; if both reach 4100 in one shared file, both are scanned.
        if (other != nullptr && other != behavior && other->GetFileOfTree(treeId) == holder)
            AddFilesOf(other, &files);
    }
    return files;
}

// Changes nothing in the files. Unreadable trees are noted in the scan but do not make the answer
// false.
bool CallersWritable(Behavior* behavior, int16_t treeId, TreeCallerScan* scan) {
    return AllWritable(FindCallers(behavior, treeId, scan), scan);
}

// The tables are scanned only once the callers have passed, so after a refusal there the scan says
// nothing about damaged tables.
bool CallersAndTablesWritable(Behavior* behavior, int16_t treeId, TreeCallerScan* scan) {
    if (!CallersWritable(behavior, treeId, scan))
        return false;
    for (const TableUser& user : FindTableUsers(behavior, treeId, scan)) {
        if (user.file->IsWritable() == 0) {
            scan->failedFile = TreeFileName(user.file);
            return false;
        }
    }
    return true;
}

// Both scans and both writability checks come before the first change, so a refusal leaves each
// file as it was. A write that fails later is noted without stopping the work, so a false result
// can also mean that some files already carry the new id.
bool RenumberCallers(Behavior* behavior, int16_t oldId, int16_t newId, TreeCallerScan* scan) {
    const std::vector<Caller> callers = FindCallers(behavior, oldId, scan);
    const std::vector<TableUser> tables = FindTableUsers(behavior, oldId, scan);
    if (!AllWritable(callers, scan))
        return false;
    for (const TableUser& user : tables) {
        if (user.file->IsWritable() == 0) {
            scan->failedFile = TreeFileName(user.file);
            return false;
        }
    }
    std::vector<iResFile*> changed;
    // The tree tables' entries follow the tree, as its callers do: else its interaction is lost.
    for (const TableUser& user : tables) {
        // This time the handle's own data is edited, and the returned number of entries goes into
        // the total.
        scan->changedTableEntries +=
            RenumberTreeTableTrees(user.handle->data, GetHandleSize(user.handle), oldId, newId);
        ++scan->changedTables;
        user.file->WriteResource(user.handle);
        if (user.file->GetError() != 0 && !scan->Failed())
            scan->failedFile = TreeFileName(user.file);
        Remember(user.file, &changed);
    }
    for (const Caller& caller : callers) {
        for (int16_t node = 0; node < caller.count; ++node) {
            if (OpcodeAt(caller, node) != oldId)
                continue;
            // Only the two opcode bytes are replaced; the rest of the node record, its operands
            // included, stays as it is.
            std::memcpy(caller.handle->data + caller.nodesAt + kBehaviorNodeSize * node, &newId, 2);
            ++scan->changedNodes;
        }
        ++scan->changedTrees;
        caller.where.file->WriteResource(caller.handle);
        if (caller.where.file->GetError() != 0 && !scan->Failed())
            scan->failedFile = TreeFileName(caller.where.file);
        Remember(caller.where.file, &changed);
    }
    // UpdateFiles stands first so that it runs even when a WriteResource has already failed;
    // otherwise the changes that did succeed would not be updated.
    const bool written = UpdateFiles(changed, scan) && !scan->Failed();
    // Done after a failed write too, because the data behind the handles has changed by then. The
    // early returns above skip it, having changed nothing.
    Behavior::ForgetAllTrees();
    return written;
}

// Works through a TreeDiagram instead of patching bytes, since a node is marked invalid on its
// box. Each tree is saved by itself, so there is no UpdateFiles at the end. Tree tables are
// neither searched nor changed here.
bool InvalidateCallers(Behavior* behavior, int16_t treeId, TreeCallerScan* scan) {
    const std::vector<Caller> callers = FindCallers(behavior, treeId, scan);
    if (!AllWritable(callers, scan))
        return false;
    LostTreeIdScan lost;
    for (const Caller& caller : callers) {
        TreeDiagram diagram(caller.where.behavior, nullptr, ScopeOfTreeId(caller.id));
        if (!diagram.LoadTree(caller.id, false))
            continue;
        for (TreeDiagramBox* box = diagram.FirstBox(); box != nullptr; box = box->GetNext()) {
            // A diagram can also hold boxes that are not nodes, so the kind is tested before the
            // opcode is compared.
            if (box->IsNode() && box->opcode == treeId) {
                box->MarkInvalid();
                ++scan->changedNodes;
            }
        }
        ++scan->changedTrees;
        // The save alerts on its own failure, naming the file.
        if (!diagram.SaveTree() && !scan->Failed())
            scan->failedFile = TreeFileName(caller.where.file);
    }
    return !scan->Failed();
}

// Tables and trees get separate alerts, tables first, and an empty list shows none. Each alert
// names all its entries in one sentence.
void ReportUnreadableTrees(const TreeCallerScan& scan) {
    if (!scan.unreadableTables.empty()) {
        std::string names;
        for (const std::string& name : scan.unreadableTables)
            names += (names.empty() ? "" : ", ") + name;
        const bool one = scan.unreadableTables.size() == 1;
        // A Pascal string: one length byte and room for at most 255 characters.
        uint8_t text[256];
        TreeTextToPStr((one ? "The tree table " : "The tree tables ") + names + (one ? " is" : " are") +
                           " damaged and left as " + (one ? "it is" : "they are") +
                           ": any entry of the tree there keeps its old id.",
                       text);
        ShowAlert(text);
    }
    if (scan.unreadable.empty())
        return;
    std::string names;
    // The comma goes before each name but the first, giving for example "A" (4100), "B" (4101).
    for (const std::string& name : scan.unreadable)
        names += (names.empty() ? "" : ", ") + name;
    const bool one = scan.unreadable.size() == 1;
    const std::string message = (one ? "The tree " : "The trees ") + names +
                                (one ? " counts more nodes than it holds and was left out."
                                     : " count more nodes than they hold and were left out.");
    uint8_t text[256];
    TreeTextToPStr(message, text);
    ShowAlert(text);
}
