// The primitive dialogs of opcodes 0 to 15 driven as a user drives them, each as a table of (operand
// block, was default, editable, acts) to the block written and what the dialog showed when it opened;
// the factory's opcodes without a dialog; Cancel, the close box and the editor's closing putting a node's
// block back through the tree diagram; and the typed numbers read as the C library's atoi reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "editor/primitives/CreatePrimitiveDialog.h"
#include "editor/primitives/EditNodeOperands.h"
#include "editor/primitives/OperandNumber.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/PrimitiveDialogTestSupport.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"

namespace {

// Fills the string lists that the dialogs read with made-up names. Each entry carries its list's
// word and its position, so an expected text such as 1075:1/3 'data 1' tells at once which list
// was used, how long it is and which entry was chosen. The lengths 24, 13 or 16 in the tables
// below come from here, so a changed length changes those expectations too.
class PrimitiveDialogsTest : public PrimitiveDialogFixture {
protected:
    void SetUp() override {
        PrimitiveDialogFixture::SetUp();
        iResFile* g = &global.file;
        PutList(g, 132, Numbered("owner", 24));
        PutList(g, 136, Numbered("op", 13));
        PutList(g, 142, Numbered("flag", 16));
        PutList(g, 129, Numbered("global", 6));
        PutList(g, 141, Numbered("data", 3));
        PutList(g, 219, Numbered("room", 1));
        PutList(g, 220, Numbered("call", 4));
        PutList(g, 201, Numbered("function", 10));
        PutList(g, 211, Numbered("whose", 2));
        PutList(g, 212, Numbered("what", 2));
        // Attribute and animation names go into the object's own file, while the lists above are
        // in the global one.
        PutList(&own.file, 256, Numbered("attribute", 3));
        PutList(&own.file, 128, {"stand", "walk", "", "sit"});
    }
};

TEST_F(PrimitiveDialogsTest, ExpressionShowsAndStoresItsSidesAndOperator) {
    const uint32_t L = kControlPrimLhsList, R = kControlPrimRhsList, F = kControlPrimFlagList;
    // In these blocks bytes 0 and 1 hold the left number, low byte first, bytes 2 and 3 the right
    // one, byte 5 the operator, and bytes 6 and 7 the left and right sources. Typing 40000 is held
    // at 32767, stored as FF 7F, and -40000 at -32768, stored as 00 80. Flags count from 1 but
    // list positions from 0: a stored 3 opens at position 2, and choosing position 4 stores 5. A
    // shown 2/16 is position and length, with -1 for no choice.
    const DialogCase cases[] = {
        {"a default node shows zeros; Defaults stores temp == literal 0",
         2,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         Bytes8(0, 0, 0, 0, 0, 2, 8, 7),
         {kControlPrimLhsOwner, kControlPrimOperator, kControlPrimLhsData, L, R, F},
         "1071:0/24 'owner 0' 1072:0/13 'op 0' 1074:'0' 1075:0/3 'attribute 0' 1076:0/3 'attribute 0' 1080:hidden"},
        {"numbers clamp to 16 bits when their line input loses the focus (literals: no cells to range over)",
         2,
         Bytes8(0, 0, 0, 0, 0, 2, 7, 7),
         false,
         {TypeInto(kControlPrimLhsData, "40000"), TypeInto(kControlPrimRhsData, "-40000"), ClickOn(kControlOk)},
         Bytes8(0xFF, 0x7F, 0x00, 0x80, 0, 2, 7, 7),
         {L, R},
         "1075:hidden 1076:hidden"},
        {"a flag operator on a literal lists flags; the choice stores its 1-based number",
         2,
         Bytes8(1, 0, 3, 0, 0, 8, 3, 7),
         false,
         {ChooseItem(F, 4), ClickOn(kControlOk)},
         Bytes8(1, 0, 5, 0, 0, 8, 3, 7),
         {L, R, F},
         "1075:1/3 'data 1' 1076:hidden 1080:2/16 'flag 2'"},
        {"the right side's room source lists list 219; the left keeps its own",
         2,
         Bytes8(2, 0, 0, 0, 0, 5, 6, 23),
         false,
         {ClickOn(kControlOk)},
         Bytes8(2, 0, 0, 0, 0, 5, 6, 23),
         {L, R},
         "1075:2/6 'global 2' 1076:0/1 'room 0'"},
        {"choosing a source refreshes the lists and the data list stores its position",
         2,
         Bytes8(0, 0, 0, 0, 0, 2, 8, 7),
         false,
         {ChooseItem(kControlPrimLhsOwner, 3), ChooseItem(L, 2), ClickOn(kControlOk)},
         Bytes8(2, 0, 0, 0, 0, 2, 3, 7),
         {L},
         "1075:hidden"},
        {"positions past a list's end show no choice and OK keeps them",
         2,
         Bytes8(5, 0, 0, 0, 0, 40, 1, 30),
         false,
         {ClickOn(kControlOk)},
         Bytes8(5, 0, 0, 0, 0, 40, 1, 30),
         {kControlPrimOperator, kControlPrimRhsOwner, L, R},
         "1072:-1/13 '' 1073:-1/24 '' 1075:-1/3 '' 1076:-1/0 ''"},
    };
    for (const DialogCase& c : cases)
        Check(c);
}

// An index past the cells of its side's source (an attribute past 7, a motive past 15, a temp past 7)
// is refused on OK, the alert naming the source and the range; the dialog stays and takes a mended one.
TEST_F(PrimitiveDialogsTest, ExpressionRefusesAnIndexPastItsSourcesCells) {
    // A row holds both sources, the field typed into, a number to refuse and one to accept. The
    // numbers sit at the edges where it matters: 8 is the first past a range of 0 to 7, and -1
    // lies just below it.
    const struct {
        uint8_t lhsOwner;
        uint8_t rhsOwner;
        uint32_t field;
        const char* typed;
        const char* mended;
        Block after;
        const char* alert;
    } cases[] = {
        {14, 7, kControlPrimLhsData, "999", "7", Bytes8(7, 0, 0, 0, 0, 2, 14, 7),
         "The index of \"owner 14\" must be from 0 to 15."},
        {8, 0, kControlPrimRhsData, "8", "2", Bytes8(0, 0, 2, 0, 0, 2, 8, 0),
         "The index of \"owner 0\" must be from 0 to 7."},
        {8, 7, kControlPrimLhsData, "-1", "0", Bytes8(0, 0, 0, 0, 0, 2, 8, 7),
         "The index of \"owner 8\" must be from 0 to 7."},
    };
    for (const auto& c : cases) {
        // Made anew for each row, because the check at the end of the loop wants exactly one
        // message and one left over from an earlier row would break it.
        AlertRecorder alerts;
        // Both numbers are typed into one run of the dialog. The first OK is refused and leaves it
        // open, so the second typing and the second OK still have a dialog to act on. The refused
        // number doubles as the row's name.
        Check({c.typed,
               2,
               Bytes8(0, 0, 0, 0, 0, 2, c.lhsOwner, c.rhsOwner),
               false,
               {TypeInto(c.field, c.typed), ClickOn(kControlOk), TypeInto(c.field, c.mended), ClickOn(kControlOk)},
               c.after,
               {},
               ""});
        // A single message also shows that the mended number raised no alert of its own.
        EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{c.alert})) << c.typed;
    }
}

