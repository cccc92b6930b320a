// Catalogue texts: the cats block writes an object's 'CATS' resource, the description and the name
// that the buy catalogue shows, each ending in its NUL.
#include <gtest/gtest.h>

#include <string>

#include "resfile/base/TypeCode.h"
#include "tools/bhavasm/BehaviorAssembler.h"
#include "tools/bhavasm/BehaviorDisassembler.h"

namespace {

// Copies the bytes by range, so that NULs inside them stay in the string and take part in the
// comparison.
std::string Bytes(const AsmResource& r) {
    return std::string(r.bytes.begin(), r.bytes.end());
}

TEST(CatsBlock, WritesTheDescriptionThenTheNameEachNulTerminated) {
    const char* const text = R"(cats 128 "Lamp"
  "A lamp for reading."
  "Reading Lamp"
end

cats 129 "Plate"
  "Only a description."
end
)";
    const AsmResult r = AssembleBehaviorText(text, "catalog");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.resources.size(), 2u);
    EXPECT_EQ(r.resources[0].type, TypeCode("CATS"));
    // The length is given because a string built from the bare literal would stop at the first
    // NUL: 19 + 1 bytes for the description and 12 + 1 for the name make 33.
    EXPECT_EQ(Bytes(r.resources[0]), std::string("A lamp for reading.\0Reading Lamp\0", 33));
    EXPECT_EQ(Bytes(r.resources[1]), std::string("Only a description.\0", 20));
    EXPECT_EQ(DisassembleResources(r.resources), text);
}

TEST(CatsBlock, RefusesWhatItCannotWriteAndDisassemblesOddBytesRaw) {
    // No text, three texts, and a NUL inside a text, which would read back as an end. Each gives
    // an error and no resources.
    for (const char* bad : {"cats 1 \"x\"\nend\n", "cats 1 \"x\"\n  \"a\"\n  \"b\"\n  \"c\"\nend\n",
                            "cats 1 \"x\"\n  \"a\\x00b\"\nend\n"}) {
        const AsmResult r = AssembleBehaviorText(bad, "bad");
        EXPECT_NE(r.error, "") << bad;
        EXPECT_TRUE(r.resources.empty()) << bad;
    }
    // The first lacks its closing NUL and the second holds three texts, so neither can be said by
    // a cats block.
    const std::vector<AsmResource> odd = {{TypeCode("CATS"), 5, "No end", true, {'a', 'b'}},
                                          {TypeCode("CATS"), 6, "Three", true, {'a', 0, 'b', 0, 'c', 0}}};
    const std::string text = DisassembleResources(odd);
    // The search is case-sensitive, so the type "CATS" named in a raw block does not match.
    EXPECT_EQ(text.find("cats "), std::string::npos) << text;
    const AsmResult again = AssembleBehaviorText(text, "odd");
    ASSERT_EQ(again.error, "");
    ASSERT_EQ(again.resources.size(), 2u);
    EXPECT_EQ(again.resources[0].bytes, odd[0].bytes);
    EXPECT_EQ(again.resources[1].bytes, odd[1].bytes);
}

}  // namespace
