// Loading a diagram from a tree and its positions and saving both: the default layout, positions that
// do not match, the bytes written (read back by Python's struct), reloading, naming and numbering a new
// tree, legacy comments, corrupt positions and a tree that overruns its data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "editor/resources/DialogIds.h"
#include "editor/tests/EditorDialogTestSupport.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "resfile/base/NewHandleFill.h"
#include "resfile/base/StringSet.h"
#include "resfile/swap/TreePositionsSwap.h"
#include "resfile/testing/SoxFiles.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/TreeTable.h"

namespace {

// Node i goes on to node i + 1 when true (the last returns true) and returns false otherwise.
TestTree Chain(int16_t id, int16_t count, uint8_t type = 0, const std::string& name = "Chain") {
    // Node i carries i as its first operand word, so each node can be told apart in its text: node
    // 3 reads "Prim #2(3,0,0,0)". Links are signed bytes; in the longest chain built here, 128
    // nodes, the highest link is 127, which still fits.
    TestTree tree{id, type, {}, name};
    for (int16_t i = 0; i < count; ++i)
        tree.nodes.push_back({2,
                              static_cast<int8_t>(i + 1 < count ? i + 1 : kTreeReturnTrue),
                              kTreeReturnFalse,
                              {static_cast<int16_t>(i), 0, 0, 0}});
    return tree;
}

// Copies the bytes out of the handle, so a result kept by a test does not change when the resource
// is written again. A missing resource gives an empty result, as does one of zero length, and the
// file's error is reset so that a failed lookup does not linger in it.
Bytes Resource(iResFile& file, uint32_t type, int16_t id) {
    MacHandle* h = file.GetResource(type, id, nullptr);
    file.SetError(0);
    return h != nullptr ? Bytes(h->data, h->data + GetHandleSize(h)) : Bytes{};
}

class TreeDiagramStorageTest : public EditorDialogTest {
protected:
    void SetUp() override {
        EditorDialogTest::SetUp();
        alerts.Install();  // over the editor's own alert
    }

    // Builds the tree and its positions in memory and writes nothing to a file. The sizes are
    // asked for first because BuildResources gets bare pointers with no lengths and fills buffers
    // of just those sizes.
    std::pair<Bytes, Bytes> Build(const TreeDiagram& diagram) {
        int32_t bhavSize = 0;
        int32_t posiSize = 0;
        diagram.GetResourceSizes(&bhavSize, &posiSize);
        Bytes bhav(static_cast<size_t>(bhavSize));
        Bytes posi(static_cast<size_t>(posiSize));
        diagram.BuildResources(bhav.data(), posi.data());
        return {bhav, posi};
    }