// A node made from the catalogue starts with what its dialog's Defaults writes, so that it runs as its
// dialog shows it: a new Expression compares temp 0 with the literal 0. A call, and an opcode without a
// dialog, keep the default block.
TEST_F(PrimitiveDialogsTest, ANewNodeStartsWithItsDialogsDefaults) {
    // The row for opcode 8 reads as data 0 of source 8, below the number 100 of source 7, just
    // what Defaults stores in the Random dialog further down. Opcode 3 has no dialog and 4097 is a
    // call, so both get four words of -1.
    const struct {
        int16_t opcode;
        Block operands;
    } cases[] = {
        {2, Bytes8(0, 0, 0, 0, 0, 2, 8, 7)},
        {8, {0, 8, 100, 7}},
        {3, {-1, -1, -1, -1}},
        {4097, {-1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        // Starts as zeros, so that the -1 words, and the 2, 8 and 7 of the Expression, can have
        // come from NewNodeOperands alone.
        Block block{};
        NewNodeOperands(&behavior, c.opcode, block.data());
        EXPECT_EQ(block, c.operands) << c.opcode;
    }
    // The defaults are worked out without running a dialog, so making a node never interrupts the
    // user.
    EXPECT_TRUE(driver.Started().empty()) << "no dialog is shown";
}

TEST_F(PrimitiveDialogsTest, TheOtherDialogsOfTheFirstSixteenPrimitives) {
    // Idle and Delta Move share this number field, control 1045, so the rows of both opcodes type
    // into it.
    const uint32_t S = kControlPrimStackVar;
    // Numbers too large are treated differently from dialog to dialog. Idle holds 9 at 7; Random
    // keeps the low 16 bits, so 70000 becomes 70000 - 65536 = 4464; Push Action keeps the low
    // byte, so 300 becomes 300 - 256 = 44. Distance To ends with Cancel and still expects the 0
    // written by Defaults: the dialog writes into the block at once and does not undo it itself.
    // The escaped question marks keep older compilers from reading two of them and the quote as a
    // trigraph.
    const DialogCase cases[] = {
        {"Idle: typing 9 holds at 7",
         0,
         {3, 0, 0, 0},
         false,
         {TypeInto(S, "9"), ClickOn(kControlOk)},
         {7, 0, 0, 0},
         {S},
         "1045:'3'"},
        {"Idle: a click at the spinner's lower half steps down",
         0,
         {3, 0, 0, 0},
         false,
         {ClickOn(kControlPrimSpin), ClickOn(kControlOk)},
         {2, 0, 0, 0},
         {},
         ""},
        {"Idle: stepping down from 0 stays at 0",
         0,
         {0, 0, 0, 0},
         false,
         {ClickOn(kControlPrimSpin), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {},
         ""},
        {"Idle: Defaults resets the spinner; OK stores it",
         0,
         {5, 0, 0, 0},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {},
         ""},
        {"Search: a choice",
         1,
         {2, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimSearchCall, 1), ClickOn(kControlOk)},
         {1, 0, 0, 0},
         {kControlPrimSearchCall},
         "1170:2/4 'call 2'"},
        {"Search: a call past the list keeps its number",
         1,
         {9, 0, 0, 0},
         false,
         {ClickOn(kControlOk)},
         {9, 0, 0, 0},
         {kControlPrimSearchCall},
         "1170:-1/4 ''"},
        {"Grab: nothing to store",
         4,
         {1, 2, 3, 4},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {1, 2, 3, 4},
         {},
         ""},
        {"Update: a default node takes the defaults",
         7,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {kControlPrimUpdateObject, kControlPrimLhsOwner},
         "1104:0/2 'whose 0' 1071:0/2 'what 0'"},
        {"Update: a negative word 2 shows the first entry",
         7,
         {1, -3, 0, 0},
         false,
         {ClickOn(kControlOk)},
         {1, 0, 0, 0},
         {kControlPrimUpdateObject, kControlPrimLhsOwner},
         "1104:1/2 'whose 1' 1071:0/2 'what 0'"},
        {"Random: Defaults below the literal 100 into temp 0",
         8,
         {3, 3, 3, 3},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {0, 8, 100, 7},
         {},
         ""},
        {"Random: a range typed is cut to 16 bits",
         8,
         {0, 8, 100, 7},
         false,
         {TypeInto(kControlPrimRangeData, "70000"), ClickOn(kControlOk)},
         {0, 8, 4464, 7},
         {},
         ""},
        {"Random: a source chosen is stored at once",
         8,
         {1, 8, 5, 7},
         false,
         {ChooseItem(kControlPrimResultOwner, 3), ClickOn(kControlOk)},
         {1, 3, 5, 7},
         {kControlPrimRangeData},
         "1089:'5'"},
        {"Delta Move: the number read as atoi reads it",
         9,
         {4, 0, 0, 0},
         false,
         {TypeInto(S, "  -12x"), ClickOn(kControlOk)},
         {-12, 0, 0, 0},
         {S},
         "1045:'4'"},
        {"Animate: entry 0 is never offered; position p stores p + 1",
         10,
         {1, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimAnimation, 2), ClickOn(kControlOk)},
         {3, 0, 0, 0},
         {kControlPrimAnimation},
         "1092:0/3 'walk'"},
        {"Animate: a missing name shows as ???; Defaults stores entry 1",
         10,
         {2, 0, 0, 0},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {1, 0, 0, 0},
         {kControlPrimAnimation},
         "1092:1/3 '\?\?\?'"},
        {"Distance To: Defaults stores 0",
         11,
         {6, 0, 0, 0},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlCancel)},
         {0, 0, 0, 0},
         {},
         "",
         false},
        {"Direction To: Defaults is data 0 of source 3",
         12,
         {5, 9, 0, 0},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {0, 3, 0, 0},
         {kControlPrimResultOwner, kControlPrimResultData},
         "1090:9/24 'owner 9' 1088:'5'"},
        {"Push Action: bytes typed, cut to a byte",
         13,
         Bytes8(5, 3, 0, 0, 0, 0, 0, 0),
         false,
         {TypeInto(kControlPrimPushInteraction, "300"), ClickOn(kControlOk)},
         Bytes8(44, 3, 0, 0, 0, 0, 0, 0),
         {kControlPrimPushStackVar, kControlPrimPushInteraction},
         "1131:'3' 1132:'5'"},
        {"Find Functional Object: Defaults (1140) resets word 0",
         14,
         {7, 0, 0, 0},
         false,
         {ClickOn(kControlPrimDefaultsAlt), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {kControlPrimFunction},
         "1142:7/10 'function 7'"},
        {"Break: source and data",
         15,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimBreakOwner, 7), TypeInto(kControlPrimBreakData, "+7"), ClickOn(kControlOk)},
         {7, 7, 0, 0},
         {},
         ""},
    };
    for (const DialogCase& c : cases)
        Check(c);
}

