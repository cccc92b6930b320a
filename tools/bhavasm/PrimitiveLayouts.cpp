/*
 * Translates the eight operand bytes of a primitive to and from named fields such as lhs=data:3. A
 * table gives each supported opcode its list of fields, and both directions walk that table, so
 * one entry serves reading and writing. Decoding builds the names, encodes them again and accepts
 * them only if the bytes come out the same. Source and operator numbers get names from two arrays,
 * and a number beyond an array is written as plain digits.
 */
#include "tools/bhavasm/PrimitiveLayouts.h"

#include "sim/tree/PrimitiveOpcode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The position is the source number stored in the operands, so attr is 0, data is 3 and literal is
// 7. Reordering or inserting in the middle would change the meaning of existing text and bytes.
const char* const kSourceNames[] = {"attr",
                                    "stack-attr",
                                    "held-attr",
                                    "data",
                                    "stack-data",
                                    "held-data",
                                    "global",
                                    "literal",
                                    "temp",
                                    "local",
                                    "stack-object",
                                    "temp-of-temp",
                                    "test-value",
                                    "stack-temp",
                                    "motive",
                                    "stack-motive",
                                    "stack-slot",
                                    "stack-motive-of-temp",
                                    "person-data",
                                    "stack-person-data",
                                    "slot",
                                    "stack-definition",
                                    "stack-attr-of-local",
                                    "room-light"};
constexpr int32_t kSourceCount = sizeof(kSourceNames) / sizeof(kSourceNames[0]);

// Indexed by the stored operator byte, like the sources above: := is 5 and mod= is 12.
const char* const kOperatorNames[] = {
    ">", "<", "==", "+=", "-=", ":=", "*=", "/=", "has-flag", "set-flag", "clear-flag", "inc-less", "mod="};
constexpr int32_t kOperatorCount = sizeof(kOperatorNames) / sizeof(kOperatorNames[0]);

// Decides how a field is read, printed and parsed. A new kind needs a case in both the decoding
// and the encoding switch.
enum class FieldKind { kWord, kByte, kSource, kOperator, kGuid };

// A source field joins a source number (a byte, or a word when sourceWidth is 2) and an index word.
struct Field {
    // Must be unique within a layout, because encoding finds the field by comparing this text.
    const char* key;
    FieldKind kind;
    int8_t offset;       // byte offset of the value, or of the source number
    int8_t sourceWidth;  // kSource: 1 or 2
    int8_t indexOffset;  // kSource: byte offset of the index word
};

// An empty field list still counts as a layout: it says that the operands must all be 0 to be
// written by name.
struct Layout {
    int16_t opcode;
    std::vector<Field> fields;
};

// Takes the position in words and stores it in bytes, so word 3 becomes offset 6.
Field Word(const char* key, int8_t word) {
    return {key, FieldKind::kWord, static_cast<int8_t>(2 * word), 2, 0};
}
Field Byte(const char* key, int8_t byte) {
    return {key, FieldKind::kByte, byte, 1, 0};
}
// The two positions use different units: the source number is placed by byte, its index by word.
// Source("rhs", 7, 1, 1) reads the source from byte 7 and the index from bytes 2 and 3.
Field Source(const char* key, int8_t sourceOffset, int8_t width, int8_t indexWord) {
    return {key, FieldKind::kSource, sourceOffset, width, static_cast<int8_t>(2 * indexWord)};
}
Field Operator(const char* key, int8_t byte) {
    return {key, FieldKind::kOperator, byte, 1, 0};
}
// An object definition's GUID: 32 bits from the byte offset, in the machine's order like the words.
Field Guid(const char* key, int8_t byte) {
    return {key, FieldKind::kGuid, byte, 4, 0};
}

