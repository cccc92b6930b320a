/*
 * Prints an object's behaviour trees as text, one line per node. WriteBehaviorsAsText borrows or
 * opens the output, then takes the private, semi-global and global scopes in turn. For each
 * scope's file, TreeIds gathers the sorted tree ids and WriteNode formats every node of those
 * trees. Names arrive in length-prefixed buffers and pass through FromP before they are printed.
 */
#include "sim/tree/BehaviorListing.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/StdioFiles.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ResTypeTable.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/PrimitiveNames.h"
#include "sim/tree/TreeScope.h"

namespace {

// Byte 0 is the length and the characters follow it: 3 'a' 'b' 'c' gives "abc", and a zeroed
// buffer gives an empty string. Callers pass 256 bytes, room for the length byte and the longest
// text, 255 characters.
std::string FromP(const uint8_t* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string TargetText(int32_t target) {
    switch (target) {
        case -3:
            return "undefined";
        case -2:
            return "true";
        case -1:
            return "false";
        default:
            return std::to_string(target);
    }
}

// Resource indexes start at 1. The ids are sorted after gathering, so the listing does not depend
// on index order. A null or closed file gives an empty list, and an index without a handle is
// skipped, so there may be fewer ids than `count`.
std::vector<int16_t> TreeIds(iResFile* file) {
    std::vector<int16_t> ids;
    const ResTypeInfo* info = BehaviorResTypeInfo();
    if (file == nullptr || info == nullptr || !file->IsOpen())
        return ids;
    const int16_t count = file->CountResources(info->type);
    for (int16_t index = 1; index <= count; ++index) {
        MacHandle* handle = file->GetIndResource(info->type, index, info->swap);
        if (handle == nullptr)
            continue;
        int16_t id = 0;
        file->GetResourceID(handle, &id);
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

void WriteNode(std::FILE* out, Behavior* behavior, int16_t treeId, int16_t index, const std::string& treeName,
               bool useNames, bool privateTree, const std::string& scopeName) {
    // A tree without a name falls back to its number even in name mode: node 3 of tree 4096 starts
    // with "04096.003 ".
    if (useNames && !treeName.empty())
        std::fprintf(out, "(%s).%03d ", treeName.c_str(), index);
    else
        std::fprintf(out, "%05d.%03d ", treeId, index);
    const BehaviorTreeNode* node = behavior->GetNode(treeId, index);
    // The prefix is already written, so a missing node still completes its line.
    if (node == nullptr) {
        std::fputs("non-existent\n", out);
        return;
    }
    // With trueTarget 4 and falseTarget -1 this gives "true:4 false:false", or just "true:4" when
    // the node cannot return false.
    const std::string branches =
        behavior->NodeIsTrueOnly(treeId, index)
            ? "true:" + TargetText(node->trueTarget)
            : "true:" + TargetText(node->trueTarget) + " false:" + TargetText(node->falseTarget);
    std::string operands;
    if (useNames) {
        uint8_t text[256] = {};
        behavior->GetNodeText(node, text);
        operands = FromP(text);
    } else if (node->HasDefaultOperands()) {
        operands = "(default)";
    } else {
        char hex[32];
        // The casts keep negative operands at four digits: -1 prints as FFFF, where a
        // sign-extended int would print FFFFFFFF. The result is 21 characters, so it fits in
        // `hex`.
        std::snprintf(hex, sizeof hex, "(%04X %04X %04X %04X)", static_cast<uint16_t>(node->operands[0]),
                      static_cast<uint16_t>(node->operands[1]), static_cast<uint16_t>(node->operands[2]),
                      static_cast<uint16_t>(node->operands[3]));
        operands = hex;
    }
    // In name mode the node's text already stands for both primitive and operands, so the opcode
    // part below is for number mode alone.
    if (useNames) {
        std::fprintf(out, "%s %s\n", operands.c_str(), branches.c_str());
        return;
    }
    uint8_t called[256] = {};
    behavior->GetTreeName(node->opcode, called);
    // Opcodes below the first global tree id are primitives; the rest are ids of called trees,
    // shown as entering at node 000.
    if (node->opcode < kFirstGlobalTreeId) {
        std::fprintf(out, " prim %d %s %s (%s)\n", node->opcode, operands.c_str(), branches.c_str(),
                     FromP(called).c_str());
        return;
    }
    std::fprintf(out, " call %05d.%03d %s %s ", node->opcode, 0, operands.c_str(), branches.c_str());
    if (privateTree)
        std::fprintf(out, "(%s)\n", FromP(called).c_str());
    else
        std::fprintf(out, "(%s::%s)\n", scopeName.c_str(), FromP(called).c_str());
}

}  // namespace

void BehaviorListingOptions::SetPath(const char* text) {
    // Null is refused as well, since a std::string cannot be assigned from it. Exactly 512
    // characters are still accepted.
    if (text != nullptr && std::strlen(text) <= kMaxPathChars)
        path = text;
}

bool WriteBehaviorsAsText(Behavior* behavior, const BehaviorListingOptions& options) {
    if (behavior == nullptr)
        return false;
    // A given stream wins over the path, which is then not looked at.
    std::FILE* out = options.stream;
    if (out == nullptr) {
        if (options.path.empty())
            return false;
        out = host::OpenStdioFile(options.path.c_str(), "w");
        if (out == nullptr)
            return false;
    }
    const int16_t firstIds[] = {kFirstPrivateTreeId, kFirstSemiGlobalTreeId, kFirstGlobalTreeId};
    for (int16_t firstId : firstIds) {
        // Stopping here is enough because the private scope comes first in `firstIds`.
        if (options.privateOnly != 0 && firstId != kFirstPrivateTreeId)
            break;
        // The first id of a scope serves to find the file of the whole scope; a scope without a
        // file is passed over and does not fail the listing.
        iResFile* file = behavior->GetFileOfTree(firstId);
        if (file == nullptr)
            continue;
        uint8_t scope[256] = {};
        ScopeName(ScopeOfTreeId(firstId), scope);
        const std::string scopeName = FromP(scope);
        for (int16_t treeId : TreeIds(file)) {
            uint8_t name[256] = {};
            behavior->GetTreeName(treeId, name);
            const int16_t count = behavior->GetNodeCount(treeId);
            for (int16_t index = 0; index < count; ++index)
                WriteNode(out, behavior, treeId, index, FromP(name), options.useNames != 0,
                          firstId == kFirstPrivateTreeId, scopeName);
        }
    }
    // Only a file opened here is closed; the caller keeps ownership of its own stream.
    if (out != options.stream)
        std::fclose(out);
    return true;
}
