/*
 * Builds the readable text of behaviour tree nodes as Pascal strings. GetNodeText joins scope
 * word, name and operand text; PrimitiveText picks the operand form, trying default operands, a
 * special printer, a template and finally plain numbers. String lookups go through
 * AppendSetString, whose false result lets callers fall back to numbers or fixed words. Output
 * buffers must hold kTextSize bytes.
 */
#include "sim/object/XObjLang.h"

#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/SourceNameLists.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/OperandLayouts.h"
#include "sim/tree/PrimitiveOpcode.h"

#include <cstdio>
#include <cstring>

namespace {

void Append(const char* text, PStr out) {
    PStrAppendCStr(text, out, XObjLang::kTextSize);
}

}  // namespace

XObjLang::XObjLang(ObjectDefinition* definition) : definition_(definition) {}

XObjLang::~XObjLang() = default;

// A null behavior stands for that of the definition. The result may still be null, which
// AppendSetString accepts.
iResFile* XObjLang::GlobalFile(Behavior* behavior) const {
    if (behavior == nullptr && definition_ != nullptr) {
        behavior = definition_->GetBehavior();
    }
    return behavior != nullptr ? behavior->GetGlobalFile() : nullptr;
}

iResFile* XObjLang::PrivateFile(Behavior* behavior) const {
    if (behavior == nullptr && definition_ != nullptr) {
        behavior = definition_->GetBehavior();
    }
    return behavior != nullptr ? behavior->GetPrivateFile() : nullptr;
}

bool XObjLang::AppendSetString(iResFile* file, int16_t set, int32_t index, PStr out) {
    // The index is narrowed to 16 bits below, so 32768 is refused here instead of wrapping to a
    // negative number.
    if (file == nullptr || !file->IsOpen() || index < 1 || index > 32767) {
        return false;
    }
    // Read into a local buffer, so that out stays as it was when the string is missing or empty
    // (length byte 0).
    uint8_t text[XObjLang::kTextSize];
    file->GetIndString(text, set, static_cast<int16_t>(index));
    if (text[0] == 0) {
        return false;
    }
    PStrAppend(text, out, XObjLang::kTextSize);
    return true;
}

void XObjLang::GetTypeName(int16_t n, PStr out) {
    PStrClear(out);
    // Types count from 0 and strings from 1: type 0 is string 1.
    if (!AppendSetString(GlobalFile(nullptr), kTypeNamesSet, n + 1, out)) {
        CopyCStrToPStr255("unknown", out);
    }
}

void XObjLang::GetPrimitiveName(int16_t primitive, PStr out) {
    PStrClear(out);
    AppendSetString(GlobalFile(nullptr), kPrimitiveNamesSet, primitive + 1, out);
}

int16_t XObjLang::GetPrimitiveCount() {
    iResFile* file = GlobalFile(nullptr);
    if (file == nullptr || !file->IsOpen()) {
        return 0;
    }
    return StringSet(file, kPrimitiveNamesSet).Count();
}

void XObjLang::GetNodeText(Behavior* behavior, const BehaviorTreeNode* node, PStr out) {
    PStrClear(out);
    if (node == nullptr) {
        return;
    }
    const int16_t scope = ScopeOfTreeId(node->opcode);
    // The numbers are positions in the scope word set; 0 means that no word is written.
    const int32_t scopeWord = scope == kScopeGlobal       ? 2
                              : scope == kScopePrivate    ? 1
                              : scope == kScopeSemiGlobal ? 3
                                                          : 0;
    if (scopeWord != 0) {
        AppendSetString(GlobalFile(behavior), kScopeWordsSet, scopeWord, out);
    }
    uint8_t name[XObjLang::kTextSize];
    // Without a behavior no tree name can be asked for, so the opcode is looked up as a primitive.
    if (behavior != nullptr) {
        behavior->GetTreeName(node->opcode, name);
    } else {
        GetPrimitiveName(node->opcode, name);
    }
    PStrAppend(name, out, XObjLang::kTextSize);
    Append(" ", out);
    uint8_t operands[XObjLang::kTextSize];
    PrimitiveText(behavior, node->opcode, node->operands, operands);
    PStrAppend(operands, out, XObjLang::kTextSize);
}

