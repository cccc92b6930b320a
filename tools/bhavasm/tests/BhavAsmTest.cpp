// The behaviour assembler: text to resources and back, through the game's IFF files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host/testing/FileSizeLimit.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/TypeCode.h"
#include "resfile/tests/IffBytes.h"
#include "tools/bhavasm/AsmIff.h"
#include "tools/bhavasm/BehaviorAssembler.h"
#include "tools/bhavasm/BehaviorDisassembler.h"

namespace {

// Canonical text: what the disassembler writes, so it must come back unchanged.
const char* const kCanonical = R"(glob 1 "Semi-global file"
  "Lights"
end

objd 128 "Clock"
  "stack size" 8
  "main tree id" 4096
  "tree table id" 128
  "type" 4
  "guid" 0x1C10C001
  word 100 5
end

str# 139 "Primitive names"
  "Idle"
  "Search \"x\" \xA1"
end

cst 131 "Labels"
  "Turn On"
  ""
end

bhav 300 "Old" form old
  0: call 4096 (1 0 0 2) -> true false
end

bhav 4096 "Clock main" type 2
  0: "Expression" lhs=data:0 op=+= rhs=literal:1 -> 1 false
  1: "Idle" local=0 -> 0 true
  2: call 256 default -> true false
  3: prim 28 (1 -2 3 4) -> undefined 2
  4: "Grab" -> true false
  5: "Random" dest=temp:0 limit=literal:60 -> true false
end

ttab 128 "Clock"
  entry action 4097 check 4098 weight 0.5 values 0 0 5 0
end

slot 128 "Clock slots" version 7
  record kind=3 x=0 y=-16 z=0 stand=1 sit=0 stand2=0 flags=0x1FF target=-1 min=1 max=1 best=1 capacity=0 spare=0 weight=3
end

slot 129 "Old slots" version 0
  record kind=3 x=1.5 y=0 z=5
end

dgrp 100 "Clock"
  group dirs=0x11 zoom=1
    sprite id=100 frame=0 flags=0 x=0 y=-5
    entry kind=-5 a=0 b=0 c=0 x=1 y=2
end

raw "ABCD" 5 "x" unconverted
  01 02 03
end
)";

// Returns the first resource with this type and id, or null. The pointer points into the caller's
// vector, so it holds only while that vector lives and is not resized.
const AsmResource* Find(const std::vector<AsmResource>& resources, uint32_t type, int16_t id) {
    for (const AsmResource& r : resources) {
        if (r.type == type && r.id == id) {
            return &r;
        }
    }
    return nullptr;
}

// Reads a T at a byte offset. The copy through memcpy allows offsets that are not aligned for T,
// and the value is taken in the byte order of the machine. There is no bounds check, so the tests
// assert the size of the bytes first.
template <typename T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Two round trips over the same text: first in memory only, then through a file on disk. When only
// the second fails, the fault lies in writing or reading the IFF file and not in the text
// conversion.
TEST(BhavAsm, CanonicalTextSurvivesAnIffRoundTrip) {
    const AsmResult assembled = AssembleBehaviorText(kCanonical, "canonical");
    ASSERT_EQ(assembled.error, "");
    EXPECT_EQ(DisassembleResources(assembled.resources), kCanonical);

    TempFolder folder;
    const std::string path = (folder.Path() / "Clock.iff").string();
    std::string error;
    ASSERT_TRUE(WriteAsmIff(path, assembled.resources, error)) << error;
    std::vector<AsmResource> read;
    ASSERT_TRUE(ReadAsmIff(path, read, error)) << error;
    EXPECT_EQ(DisassembleResources(read), kCanonical);
}

TEST(BhavAsm, WritingAFileThatCannotTakeTheResourcesFails) {
    TempFolder folder;
    const std::string path = folder.File("full.iff");
    AsmResource big;
    big.type = TypeCode("GLOB");
    big.id = 1;
    big.bytes.assign(4000, 7);
    std::string error;
    // The 4000 bytes of the resource cannot fit in 1024. The limit is declared after the folder,
    // so it is destroyed before the folder is.
    FileSizeLimit full(1024);
    EXPECT_FALSE(WriteAsmIff(path, {big}, error));
    EXPECT_FALSE(error.empty());
}