TEST_F(PrimitiveDialogsTest, OpcodesWithoutADialogOpenNothingAndCountAsEdited) {
    // A mix of ordinary opcodes, the byte's limit 255 and a negative one, all of which the factory
    // must answer with a null pointer.
    for (int16_t opcode : {3, 28, 49, 50, 128, 255, -1}) {
        Block block{1, 2, 3, 4};
        EXPECT_EQ(CreatePrimitiveDialog(&global.file, &behavior, opcode, block.data(), false, true), nullptr) << opcode;
        // True is also the answer after an OK, so a caller cannot tell a node without a dialog
        // from one whose dialog was accepted.
        EXPECT_TRUE(EditNodeOperands(&behavior, opcode, block.data(), false, true)) << opcode;
        EXPECT_EQ(block, (Block{1, 2, 3, 4}));
    }
    // Neither the factory nor EditNodeOperands may have started a dialog for these opcodes.
    EXPECT_TRUE(driver.Started().empty());
}

// A disabled OK takes no click; Enter, which presses it anyway, is told the file is not writable (as the
// tree editors tell it) and ends the dialog as Cancel does.
TEST_F(PrimitiveDialogsTest, AReadOnlyTreeDisablesOkAndEnterAlertsAndDoesNotAccept) {
    // The Expression dialog stores each change as it is made (the tree window puts the block back): it
    // is only pressed here.
    const struct {
        int16_t opcode;
        // Delta Move gets a typed 4 as well, since that dialog stores its number on OK; the block
        // must still hold 1 afterwards.
        std::vector<DialogAct> acts;
        uint32_t dialog;
    } cases[] = {
        {9, {TypeInto(kControlPrimStackVar, "4"), ClickOn(kControlOk), Press(VK_RETURN)}, kDialogPrimDeltaMove},
        {2, {ClickOn(kControlOk), Press(VK_RETURN)}, kDialogPrimExpression}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opcode);
        AlertRecorder alerts;
        // The hook is handed the running dialog, the one moment at which the state of its OK
        // button can be asked.
        driver.Inspect([](CDialog& dialog) { EXPECT_FALSE(dialog.GetDlgItem(kControlOk)->IsEnabled()); });
        // Queued before the call below, which returns once the dialog has ended and so leaves no
        // later chance to act.
        driver.Next(c.acts);
        Block block{1, 0, 0, 0};
        // The last argument, false, makes the tree read-only. The result must be false as after
        // Cancel, although Enter was pressed.
        EXPECT_FALSE(EditNodeOperands(&behavior, c.opcode, block.data(), false, false));
        EXPECT_EQ(block, (Block{1, 0, 0, 0}));
        EXPECT_EQ(driver.Started().back(), c.dialog);
        // One message for two attempts: the click on the disabled button gave none, and Enter gave
        // this one.
        EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"File is not writable."}));
        // The hook stays in place until it is replaced, and its check that OK is disabled would be
        // wrong for a dialog of an editable tree.
        driver.Inspect(nullptr);
    }
}

