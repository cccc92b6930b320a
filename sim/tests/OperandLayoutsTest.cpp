// The primitives' operand table: the names of the data sources and operators, the fields' numbers as the
// bytes hold them, and operands written by name and read back.
#include "sim/tree/OperandLayouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim/tree/DataSource.h"
#include "sim/tree/ExprOperator.h"
#include "sim/tree/PrimitiveOpcode.h"

namespace {

// Checks the primitives' operand table from both sides: numbers to names and back, and eight
// operand bytes to named text and back. Split turns a line such as "dest=temp:0 limit=literal:60"
// into the fields that EncodeNamedOperands takes, and Joined turns what DecodeNamedOperands gives
// into the same kind of line, so a case needs just one text for both directions. The tests share
// no state. The last one holds the refusals, with the exact wording of each error.
std::string Joined(const std::vector<NamedOperand>& fields) {
    std::string text;
    for (const NamedOperand& field : fields) {
        text += (text.empty() ? "" : " ") + field.key + "=" + field.value;
    }
    return text;
}

// Undoes Joined for fields parted by single spaces. Empty text gives no fields, which the case of
// a primitive without operands relies on.
std::vector<NamedOperand> Split(const std::string& text) {
    std::vector<NamedOperand> fields;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        // The last field has no space after it, so it runs to the end of the text; the step past
        // the end then stops the loop.
        end = end == std::string::npos ? text.size() : end;
        const std::string field = text.substr(at, end - at);
        // The first equals sign parts key from value, so "op=+=" gives the key "op" and the value
        // "+=".
        const size_t eq = field.find('=');
        fields.push_back({field.substr(0, eq), field.substr(eq + 1)});
        at = end + 1;
    }
    return fields;
}

TEST(OperandLayoutsTest, EveryNameLeadsBackToItsNumberAndOtherNumbersAreWrittenAsNumbers) {
    const struct {
        const char* what;
        int32_t count;
        std::string (*name)(int32_t);
        int32_t (*byName)(const std::string&);
    } tables[] = {
        {"source", kDataSourceCount, &DataSourceName, &DataSourceByName},
        {"operator", kExprOperatorCount, &OperatorName, &OperatorByName},
    };
    for (const auto& t : tables) {
        std::set<std::string> seen;
        for (int32_t n = 0; n < t.count; ++n) {
            const std::string name = t.name(n);
            // A number without a name is written in decimal, so a name equal to its own number
            // means a gap in the table.
            EXPECT_NE(name, std::to_string(n)) << t.what << " " << n << " has no name";
            EXPECT_EQ(t.byName(name), n) << name;
            // Two numbers with one name could not both be read back, since the name leads to a
            // single number.
            EXPECT_TRUE(seen.insert(name).second) << name << " names two of them";
        }
        // The first number past the table and one too large for a byte: both are written in
        // decimal and read back from it.
        for (int32_t n : {t.count, 300}) {
            EXPECT_EQ(t.name(n), std::to_string(n)) << t.what;
            EXPECT_EQ(t.byName(std::to_string(n)), n) << t.what;
        }
        // A negative number is still written out, while -1 is what the lookup answers for a name
        // it does not know.
        EXPECT_EQ(t.name(-2), "-2") << t.what;
        EXPECT_EQ(t.byName("no-such-name"), -1) << t.what;
        EXPECT_EQ(t.byName(""), -1) << t.what;
    }
    EXPECT_EQ(DataSourceName(kSourceMyData), "data");
    EXPECT_EQ(DataSourceName(kSourceLiteral), "literal");
    EXPECT_EQ(DataSourceName(kSourceRoomLighting), "room-light");
    EXPECT_EQ(OperatorName(kExprAssign), ":=");
    EXPECT_EQ(OperatorName(kExprFlagIsSet), "has-flag");
    EXPECT_EQ(OperatorName(kExprModulo), "mod=");
}

TEST(OperandLayoutsTest, FieldsReadTheirNumbersFromTheOperandBytes) {
    // The numbers lie low byte first: 0xFE, 0xFF is the word 0xFFFE, or -2 when signed, and 0x34,
    // 0x12 is 0x1234. Several fields below read the same bytes with other widths and signs.
    const OperandBytes bytes = {0xFE, 0xFF, 0x34, 0x12, 0x80, 0x07, 0x03, 0x85};
    const struct {
        const char* what;
        OperandField field;
        int32_t value;
        int16_t index;
    } cases[] = {
        {"word, signed", WordOperand("w", 0), -2, 0},
        {"word", WordOperand("w", 1), 0x1234, 0},
        {"byte, unsigned", ByteOperand("b", 0), 0xFE, 0},
        {"operator, unsigned", OperatorOperand("op", 4), 0x80, 0},
        {"byte source", SourceOperand("s", 6, 1, 1), 3, 0x1234},
        {"word source, signed", SourceOperand("s", 6, 2, 0), static_cast<int16_t>(0x8503), -2},
        {"guid, in the machine's order", GuidOperand("g", 0), 0x1234FFFE, 0},
        {"guid, all 32 bits", GuidOperand("g", 4), static_cast<int32_t>(0x85030780u), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadOperand(c.field, bytes.data()), c.value) << c.what;
        // Only a source field carries an index, held in a word of its own. The byte source reads 3
        // from byte 6 and its index 0x1234 from word 1; for the other kinds the index column is
        // unused.
        if (c.field.kind == OperandKind::kSource) {
            EXPECT_EQ(ReadOperandIndex(c.field, bytes.data()), c.index) << c.what;
        }
    }
}

