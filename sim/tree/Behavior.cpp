/*
 * Finds behaviour trees by id, checks them when they are first looked up and hands out raw
 * pointers into their locked resource data. The virtual GetFileOfTree picks the file, LoadTree
 * fetches the resource, and GetTree validates and remembers it; node, count and type lookups go
 * through GetTree. The text helpers build on these lookups and on the language, when there is one.
 * Live instances share one list, so that a broadcast about a changed tree makes them all drop
 * their remembered pointers.
 */
#include "sim/tree/Behavior.h"

#include "framework/platform/LoadProblem.h"
#include "host/ShownName.h"
#include "resfile/base/TypeCode.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds plain pointers it does not own: the constructor adds an instance and the destructor
// removes it. The list is built on first use, so it is ready even for a behaviour constructed
// during static initialisation.
std::vector<Behavior*>& LiveBehaviors() {
    static std::vector<Behavior*> live;
    return live;
}

// Hears that trees changed in their files while any behaviour lives: remembered pointers into the old
// data would otherwise outlive it.
class TreeChangeHearer : public Commander {
public:
    // The command's argument is ignored: whichever tree changed, every behaviour drops all it
    // remembers and loads again at the next lookup.
    int16_t DoCommand(int16_t code, int32_t) override {
        if (code == kCmdTreeSaved || code == kCmdTreeIdChanged) {
            Behavior::ForgetAllTrees();
        }
        return 0;
    }
};

// Exists while at least one behaviour lives: the first constructor makes it and the last
// destructor deletes it.
TreeChangeHearer* gTreeChangeHearer = nullptr;

const uint32_t kBehaviorResType = TypeCode("BHAV");

// The count is a 16-bit value at byte 2 of the tree; memcpy reads it without any demand on the
// pointer's alignment.
int16_t NodeCountOf(const uint8_t* tree) {
    int16_t count;
    std::memcpy(&count, tree + 2, 2);
    return count;
}