// A node's dialog opened from its tree diagram: whatever the dialog wrote before it ended without OK
// is put back, default operands as the four -1 words.
class PrimitiveNodeTest : public PrimitiveDialogsTest {
protected:
    // Sends the diagram's request on to the real dialogs, so that box->EditNode() runs the whole
    // path: box, viewer, dialog, and the result back to the diagram, which keeps or restores the
    // block.
    class Viewer : public RecordingViewer {
    public:
        bool EditNodeParameters(Behavior* b, int16_t opcode, int16_t operands[4], bool wasDefault,
                                bool editable) override {
            return EditNodeOperands(b, opcode, operands, wasDefault, editable);
        }
    };

    // A new tree of one Random node with these operands, in a new diagram.
    TreeDiagramBox* OpenTree(Block operands) {
        TestNode node{8, kTreeReturnTrue, kTreeReturnFalse, {operands[0], operands[1], operands[2], operands[3]}};
        // Each call takes a new id, so a tree put in the file by an earlier turn of the loop is
        // not loaded again.
        const int16_t id = nextTreeId++;
        own.Put(TestTree{id, 0, {node}, "Random tree"});
        // Replaces the diagram of the previous call; a box got from that one must not be used any
        // more.
        diagram = std::make_unique<TreeDiagram>(&behavior, &viewer, kScopePrivate);
        EXPECT_TRUE(diagram->LoadTree(id, false));
        return diagram->GetNodeBox(0);
    }