    // The order of these members matters: each is built after the ones it uses and destroyed
    // before them. The files need the folder, and behavior holds pointers to both files.
    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
    Behavior behavior{nullptr, &global.file, &own.file};
    RecordingViewer viewer;
    AlertRecorder alerts;
};

TEST_F(TreeDiagramStorageTest, WithoutPositionsTwelveNodesLayOutInRowsOfTenAndTwoWithAnEndBoxPerReturn) {
    own.Put(Chain(4096, 12));
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    int16_t ends = 0;
    // Only nodes are in the returned count; the return boxes come back through the pointer.
    ASSERT_EQ(diagram.CountBoxes(&ends), 12);
    EXPECT_EQ(ends, 13);  // a "return false" box for every node and a "return true" for the last
    // The last node's "return true" box is set left of every box it meets, past the first column (its
    // frame from -81 to -56): the grid moves 91 pixels right so that this box begins at the view's edge.
    EXPECT_EQ(diagram.GetNodeBox(11)->trueSuccessor->frame.left, kTreeLayoutEdge);
    for (int16_t i = 0; i < 12; ++i) {
        const MacPoint centre = diagram.GetNodeBox(i)->centre;
        // Rows are 120 apart and columns 230. Node 11 is the second of the second row, so its
        // centre is at v 170 and h 1 * 230 + 50 + 91 = 371.
        EXPECT_EQ(centre.v, i < 10 ? 50 : 170) << i;
        EXPECT_EQ(centre.h, (i % 10) * 230 + 50 + 91) << i;
        EXPECT_EQ(diagram.GetNodeBox(i)->falseSuccessor->kind, kTreeBoxReturnFalse) << i;
    }
    EXPECT_EQ(diagram.GetNodeBox(11)->trueSuccessor->kind, kTreeBoxReturnTrue);
    EXPECT_EQ(diagram.GetName(), "Chain");
    EXPECT_EQ(diagram.GetNodeBox(3)->nodeText, "Prim #2(3,0,0,0)");
}

// The default layout begins inside the view: no frame starts left of or above its edge, and the leftmost
// frame starts at it, be it the first node's or a "return true" box set left of the first column.
TEST_F(TreeDiagramStorageTest, TheDefaultLayoutBeginsInsideTheView) {
    struct Case {
        const char* what;
        TestTree tree;
        // A node with a "return true" box at its left starts 25 + 16 = 41 pixels in from the edge;
        // without one it starts at the edge itself.
        int16_t firstLeft;  // node 0's frame
    };
    const Case cases[] = {
        {"both branches return false", {4096, 0, {{2, kTreeReturnFalse, kTreeReturnFalse, {}}}, "F"}, kTreeLayoutEdge},
        // The "return true" box (25 wide) stands 16 pixels left of the node.
        {"a branch returns true", {4097, 0, {{2, kTreeReturnTrue, kTreeReturnFalse, {}}}, "T"}, kTreeLayoutEdge + 41},
        {"twelve nodes in two rows", Chain(4098, 12), kTreeLayoutEdge + 41},
    };
    for (const Case& c : cases) {
        own.Put(c.tree);
        TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
        ASSERT_TRUE(diagram.LoadTree(c.tree.id, false)) << c.what;
        // Both start beyond any frame expected here, so the first box looked at replaces them.
        int16_t left = 1000;
        int16_t top = 1000;
        for (int16_t i = 0; i < diagram.CountBoxes(); ++i) {
            // Return boxes are not in the node count and are reached through the nodes that lead
            // to them. A successor that is itself a node is simply measured twice, which does not
            // change a minimum.
            for (const TreeDiagramBox* b :
                 {diagram.GetNodeBox(i), diagram.GetNodeBox(i)->trueSuccessor, diagram.GetNodeBox(i)->falseSuccessor}) {
                if (b == nullptr)
                    continue;
                left = std::min(left, b->frame.left);
                top = std::min(top, b->frame.top);
            }
        }
        EXPECT_EQ(left, kTreeLayoutEdge) << c.what;
        // The top is only a lower bound: the shift that brings the leftmost frame to the edge is
        // horizontal, and the first row keeps its centre at 50.
        EXPECT_GE(top, kTreeLayoutEdge) << c.what;
        EXPECT_EQ(diagram.GetNodeBox(0)->frame.left, c.firstLeft) << c.what;
    }
}

TEST_F(TreeDiagramStorageTest, PositionsThatDoNotMatchTheTreeGiveTheDefaultLayoutWithoutTheirComments) {
    own.Put(Chain(4096, 3));
    const Bytes tree = NativeTree(Chain(4096, 3));
    const Bytes longer = NativeTree(Chain(4096, 4));
    // The positions under test come from a real diagram with two traces that the default layout
    // cannot produce: node 0 centred at 400 instead of 50, and one comment. Each case then shows
    // by these whether the positions were used or dropped.
    TreeDiagram source(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(source.LoadTree(4096, false));
    source.GetNodeBox(0)->MoveTo(MacPoint{400, 400});
    source.AddComment();
    const auto [bhav, posi] = Build(source);
    Bytes badLink = posi;
    // Node 0's true index names node 2, but the tree says node 1.
    badLink[kTreePositionsHeaderSize + kTreePositionsContextSize + 10] = 2;

    struct Case {
        const char* what;
        const Bytes* tree;
        const Bytes* positions;
        int16_t firstV;
        int32_t comments;
    };
    const Case cases[] = {
        {"matching positions place the boxes", &tree, &posi, 400, 1},
        {"a node count one off: all ignored", &longer, &posi, 50, 0},
        {"a link that disagrees: all ignored", &tree, &badLink, 50, 0},
        {"no positions", &tree, nullptr, 50, 0},
    };
    for (const Case& c : cases) {
        TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
        // Positions that do not match are no failure: ReadPositions returns true in every case
        // here, and only the layout and the comments tell whether they were taken.
        ASSERT_TRUE(diagram.ReadPositions(c.tree->data(), static_cast<int32_t>(c.tree->size()),
                                          c.positions != nullptr ? c.positions->data() : nullptr,
                                          c.positions != nullptr ? static_cast<int32_t>(c.positions->size()) : 0))
            << c.what;
        EXPECT_EQ(diagram.GetNodeBox(0)->centre.v, c.firstV) << c.what;
        EXPECT_EQ(diagram.Comments().Count(), c.comments) << c.what;
    }
}

TEST_F(TreeDiagramStorageTest, TwoTrueReturnsShareOneEndBoxOnlyWhenThePositionsSaySo) {
    own.Put(TestTree{4096, 0, {{2, kTreeReturnTrue, kTreeReturnTrue, {0, 0, 0, 0}}}, "Both"});
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    TreeDiagramBox* node = diagram.GetNodeBox(0);
    // Without positions each branch gets a return box of its own, even when both return the same
    // value.
    EXPECT_NE(node->trueSuccessor, node->falseSuccessor);
    node->falseSuccessor = node->trueSuccessor;
    // Must follow the relinking: only then does nothing lead to the old box of the false branch,
    // so that it is dropped and the positions are built with a single return box.
    node->RemoveOrphanEnds();
    const auto [bhav, posi] = Build(diagram);
    // The tree's bytes say "return true" for both branches whether or not the box is shared, so
    // the sharing can come back only from the positions.
    ASSERT_TRUE(diagram.ReadPositions(bhav.data(), static_cast<int32_t>(bhav.size()), posi.data(),
                                      static_cast<int32_t>(posi.size())));
    int16_t ends = 0;
    diagram.CountBoxes(&ends);
    EXPECT_EQ(ends, 1);
    // The node is fetched again because the earlier pointer refers to the diagram as it was before
    // ReadPositions.
    EXPECT_EQ(diagram.GetNodeBox(0)->trueSuccessor, diagram.GetNodeBox(0)->falseSuccessor);
}

TEST_F(TreeDiagramStorageTest, SavedTreesReloadWithBoxesCommentsAndTypeAndPythonReadsTheBytes) {
    own.Put(Chain(4096, 2, kTreeTypeSwitchDiagram, "Switch"));
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    diagram.GetNodeBox(0)->comment = "Wake";
    diagram.GetNodeBox(1)->MoveTo(MacPoint{300, 500});
    diagram.Comments().Add(std::make_unique<TreeComment>(MacRect{400, 10, 450, 110}, "First"), false);
    diagram.AddComment();  // selected: written last, so read back first
    diagram.Comments().GetSelected()->SetText("Remember");
    // These two values travel in the positions, right after the four header counts. One is large
    // and one negative, so a lost high byte or sign would show in both the script's output and the
    // reload.
    diagram.viewValues[0] = 0x51000002;
    diagram.viewValues[1] = -7;
    // Taken before the save, so that the comparison after reloading is with what was on screen and
    // not with anything the save may have altered.
    const std::string before = DescribeDiagram(diagram);
    ASSERT_TRUE(diagram.SaveTree());

    const Bytes bhav = Resource(own.file, TypeCode("BHAV"), 4096);
    const Bytes posi = Resource(own.file, TypeCode("POSI"), 4096);
    const std::string bhavPath = folder.File("bhav.bin");
    const std::string posiPath = folder.File("posi.bin");
    soxfiles::WriteFile(bhavPath, bhav);
    soxfiles::WriteFile(posiPath, posi);
    // The script reads at fixed offsets, little-endian and unpadded, so it checks the layout
    // without using the editor's own reader. Node 0 lies at byte 12 of the tree. Position records
    // start at byte 24 and take 14 bytes plus their comment, so node 0's takes 14 + 4 = 18. Then
    // come a marker, a count and comments of 264 bytes each: a rectangle of 8, a length byte and
    // the text. The final True means nothing follows the last comment.
    const std::string script =
        "import struct\n"
        "b = open('" +
        bhavPath +
        "', 'rb').read()\n"
        "p = open('" +
        posiPath +
        "', 'rb').read()\n"
        "marker, count, kind = struct.unpack_from('<hhB', b, 0)\n"
        "op, t, f = struct.unpack_from('<hbb', b, 12)\n"
        "version, records, nodes, ends, c0, c1 = struct.unpack_from('<IIIIIi', p, 0)\n"
        "at = 24\n"
        "first = None\n"
        "for r in range(records):\n"
        "    left, top, right, bottom, column, ti, fi, k, n = struct.unpack_from('<hhhhhBBBB', p, at)\n"
        "    if first is None: first = (left, top, right, bottom, column, ti, fi, k, p[at + 14:at + 14 + n].decode())\n"
        "    at += 14 + n\n"
        "cm, cc = struct.unpack_from('<Hh', p, at)\n"
        "texts = [p[at + 4 + 264 * i + 9:at + 4 + 264 * i + 9 + p[at + 4 + 264 * i + 8]].decode() for i in range(cc)]\n"
        "print(marker, count, kind, op, t, f, hex(version), records, nodes, ends, hex(c0), c1, *first, hex(cm), cc, "
        "*texts, "
        "at + 4 + 264 * cc == len(p))\n";
    const std::string scriptPath = folder.File("read.py");
    soxfiles::WriteFile(scriptPath, Bytes(script.begin(), script.end()));
    // Node 0: frame (15, 51, 85, 231) (the default layout moved right by the last node's "return true" box
    // left of it), column 54, true to node 1, false to end box 0, comment "Wake".
    EXPECT_EQ(
        soxfiles::Output("python3 " + scriptPath),
        "-32768 2 4 2 1 -1 0xa3ffa408 5 2 3 0x51000002 -7 51 15 231 85 54 1 0 0 Wake 0xa3a3 2 First Remember True");

    // A second diagram is used so that everything checked below comes from the file and not from
    // the one that saved it.
    TreeDiagram reloaded(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(reloaded.LoadTree(4096, false));
    EXPECT_EQ(reloaded.GetTreeType(), kTreeTypeSwitchDiagram);
    EXPECT_EQ(reloaded.viewValues[0], 0x51000002);
    EXPECT_EQ(reloaded.viewValues[1], -7);
    std::string expected = before;
    // The asterisks are taken out before comparing: a comment was selected when the first
    // description was made, while a freshly loaded diagram has nothing selected.
    expected.erase(std::remove(expected.begin(), expected.end(), '*'), expected.end());
    EXPECT_EQ(DescribeDiagram(reloaded), expected);
    ASSERT_EQ(reloaded.Comments().Count(), 2);
    EXPECT_EQ(reloaded.Comments().Get(0)->Text(), "Remember");
    EXPECT_EQ(reloaded.GetNodeBox(0)->comment, "Wake");
    EXPECT_FALSE(reloaded.PositionsLookCorrupt());
}

TEST_F(TreeDiagramStorageTest, ANewPrivateTreeTakesTheFirstFreeIdAndAUniqueName) {
    own.Put(Chain(4096, 1, 0, "New tree"));
    own.Put(Chain(4097, 1, 0, "Other"));
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    // An id of -1 starts a new, empty tree; it gets a real id only when it is saved.
    ASSERT_TRUE(diagram.LoadTree(-1, false));
    diagram.CreateBox(MacPoint{100, 100}, kTreeBoxNode, 2, Operands(0, 0, 0, 0), false);

    driver.Record({kControlPrompt, kControlStringEdit});
    driver.Next({ClickOn(kControlCancel)});
    // Cancelling the name dialog abandons the save and leaves the diagram a new tree with id -1,
    // so that the next save asks again.
    EXPECT_FALSE(diagram.SaveTree());
    EXPECT_EQ(diagram.GetTreeId(), -1);
    driver.Next({ClickOn(kControlOk)});
    std::vector<int32_t> saved;
    // Collects the ids announced with kCmdTreeSaved. It is created after the cancelled save, so
    // the list speaks for the successful save alone.
    struct Hearer : Commander {
        explicit Hearer(std::vector<int32_t>* heard) : heard(heard) {}
        int16_t DoCommand(int16_t code, int32_t argument) override {
            if (code == kCmdTreeSaved)
                heard->push_back(argument);
            return 0;
        }
        std::vector<int32_t>* heard;
    } hearer(&saved);
    ASSERT_TRUE(diagram.SaveTree());
    EXPECT_EQ(driver.ShownText(0, kControlPrompt), "What would you like to call it?");
    EXPECT_EQ(driver.ShownText(0, kControlStringEdit), "New tree");
    // 4096 and 4097 are taken, so 4098 is the first free id. The proposed name "New tree" is taken
    // too and gets a digit appended.
    EXPECT_EQ(diagram.GetTreeId(), 4098);
    EXPECT_EQ(diagram.GetName(), "New tree0");
    EXPECT_EQ(saved, (std::vector<int32_t>{4098}));
    // Asked of behavior rather than of the diagram: the saved tree must be found through the file,
    // with the one node created above.
    EXPECT_EQ(behavior.GetNodeCount(4098), 1);
}

TEST_F(TreeDiagramStorageTest, LegacyCommentsLoadAndLeaveTheFileOnlyWithTheSaveThatKeepsThem) {
    // Both branches are undefined, so the node has no return boxes and the positions below need
    // just one record.
    own.Put(TestTree{4096, 0, {{2, kTreeUndefined, kTreeUndefined, {0, 0, 0, 0}}}, "Old"});
    // Positions with link indices: the version, a view rectangle, one 6-byte record, no end boxes.
    Bytes positions(20, 0);
    const uint32_t version = kTreePositionsVersionLinks;
    std::memcpy(positions.data(), &version, 4);
    const int16_t record[3] = {200, 300, -1};
    // The record starts at byte 12, after 4 bytes of version and 8 of rectangle, and ends at byte
    // 18. The other bytes stay zero.
    std::memcpy(positions.data() + 12, record, 6);
    own.Put(4096, positions, 1, "Old", TypeCode("POSI"));
    Bytes comments(264 + 100, 0);  // one record and an incomplete one
    const int16_t rect[4] = {10, 20, 60, 120};
    std::memcpy(comments.data(), rect, 8);
    // The length byte follows the 8 bytes of the rectangle, and the text starts at byte 9, as in
    // the comment records that the positions hold now.
    comments[8] = 3;
    std::memcpy(comments.data() + 9, "Old", 3);
    own.Put(4096, comments, 1, "", TypeCode("CMMT"));

    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    EXPECT_EQ(DescribeDiagram(diagram), "0N @200,300");
    // The 100 bytes after the first full record are too few for another one and yield no comment.
    ASSERT_EQ(diagram.Comments().Count(), 1);
    EXPECT_EQ(diagram.Comments().Get(0)->Text(), "Old");
    EXPECT_FALSE(Resource(own.file, TypeCode("CMMT"), 4096).empty()) << "loading alone keeps the resource";
    ASSERT_TRUE(diagram.SaveTree());
    // The save moves the comment into the positions and then the old resource is gone. The reload
    // below shows that it was moved, not lost, and that it does not appear twice.
    EXPECT_TRUE(Resource(own.file, TypeCode("CMMT"), 4096).empty());
    TreeDiagram reloaded(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(reloaded.LoadTree(4096, false));
    ASSERT_EQ(reloaded.Comments().Count(), 1);
    EXPECT_EQ(reloaded.Comments().Get(0)->Text(), "Old");
}

TEST_F(TreeDiagramStorageTest, CorruptLookingPositions) {
    struct Case {
        const char* what;
        // Changes the loaded box directly, in memory. Nothing is saved, so each case starts from
        // the same tree.
        std::function<void(TreeDiagramBox*)> change;
        bool corrupt;
    };
    // The limits are tested from both sides: a width of 500 passes and 501 does not. In comments
    // the control bytes, 0x7F among them, count as corrupt, while bytes from 0x80 up are accented
    // letters and pass.
    const Case cases[] = {
        {"as loaded", [](TreeDiagramBox*) {}, false},
        {"a tab in a comment", [](TreeDiagramBox* b) { b->comment = "a\tb"; }, true},
        {"a delete byte in a comment", [](TreeDiagramBox* b) { b->comment = "a\x7f"; }, true},
        {"an accented letter in a comment", [](TreeDiagramBox* b) { b->comment = "Caf\xe9 \x80"; }, false},
        {"a box 501 wide", [](TreeDiagramBox* b) { b->width = 501; }, true},
        {"a box 500 wide", [](TreeDiagramBox* b) { b->width = 500; }, false},
        {"a centre past 3000", [](TreeDiagramBox* b) { b->centre.h = 3001; }, true},
    };
    own.Put(Chain(4096, 1));
    for (const Case& c : cases) {
        TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
        ASSERT_TRUE(diagram.LoadTree(4096, false));
        c.change(diagram.GetNodeBox(0));
        // Lays the box out again after the change, so that the check sees a box whose layout has
        // taken in the new text, width or centre.
        diagram.GetNodeBox(0)->Relayout();
        EXPECT_EQ(diagram.PositionsLookCorrupt(), c.corrupt) << c.what;
    }
}

TEST_F(TreeDiagramStorageTest, SavingATreeOfAReadOnlyFileDoesNothingAndSucceeds) {
    own.Put(Chain(4096, 2));
    const std::string path = folder.File("own.iff");
    // Closing first puts the tree into the file on disk, which is then opened again without write
    // access and copied for the comparison at the end.
    ASSERT_EQ(own.file.Close(), 0);
    ASSERT_EQ(own.file.OpenReadOnly(PName(path).bytes), 0);
    const Bytes before = soxfiles::ReadFile(path);
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    EXPECT_FALSE(diagram.CanEdit());
    // The diagram can still be changed in memory, so there is something that a save could have
    // written.
    diagram.GetNodeBox(0)->MoveTo(MacPoint{300, 300});
    // A true result therefore does not prove that anything was written; for a read-only file it
    // means only that the save has nothing to report.
    EXPECT_TRUE(diagram.SaveTree());
    EXPECT_EQ(soxfiles::ReadFile(path), before);
    // The bytes on disk would not show a resource added only to the open file's memory, so the
    // open file is asked as well.
    EXPECT_TRUE(Resource(own.file, TypeCode("POSI"), 4096).empty());
}

TEST_F(TreeDiagramStorageTest, ATreeOverrunningItsDataLoadsNoBoxesIsNamedAndIsNeverWritten) {
    Bytes tree = NativeTree(Chain(4096, 2, 0, "Short"));
    const int16_t count = 5;
    // The node count is the 16-bit value at byte 2. It now claims five nodes where the data holds
    // two.
    std::memcpy(tree.data() + 2, &count, 2);
    own.Put(4096, tree, 1, "Short");
    const std::string path = folder.File("own.iff");
    // Brings the file on disk up to date before the copy is taken; otherwise the later Update
    // would write the tree itself and the comparison would fail.
    own.file.Update();
    const Bytes before = soxfiles::ReadFile(path);

    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    EXPECT_FALSE(diagram.LoadTree(4096, false));
    EXPECT_EQ(diagram.FirstBox(), nullptr);
    EXPECT_TRUE(diagram.IsUnreadable());
    ASSERT_EQ(AlertRecorder::Messages().size(), 1u);
    EXPECT_NE(AlertRecorder::Messages()[0].find("\"Short\" (4096)"), std::string::npos) << AlertRecorder::Messages()[0];
    // The diagram has no boxes, so writing it would replace the damaged tree with an empty one.
    // The save is refused and the original bytes stay.
    EXPECT_FALSE(diagram.SaveTree());
    // Forces out any change still waiting in memory, so that equal bytes mean that nothing was
    // changed at all.
    own.file.Update();
    EXPECT_EQ(soxfiles::ReadFile(path), before);
}

// Every id of the global scope taken: the new tree is not saved, one alert says why, the file keeps
// what it held.
TEST_F(TreeDiagramStorageTest, ANewTreeInAScopeWithNoFreeIdIsRefusedWithOneAlert) {
    // The same bytes serve for every id; only the id and the name they are stored under differ.
    const Bytes one = NativeTree(Chain(256, 1));
    for (int32_t id = kFirstGlobalTreeId; id < kFirstPrivateTreeId; ++id)
        global.Put(static_cast<int16_t>(id), one, 1, "T" + std::to_string(id));
    const int16_t count = global.file.CountResources(TypeCode("BHAV"));
    TreeDiagram diagram(&behavior, &viewer, kScopeGlobal);
    ASSERT_TRUE(diagram.LoadTree(-1, false));
    diagram.CreateBox(MacPoint{100, 100}, kTreeBoxNode, 2, Operands(0, 0, 0, 0), false);
    // The name dialog is answered with OK, so a failed save cannot be put down to a cancel.
    driver.Next({ClickOn(kControlOk)});
    EXPECT_FALSE(diagram.SaveTree());
    EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"No free tree id in this scope."}));
    EXPECT_EQ(diagram.GetTreeId(), -1);
    EXPECT_EQ(global.file.CountResources(TypeCode("BHAV")), count);
    // No positions may be left behind either, since they would belong to no tree.
    EXPECT_EQ(global.file.CountResources(TypeCode("POSI")), 0);
}

// A link is stored as a byte: a tree of 128 nodes saves and reloads link for link and box for box, its
// last node linked from the first; a 129th node is refused with an alert naming the limit, by a paste
// as by a save of a diagram grown past it, and the file keeps the tree it held.
TEST_F(TreeDiagramStorageTest, ATreeHoldsAtMost128NodesAndOneOfThatSizeSavesWhole) {
    own.Put(Chain(4096, kMaxTreeNodes, 0, "Long"));
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(diagram.LoadTree(4096, false));
    ASSERT_EQ(diagram.CountBoxes(), 128);
    // Stores 127, the highest index a tree of this size can hold, in node 0's link. Node 1 is no
    // longer reached from node 0 but has to be saved all the same.
    diagram.GetNodeBox(0)->trueSuccessor = diagram.GetNodeBox(127);
    diagram.GetNodeBox(127)->MoveTo(MacPoint{2000, 2500});
    const std::string before = DescribeDiagram(diagram);
    ASSERT_TRUE(diagram.SaveTree());
    TreeDiagram reloaded(&behavior, &viewer, kScopePrivate);
    ASSERT_TRUE(reloaded.LoadTree(4096, false));
    EXPECT_EQ(DescribeDiagram(reloaded), before);
    EXPECT_TRUE(AlertRecorder::Messages().empty());
    own.file.Update();
    const Bytes saved = Resource(own.file, TypeCode("BHAV"), 4096);

    diagram.SetAllSelected(false);
    // Just one node is selected, so the paste asks for the smallest step past the limit, from 128
    // to 129.
    diagram.GetNodeBox(5)->selected = 1;
    diagram.Copy();
    diagram.Paste();
    EXPECT_EQ(diagram.CountBoxes(), 128);
    ASSERT_EQ(AlertRecorder::Messages().size(), 1u);
    EXPECT_NE(AlertRecorder::Messages()[0].find("at most 128 nodes"), std::string::npos)
        << AlertRecorder::Messages()[0];

    // CreateBox does not check the limit itself, which is why SaveTree has to count again before
    // it writes.
    diagram.CreateBox(MacPoint{100, 100}, kTreeBoxNode, 2, Operands(0, 0, 0, 0), false);
    EXPECT_FALSE(diagram.SaveTree());
    // Messages pile up over the whole test: the paste gave the first and the save gives the
    // second.
    ASSERT_EQ(AlertRecorder::Messages().size(), 2u);
    EXPECT_NE(AlertRecorder::Messages()[1].find("\"Long\" has 129 nodes"), std::string::npos)
        << AlertRecorder::Messages()[1];
    EXPECT_EQ(Resource(own.file, TypeCode("BHAV"), 4096), saved);
}

// The alert of a full tree names the limit that was met: the nodes, or the return boxes.
TEST_F(TreeDiagramStorageTest, TheFullTreesAlertNamesTheLimitMet) {
    TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
    for (int16_t i = 0; i < kMaxTreeEndBoxes; ++i)
        diagram.CreateBox(MacPoint{100, static_cast<int16_t>(i)}, kTreeBoxReturnTrue, -1, nullptr, false);
    // Nodes and return boxes are counted apart: with all return boxes used there is still room for
    // a node, and a request that fits raises no alert.
    EXPECT_TRUE(diagram.HasRoomFor(1, 0));
    EXPECT_FALSE(diagram.HasRoomFor(0, 1));
    for (int16_t i = 0; i < kMaxTreeNodes; ++i)
        diagram.CreateBox(MacPoint{200, static_cast<int16_t>(i)}, kTreeBoxNode, -1, nullptr, false);
    EXPECT_FALSE(diagram.HasRoomFor(1, 0));
    EXPECT_EQ(
        AlertRecorder::Messages(),
        (std::vector<std::string>{"A tree holds at most 255 return boxes; this one has 255, so nothing was added.",
                                  "A tree holds at most 128 nodes; this one has 128, so nothing was added."}));
}

// Every kind of resource the editor writes (a tree and its positions, a tree table, a string list) comes
// out the same whatever the memory it was built in held, so the same edit gives the same file; and
// bhavasm reads each back as its own block, not raw bytes, and writes the same bytes again.
TEST_F(TreeDiagramStorageTest, WhatTheEditorWritesIsTheSameUnderAnyFillAndBhavasmRoundTripsIt) {
    // The last member is the heading that bhavasm gives the resource in its listing, up to the
    // quoted name.
    const struct {
        uint32_t type;
        int16_t id;
        const char* block;
    } kinds[] = {{TypeCode("BHAV"), 4096, "bhav 4096"},
                 {TypeCode("POSI"), 4096, "posi 4096"},
                 {TypeCode("TTAB"), 129, "ttab 129"},
                 {TypeCode("STR#"), 300, "str# 300"}};
    // Indexed first by fill and then by kind, in the order of the table above.
    std::vector<std::vector<Bytes>> written;
    // A byte that the editor never sets keeps the fill. As 0x00 and 0xFF differ in every bit, such
    // a byte comes out different in the two passes.
    for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
        // Has to come before anything is built, because the fill only reaches handles allocated
        // after it is set.
        SetNewHandleFill(fill);
        own.Put(Chain(4096, 3, 0, "Wake up"));
        TreeDiagram diagram(&behavior, &viewer, kScopePrivate);
        ASSERT_TRUE(diagram.LoadTree(4096, true));  // the same start each time: not the positions saved last
        diagram.GetNodeBox(1)->comment = "Stretch";
        diagram.Comments().Add(std::make_unique<TreeComment>(MacRect{400, 10, 450, 110}, "A note"), false);
        ASSERT_TRUE(diagram.SaveTree());
        TreeTable table(16);
        ASSERT_TRUE(table.AddEntry(0, 4096));
        table.GetEntry(0)->SetMotive(3, 25);
        ASSERT_EQ(table.Save(&own.file, 129, PName("Table").bytes), 0);
        StringSet strings;
        strings.SetString(1, "Hello", 5);
        strings.SetString(2, "there", 5);
        strings.SetName(PName("Lines").bytes);
        ASSERT_EQ(strings.Write(&own.file, 300), 0);
        own.file.Update();
        std::vector<Bytes> each;
        for (const auto& kind : kinds)
            each.push_back(Resource(own.file, kind.type, kind.id));
        written.push_back(each);
    }
    // Puts the default back so that the chosen fill does not reach the code that follows.
    SetNewHandleFill(kDefaultNewHandleFill);
    for (size_t k = 0; k < std::size(kinds); ++k) {
        // Two missing resources would compare equal, so each must first be shown to exist.
        EXPECT_FALSE(written[0][k].empty()) << kinds[k].block;
        std::string differ;
        // Lists the offsets that differ, to point at the field that was left unset. The shorter
        // length bounds the loop; a difference in length is caught by the comparison below.
        for (size_t i = 0; i < std::min(written[0][k].size(), written[1][k].size()); ++i)
            if (written[0][k][i] != written[1][k][i])
                differ += " " + std::to_string(i);
        EXPECT_EQ(written[0][k], written[1][k])
            << kinds[k].block << " depends on the memory it was built in at bytes" << differ;
    }