// Built on the first call and constant afterwards, so the pointers that FindLayout returns stay
// valid. Fields print in the order listed here. Bytes that no field covers, such as byte 4 of the
// expression, must be 0 for the named form to be used.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        {kOpIdle, {Word("local", 0)}},
        {kOpGlobalSimCall, {Word("function", 0)}},
        {kOpExpression, {Source("lhs", 6, 1, 0), Operator("op", 5), Source("rhs", 7, 1, 1)}},
        {kOpGrab, {}},
        {kOpDrop, {}},
        {kOpStartSearch, {}},
        {kOpUpdate, {Word("whose", 0), Word("what", 1)}},
        {kOpRandom, {Source("dest", 2, 2, 0), Source("limit", 6, 2, 2)}},
        {kOpDistanceTo, {Word("temp", 0)}},
        {kOpDirectionTo, {Source("dest", 2, 2, 0)}},
        {kOpPushAction, {Byte("interaction", 0), Byte("local", 1)}},
        {kOpFindFunctionalObject, {Word("function", 0)}},
        {kOpBreak, {Source("value", 2, 2, 0)}},
        {kOpKillObject, {Word("whose", 0)}},
        {kOpFindActionNew, {Source("motive", 2, 1, 0), Byte("attenuation", 3)}},
        {kOpCallFunctionalTree, {Word("function", 0)}},
        {kOpShowString, {Word("set", 0), Word("string", 1)}},
        {kOpSubtractFromBudget, {Word("mode", 0), Word("amount", 1)}},
        {kOpFindAction, {Source("motive", 0, 1, 1), Source("target", 1, 1, 2), Word("mode", 3)}},
        {kOpGosubFoundAction, {}},
        {kOpSetToNextObject, {Guid("guid", 0), Word("mode", 2)}},
        {kOpGetTreeTableValue, {Word("motive", 0), Word("temp", 1)}},
        {kOpShowDialog, {Word("set", 0), Byte("message", 2), Byte("yes", 3), Byte("no", 4), Byte("type", 5)}},
        {kOpGetObjectInFront, {}},
        {kOpShowHide, {Word("hide", 0), Word("whose", 1)}},
        {kOpSetHeadline, {Word("global", 0), Word("headline", 1), Word("slot", 2), Word("whose", 3)}},
        {kOpCreateObject, {Guid("guid", 0), Byte("placement", 4), Byte("special", 5)}},
        {kOpDropOnto, {Word("from-mode", 0), Word("from-slot", 1), Word("to-mode", 2), Word("to-slot", 3)}},
        {kOpSnapToRoutingSlot, {Word("slot", 0), Word("mode", 1)}},
        {kOpKillSounds, {Word("stack-object", 0)}},
        {kOpWake, {}},
    };
    return layouts;
}

const Layout* FindLayout(int16_t opcode) {
    for (const Layout& layout : Layouts()) {
        if (layout.opcode == opcode) {
            return &layout;
        }
    }
    return nullptr;
}

// Only a two-byte value carries a sign: a byte of 0xFF gives 255, while a word of 0xFFFF gives -1.
int32_t ReadSigned(const OperandBytes& bytes, int32_t offset, int32_t width) {
    if (width == 1) {
        return bytes[static_cast<size_t>(offset)];
    }
    int16_t value;
    std::memcpy(&value, bytes.data() + offset, 2);
    return value;
}

// Stores the low 8 or 16 bits of the value, so a word given as 65535 or as -1 ends up as the same
// two bytes.
void Write(OperandBytes& bytes, int32_t offset, int32_t width, int32_t value) {
    if (width == 1) {
        bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
        return;
    }
    const auto word = static_cast<int16_t>(value);
    std::memcpy(bytes.data() + offset, &word, 2);
}

uint32_t ReadGuid(const OperandBytes& bytes, int32_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

std::string HexGuid(uint32_t guid) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", guid);
    return text;
}

// Any 32-bit pattern, written in hexadecimal or decimal.
bool ParseGuid(const std::string& text, uint32_t& value) {
    // The minus sign is refused here because strtoull accepts it and wraps the result instead of
    // failing.
    if (text.empty() || text[0] == '-') {
        return false;
    }
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    // Any text left after the number fails, and so does a value that needs more than 32 bits.
    if (*end != '\0' || parsed > 0xFFFFFFFFull) {
        return false;
    }
    value = static_cast<uint32_t>(parsed);
    return true;
}

// Base 0 lets the prefix choose the notation: 0x10 is 16, 010 is 8 and 10 is 10. Empty text or
// trailing characters, as in 12x, fail and leave the value as it was.
bool ParseInt(const std::string& text, int32_t& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 0);
    if (*end != '\0') {
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

}  // namespace

// Also true for primitives whose layout has no fields, such as kOpGrab.
bool HasOperandLayout(int16_t opcode) {
    return FindLayout(opcode) != nullptr;
}

// A number outside the table comes back as digits, for example 30, which DataSourceByName reads
// again as 30.
std::string DataSourceName(int32_t source) {
    return source >= 0 && source < kSourceCount ? kSourceNames[source] : std::to_string(source);
}

// Tries the names first and then a plain number, so data and 3 mean the same. Unreadable text
// gives -1, and callers treat any negative result as a failure.
int32_t DataSourceByName(const std::string& name) {
    for (int32_t i = 0; i < kSourceCount; ++i) {
        if (name == kSourceNames[i]) {
            return i;
        }
    }
    int32_t value = 0;
    return ParseInt(name, value) ? value : -1;
}

std::string OperatorName(int32_t op) {
    return op >= 0 && op < kOperatorCount ? kOperatorNames[op] : std::to_string(op);
}