TEST(OperandLayoutsTest, NamedOperandsGiveTheBytesThePrimitivesReadAndComeBackTheSame) {
    // In "lhs=temp:-1 op=200 rhs=40:2" the indexes fill words 0 and 1, byte 5 holds the operator
    // and bytes 6 and 7 the sources. 200 and 40 stay numbers in the text because they have no
    // names.
    const struct {
        int16_t opcode;
        const char* fields;
        OperandBytes bytes;
    } cases[] = {
        {kOpExpression, "lhs=data:0 op=+= rhs=literal:1", {0, 0, 1, 0, 0, 3, 3, 7}},
        {kOpExpression, "lhs=temp:-1 op=200 rhs=40:2", {0xFF, 0xFF, 2, 0, 0, 200, 8, 40}},
        {kOpRandom, "dest=temp:0 limit=literal:60", {0, 0, 8, 0, 60, 0, 7, 0}},
        {kOpPushAction, "interaction=3 local=200", {3, 200, 0, 0, 0, 0, 0, 0}},
        {kOpShowDialog, "set=300 message=2 yes=3 no=4 type=1", {0x2C, 0x01, 2, 3, 4, 1, 0, 0}},
        {kOpSetToNextObject, "guid=0x54560001 mode=4", {0x01, 0x00, 0x56, 0x54, 4, 0, 0, 0}},
        {kOpDropOnto, "from-mode=1 from-slot=-2 to-mode=3 to-slot=4", {1, 0, 0xFE, 0xFF, 3, 0, 4, 0}},
        {kOpKillSounds, "stack-object=1", {1, 0, 0, 0, 0, 0, 0, 0}},
        {kOpGrab, "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(HasOperandLayout(c.opcode)) << c.fields;
        OperandBytes bytes{};
        std::string error;
        // Encoding starts from zeroed bytes, and the decoding below starts from the expected bytes
        // rather than from this result, so each direction is checked by itself.
        ASSERT_TRUE(EncodeNamedOperands(c.opcode, Split(c.fields), bytes, error)) << c.fields << ": " << error;
        EXPECT_EQ(bytes, c.bytes) << c.fields;
        std::vector<NamedOperand> named;
        ASSERT_TRUE(DecodeNamedOperands(c.opcode, c.bytes, named)) << c.fields;
        // Comparing the whole text also fixes the order of the fields and the spelling of their
        // values, such as a GUID in hexadecimal.
        EXPECT_EQ(Joined(named), c.fields);
    }
    // The fields the primitive texts read are the table's.
    const OperandBytes dialog = {0x2C, 0x01, 2, 3, 4, 1, 0, 0};
    EXPECT_EQ(ReadOperand(kShowDialogSet, dialog.data()), 300);
    EXPECT_EQ(ReadOperand(kShowDialogMessage, dialog.data()), 2);
    EXPECT_EQ(ReadOperand(kShowDialogType, dialog.data()), 1);
    const OperandBytes expression = {0, 0, 1, 0, 0, kExprAssign, 3, 7};
    EXPECT_EQ(ReadOperand(kExpressionOperator, expression.data()), kExprAssign);
}

TEST(OperandLayoutsTest, WhatTheNamedFormCannotSayIsRefused) {
    // A byte no field covers would be lost, so such operands have no named form; nor has a primitive
    // without a layout.
    std::vector<NamedOperand> named = {{"kept", "1"}};
    // Byte 4 holds 9 and belongs to none of the expression's fields.
    EXPECT_FALSE(DecodeNamedOperands(kOpExpression, {0, 0, 0, 0, 9, 0, 0, 0}, named));
    EXPECT_FALSE(HasOperandLayout(kOpAnimate));
    EXPECT_FALSE(DecodeNamedOperands(kOpAnimate, {}, named));
    // A refused decoding leaves the caller's list as it was, so the entry put in beforehand is
    // still the only one.
    EXPECT_EQ(Joined(named), "kept=1");

    // Each row fails for one reason: 256 does not fit the operator's byte, 0x1FFFFFFFF needs 33
    // bits, and "temp" lacks its index. A missing index, an unknown source and an index that is no
    // number share one message.
    const struct {
        int16_t opcode;
        const char* fields;
        const char* error;
    } cases[] = {
        {kOpAnimate, "id=1", "operands of \"Animate\" cannot be written by name"},
        {kOpIdle, "speed=3", "unknown operand \"speed\""},
        {kOpIdle, "local=x", "operand \"local\" needs a number"},
        {kOpRandom, "dest=temp", "operand \"dest\" needs source:index, as data:3"},
        {kOpRandom, "dest=nowhere:1", "operand \"dest\" needs source:index, as data:3"},
        {kOpRandom, "dest=temp:x", "operand \"dest\" needs source:index, as data:3"},
        {kOpExpression, "op=??", "unknown operator \"??\""},
        {kOpExpression, "op=256", "unknown operator \"256\""},
        {kOpCreateObject, "guid=0x1FFFFFFFF", "operand \"guid\" needs a 32-bit GUID, as 0x54560001"},
        {kOpCreateObject, "guid=-1", "operand \"guid\" needs a 32-bit GUID, as 0x54560001"},
    };
    for (const auto& c : cases) {
        OperandBytes bytes{};
        std::string error;
        EXPECT_FALSE(EncodeNamedOperands(c.opcode, Split(c.fields), bytes, error)) << c.fields;
        EXPECT_EQ(error, c.error) << c.fields;
    }
}

}  // namespace