// Compares the whole file before and after the read, so a reader that rewrote or compacted it on
// opening or closing would fail here.
TEST(BhavAsm, ReadingLeavesTheFileAsItIs) {
    TempFolder folder;
    const std::string path = folder.File("spacious.iff");
    WriteAll(path, SpaciousFile());
    std::vector<AsmResource> read;
    std::string error;
    ASSERT_TRUE(ReadAsmIff(path, read, error)) << error;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(ReadAll(path), SpaciousFile());
}

// Pins the byte offsets of each resource kind. A round trip alone would not notice an assembler
// and disassembler that agree on a wrong layout.
TEST(BhavAsm, ResourcesHaveTheGameLayouts) {
    const AsmResult r = AssembleBehaviorText(kCanonical, "canonical");
    ASSERT_EQ(r.error, "");
    const AsmResource* tree = Find(r.resources, TypeCode("BHAV"), 4096);
    ASSERT_NE(tree, nullptr);
    const std::vector<uint8_t>& b = tree->bytes;
    // A 12-byte header and six nodes of 12 bytes, 84 in all. Node n starts at 12 + 12 * n: its
    // opcode takes 2 bytes, the two exits 1 byte each and the operands the last 8.
    ASSERT_EQ(b.size(), 12u + 6 * 12);
    // The first word is 0x8000, which reads as -32768 when signed. The number of nodes follows at
    // byte 2 and the type at byte 4.
    EXPECT_EQ(At<int16_t>(b, 0), -32768);
    EXPECT_EQ(At<int16_t>(b, 2), 6);
    EXPECT_EQ(b[4], 2);
    // Node 0: Expression, true 1, false -1; LHS index word 0, RHS index word 1, operator byte 5, sources 6 and 7.
    EXPECT_EQ(At<int16_t>(b, 12), 2);
    EXPECT_EQ(At<int8_t>(b, 14), 1);
    EXPECT_EQ(At<int8_t>(b, 15), -1);
    EXPECT_EQ(At<int16_t>(b, 16), 0);
    EXPECT_EQ(At<int16_t>(b, 18), 1);
    // The operands of node 0 start at byte 16, so operator byte 5 is b[21]. The two 3s here are
    // unrelated: the first is the operator "+=", the second the source "data"; "literal" is source
    // 7.
    EXPECT_EQ(b[21], 3);
    EXPECT_EQ(b[22], 3);
    EXPECT_EQ(b[23], 7);
    // Node 2 calls with default operands; node 5 is Random with limit literal 60 (word 2 index, word 3 source).
    EXPECT_EQ(At<int16_t>(b, 36), 256);
    // Node 2 starts at 12 + 2 * 12 = 36 and its operands at 40. "default" fills all 8 operand
    // bytes with 0xFF, which read together as -1.
    EXPECT_EQ(At<int64_t>(b, 40), -1);
    // Node 5 starts at 12 + 5 * 12 = 72; 4 more reach its operands and another 4 reach word 2.
    EXPECT_EQ(At<int16_t>(b, 72 + 4 + 4), 60);
    EXPECT_EQ(At<int16_t>(b, 72 + 4 + 6), 7);

    const AsmResource* old = Find(r.resources, TypeCode("BHAV"), 300);
    ASSERT_NE(old, nullptr);
    // The old form has no 12-byte header: a 2-byte node count comes first and the nodes follow at
    // once.
    EXPECT_EQ(old->bytes.size(), 2u + 12);
    EXPECT_EQ(At<int16_t>(old->bytes, 0), 1);

    const AsmResource* table = Find(r.resources, TypeCode("TTAB"), 128);
    ASSERT_NE(table, nullptr);
    // A 4-byte header, one entry of 12 bytes and its four values of 2 bytes each, 24 in all.
    ASSERT_EQ(table->bytes.size(), 4u + 12 + 8);
    EXPECT_EQ(At<int16_t>(table->bytes, 2), 2);
    EXPECT_EQ(At<int16_t>(table->bytes, 4), 4097);
    EXPECT_EQ(At<int16_t>(table->bytes, 6), 4098);
    EXPECT_EQ(At<float>(table->bytes, 12), 0.5F);
    // The values start at byte 16, so the third of "0 0 5 0" lies 4 bytes further on.
    EXPECT_EQ(At<int16_t>(table->bytes, 16 + 4), 5);

    const AsmResource* definition = Find(r.resources, TypeCode("OBJD"), 128);
    ASSERT_NE(definition, nullptr);
    // The definition is 160 bytes long although the text sets only a few fields of it.
    ASSERT_EQ(definition->bytes.size(), 160u);
    EXPECT_EQ(At<int32_t>(definition->bytes, 0), 136);
    EXPECT_EQ(At<uint32_t>(definition->bytes, 28), 0x1C10C001u);
    // "word 100 5" takes its offset in bytes, not in words.
    EXPECT_EQ(At<int16_t>(definition->bytes, 100), 5);

    const AsmResource* slots = Find(r.resources, TypeCode("SLOT"), 128);
    ASSERT_NE(slots, nullptr);
    // A 16-byte header and one record of 58 bytes. The weight is the float in the record's last 4
    // bytes, 54 to 57.
    ASSERT_EQ(slots->bytes.size(), 16u + 58);
    EXPECT_EQ(At<uint32_t>(slots->bytes, 8), TypeCode("SLOT"));
    EXPECT_EQ(At<float>(slots->bytes, 16 + 54), 3.0F);

    const AsmResource* glob = Find(r.resources, TypeCode("GLOB"), 1);
    ASSERT_NE(glob, nullptr);
    // The string is stored with its length in front (6 for "Lights") and no NUL after it.
    EXPECT_EQ(std::string(glob->bytes.begin(), glob->bytes.end()), "\x06Lights");
}

