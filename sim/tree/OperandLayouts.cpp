/*
 * Translates the 8 operand bytes of a primitive to named text fields and back, driven by one table
 * of layouts per opcode. Decoding looks up the layout, reads each field as a number and turns it
 * into text. Encoding looks up the same layout, finds each given key in it and writes the parsed
 * value at that field's offset. Decoding ends by encoding its own result and comparing the bytes,
 * so the two directions must stay exact inverses: a new operand kind or name has to be handled in
 * both.
 */
#include "sim/tree/OperandLayouts.h"

#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/PrimitiveNames.h"
#include "sim/tree/PrimitiveOpcode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// By data source number.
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
// The name functions index this array after checking only against kDataSourceCount, so the array
// must have exactly that many entries. The check catches a missing name, but not two names in the
// wrong order.
static_assert(std::size(kSourceNames) == static_cast<size_t>(kDataSourceCount), "a name for every data source");

// By operator number.
const char* const kOperatorNames[] = {
    ">", "<", "==", "+=", "-=", ":=", "*=", "/=", "has-flag", "set-flag", "clear-flag", "inc-less", "mod="};
// The same rule as for the sources: a name's position is the operator number, so "+=" at position
// 3 is stored as byte 3.
static_assert(std::size(kOperatorNames) == static_cast<size_t>(kExprOperatorCount), "a name for every operator");

// One primitive's opcode with its fields in the order in which decoding lists them. An empty field
// list is still a layout: such a primitive decodes to no fields, provided that its 8 bytes are all
// 0.
struct Layout {
    int16_t opcode;
    std::vector<OperandField> fields;
};

// Offsets here count bytes, while the index of a source counts words. In Expression, lhs has its
// source in byte 6 and its index in word 0, op is byte 5, and rhs has its source in byte 7 and its
// index in word 1. So "lhs=data:0 op=+= rhs=literal:1" gives index words 0 and 1, byte 5 = 3, byte
// 6 = 3 and byte 7 = 7. Byte 4 belongs to no field.
const std::vector<Layout>& Layouts() {
    // Built once, on the first call, and kept until the program ends, so the pointers FindLayout
    // gives out stay valid.
    static const std::vector<Layout> layouts = {
        {kOpIdle, {WordOperand("local", 0)}},
        {kOpGlobalSimCall, {kGlobalSimCallFunction}},
        {kOpExpression, {SourceOperand("lhs", 6, 1, 0), kExpressionOperator, SourceOperand("rhs", 7, 1, 1)}},
        {kOpGrab, {}},
        {kOpDrop, {}},
        {kOpStartSearch, {}},
        {kOpUpdate, {WordOperand("whose", 0), WordOperand("what", 1)}},
        {kOpRandom, {SourceOperand("dest", 2, 2, 0), SourceOperand("limit", 6, 2, 2)}},
        {kOpDistanceTo, {WordOperand("temp", 0)}},
        {kOpDirectionTo, {SourceOperand("dest", 2, 2, 0)}},
        {kOpPushAction, {kPushActionInteraction, kPushActionLocal}},
        {kOpFindFunctionalObject, {WordOperand("function", 0)}},
        {kOpBreak, {SourceOperand("value", 2, 2, 0)}},
        {kOpKillObject, {WordOperand("whose", 0)}},
        {kOpFindActionNew, {SourceOperand("motive", 2, 1, 0), ByteOperand("attenuation", 3)}},
        {kOpCallFunctionalTree, {WordOperand("function", 0)}},
        {kOpShowString, {WordOperand("set", 0), WordOperand("string", 1)}},
        {kOpSubtractFromBudget, {WordOperand("mode", 0), WordOperand("amount", 1)}},
        {kOpFindAction, {SourceOperand("motive", 0, 1, 1), SourceOperand("target", 1, 1, 2), WordOperand("mode", 3)}},
        {kOpGosubFoundAction, {}},
        {kOpSetToNextObject, {kSetToNextObjectGuid, kSetToNextObjectMode}},
        {kOpGetTreeTableValue, {WordOperand("motive", 0), WordOperand("temp", 1)}},
        {kOpShowDialog,
         {kShowDialogSet, kShowDialogMessage, ByteOperand("yes", 3), ByteOperand("no", 4), kShowDialogType}},
        {kOpGetObjectInFront, {}},
        {kOpShowHide, {WordOperand("hide", 0), WordOperand("whose", 1)}},
        {kOpSetHeadline,
         {WordOperand("global", 0), WordOperand("headline", 1), WordOperand("slot", 2), WordOperand("whose", 3)}},
        {kOpCreateObject, {GuidOperand("guid", 0), ByteOperand("placement", 4), ByteOperand("special", 5)}},
        {kOpDropOnto,
         {WordOperand("from-mode", 0), WordOperand("from-slot", 1), WordOperand("to-mode", 2),
          WordOperand("to-slot", 3)}},
        {kOpSnapToRoutingSlot, {WordOperand("slot", 0), WordOperand("mode", 1)}},
        {kOpKillSounds, {kKillSoundsStackObject}},
        {kOpWake, {}},
    };
    return layouts;
}

