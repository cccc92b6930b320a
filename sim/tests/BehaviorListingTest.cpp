// The text listing of an object's trees: private trees first by id, then (unless private only) the
// global ones, one line per node with its prefix, operands, branches and primitive or called tree.
#include "sim/tree/BehaviorListing.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sim/tests/TreeFixtures.h"
#include "sim/tree/Behavior.h"

namespace {

// Node 0: primitive 2 with four operands, true to node 1, false undefined. Node 1: a call of 4097 with
// operands 1, -1, 2, -32768, true to "true", false to "false".
Bytes TwoNodeTree() {
    Bytes b;
    PutBig16(b, 0x8000);
    PutBig16(b, 2);
    b.insert(b.end(), {4, 0});
    PutBig16(b, 0);
    PutBig32(b, 0);
    PutBig16(b, 2);
    b.insert(b.end(), {1, 0xFD, 0x12, 0x34, 0x00, 0x05, 1, 2, 3, 4});
    PutBig16(b, 4097);
    b.insert(b.end(), {0xFE, 0xFF, 0x00, 0x01, 0xFF, 0xFF, 0x00, 0x02, 0x80, 0x00});
    return b;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class BehaviorListingTest : public ::testing::Test {
protected:
    std::string List(bool privateOnly, bool useNames) {
        LayerBehavior behavior(nullptr, &global.file, &own.file, nullptr);
        BehaviorListingOptions options;
        options.SetPath((folder.Path() / "listing.txt").string().c_str());
        options.privateOnly = privateOnly ? 1 : 0;
        options.useNames = useNames ? 1 : 0;
        EXPECT_TRUE(WriteBehaviorsAsText(&behavior, options));
        std::ifstream in(folder.Path() / "listing.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
};

TEST_F(BehaviorListingTest, EveryNodeIsOneLineInIdOrderPrivateFirst) {
    own.Put(4097, TwoNodeTree(), 0, "Second");
    own.Put(4096, TwoNodeTree(), 0, "First");
    global.Put(300, TwoNodeTree(), 0, "Walk");
    const std::string prim = "prim 2 (1234 0005 0201 0403) true:1 false:undefined";
    const std::string call = "call 04097.000 (0001 FFFF 0002 8000) true:true false:false";
    const std::vector<std::string> lines = Lines(List(false, false));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("04096.000  " + prim + " (", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "04096.001  " + call + " (Second)");
    EXPECT_EQ(lines[2].rfind("04097.000  " + prim, 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "04097.001  " + call + " (Second)");
    // A global tree's calls name the scope of the tree being listed.
    EXPECT_EQ(lines[4].rfind("00300.000  " + prim, 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], "00300.001  " + call + " (Global::Second)");

    EXPECT_EQ(Lines(List(true, false)).size(), 4u);  // private only
}

TEST_F(BehaviorListingTest, WithNamesTheLinesUseTreeNamesAndNodeTexts) {
    own.Put(4096, TwoNodeTree(), 0, "First");
    own.Put(4098, TwoNodeTree(), 0);  // no name: listed by number
    const std::vector<std::string> lines = Lines(List(true, true));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "(First).000 Prim #2(4660,5,513,1027) true:1 false:undefined");
    // The called tree 4097 is missing here, so its call counts as true-only.
    EXPECT_EQ(lines[1], "(First).001 (1,-1,2,-32768) true:true");
    EXPECT_EQ(lines[2].rfind("04098.000 Prim #2", 0), 0u) << lines[2];
}

TEST(BehaviorListingOptionsTest, APathLongerThan512CharactersLeavesThePath) {
    BehaviorListingOptions options;
    options.SetPath(std::string(512, 'a').c_str());
    EXPECT_EQ(options.path.size(), 512u);
    options.SetPath(std::string(513, 'b').c_str());
    EXPECT_EQ(options.path, std::string(512, 'a'));
}

}  // namespace