void XObjLang::PrimitiveText(Behavior* behavior, int16_t opcode, const int16_t words[4], PStr out) {
    PStrClear(out);
    uint8_t operands[8];
    std::memcpy(operands, words, sizeof operands);
    const bool call = opcode >= kFirstGlobalTreeId;
    // Operands count as default when all eight bytes are 0xFF, that is four words of -1. A tree
    // call then shows the default-operands word in parentheses; a primitive shows nothing.
    bool defaults = true;
    for (uint8_t byte : operands) {
        defaults = defaults && byte == 0xFF;
    }
    if (defaults) {
        if (call) {
            Append("(", out);
            AppendSetString(GlobalFile(behavior), kScopeWordsSet, 4, out);
            Append(")", out);
        }
        return;
    }
    // Tried before the template, so a primitive with its own printer never reaches its template
    // string.
    if (!call && PrintOwn(behavior, opcode, operands, out)) {
        return;
    }
    // Negative opcodes are not calls either and go straight to the plain form. Opcode 2 uses
    // template string 3.
    if (!call && opcode >= 0) {
        uint8_t text[XObjLang::kTextSize];
        iResFile* file = GlobalFile(behavior);
        text[0] = 0;
        if (file != nullptr && file->IsOpen()) {
            file->GetIndString(text, kTemplatesSet, static_cast<int16_t>(opcode + 1));
        }
        if (text[0] != 0) {
            ExpandPrimitiveTemplate(behavior, text, operands, out);
            return;
        }
    }
    // Large enough: four numbers of at most 6 characters and the fixed text take 38 characters.
    char plain[64];
    std::snprintf(plain, sizeof plain, "(stack %d, %d, %d, %d)", words[0], words[1], words[2], words[3]);
    Append(plain, out);
}

void XObjLang::DataSourceText(Behavior* behavior, int16_t source, int16_t index, PStr out) {
    // A literal has no owner, so its text is the bare value.
    if (source != kSourceLiteral) {
        if (!AppendSetString(GlobalFile(behavior), kSourceOwnersSet, source + 1, out)) {
            Append("owner ", out);
            PStrAppendInt(source, out, XObjLang::kTextSize);
        }
        Append(" ", out);
    }
    const SourceNameLists lists = NameListsOfSource(source);
    const int16_t set = lists.textList;
    iResFile* file = lists.privateFile ? PrivateFile(behavior) : GlobalFile(behavior);
    // A source without a list, or an index without a string, prints the index itself: 3 stays "3",
    // while its name would be string 4.
    if (set == 0 || !AppendSetString(file, set, index + 1, out)) {
        PStrAppendInt(index, out, XObjLang::kTextSize);
    }
}

// Tells whether a node can only end in true. Some primitives depend on their operands; unlisted
// opcodes and a null node answer false, the cautious result.
bool XObjLang::IsTrueOnly(const BehaviorTreeNode* node) {
    if (node == nullptr) {
        return false;
    }
    uint8_t operands[8];
    std::memcpy(operands, node->operands, sizeof operands);
    switch (node->opcode) {
        case kOpIdle:
        case kOpStartSearch:
        case kOpUpdate:
        case kOpRandom:
        case kOpAnimate:
        case kOpBreak:
        case kOpIdleForInput:
        case kOpShowString:
        case kOpPlaySound:
        case kOpAnimateOneSequence:
        case kOpFindWorstMotives:
        case kOpSetHeadline:
        case kOpSetBalloon:
        case kOpKillSounds:
        case kOpWake:
            return true;
        case kOpExpression:
        case kOpMotiveExpression: {
            // Only the comparisons (and the flag test and increment-and-compare) can fail.
            const int32_t op =
                node->opcode == kOpExpression ? ReadOperand(kExpressionOperator, operands) : node->operands[3];
            // Operators 0 to kExprEqual and the two named exceptions can fail; a negative operator
            // or any other above kExprEqual cannot.
            return op < 0 || (op > kExprEqual && op != kExprFlagIsSet && op != kExprIncrementAndLess);
        }
        case kOpLookTowards:
            return node->operands[0] != 1 && node->operands[0] != 2;
        case kOpRelationshipVariable:
            // The same byte makes the printer add "; fail if too small."
            return operands[4] == 0;
        case kOpShowDialog:
            // Type 1 is the one printed as "choice: "; other types do not branch.
            return ReadOperand(kShowDialogType, operands) != 1;
        default:
            return false;
    }
}

const ResTypeInfo* XObjLang::GetTreeResType() {
    return BehaviorResTypeInfo();
}
