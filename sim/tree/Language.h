// The abstract renderer of primitives as text. The simulation's object language (XObjLang) is the
// concrete one; the behaviour access only forwards to it.
#pragma once

#include "resfile/base/PString.h"
#include "resfile/swap/ResTypeTable.h"

#include <cstdint>

class Behavior;
struct BehaviorTreeNode;

class Language {
public:
    Language() = default;
    virtual ~Language() = 0;

    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The n-th name of the language's list of object types.
    virtual void GetTypeName(int16_t n, PStr out) = 0;
    // One node's text (name and operands); empty when the language has none for it.
    virtual void GetNodeText(Behavior* behavior, const BehaviorTreeNode* node, PStr out) = 0;
    virtual void GetPrimitiveName(int16_t primitive, PStr out) = 0;
    virtual int16_t GetPrimitiveCount() = 0;
    // Whether the node's primitive can only return true.
    virtual bool IsTrueOnly(const BehaviorTreeNode* node);
    // The type record (and so the swap function) used to load trees; none by default, in which case the
    // behaviour access takes the registry's 'BHAV' row.
    virtual const ResTypeInfo* GetTreeResType();
};
