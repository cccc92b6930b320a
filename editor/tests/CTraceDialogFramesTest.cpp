// The trace window's stack frames pane: one line per frame, top first, with the node's text from the
// object's language.
#include "editor/windows/CTraceDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/fuzz/MemoryResFile.h"
#include "sim/object/XObjLang.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeSim.h"

namespace {

// The 'STR#' bytes of a set in the marker layout.
std::vector<uint8_t> SetBytes(const std::vector<std::string>& strings) {
    // The header is two 0xFF bytes and a little-endian 16-bit count whose high byte is fixed at 0,
    // so a set may hold at most 255 strings. Each string then ends in a NUL: {"graphic", "state"}
    // becomes FF FF 02 00, graphic, 00, state, 00.
    std::vector<uint8_t> bytes = {0xFF, 0xFF, static_cast<uint8_t>(strings.size()), 0};
    for (const std::string& s : strings) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    return bytes;
}

// A tree of the given nodes.
std::vector<uint8_t> TreeBytes(const std::vector<BehaviorTreeNode>& nodes) {
    // A 12-byte header comes before nodes of 12 bytes each, so two nodes take 36 bytes. Only the
    // marker and the count are filled in; the other eight header bytes stay zero.
    std::vector<uint8_t> bytes(12 + 12 * nodes.size(), 0);
    const int16_t marker = -32768;
    const int16_t count = static_cast<int16_t>(nodes.size());
    std::memcpy(bytes.data(), &marker, 2);
    std::memcpy(bytes.data() + 2, &count, 2);
    std::memcpy(bytes.data() + 12, nodes.data(), 12 * nodes.size());
    return bytes;
}

TEST(CTraceDialogFramesTest, EachFrameShowsItsTreeNodeAndNodeText) {
    MemoryResFile global;
    MemoryResFile own;
    // A node's code picks the string at that index: code 8 finds "Random" in set 139 and its
    // template in 133. With operands {1, 3, 10, 7}, O16[1]:16[0] is owner 3 with value 1, giving
    // "my" from set 132 and "state" from 141, while O16[3]:16[2] is owner 7 with value 10 and
    // reads as plain 10.
    const std::vector<std::pair<int16_t, std::vector<std::string>>> sets = {
        {128, {"Private::", "Global::", "Semi-global::", "default"}},
        {132, {"my", "", "", "my"}},
        {133, {"", "", "", "", "", "", "", "", "($O16[1]:16[0]$ gets random below $O16[3]:16[2]$)"}},
        {139, {"Idle", "", "", "", "", "", "", "", "Random"}},
        {141, {"graphic", "state"}},
    };
    for (const auto& [id, strings] : sets) {
        const std::vector<uint8_t> bytes = SetBytes(strings);
        global.Add(TypeCode("STR#"), id, "", bytes.data(), bytes.size(), true);
    }
    // The only node calls tree 4097 with all operands -1, which is shown as "default", the last
    // string of set 128.
    const std::vector<uint8_t> main = TreeBytes({{4097, -2, -1, {-1, -1, -1, -1}}});
    const std::vector<uint8_t> inner = TreeBytes({{0, -2, -1, {0, 0, 0, 0}}, {8, -2, -1, {1, 3, 10, 7}}});
    own.Add(TypeCode("BHAV"), 4096, "Lamp main", main.data(), main.size(), true);
    own.Add(TypeCode("BHAV"), 4097, "Flicker", inner.data(), inner.size(), true);

    MemoryDefinition memory;
    auto language = std::make_unique<XObjLang>(&memory.definition);
    memory.definition.behavior = std::make_unique<LayerBehavior>(language.get(), &global, &own, nullptr);
    Behavior* behavior = memory.definition.behavior.get();

    // The sentinel frame of a run, the caller, and the top frame.
    std::vector<TreeStackFrame> frames(3, TreeStackFrame{});
    frames[0].treeId = -1;
    frames[1] = TreeStackFrame{4096, 0, 0, 4, 0, behavior, {}};
    frames[2] = TreeStackFrame{4097, 1, 0, 4, 0, behavior, {}};
    // The walk starts at the top frame and goes down the array. Three frames are passed but two
    // lines come back, as the sentinel with tree id -1 gets none.
    EXPECT_EQ(CTraceDialog::DescribeFrames(&frames[2], 3),
              (std::vector<std::string>{"Flicker, node 1: Random (my state gets random below 10)",
                                        "Lamp main, node 0: Private::Flicker (default)"}));
    // A frame past its tree's nodes says so.
    frames[2].node = 5;
    // "Flicker" has nodes 0 and 1 only. A count of 1 keeps the walk to the top frame.
    EXPECT_EQ(CTraceDialog::DescribeFrames(&frames[2], 1)[0], "Flicker, node 5: non-existent node");
    EXPECT_TRUE(CTraceDialog::DescribeFrames(nullptr, 3).empty());
    // The behavior holds bare pointers to the language and both files. Those locals are destroyed
    // before memory is, so the behavior has to go first.
    memory.definition.behavior.reset();
}

}  // namespace
