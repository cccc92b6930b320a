// The object language: the primitive texts of the behaviour tools and the tracer. Every definition has
// its own. Most primitives are described by a template of the global behaviour file (set 133); twelve
// have a printer of their own. Names come from string sets of the global behaviour file, and of the
// object's own file where noted; a missing set or string falls back to numbers.
#pragma once

#include "resfile/base/PString.h"
#include "sim/tree/Language.h"

#include <cstdint>

class iResFile;
class ObjectDefinition;

class XObjLang : public Language {
public:
    // The size of the texts' buffers: a length byte and up to 255 characters.
    static constexpr int16_t kTextSize = 256;
    // String sets of the global behaviour file.
    static constexpr int16_t kScopeWordsSet = 128;  // 1 private, 2 global, 3 semi-global, 4 default operands
    static constexpr int16_t kGlobalNamesSet = 129;
    static constexpr int16_t kSourceOwnersSet = 132;
    static constexpr int16_t kTemplatesSet = 133;
    static constexpr int16_t kMotiveNamesSet = 134;
    static constexpr int16_t kPrimitiveNamesSet = 139;
    static constexpr int16_t kObjectDataNamesSet = 141;
    static constexpr int16_t kTypeNamesSet = 157;
    static constexpr int16_t kBalloonIconsSet = 161;
    static constexpr int16_t kBalloonTypesSet = 162;
    static constexpr int16_t kNextObjectModesSet = 164;
    static constexpr int16_t kRelationshipOwnersSet = 170;
    static constexpr int16_t kPersonDataNamesSet = 200;
    static constexpr int16_t kDefinitionWordNamesSet = 204;
    static constexpr int16_t kLookTowardsSet = 216;
    static constexpr int16_t kGlobalCallsSet = 220;
    // String sets of the object's own file (routing slots also of the global file).
    static constexpr int16_t kAttributeNamesSet = 256;
    static constexpr int16_t kRoutingSlotNamesSet = 257;
    static constexpr int16_t kRelationshipNamesSet = 258;

    explicit XObjLang(ObjectDefinition* definition);
    ~XObjLang() override;

    // String n + 1 of set 157, or "unknown".
    void GetTypeName(int16_t n, PStr out) override;
    // Scope word, tree or primitive name, a space and the operand text.
    void GetNodeText(Behavior* behavior, const BehaviorTreeNode* node, PStr out) override;
    void GetPrimitiveName(int16_t primitive, PStr out) override;
    int16_t GetPrimitiveCount() override;
    bool IsTrueOnly(const BehaviorTreeNode* node) override;
    const ResTypeInfo* GetTreeResType() override;

    ObjectDefinition* GetDefinition() const { return definition_; }

    // The operand text of a primitive (opcode below 256) or tree call.
    void PrimitiveText(Behavior* behavior, int16_t opcode, const int16_t operands[4], PStr out);
    // Expands a template of set 133 over the 8 operand bytes (appends to out).
    void ExpandPrimitiveTemplate(Behavior* behavior, ConstPStr text, const uint8_t operands[8], PStr out);
    // Owner and field name of an operand source (appends to out).
    void DataSourceText(Behavior* behavior, int16_t source, int16_t index, PStr out);

private:
    // Whether the opcode has a printer of its own; when it has, its text is appended.
    bool PrintOwn(Behavior* behavior, int16_t opcode, const uint8_t operands[8], PStr out);
    iResFile* GlobalFile(Behavior* behavior) const;
    iResFile* PrivateFile(Behavior* behavior) const;
    // Appends string `index` (1-based) of the file's set; false (nothing appended) when it is missing.
    static bool AppendSetString(iResFile* file, int16_t set, int32_t index, PStr out);

    ObjectDefinition* definition_;
};

// A field of a template: an 8-, 16- or 32-bit signed element of the operand bytes by index, plus an
// offset ("16[0]", "8[5]+1"). Advances `at` past it; false (and `at` unchanged) when malformed. An
// element past the 8 bytes reads 0.
bool ReadTemplateField(ConstPStr text, int32_t* at, const uint8_t operands[8], int32_t* value);