// Names arrive as Pascal strings, with the length in byte 0 and the text from byte 1, so 256 bytes
// hold the longest name of 255. A null file or a failed read gives an empty name.
std::string FileNameOf(iResFile* file) {
    uint8_t name[256];
    name[0] = 0;
    if (file == nullptr || file->GetName(name) != 0) {
        return std::string();
    }
    return host::ShownName(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
}

// The file must not be null here. Setting the length to zero first gives an empty name if the call
// writes nothing.
std::string ResourceNameOf(iResFile* file, MacHandle* handle) {
    uint8_t name[256];
    name[0] = 0;
    file->GetResourceName(handle, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

Behavior::Behavior(Language* language, iResFile* globalFile, iResFile* privateFile)
    : globalFile_(globalFile),
      privateFile_(privateFile),
      language_(language),
      treeResType_(nullptr),
      lastTreeId_(-1),
      lastTree_(nullptr) {
    LiveBehaviors().push_back(this);
    if (gTreeChangeHearer == nullptr) {
        gTreeChangeHearer = new TreeChangeHearer();
    }
    if (language_ != nullptr) {
        treeResType_ = language_->GetTreeResType();
    }
    // Covers both a null language and one that supplies no type of its own.
    if (treeResType_ == nullptr) {
        treeResType_ = BehaviorResTypeInfo();
    }
}

Behavior::~Behavior() {
    std::erase(LiveBehaviors(), this);
    if (LiveBehaviors().empty()) {
        delete gTreeChangeHearer;
        gTreeChangeHearer = nullptr;
    }
}

void Behavior::ForgetAllTrees() {
    for (Behavior* behavior : LiveBehaviors()) {
        behavior->ForgetTrees();
    }
}

// Negative ids fall under the first limit too, so they have no file.
iResFile* Behavior::GetFileOfTree(int16_t treeId) {
    if (treeId < kFirstGlobalTreeId) {
        return nullptr;
    }
    return treeId < kFirstPrivateTreeId ? globalFile_ : privateFile_;
}

// Neither checks the data nor remembers it; GetTree does both.
MacHandle* Behavior::LoadTree(int16_t treeId) {
    iResFile* file = GetFileOfTree(treeId);
    if (file == nullptr || !file->IsOpen()) {
        return nullptr;
    }
    return file->GetResource(kBehaviorResType, treeId, treeResType_ != nullptr ? treeResType_->swap : nullptr);
}

uint8_t* Behavior::GetTree(int16_t treeId) {
    // The null test matters because the last id starts at -1: a request for tree -1 would
    // otherwise match before anything was found.
    if (treeId == lastTreeId_ && lastTree_ != nullptr) {
        return lastTree_;
    }
    uint8_t* tree = nullptr;
    auto found = trees_.find(treeId);
    if (found != trees_.end()) {
        tree = found->second;
    } else {
        if (refused_.count(treeId) != 0) {
            return nullptr;
        }
        MacHandle* handle = LoadTree(treeId);
        if (handle == nullptr) {
            return nullptr;
        }
        // The handle stays locked while the resource stays loaded, so the pointer may be kept.
        uint8_t* data = HLock(handle);
        // A tree whose count runs past its data is refused rather than run; whoever made the file hears
        // which tree and why, once (the machine only sees a tree that is not there).
        if (const std::string fault = BehaviorTreeFault(data, GetHandleSize(handle)); !fault.empty()) {
            // The refusal is kept per behaviour, while the set below is shared by all: a second
            // behaviour over the same file refuses the tree again but reports nothing. The key
            // joins file name and id, ending in "#300" for tree 300.
            refused_.insert(treeId);
            // Every object definition has a behaviour of its own over the same global file: a damaged
            // global tree is said once, not once per definition that calls it.
            static std::set<std::string> said;
            if (said.insert(FileNameOf(GetFileOfTree(treeId)) + "#" + std::to_string(treeId)).second) {
                ReportLoadProblem("behaviour file \"" + FileNameOf(GetFileOfTree(treeId)) + "\": tree " +
                                  std::to_string(treeId) + " \"" + ResourceNameOf(GetFileOfTree(treeId), handle) +
                                  "\": " + fault + "; it is not run");
            }
            return nullptr;
        }
        tree = data;
        trees_.emplace(treeId, tree);
    }
    // Only a found tree gets here. A failed lookup leaves the previous pair in place, and a
    // missing tree is searched for again next time.
    lastTreeId_ = treeId;
    lastTree_ = tree;
    return tree;
}

// The address is the header size plus the index times the node size. It stays inside the data
// because GetTree refuses a tree whose count runs past its end.
BehaviorTreeNode* Behavior::GetNode(int16_t treeId, int16_t node) {
    uint8_t* tree = GetTree(treeId);
    if (tree == nullptr || node < 0 || node >= NodeCountOf(tree)) {
        return nullptr;
    }
    return reinterpret_cast<BehaviorTreeNode*>(tree + kBehaviorHeaderSize + kBehaviorNodeSize * node);
}

int16_t Behavior::GetNodeCount(int16_t treeId) {
    uint8_t* tree = GetTree(treeId);
    return tree != nullptr ? NodeCountOf(tree) : 0;
}

// The type is byte 4 of the tree. A missing tree also gives 0, so the result alone does not tell
// the two apart.
uint8_t Behavior::GetTreeType(int16_t treeId) {
    uint8_t* tree = GetTree(treeId);
    return tree != nullptr ? tree[4] : 0;
}

void Behavior::GetTreeName(int16_t treeId, PStr out) {
    PStrClear(out);
    if (treeId < kFirstGlobalTreeId) {
        if (language_ != nullptr && treeId >= 0) {
            language_->GetPrimitiveName(treeId, out);
        }
        return;
    }
    iResFile* file = GetFileOfTree(treeId);
    if (file == nullptr || !file->IsOpen()) {
        return;
    }
    // Goes to LoadTree rather than GetTree, so a tree refused as damaged can still be named in
    // reports.
    MacHandle* handle = LoadTree(treeId);
    if (handle != nullptr) {
        file->GetResourceName(handle, out);
    }
}

void Behavior::GetNodeText(const BehaviorTreeNode* node, PStr out) {
    PStrClear(out);
    if (node == nullptr) {
        return;
    }
    // The language's text wins unless it is empty. Otherwise opcode 5 with operands 1, 2, 3 and 4
    // becomes "Prim #5(1,2,3,4)".
    if (language_ != nullptr) {
        language_->GetNodeText(this, node, out);
        if (out[0] != 0) {
            return;
        }
    }
    if (node->opcode < kFirstGlobalTreeId) {
        CopyCStrToPStr255("Prim #", out);
        PStrAppendInt(node->opcode, out, 256);
    } else {
        GetTreeName(node->opcode, out);
    }
    PStrAppendCStr("(", out, 256);
    if (node->HasDefaultOperands()) {
        PStrAppendCStr("default", out, 256);
    } else {
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                PStrAppendCStr(",", out, 256);
            }
            PStrAppendInt(node->operands[i], out, 256);
        }
    }
    PStrAppendCStr(")", out, 256);
}

std::string Behavior::DescribeTree(int16_t treeId) {
    std::string text = "tree " + std::to_string(treeId);
    uint8_t name[256];
    GetTreeName(treeId, name);
    if (name[0] != 0) {
        text += " \"" + std::string(reinterpret_cast<const char*>(name + 1), name[0]) + "\"";
    }
    if (iResFile* file = GetFileOfTree(treeId)) {
        text += " in \"" + FileNameOf(file) + "\"";
    }
    return text;
}

std::string Behavior::WhyNoTree(int16_t treeId) {
    // This call must come first: besides answering for a good tree, it loads an untried one and so
    // fills the refused set tested further down.
    if (GetTree(treeId) != nullptr) {
        return std::string();
    }
    const std::string tree = "tree " + std::to_string(treeId);
    if (treeId < kFirstGlobalTreeId) {
        return tree + " is a primitive's number, not a tree's";
    }
    iResFile* file = GetFileOfTree(treeId);
    if (file == nullptr) {
        return "no behaviour file holds the scope of " + tree;
    }
    if (!file->IsOpen()) {
        return tree + "'s behaviour file \"" + FileNameOf(file) + "\" is not open";
    }
    if (refused_.count(treeId) != 0) {
        return DescribeTree(treeId) + " is damaged and not run";
    }
    return tree + " is not in \"" + FileNameOf(file) + "\"";
}

void Behavior::GetNodeTextAt(int16_t treeId, int16_t node, PStr out) {
    BehaviorTreeNode* found = GetNode(treeId, node);
    if (found == nullptr) {
        CopyCStrToPStr255("non-existent node", out);
        return;
    }
    GetNodeText(found, out);
}

// For a call to another tree, looks through that tree's own nodes for an exit that returns false;
// it does not follow calls made from there. One such exit among three nodes is enough for false,
// even if the node is never reached. A called tree that is missing or has no nodes counts as
// true-only.
bool Behavior::NodeIsTrueOnly(int16_t treeId, int16_t node) {
    BehaviorTreeNode* found = GetNode(treeId, node);
    if (found == nullptr) {
        return true;
    }
    if (found->opcode < kFirstGlobalTreeId) {
        return language_ != nullptr && language_->IsTrueOnly(found);
    }
    // An opcode from the first global id upwards is itself the id of the called tree.
    const int16_t called = found->opcode;
    const int16_t count = GetNodeCount(called);
    for (int16_t n = 0; n < count; ++n) {
        // Needs no null check, since n stays below the count of the same tree.
        const BehaviorTreeNode* calledNode = GetNode(called, n);
        if (calledNode->trueTarget == kTreeReturnFalse || calledNode->falseTarget == kTreeReturnFalse) {
            return false;
        }
    }
    return true;
}

void Behavior::GetTypeName(int16_t type, PStr out) {
    PStrClear(out);
    if (language_ != nullptr) {
        language_->GetTypeName(type, out);
    }
}

int16_t Behavior::GetPrimitiveCount() {
    return language_ != nullptr ? language_->GetPrimitiveCount() : 0;
}

// The last-lookup pair has to go along with the map: GetTree tests it first and would otherwise
// return the stale pointer.
void Behavior::ForgetTrees() {
    trees_.clear();
    lastTreeId_ = -1;
    lastTree_ = nullptr;
}

LayerBehavior::LayerBehavior(Language* language, iResFile* globalFile, iResFile* privateFile, iResFile* semiGlobalFile)
    : Behavior(language, globalFile, privateFile), semiGlobalFile_(semiGlobalFile) {}

LayerBehavior::~LayerBehavior() = default;

// A null semi-global file is returned as it is, with no fallback to the private file, so trees in
// that range then count as missing.
iResFile* LayerBehavior::GetFileOfTree(int16_t treeId) {
    if (treeId >= kFirstSemiGlobalTreeId) {
        return semiGlobalFile_;
    }
    return Behavior::GetFileOfTree(treeId);
}
