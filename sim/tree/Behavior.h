// Behaviour access: trees found by id in the global, private and (for LayerBehavior) semi-global files,
// their nodes and names. The machine and every editor window reach trees through it. Files and the
// language are owned by the creator.
#pragma once

#include "resfile/files/iResFile.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/Language.h"
#include "sim/tree/TreeScope.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

class Behavior {
public:
    Behavior(Language* language, iResFile* globalFile, iResFile* privateFile);
    virtual ~Behavior();

    Behavior(const Behavior&) = delete;
    Behavior& operator=(const Behavior&) = delete;

    // None below 256, the global file up to 4095, the private file from 4096.
    virtual iResFile* GetFileOfTree(int16_t treeId);

    iResFile* GetPrivateFile() const { return privateFile_; }
    iResFile* GetGlobalFile() const { return globalFile_; }
    Language* GetLanguage() const { return language_; }

    // The tree's native-order data (current form, every node present), or null. Found trees are
    // remembered, so repeated lookups do not walk the file's resources; the pointer stays valid while the
    // resource stays loaded (see ForgetTrees).
    uint8_t* GetTree(int16_t treeId);
    // Null when the tree is missing or the index is outside 0 .. count-1.
    BehaviorTreeNode* GetNode(int16_t treeId, int16_t node);
    int16_t GetNodeCount(int16_t treeId);
    uint8_t GetTreeType(int16_t treeId);
    // A primitive's name from the language, or the tree resource's name; empty when unknown.
    void GetTreeName(int16_t treeId, PStr out);
    // The language's text, or "Prim #n(...)" / "Name(...)" with the operands or "default".
    void GetNodeText(const BehaviorTreeNode* node, PStr out);
    // GetNodeText of an existing node, or "non-existent node".
    void GetNodeTextAt(int16_t treeId, int16_t node, PStr out);
    // Whether only the node's true branch can be taken (a missing node counts as true-only).
    bool NodeIsTrueOnly(int16_t treeId, int16_t node);
    void GetTypeName(int16_t type, PStr out);
    int16_t GetPrimitiveCount();

    // Drops the remembered trees: call after a tree resource was replaced or released.
    void ForgetTrees();
    // ForgetTrees of every live behaviour. Also done on the broadcasts that a tree was saved or changed
    // its id, so that objects run the tree as it is now at their next step; the code that deletes a tree
    // calls it itself.
    static void ForgetAllTrees();
    const ResTypeInfo* GetTreeResType() const { return treeResType_; }

    // The tree's resource from its file, converted by the language's tree type; null when missing.
    MacHandle* LoadTree(int16_t treeId);

    // `tree 256 "Wait" in "Global/Global.iff"`: how the reports of damaged trees name one.
    std::string DescribeTree(int16_t treeId);
    // Why GetTree answers null for the id ("tree 300 is not in \"Global/Global.iff\""); empty when it
    // does not.
    std::string WhyNoTree(int16_t treeId);
    // True when the tree was refused as damaged when it loaded (and said so then).
    bool IsRefused(int16_t treeId) const { return refused_.count(treeId) != 0; }

private:
    iResFile* globalFile_;
    iResFile* privateFile_;
    Language* language_;
    const ResTypeInfo* treeResType_;
    // Found trees by id, and the last lookup (a machine steps the same tree many times in a row).
    std::unordered_map<int16_t, uint8_t*> trees_;
    // Trees refused as damaged: said once, never loaded again.
    std::unordered_set<int16_t> refused_;
    int16_t lastTreeId_;
    uint8_t* lastTree_;
};

// Behaviour access with a semi-global file for ids 8192 and above.
class LayerBehavior : public Behavior {
public:
    LayerBehavior(Language* language, iResFile* globalFile, iResFile* privateFile, iResFile* semiGlobalFile);
    ~LayerBehavior() override;

    iResFile* GetFileOfTree(int16_t treeId) override;
    iResFile* GetSemiGlobalFile() const { return semiGlobalFile_; }

private:
    iResFile* semiGlobalFile_;
};