TEST(BhavAsm, BigEndianTreesReadLikeConvertedOnes) {
    // The same tree stored big-endian and unconverted, as the Mac tools left trees.
    const AsmResult r = AssembleBehaviorText(R"(bhav 4096 "Tick"
  0: "Expression" lhs=data:0 op=+= rhs=literal:1 -> true false
end
)",
                                             "tick");
    ASSERT_EQ(r.error, "");
    AsmResource bigEndian = r.resources[0];
    // The flag tells the reader that these bytes still need swapping. The id is changed as well,
    // so that both trees can stand in one file as separate resources.
    bigEndian.converted = false;
    bigEndian.id = 4097;
    auto swap16 = [&](size_t at) { std::swap(bigEndian.bytes[at], bigEndian.bytes[at + 1]); };
    // Only the 16-bit fields are swapped: the two header words, the opcode at 12 and the index
    // words at 16 and 18. The exits, the operator and the sources are single bytes, which have no
    // byte order.
    swap16(0);
    swap16(2);
    swap16(12);
    swap16(16);
    swap16(18);
    TempFolder folder;
    const std::string path = (folder.Path() / "Tick.iff").string();
    std::string error;
    ASSERT_TRUE(WriteAsmIff(path, {r.resources[0], bigEndian}, error)) << error;
    std::vector<AsmResource> read;
    ASSERT_TRUE(ReadAsmIff(path, read, error)) << error;
    ASSERT_EQ(read.size(), 2u);
    // Both come back in the same order of bytes, so code that uses the resources need not know how
    // each was stored.
    EXPECT_EQ(read[0].bytes, read[1].bytes);
}

TEST(BhavAsm, OperandsTheLayoutCannotSayAreWrittenRaw) {
    AsmResult r = AssembleBehaviorText("bhav 4096 \"t\"\n  0: \"Expression\" (1 2 0 0) -> true false\nend\n", "t");
    ASSERT_EQ(r.error, "");
    // Byte 4 of Expression is not an operand: a named form would lose it.
    r.resources[0].bytes[12 + 4 + 4] = 9;
    // The changed byte is 20 of the resource, operand byte 4, which is the low byte of word 2.
    // That is why the third raw word becomes 9 while the others stay 1, 2 and 0.
    const std::string text = DisassembleResources(r.resources);
    EXPECT_NE(text.find("\"Expression\" (1 2 9 0)"), std::string::npos) << text;
    const AsmResult again = AssembleBehaviorText(text, "again");
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.resources[0].bytes, r.resources[0].bytes);
}