    // Declared before the diagram, which is given its address: members are destroyed in reverse
    // order, so the diagram goes first.
    Viewer viewer;
    std::unique_ptr<TreeDiagram> diagram;
    int16_t nextTreeId = 4096;
};

TEST_F(PrimitiveNodeTest, CancelTheCloseBoxAndTheEditorsClosingPutTheBlockBack) {
    // An ending is either a list of acts for the driver or, with closeEditor set, a broadcast sent
    // from within the running dialog.
    struct Ending {
        const char* what;
        std::vector<DialogAct> acts;
        bool closeEditor;
    };
    // Defaults comes first in each row of acts, because it changes the block at once. Without that
    // change, finding the old words afterwards would prove nothing.
    const Ending endings[] = {
        {"Cancel", {ClickOn(kControlPrimDefaults), ClickOn(kControlCancel)}, false},
        {"the close box", {ClickOn(kControlPrimDefaults), CloseIt()}, false},
        {"Escape", {ClickOn(kControlPrimDefaults), Press(VK_ESCAPE)}, false},
        {"the editor's closing", {}, true},
    };
    // The second block stands for a node still at its default: it must come back as four words of
    // -1 and not as the numbers the dialog showed for it.
    for (const Block& before : {Block{1, 2, 3, 4}, Block{-1, -1, -1, -1}}) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(e.what) + (before[0] == -1 ? ", default node" : ""));
            TreeDiagramBox* box = OpenTree(before);
            ASSERT_NE(box, nullptr);
            // Set on each turn, but it acts in the last ending only; the other three are played by
            // the driver's acts.
            driver.Inspect([&](CDialog& dialog) {
                if (!e.closeEditor)
                    return;
                dialog.OnCommand(kControlPrimDefaults);  // a live change first
                // Sent while the dialog is still running inside EditNode, so the dialog has to end
                // itself and let that call return.
                Commander::Broadcast(kCmdCloseEditorWindows, 0);
            });
            driver.Next(e.acts);
            box->EditNode();
            // Compared word by word with the block the tree was made from: for {1, 2, 3, 4}
            // Defaults had meanwhile written {0, 8, 100, 7}.
            EXPECT_EQ((Block{box->operands[0], box->operands[1], box->operands[2], box->operands[3]}), before);
        }
    }
    // Read before the run with OK below, so it covers just the eight runs that ended without one.
    EXPECT_EQ(viewer.parameterEdits, 0);
    // The hook refers to variables of the loop above, so it is taken away before another dialog
    // runs.
    driver.Inspect(nullptr);
    // The counterpart: the same Defaults click followed by OK keeps the new words, so what put
    // them back above was the missing OK.
    driver.Next({ClickOn(kControlPrimDefaults), ClickOn(kControlOk)});
    TreeDiagramBox* box = OpenTree(Block{-1, -1, -1, -1});
    box->EditNode();
    EXPECT_EQ((Block{box->operands[0], box->operands[1], box->operands[2], box->operands[3]}), (Block{0, 8, 100, 7}));
}

