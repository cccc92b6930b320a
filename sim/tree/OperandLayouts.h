// The operand table of the primitives: for those whose 8 operand bytes have a known layout, the fields
// they hold, each with a name, so that operands can be written by name ("lhs=data:0 op=+= rhs=literal:1")
// instead of as four raw words; and the names of the data sources and of Expression's operators in that
// form. The behaviour assembler and disassembler write and read operands through it, and the primitive
// texts read the fields it names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using OperandBytes = std::array<uint8_t, 8>;

enum class OperandKind : uint8_t {
    kWord,      // a signed 16-bit word
    kByte,      // an unsigned byte
    kSource,    // a data source and its index word
    kOperator,  // an operator of Expression, one byte
    kGuid,      // an object definition's GUID: 32 bits, in the machine's order like the words
};

// A field of the operand bytes. A source field joins a source number (a byte, or a word when its width
// is 2) and an index word.
struct OperandField {
    const char* key;
    OperandKind kind;
    int8_t offset;       // byte offset of the value, or of the source number
    int8_t width;        // bytes of the value, or of the source number
    int8_t indexOffset;  // kSource: byte offset of the index word
};

constexpr OperandField WordOperand(const char* key, int8_t word) {
    return {key, OperandKind::kWord, static_cast<int8_t>(2 * word), 2, 0};
}
constexpr OperandField ByteOperand(const char* key, int8_t byte) {
    return {key, OperandKind::kByte, byte, 1, 0};
}
constexpr OperandField SourceOperand(const char* key, int8_t sourceOffset, int8_t width, int8_t indexWord) {
    return {key, OperandKind::kSource, sourceOffset, width, static_cast<int8_t>(2 * indexWord)};
}
constexpr OperandField OperatorOperand(const char* key, int8_t byte) {
    return {key, OperandKind::kOperator, byte, 1, 0};
}
constexpr OperandField GuidOperand(const char* key, int8_t byte) {
    return {key, OperandKind::kGuid, byte, 4, 0};
}

// The fields that the primitive texts read as well; the table's layouts hold these same fields.
inline constexpr OperandField kGlobalSimCallFunction = WordOperand("function", 0);
inline constexpr OperandField kExpressionOperator = OperatorOperand("op", 5);
inline constexpr OperandField kPushActionInteraction = ByteOperand("interaction", 0);
inline constexpr OperandField kPushActionLocal = ByteOperand("local", 1);
inline constexpr OperandField kSetToNextObjectGuid = GuidOperand("guid", 0);
inline constexpr OperandField kSetToNextObjectMode = WordOperand("mode", 2);
inline constexpr OperandField kShowDialogSet = WordOperand("set", 0);
inline constexpr OperandField kShowDialogMessage = ByteOperand("message", 2);
inline constexpr OperandField kShowDialogType = ByteOperand("type", 5);
inline constexpr OperandField kKillSoundsStackObject = WordOperand("stack-object", 0);

// The number a field holds: a word (signed), a byte or an operator (unsigned), the source number of a
// source field (a word signed, a byte unsigned), or the 32 bits of a GUID.
int32_t ReadOperand(const OperandField& field, const uint8_t bytes[8]);
// The index word of a source field.
int16_t ReadOperandIndex(const OperandField& field, const uint8_t bytes[8]);

struct NamedOperand {
    std::string key;
    std::string value;
};

// Whether operands of the primitive can be written by name.
bool HasOperandLayout(int16_t opcode);

// The operands as named fields; false when the primitive has no layout or the bytes hold something the
// layout cannot say (they are then written raw).
bool DecodeNamedOperands(int16_t opcode, const OperandBytes& bytes, std::vector<NamedOperand>& out);
// Builds the operand bytes from named fields (fields not given are 0); false with a message on an
// unknown key or a bad value.
bool EncodeNamedOperands(int16_t opcode, const std::vector<NamedOperand>& fields, OperandBytes& out,
                         std::string& error);

// "data", "literal", ... for the data sources; other numbers are written as numbers.
std::string DataSourceName(int32_t source);
// -1 when unknown.
int32_t DataSourceByName(const std::string& name);
// Operator names of "Expression": ">", "<", "==", "+=", "-=", ":=", "*=", "/=", "has-flag", "set-flag",
// "clear-flag", "inc-less", "mod=".
std::string OperatorName(int32_t op);
int32_t OperatorByName(const std::string& name);