TEST(BhavAsm, ObjectPrimitivesTakeNamedOperands) {
    // Each node's operand bytes as the primitive reads them: GUIDs in bytes 0-3 in the machine's order,
    // source bytes beside their index words.
    const struct {
        const char* node;
        std::array<uint8_t, 8> bytes;
    } cases[] = {
        {"\"Create Object\" guid=0x54560004 placement=1 special=2", {0x04, 0x00, 0x56, 0x54, 1, 2, 0, 0}},
        {"\"Find Action New\" motive=temp:3 attenuation=10", {3, 0, 8, 10, 0, 0, 0, 0}},
        {"\"Find Action\" motive=literal:5 target=data:30 mode=2", {7, 3, 5, 0, 30, 0, 2, 0}},
        {"\"Set To Next Object\" guid=0xFFFF0001 mode=4", {0x01, 0x00, 0xFF, 0xFF, 4, 0, 0, 0}},
    };
    // Worked case: "motive=literal:5 target=data:30 mode=2" puts the sources 7 and 3 in the first
    // two bytes, then the words 5, 30 and 2, each low byte first.
    for (const auto& c : cases) {
        const std::string text = std::string("bhav 4096 \"t\"\n  0: ") + c.node + " -> true false\nend\n";
        const AsmResult r = AssembleBehaviorText(text, "t");
        ASSERT_EQ(r.error, "") << c.node;
        const std::vector<uint8_t>& b = r.resources[0].bytes;
        ASSERT_EQ(b.size(), 12u + 12);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), b.begin() + 16)) << c.node;
        // The disassembler writes the same named form back.
        EXPECT_NE(DisassembleResources(r.resources).find(c.node), std::string::npos) << c.node;
    }
    // 0x1FFFFFFFF needs 33 bits. It is refused and not cut down to 32.
    EXPECT_EQ(AssembleBehaviorText("bhav 4096 \"t\"\n  0: \"Create Object\" guid=0x1FFFFFFFF -> true false\nend\n", "t")
                  .error,
              "t:2: operand \"guid\" needs a 32-bit GUID, as 0x54560001");
}

TEST(BhavAsm, MistakesAreReportedWithTheirLine) {
    // The "t" passed to the assembler is the source name that begins each message, followed by the
    // line number counted from 1. Nodes must be numbered in order from 0, an exit must fit 0..127
    // whatever the number of nodes, and a missing "end" is reported at the last line of the text.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"bhav 4096 \"t\"\n  0: \"Jump\" -> true false\nend\n", "t:2: unknown primitive \"Jump\""},
        {"bhav 4096 \"t\"\n  1: \"Idle\" -> true false\nend\n", "t:2: expected node 0:"},
        {"bhav 4096 \"t\"\n  0: \"Idle\" speed=3 -> true false\nend\n", "t:2: unknown operand \"speed\""},
        {"bhav 4096 \"t\"\n  0: \"Expression\" op=?? -> true false\nend\n", "t:2: unknown operator \"??\""},
        {"bhav 4096 \"t\"\n  0: \"Idle\" -> 200 false\nend\n", "t:2: 200 is out of range 0..127"},
        {"bhav 4096 \"t\"\n  0: \"Idle\" -> true false\n", "t:2: missing \"end\""},
        {"objd 128 \"c\"\n  \"colour\" 3\nend\n", "t:2: unknown field \"colour\""},
        {"str# 5 \"s\"\n  \"unterminated\nend\n", "t:2: unterminated string"},
        {"thing 5 \"s\"\nend\n", "t:1: unknown block \"thing\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssembleBehaviorText(c.text, "t").error, c.error) << c.text;
    }
}

// Runs the built program itself, so its argument handling and exit status are covered too.
TEST(BhavAsm, ToolAssemblesAndDisassembles) {
    TempFolder folder;
    const std::string source = (folder.Path() / "in.bhavasm").string();
    const std::string iff = (folder.Path() / "out.iff").string();
    const std::string text = (folder.Path() / "out.bhavasm").string();
    // The stream is a temporary that closes at the end of this statement, so the source is
    // complete on disk before the tool starts.
    std::ofstream(source) << kCanonical;
    ASSERT_EQ(std::system((std::string(BHAVASM_PATH) + " assemble " + source + " " + iff).c_str()), 0);
    ASSERT_EQ(std::system((std::string(BHAVASM_PATH) + " disassemble " + iff + " " + text).c_str()), 0);
    std::ifstream in(text);
    // The parentheses around the first argument keep the line from being parsed as the declaration
    // of a function.
    const std::string back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(back, kCanonical);
}

}  // namespace