// Works like DataSourceByName. The upper limit of one byte is left to the caller.
int32_t OperatorByName(const std::string& name) {
    for (int32_t i = 0; i < kOperatorCount; ++i) {
        if (name == kOperatorNames[i]) {
            return i;
        }
    }
    int32_t value = 0;
    return ParseInt(name, value) ? value : -1;
}

// On a little-endian machine the expression bytes 03 00 05 00 00 05 03 07 become lhs=data:3, op=:=
// and rhs=literal:5. False means that the operands need another form, and the output list is then
// untouched.
bool DecodeNamedOperands(int16_t opcode, const OperandBytes& bytes, std::vector<NamedOperand>& out) {
    const Layout* layout = FindLayout(opcode);
    if (layout == nullptr) {
        return false;
    }
    std::vector<NamedOperand> fields;
    for (const Field& field : layout->fields) {
        switch (field.kind) {
            case FieldKind::kWord:
            case FieldKind::kByte:
                fields.push_back({field.key, std::to_string(ReadSigned(bytes, field.offset, field.sourceWidth))});
                break;
            case FieldKind::kSource:
                // The index is a signed word whatever the width of the source. A two-byte source
                // of -1 prints as -1, which encoding refuses, so those operands are not written by
                // name.
                fields.push_back({field.key, DataSourceName(ReadSigned(bytes, field.offset, field.sourceWidth)) + ":" +
                                                 std::to_string(ReadSigned(bytes, field.indexOffset, 2))});
                break;
            case FieldKind::kOperator:
                fields.push_back({field.key, OperatorName(bytes[static_cast<size_t>(field.offset)])});
                break;
            case FieldKind::kGuid:
                fields.push_back({field.key, HexGuid(ReadGuid(bytes, field.offset))});
                break;
        }
    }
    // Bytes the layout does not cover must be 0, or the named form would lose them.
    OperandBytes rebuilt{};
    std::string error;
    // Encoding the fresh fields again tests the whole translation at once. If byte 4 of an
    // expression were 1, the rebuilt bytes would hold 0 there and the comparison would fail.
    if (!EncodeNamedOperands(opcode, fields, rebuilt, error) || rebuilt != bytes) {
        return false;
    }
    out = std::move(fields);
    return true;
}

// Fields may come in any order. When a key is given twice, the later value overwrites the earlier
// one. On failure the error holds the message and the output may be partly filled, so it should
// not be used.
bool EncodeNamedOperands(int16_t opcode, const std::vector<NamedOperand>& fields, OperandBytes& out,
                         std::string& error) {
    const Layout* layout = FindLayout(opcode);
    if (layout == nullptr) {
        error = std::string("operands of \"") + PrimitiveName(opcode) + "\" cannot be written by name";
        return false;
    }
    // Clearing first means that a field left out of the text is 0, as are the bytes no field
    // covers.
    out.fill(0);
    for (const NamedOperand& given : fields) {
        const Field* found = nullptr;
        for (const Field& field : layout->fields) {
            if (given.key == field.key) {
                found = &field;
            }
        }
        if (found == nullptr) {
            error = "unknown operand \"" + given.key + "\"";
            return false;
        }
        int32_t value = 0;
        switch (found->kind) {
            case FieldKind::kWord:
            case FieldKind::kByte:
                if (!ParseInt(given.value, value)) {
                    error = "operand \"" + given.key + "\" needs a number";
                    return false;
                }
                Write(out, found->offset, found->sourceWidth, value);
                break;
            case FieldKind::kSource: {
                const size_t colon = given.value.rfind(':');
                // Splits at the last colon. Without one the source becomes -1, and the test below
                // fails before it looks at an index.
                const int32_t source = colon == std::string::npos ? -1 : DataSourceByName(given.value.substr(0, colon));
                if (source < 0 || !ParseInt(given.value.substr(colon + 1), value)) {
                    error = "operand \"" + given.key + "\" needs source:index, as data:3";
                    return false;
                }
                Write(out, found->offset, found->sourceWidth, source);
                Write(out, found->indexOffset, 2, value);
                break;
            }
            case FieldKind::kOperator: {
                const int32_t op = OperatorByName(given.value);
                // The operator is stored in one byte, so a plain number from 0 to 255 is accepted
                // even when it has no name.
                if (op < 0 || op > 255) {
                    error = "unknown operator \"" + given.value + "\"";
                    return false;
                }
                Write(out, found->offset, 1, op);
                break;
            }
            case FieldKind::kGuid: {
                uint32_t guid = 0;
                if (!ParseGuid(given.value, guid)) {
                    error = "operand \"" + given.key + "\" needs a 32-bit GUID, as 0x54560001";
                    return false;
                }
                // Copies in the machine's byte order, matching ReadGuid, so that the decoded text
                // gives the same four bytes.
                std::memcpy(out.data() + found->offset, &guid, 4);
                break;
            }
        }
    }
    return true;
}