// A linear search by opcode; null means that the operands have no named form.
const Layout* FindLayout(int16_t opcode) {
    for (const Layout& layout : Layouts()) {
        if (layout.opcode == opcode) {
            return &layout;
        }
    }
    return nullptr;
}

// Width 1 reads an unsigned byte and any other width a signed word, so a byte 0xFF gives 255 and a
// word 0xFFFF gives -1.
int32_t ReadNumber(const uint8_t bytes[8], int32_t offset, int32_t width) {
    if (width == 1) {
        return bytes[offset];
    }
    int16_t value;
    // Copied rather than read through a cast pointer, which keeps clear of alignment and aliasing
    // rules. The word is in the machine's byte order, as in Write.
    std::memcpy(&value, bytes + offset, 2);
    return value;
}

// The counterpart of ReadNumber, with the same choice by width. It keeps the low 8 or 16 bits of
// the value, so -1 in a word field is stored as 0xFFFF and read back as -1.
void Write(OperandBytes& bytes, int32_t offset, int32_t width, int32_t value) {
    if (width == 1) {
        bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
        return;
    }
    const auto word = static_cast<int16_t>(value);
    std::memcpy(bytes.data() + offset, &word, 2);
}

uint32_t ReadGuid(const uint8_t bytes[8], int32_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes + offset, 4);
    return value;
}

// Pads to eight digits, so 1 becomes "0x00000001". The text takes 11 characters with its
// terminator, within the 16 of the buffer.
std::string HexGuid(uint32_t guid) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", guid);
    return text;
}

// Any 32-bit pattern, written in hexadecimal or decimal.
bool ParseGuid(const std::string& text, uint32_t& value) {
    // Both cases need their own test: strtoull would accept a minus sign and negate the number,
    // and an empty text would leave end at the terminator and pass as 0.
    if (text.empty() || text[0] == '-') {
        return false;
    }
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    // Rejects trailing characters and values over 32 bits. A number too large even for strtoull
    // comes back as its maximum, which this limit catches too.
    if (*end != '\0' || parsed > 0xFFFFFFFFull) {
        return false;
    }
    value = static_cast<uint32_t>(parsed);
    return true;
}

// Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, while "010" is octal and
// gives 8. Empty text and trailing characters are refused, and value is then left as it was.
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

int32_t ReadOperand(const OperandField& field, const uint8_t bytes[8]) {
    if (field.kind == OperandKind::kGuid) {
        // A GUID with its top bit set comes out negative here. The bits are unchanged, and casting
        // back to uint32_t, as DecodeNamedOperands does, restores it.
        return static_cast<int32_t>(ReadGuid(bytes, field.offset));
    }
    return ReadNumber(bytes, field.offset, field.width);
}

// Meaningful for kSource fields only: the other field builders set indexOffset to 0, so this would
// return the first word of the operands.
int16_t ReadOperandIndex(const OperandField& field, const uint8_t bytes[8]) {
    return static_cast<int16_t>(ReadNumber(bytes, field.indexOffset, 2));
}

bool HasOperandLayout(int16_t opcode) {
    return FindLayout(opcode) != nullptr;
}

std::string DataSourceName(int32_t source) {
    return source >= 0 && source < kDataSourceCount ? kSourceNames[source] : std::to_string(source);
}

// The names are tried first, then a plain number, which takes back what DataSourceName writes for
// a source without a name, such as "24". A negative number is passed through as it is, so test the
// result for being below 0.
int32_t DataSourceByName(const std::string& name) {
    for (int32_t i = 0; i < kDataSourceCount; ++i) {
        if (name == kSourceNames[i]) {
            return i;
        }
    }
    int32_t value = 0;
    return ParseInt(name, value) ? value : -1;
}