TEST(OperandNumberTest, ReadsAsTheCLibrarysAtoiThroughPython) {
    // The shell's result is not 0 when python3 is absent or cannot load ctypes; the test is then
    // skipped and does not fail.
    if (std::system("python3 -c 'import ctypes' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed: the C library cannot be asked";
    // Covers leading blanks, signs, trailing letters and texts without a number. "- 5" and "+-3"
    // both give 0, since a digit must follow the one sign directly. 2147483647 is the largest
    // 32-bit value; nothing beyond it is asked, as the C standard leaves atoi undefined there.
    const std::vector<std::string> texts = {"  -12x", "+7", "", "abc", "42", "\t 9", "-0", "- 5", "2147483647", "+-3"};
    TempFolder folder;
    std::string script = "import ctypes, ctypes.util\nc = ctypes.CDLL(ctypes.util.find_library('c'))\n";
    // Adds one print per text, so that line n of the output answers text n. The tab is written as
    // an escape in the Python source.
    for (const std::string& t : texts)
        script += "print(c.atoi(" + std::string("b'") + (t == "\t 9" ? "\\t 9" : t) + "'))\n";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // python3 reads it.
    std::ofstream(folder.File("atoi.py")) << script;
    ASSERT_EQ(std::system(("python3 '" + folder.File("atoi.py") + "' > '" + folder.File("atoi.out") + "'").c_str()), 0);
    std::ifstream said(folder.File("atoi.out"));
    // Takes the numbers in the order in which the script printed them; the two loops must run over
    // the same list.
    for (const std::string& t : texts) {
        int32_t expected = 0;
        said >> expected;
        EXPECT_EQ(ReadOperandNumber(t), expected) << "'" << t << "'";
    }
}

}  // namespace
