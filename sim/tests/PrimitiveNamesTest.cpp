/*
 * Checks that the lookups from opcode to name and from name to opcode undo each other, and that a
 * miss gives an empty string one way and -1 the other.
 */
#include "sim/tree/PrimitiveNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/tree/PrimitiveOpcode.h"

namespace {

TEST(PrimitiveNamesTest, EveryNameLeadsBackToItsOpcodeAndNamesAreUnique) {
    std::set<std::string> seen;
    for (int16_t opcode = -1; opcode <= kPrimitiveOpcodeCount + 1; ++opcode) {
        const std::string name = PrimitiveName(opcode);
        if (name.empty()) {
            // Several opcodes may lack a name, so empty strings stay out of the uniqueness check.
            continue;
        }
        EXPECT_EQ(PrimitiveByName(name), opcode) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " names two primitives";
    }
    EXPECT_STREQ(PrimitiveName(kOpExpression), "Expression");
    EXPECT_STREQ(PrimitiveName(-1), "");
    EXPECT_STREQ(PrimitiveName(256), "");
    EXPECT_EQ(PrimitiveByName("No Such Primitive"), -1);
    EXPECT_EQ(PrimitiveByName(""), -1);
}

}  // namespace
