/*
 * Checks behaviour trees from raw bytes up to the layer that serves them. The first tests cover
 * the id ranges of the scopes, the byte swapping of both stored forms and the reason given for a
 * refused tree. The fixture tests then put trees and string sets into three files and read them
 * through LayerBehavior, which picks the file by tree id, and through AnimationNameTable, which
 * merges two sets. StoredTree supplies the same two nodes to several of them, so its bytes and the
 * expected values must change together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/Host.h"
#include "resfile/base/StringSet.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/Behavior.h"

namespace {

// Reads a Pascal string: the first byte is the length and no terminator is needed.
std::string Text(const uint8_t* p) {
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// A big-endian tree as stored: current form (marker) or old form (count first).
Bytes StoredTree(bool current) {
    // The current form has a 12-byte header and the old form just the 2-byte count. Each node
    // takes 12 bytes: opcode, two target bytes and 8 bytes of operands. The whole is therefore 36
    // or 26 bytes.
    Bytes b;
    if (current) {
        PutBig16(b, 0x8000);
        // The low byte of this count is b[3], which the tests set to 50 to make a tree that lies
        // about its size.
        PutBig16(b, 2);
        b.insert(b.end(), {4, 0});
        PutBig16(b, 0);
        PutBig32(b, 0);
    } else {
        PutBig16(b, 2);
    }
    PutBig16(b, 2);  // Expression: words 0 and 1 swapped, bytes 4-7 single
    // 0xFD is -3 as a signed byte, the undefined target. The operands are the words 0x1234 and 5,
    // then four single bytes that a swap must leave in their order.
    b.insert(b.end(), {1, 0xFD, 0x12, 0x34, 0x00, 0x05, 1, 2, 3, 4});
    PutBig16(b, 4097);  // a call: four words
    // The targets are -2 and -1, the operand words 1, -1, 2 and -32768.
    b.insert(b.end(), {0xFE, 0xFF, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0x80, 0x00});
    return b;
}

// Both sides of each boundary are tried: 256 to 4095 is scope 1, 4096 to 8191 scope 2, 8192 to
// 30000 scope 3, and ids outside these are scope 0. A number that is no scope, such as 9, is named
// "unknown".
TEST(TreeScopeTest, ScopesAndTheirBoundaries) {
    const struct {
        int16_t id;
        int16_t scope;
    } cases[] = {{-1, 0},   {0, 0},    {255, 0},  {256, 1},   {4095, 1},
                 {4096, 2}, {8191, 2}, {8192, 3}, {30000, 3}, {30001, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ScopeOfTreeId(c.id), c.scope) << c.id;
    }
    EXPECT_EQ(ScopeBaseId(2), 4096);
    EXPECT_EQ(ScopeLastId(3), 30000);
    EXPECT_EQ(ScopeBaseId(0), 0);
    uint8_t name[256];
    ScopeName(3, name);
    EXPECT_EQ(Text(name), "Semi-global");
    ScopeName(9, name);
    EXPECT_EQ(Text(name), "unknown");
}

TEST(BehaviorSwapTest, BothFormsSwapTheSameNodes) {
    for (const bool current : {true, false}) {
        Bytes b = StoredTree(current);
        ASSERT_TRUE(SwapBehaviorTree(b.data(), static_cast<int32_t>(b.size()), SwapBehaviorOperands));
        BehaviorTreeNode nodes[2];
        // The nodes begin after the header, at byte 12 or 2. They are copied out because the byte
        // buffer is not an array of nodes.
        std::memcpy(nodes, b.data() + (current ? 12 : 2), sizeof nodes);
        EXPECT_EQ(nodes[0].opcode, 2);
        EXPECT_EQ(nodes[0].trueTarget, 1);
        EXPECT_EQ(nodes[0].falseTarget, -3);
        EXPECT_EQ(nodes[0].operands[0], 0x1234);
        EXPECT_EQ(nodes[0].operands[1], 5);
        // Bytes 4 to 7 of node 0's operands: 12 + 4 + 4 = 20 in the current form, 2 + 4 + 4 = 10
        // in the old one.
        EXPECT_EQ(std::vector<uint8_t>(b.begin() + (current ? 20 : 10), b.begin() + (current ? 24 : 14)),
                  (std::vector<uint8_t>{1, 2, 3, 4}));
        EXPECT_EQ(nodes[1].opcode, 4097);
        EXPECT_EQ(nodes[1].operands[0], 1);
        EXPECT_EQ(nodes[1].operands[1], -1);
        EXPECT_EQ(nodes[1].operands[3], -32768);
    }
    // Fifty nodes would need 12 + 50 * 12 = 612 bytes, and there are 36.
    Bytes lying = StoredTree(true);
    lying[3] = 50;  // 50 nodes in a 2-node resource: only the header is swapped
    EXPECT_FALSE(SwapBehaviorTree(lying.data(), static_cast<int32_t>(lying.size()), SwapBehaviorOperands));
    EXPECT_FALSE(BehaviorTreeFits(lying.data(), static_cast<int32_t>(lying.size())));
    // Opcode 2 is stored as 00 02; had the node been swapped, this byte would be 2.
    EXPECT_EQ(lying[12], 0);  // node 0's opcode stays as stored
}

TEST(BehaviorTreeFaultTest, EachRefusedTreeSaysWhy) {
    // A native tree of one node.
    const auto tree = [](int16_t marker, int16_t count, size_t size) {
        // The size is chosen apart from the count, so the two can disagree. Below 4 bytes there is
        // no room for the two header words and they are left out.
        Bytes b(size, 0);
        if (size >= 4) {
            std::memcpy(b.data(), &marker, 2);
            std::memcpy(b.data() + 2, &count, 2);
        }
        return b;
    };
    const struct {
        Bytes tree;
        const char* fault;
    } cases[] = {
        {tree(-1, 1, kBehaviorHeaderSize + kBehaviorNodeSize), ""},
        {tree(-1, 0, kBehaviorHeaderSize), ""},
        {tree(-1, 1, 4), "it is shorter than its 12-byte header"},
        {tree(7, 1, kBehaviorHeaderSize + kBehaviorNodeSize), "it is not in the current form (its first word is 7)"},
        {tree(-1, 2, kBehaviorHeaderSize + kBehaviorNodeSize), "its node count 2 runs past its 24 bytes"},
        {tree(-1, -3, kBehaviorHeaderSize), "its node count -3 runs past its 12 bytes"},
    };
    // The two functions must agree: a tree fits exactly when its fault text is empty. A header
    // with count 0 is a whole tree.
    for (const auto& c : cases) {
        EXPECT_EQ(BehaviorTreeFault(c.tree.data(), static_cast<int32_t>(c.tree.size())), c.fault) << c.fault;
        EXPECT_EQ(BehaviorTreeFits(c.tree.data(), static_cast<int32_t>(c.tree.size())), c.fault[0] == '\0');
    }
}

class BehaviorTest : public ::testing::Test {
protected:
    // The folder is declared before the files because they are created in it; members are
    // destroyed in reverse, so it also outlives them.
    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
    TreeFile semi{folder, "semi.iff"};
};

TEST_F(BehaviorTest, StoredAndConvertedTreesGiveTheSameFieldsFromTheirScopeFile) {
    // The trees put with 1 are already in native order, the one put with 0 is big-endian. Reading
    // them back must give the same fields, whichever way they were stored.
    Bytes converted = StoredTree(true);
    SwapBehavior(converted.data(), static_cast<int32_t>(converted.size()));
    global.Put(4095, StoredTree(true), 0, "Stored");
    own.Put(4096, converted, 1, "Converted");
    semi.Put(8192, converted, 1);
    Bytes lying = StoredTree(true);
    lying[3] = 50;
    own.Put(4097, lying, 0);
    LayerBehavior behavior(nullptr, &global.file, &own.file, &semi.file);
    EXPECT_EQ(behavior.GetFileOfTree(255), nullptr);
    EXPECT_EQ(behavior.GetFileOfTree(4095), &global.file);
    EXPECT_EQ(behavior.GetFileOfTree(4096), &own.file);
    EXPECT_EQ(behavior.GetFileOfTree(8192), &semi.file);
    for (int16_t id : {4095, 4096, 8192}) {
        ASSERT_NE(behavior.GetTree(id), nullptr) << id;
        EXPECT_EQ(behavior.GetNodeCount(id), 2);
        EXPECT_EQ(behavior.GetTreeType(id), 4);
        const BehaviorTreeNode* node = behavior.GetNode(id, 1);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->opcode, 4097);
        EXPECT_EQ(node->operands[3], -32768);
        EXPECT_EQ(behavior.GetNode(id, 2), nullptr);
        EXPECT_EQ(behavior.GetNode(id, -1), nullptr);
    }
    // Reports are counted from here, so those left by earlier work in the process do not matter.
    const size_t reportsBefore = host::Summary().reports.size();
    EXPECT_EQ(behavior.GetTree(4097), nullptr);  // refused: its count runs past its data
    EXPECT_EQ(behavior.GetTree(4097), nullptr);  // and said once
    const std::vector<std::string> reports = host::Summary().reports;
    ASSERT_EQ(reports.size(), reportsBefore + 1);
    EXPECT_NE(reports.back().find("own.iff\": tree 4097 \"\": its node count 50 runs past its 36 bytes; it is not run"),
              std::string::npos)
        << reports.back();
    // Asking twice must give the same pointer, not a second copy.
    EXPECT_EQ(behavior.GetTree(4096), behavior.GetTree(4096));
    uint8_t text[256];
    behavior.GetTreeName(4095, text);
    EXPECT_EQ(Text(text), "Stored");
    // Tree 4097 is refused and has no name, so the text of the call starts at its parenthesis.
    behavior.GetNodeTextAt(4095, 1, text);
    EXPECT_EQ(Text(text), "(1,-1,2,-32768)");
    // The operands are shown as decimal words: 0x1234 is 4660, and the bytes 1, 2, 3, 4 read as
    // 0x0201 = 513 and 0x0403 = 1027.
    behavior.GetNodeTextAt(4095, 0, text);
    EXPECT_EQ(Text(text), "Prim #2(4660,5,513,1027)");
    behavior.GetNodeTextAt(4095, 9, text);
    EXPECT_EQ(Text(text), "non-existent node");
    // Without a semi-global file, a semi-global id is looked up in the private one.
    Behavior plain(nullptr, &global.file, &own.file);
    EXPECT_EQ(plain.GetFileOfTree(8192), &own.file);
}

TEST_F(BehaviorTest, AnimationNamesMergePrivateFirst) {
    StringSet privateSet;
    // Positions in a set start at 1, so Count() + 1 appends. The empty second name is the gap the
    // global set must fill.
    for (const char* s : {"Walk", "", "Sit"}) {
        privateSet.SetCString(static_cast<int16_t>(privateSet.Count() + 1), s);
    }
    StringSet globalSet;
    for (const char* s : {"g0", "G1", "g2", "G3", "g4"}) {
        globalSet.SetCString(static_cast<int16_t>(globalSet.Count() + 1), s);
    }
    ASSERT_EQ(privateSet.Write(&own.file, 128), 0);
    ASSERT_EQ(globalSet.Write(&global.file, 128), 0);
    LayerBehavior behavior(nullptr, &global.file, &own.file, nullptr);
    AnimationNameTable table;
    table.Load(&behavior, 128);
    ASSERT_EQ(table.GetCount(), 5);
    // Each position takes the private name if there is one, else the global name, in lower case:
    // position 1 is empty in the private set and gives "g1", and 3 and 4 lie past its end.
    const char* expected[] = {"walk", "g1", "sit", "g3", "g4"};
    for (int16_t i = 0; i < 5; ++i) {
        ASSERT_NE(table.GetName(i), nullptr);
        EXPECT_STREQ(table.GetName(i), expected[i]);
    }
    EXPECT_EQ(table.GetName(5), nullptr);
    EXPECT_EQ(table.GetName(-1), nullptr);
    EXPECT_TRUE(table.GetDamage().empty());
    EXPECT_EQ(table.GetDamagedFile(), nullptr);
}

// A set whose count says more names than it holds (a lost terminator runs two names together) gives the
// names that fit and tells which file's set is damaged, so that the loader can say so.
TEST_F(BehaviorTest, ADamagedSetOfAnimationNamesIsToldWithItsFile) {
    // The count says 3, but the data has a single closing 0, so "walk@sit" is the one name that
    // can be read.
    own.Put(130, Bytes{0xFF, 0xFF, 3, 0, 'w', 'a', 'l', 'k', '@', 's', 'i', 't', 0}, 1, "", StringSet::kStringSetType);
    LayerBehavior behavior(nullptr, &global.file, &own.file, nullptr);
    AnimationNameTable table;
    table.Load(&behavior, 130);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_STREQ(table.GetName(0), "walk@sit");
    EXPECT_EQ(table.GetDamage(), "its count says 3 strings but 1 fit in it");
    EXPECT_EQ(table.GetDamagedFile(), &own.file);
    // Loaded again from a whole set, it forgets the damage.
    table.Load(&behavior, 128);
    EXPECT_TRUE(table.GetDamage().empty());
}

}  // namespace