    // Closed first, so that the separate bhavasm process reads a finished file.
    ASSERT_EQ(own.file.Close(), 0);
    const std::string text = folder.File("own.bhavasm");
    const std::string again = folder.File("again.iff");
    // The commands are chained with &&, so "done" is printed only when both the disassembly and
    // the assembly succeed.
    ASSERT_EQ(soxfiles::Output(std::string(BHAVASM_PATH) + " disassemble " + folder.File("own.iff") + " " + text +
                               " && " + BHAVASM_PATH + " assemble " + text + " " + again + " && echo done"),
              "done");
    const Bytes source = soxfiles::ReadFile(text);
    const std::string listing(source.begin(), source.end());
    IFFResFile reread;
    ASSERT_EQ(reread.OpenReadOnly(PName(again).bytes), 0);
    for (size_t k = 0; k < std::size(kinds); ++k) {
        EXPECT_NE(listing.find(std::string(kinds[k].block) + " \""), std::string::npos) << kinds[k].block << "\n"
                                                                                        << listing;
        // Comparing with the first pass is enough, since both passes were shown to be equal above.
        EXPECT_EQ(Resource(reread, kinds[k].type, kinds[k].id), written[0][k]) << kinds[k].block;
    }
    (void)reread.Close();
    // Opens the file again so that the fixture is left with own open, as it was at the start.
    ASSERT_EQ(own.file.OpenPath(PName(folder.File("own.iff")).bytes), 0);
}

}  // namespace