std::string OperatorName(int32_t op) {
    return op >= 0 && op < kExprOperatorCount ? kOperatorNames[op] : std::to_string(op);
}

// Falls back to a number in the same way as DataSourceByName. The result can exceed a byte, so the
// encoder checks the range itself.
int32_t OperatorByName(const std::string& name) {
    for (int32_t i = 0; i < kExprOperatorCount; ++i) {
        if (name == kOperatorNames[i]) {
            return i;
        }
    }
    int32_t value = 0;
    return ParseInt(name, value) ? value : -1;
}

bool DecodeNamedOperands(int16_t opcode, const OperandBytes& bytes, std::vector<NamedOperand>& out) {
    const Layout* layout = FindLayout(opcode);
    if (layout == nullptr) {
        return false;
    }
    // Collected in a local list so that out stays untouched when decoding fails.
    std::vector<NamedOperand> fields;
    for (const OperandField& field : layout->fields) {
        const int32_t value = ReadOperand(field, bytes.data());
        switch (field.kind) {
            case OperandKind::kWord:
            case OperandKind::kByte:
                fields.push_back({field.key, std::to_string(value)});
                break;
            case OperandKind::kSource:
                fields.push_back(
                    {field.key, DataSourceName(value) + ":" + std::to_string(ReadOperandIndex(field, bytes.data()))});
                break;
            case OperandKind::kOperator:
                fields.push_back({field.key, OperatorName(value)});
                break;
            case OperandKind::kGuid:
                fields.push_back({field.key, HexGuid(static_cast<uint32_t>(value))});
                break;
        }
    }
    // Bytes the layout does not cover must be 0, or the named form would lose them.
    OperandBytes rebuilt{};
    std::string error;
    // The comparison also rejects values whose text does not encode again. A source word of -1 is
    // written as "-1", which DataSourceByName returns as -1 and the encoder refuses. For
    // Expression, a non-zero byte 4 shows up here as a difference.
    if (!EncodeNamedOperands(opcode, fields, rebuilt, error) || rebuilt != bytes) {
        return false;
    }
    out = std::move(fields);
    return true;
}

// Fields may come in any order, and when a key is given twice the later value overwrites the
// earlier one. Without a layout, out is not touched; after any other failure it holds the fields
// written so far, so use it only when the result is true. The error text is set only on failure.
bool EncodeNamedOperands(int16_t opcode, const std::vector<NamedOperand>& fields, OperandBytes& out,
                         std::string& error) {
    const Layout* layout = FindLayout(opcode);
    if (layout == nullptr) {
        error = std::string("operands of \"") + PrimitiveName(opcode) + "\" cannot be written by name";
        return false;
    }
    out.fill(0);
    for (const NamedOperand& given : fields) {
        const OperandField* found = nullptr;
        for (const OperandField& field : layout->fields) {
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
            case OperandKind::kWord:
            case OperandKind::kByte:
                if (!ParseInt(given.value, value)) {
                    error = "operand \"" + given.key + "\" needs a number";
                    return false;
                }
                Write(out, found->offset, found->width, value);
                break;
            case OperandKind::kSource: {
                // Splits at the last colon, so "data:3" gives the source "data" and the index "3".
                const size_t colon = given.value.rfind(':');
                const int32_t source = colon == std::string::npos ? -1 : DataSourceByName(given.value.substr(0, colon));
                // The source is tested first: without a colon it is -1, and the index is then not
                // parsed at all. An empty index, as in "data:", fails in ParseInt.
                if (source < 0 || !ParseInt(given.value.substr(colon + 1), value)) {
                    error = "operand \"" + given.key + "\" needs source:index, as data:3";
                    return false;
                }
                Write(out, found->offset, found->width, source);
                Write(out, found->indexOffset, 2, value);
                break;
            }
            case OperandKind::kOperator: {
                const int32_t op = OperatorByName(given.value);
                // The operator field is a single byte, so numbers above 255 are refused rather
                // than cut down to another operator.
                if (op < 0 || op > 255) {
                    error = "unknown operator \"" + given.value + "\"";
                    return false;
                }
                Write(out, found->offset, 1, op);
                break;
            }
            case OperandKind::kGuid: {
                uint32_t guid = 0;
                if (!ParseGuid(given.value, guid)) {
                    error = "operand \"" + given.key + "\" needs a 32-bit GUID, as 0x54560001";
                    return false;
                }
                std::memcpy(out.data() + found->offset, &guid, 4);
                break;
            }
        }
    }
    return true;
}
