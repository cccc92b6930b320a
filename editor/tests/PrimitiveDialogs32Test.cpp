// The primitive dialogs of opcodes 32 to 48 driven as a user drives them, one table of (operand block,
// was default, acts) to (block written, what the dialog showed when it opened) for each family: the
// dialogs of one field per control, the two with a motive picker, Animate New, the routing-slot dialogs
// and Reach, Create Object over the loaded definitions, and Show Dialog with the string list it edits
// (also on an object file that cannot be written).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "editor/base/DialogTemplate.h"
#include "editor/primitives/CreatePrimitiveDialog.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "editor/tests/PrimitiveDialogTestSupport.h"
#include "editor/tests/TreeDiagramTestSupport.h"
#include "sim/object/SlotDescriptor.h"
#include "sim/save/ReconRecord.h"

namespace {

// Lays down the text lists and routing slots that the dialogs read, then runs tables of cases
// against them. The shared lists go into the global file and the object's own lists into own.file,
// and CheckAll passes each row to Check. Most list entries are named after their position, so an
// expected text such as 'owner 10' shows both which list a control was filled from and which row
// was chosen.
class PrimitiveDialogs32Test : public PrimitiveDialogFixture {
protected:
    void SetUp() override {
        EditorDialogTest::SetUp();
        iResFile* g = &global.file;
        // The sizes given here come back in the expected texts as the number after the slash:
        // these 24 entries are the 24 in "1097:10/24 'owner 10'". Changing a size or a stem means
        // changing the rows that show that list.
        PutList(g, 132, Numbered("owner", 24));
        PutList(g, 136, Numbered("op", 13));
        PutList(g, 134, Numbered("motive", 8));
        PutList(g, 153, Numbered("whose", 3));
        PutList(g, 165, Numbered("set", 3));
        PutList(g, 157, Numbered("type", 5));
        PutList(g, 158, Numbered("shown", 2));
        PutList(g, 177, Numbered("who", 2));
        PutList(g, 160, Numbered("me", 2));
        PutList(g, 159, Numbered("group", 4));
        PutList(g, 161, Numbered("icon", 4));
        PutList(g, 162, Numbered("balloon", 3));
        PutList(g, 167, Numbered("place", 7));
        PutList(g, 168, Numbered("special", 3));
        PutList(g, 217, Numbered("kind", 2));
        PutList(g, 218, Numbered("about kind", 2));
        PutList(g, 176, Numbered("slot", 8));
        PutList(g, 215, Numbered("from", 3));
        PutList(g, 207, Numbered("mode", 4));
        PutList(g, 174, Numbered("reach", 3));
        // Shares its number with the object's list 128 on the next line but differs in length:
        // five entries here, with text in the fifth alone, against the object's four. Animate
        // New's placeholder picker is expected to have five rows with the object's 'walk' on row
        // 1, so the rows below depend on both lists.
        PutList(g, 128, {"", "", "", "", "wave"});
        PutList(&own.file, 128, {"stand", "walk", "", "sit"});
        PutList(&own.file, 129, {"shut", "open", "close"});
        // Show Dialog operands name this list by its first two bytes, low byte first: 45, 1 is 45
        // + 1 * 256 = 301.
        PutList(&own.file, 301, {"Hello?", "Yes", "No"});
        // One name per descriptor in the slot set made below, container included. Goto leaves the
        // container out, so its row 0 is 'In front' and its row 1 is the empty third name.
        PutList(&own.file, 257, {"Seat", "In front", ""});
        // A container, then two routing slots (descriptors 2 and 3).
        ReconVector<SlotDescriptor> slots(3);
        slots[0].kind = 0;
        slots[1].kind = 3;
        slots[2].kind = 3;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the Goto rows never run
        // against a missing slot set.
        ASSERT_EQ(SaveReconToResFile(slots, 7, &own.file, 128), 0);
    }

    // The rows run in order on one fixture. What a row writes to a file is still there for the
    // next row, so a table whose dialogs write files has to reset them between rows.
    void CheckAll(const std::vector<DialogCase>& cases) {
        for (const DialogCase& c : cases)
            Check(c);
    }
};

// A block is four 16-bit words; Bytes8 spells the same block as eight bytes, low byte first, for
// operands packed by byte. In the expected text each control appears as its id, then chosen
// row/row count and the row's text, with -1 for no choice; a text box shows its content, a tick
// box on or off.
TEST_F(PrimitiveDialogs32Test, DialogsOfOneFieldPerControl) {
    const uint32_t O = kControlPrimBreakOwner, D = kControlPrimBreakData;
    // Some values worked out: 70000 typed into a 16-bit field becomes 70000 - 65536 = 4464. In Set
    // Balloon the two boxes are bits 0 and 1 of byte 7, so ticking both turns 0xF1 into 0xF2, and
    // Defaults turns 0xF3 into 0xF0; the upper four bits survive both. Its duration is the word at
    // byte 4, where forever is -1, written 0xFF, 0xFF. "Words 4 and 6" in the Find 5 Worst Motives
    // row are byte offsets, that is, the third and fourth word.
    CheckAll({
        {"Compute Tree Table: a default node shows zeros; Defaults is data 0 of source 10",
         32,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {10, 0, 0, 0},
         {O, D},
         "1097:0/24 'owner 0' 1111:'0'"},
        {"Compute Tree Table: a source chosen, a number cut to 16 bits",
         32,
         {10, 5, 0, 0},
         false,
         {ChooseItem(O, 3), TypeInto(D, "70000"), ClickOn(kControlOk)},
         {3, 4464, 0, 0},
         {O, D},
         "1097:10/24 'owner 10' 1111:'5'"},
        {"Find 5 Worst Motives: words 4 and 6",
         33,
         {0, 0, 2, 1},
         false,
         {ChooseItem(kControlPrimUpdateObject, 1), ClickOn(kControlOk)},
         {0, 0, 1, 1},
         {kControlPrimUpdateObject, kControlPrimMotiveSet},
         "1104:2/3 'whose 2' 1112:1/3 'set 1'"},
        {"Run Typed Tree: a type past the list shows no choice and is kept",
         38,
         {9, 0, 0, 0},
         false,
         {ClickOn(kControlOk)},
         {9, 0, 0, 0},
         {kControlPrimTreeType},
         "1028:-1/5 ''"},
        {"Show, Hide: both lists",
         39,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimShowHideWhat, 1), ChooseItem(kControlPrimShowHideWhose, 1), ClickOn(kControlOk)},
         {1, 1, 0, 0},
         {},
         ""},
        {"Set Headline: group, index (-1 clears), slot and whose",
         40,
         {1, 2, 0, 0},
         false,
         {ChooseItem(kControlPrimHeadlineGroup, 3), ChooseItem(kControlPrimUpdateObject, 1),
          TypeInto(kControlPrimHeadlineIndex, "-1"), TypeInto(kControlPrimShowHideWhose, "1"), ClickOn(kControlOk)},
         {3, -1, 1, 1},
         {kControlPrimHeadlineGroup, kControlPrimHeadlineIndex},
         "1117:1/4 'group 1' 1101:'2'"},
        {"Set Balloon: the boxes change their bits only; byte 6 a list",
         41,
         Bytes8(1, 0, 2, 0, 30, 0, 1, 0xF1),
         false,
         {ChooseItem(kControlPrimTreeType, 2), TickBox(kControlPrimFirstOption), TickBox(kControlPrimSecondOption),
          ClickOn(kControlOk)},
         Bytes8(1, 0, 2, 0, 30, 0, 2, 0xF2),
         {kControlPrimUpdateObject, kControlPrimHeadlineIndex, kControlPrimTreeType, kControlPrimBalloonDuration,
          kControlPrimFirstOption, kControlPrimSecondOption},
         "1104:1/2 'me 1' 1101:2/4 'icon 2' 1028:1/3 'balloon 1' 1119:'30' 1046:on 1047:off"},
        {"Set Balloon: Defaults is forever (-1) with both boxes off",
         41,
         Bytes8(1, 0, 2, 0, 30, 0, 1, 0xF3),
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         Bytes8(0, 0, 0, 0, 0xFF, 0xFF, 0, 0xF0),
         {},
         ""},
        {"Drop Onto: kinds are the template's items, slots typed",
         43,
         {1, 4, 0, 5},
         false,
         {ChooseItem(kControlPrimDestinationKind, 1), TypeInto(kControlPrimDestinationSlot, "3"), ClickOn(kControlOk)},
         {1, 4, 1, 3},
         {kControlPrimSourceKind, kControlPrimSourceSlot, kControlPrimDestinationKind},
         "1126:1/2 'stack variable with slot number' 1127:'4' 1031:0/2 'literal slot number'"},
        {"Kill Sounds: any nonzero word shows the box; Defaults (1140) clears box and word",
         48,
         {5, 0, 0, 0},
         false,
         {ClickOn(kControlPrimDefaultsAlt), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {kControlPrimUseStackObject},
         "1160:on"},
        {"Kill Sounds: the box stores 1",
         48,
         {0, 0, 0, 0},
         true,
         {TickBox(kControlPrimUseStackObject), ClickOn(kControlOk)},
         {1, 0, 0, 0},
         {kControlPrimUseStackObject},
         "1160:off"},
        {"Get Object In Front Of Me: nothing to store",
         37,
         {1, 2, 3, 4},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {1, 2, 3, 4},
         {},
         ""},
    });
}

// The picker has no operand of its own. Choosing a row puts the row's number into the number box
// beside it, and OK stores that box: in the first row byte 1 goes from 3 to 5, in the last one
// word 0 goes from 2 to 6.
TEST_F(PrimitiveDialogs32Test, TheMotivePickerWritesItsPositionIntoTheNumber) {
    // Control ids are reused between dialogs with different meanings. In Need Expression
    // kControlPrimOperator lists the owners (byte 2, 'owner 4'), kControlPrimNeedOperator lists
    // the operators (byte 6, 'op 1'), and kControlPrimFirstOption is a text box for the word at
    // byte 4, although Set Balloon uses the same id for a tick box.
    CheckAll({
        {"Need Expression: five fields; the picker shows byte 1 and writes it",
         34,
         Bytes8(2, 3, 4, 0, 9, 0, 1, 0),
         false,
         {ChooseItem(kControlPrimMotivePicker, 5), ClickOn(kControlOk)},
         Bytes8(2, 5, 4, 0, 9, 0, 1, 0),
         {kControlPrimNeedSelector, kControlPrimNeedIndex, kControlPrimMotivePicker, kControlPrimNeedOperator,
          kControlPrimOperator, kControlPrimFirstOption},
         "1093:2/24 'owner 2' 1095:'3' 1102:3/8 'motive 3' 1094:1/13 'op 1' 1072:4/24 'owner 4' 1046:'9'"},
        {"Need Expression: Defaults zeros all five fields",
         34,
         Bytes8(2, 3, 4, 0, 9, 0, 1, 0),
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {},
         ""},
        {"Get Tree Table Value: the picker writes the motive number; the temp is typed",
         35,
         {2, 4, 0, 0},
         false,
         {ChooseItem(kControlPrimMotivePicker, 6), TypeInto(kControlPrimTempNumber, "1"), ClickOn(kControlOk)},
         {6, 1, 0, 0},
         {kControlPrimMotiveNumber, kControlPrimMotivePicker, kControlPrimTempNumber},
         "1113:'2' 1102:2/8 'motive 2' 1114:'4'"},
    });
}

// A motive number past the sixteen motives is refused on OK with the range said; the dialog stays, and
// a number within is then taken.
TEST_F(PrimitiveDialogs32Test, AMotiveNumberPastTheMotivesIsRefusedWithTheRange) {
    // The two dialogs keep the number in different places, byte 1 for opcode 34 and word 0 for
    // opcode 35, which is why the expected block is chosen by opcode as well.
    for (const int16_t opcode : {34, 35}) {
        SCOPED_TRACE(opcode);
        const uint32_t number = opcode == 34 ? kControlPrimNeedIndex : kControlPrimMotiveNumber;
        // Made anew in each pass, because the check at the end of the pass expects exactly one
        // message for that opcode.
        AlertRecorder alerts;
        // All four actions go to one dialog: the second TypeInto has a box to type into because
        // the refused OK left the dialog open. The stored 15 is the highest number accepted.
        CheckAll({{"999 refused, 15 taken",
                   opcode,
                   {0, 0, 0, 0},
                   false,
                   {TypeInto(number, "999"), ClickOn(kControlOk), TypeInto(number, "15"), ClickOn(kControlOk)},
                   opcode == 34 ? Bytes8(0, 15, 0, 0, 0, 0, 0, 0) : Block{15, 0, 0, 0},
                   {},
                   ""}});
        // Comparing the whole list also proves that 15 raised no alert, since a second message
        // would make the vectors differ.
        EXPECT_EQ(AlertRecorder::Messages(), (std::vector<std::string>{"The motive number must be from 0 to 15."}));
    }
}

TEST_F(PrimitiveDialogs32Test, AnimateNewStoresEveryChangeAtOnce) {
    const uint32_t A = kControlPrimAnimation, P = kControlPrimSpecialCreation, S = kControlPrimAnimationSource;
    const uint32_t B = kControlPrimAnimationBehavior, E = kControlPrimEventCount;
    const uint32_t Back = kControlPrimFirstOption, Var = kControlPrimSlot, Stop = kControlPrimSecondOption;
    // The flags can be traced through the rows. In byte 5, 0x0A shows Back and Stop on; ticking
    // Var adds bit 2 and gives 0x0E. Choosing behaviour 1 and ticking Stop from zero gives 0x09,
    // so behaviour is bit 0, Back is bit 1 and Stop is bit 3. Defaults clears those four, 0xFF to
    // 0xF0. The event count is one signed byte: 300 - 256 = 44 is stored for 300, and 0xFE is
    // shown as -2. A source of 7 is displayed as Global yet stays 7 unless another source is
    // chosen.
    CheckAll({
        {"a default node: the tree's object's names; the placeholder over list 128",
         44,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {A, P, S, B, E, Back, Var, Stop},
         "1092:0/3 'Stop Current Animation' 1122:0/5 'Stop Current Animation' 1123:0/3 'This Tree's Object' "
         "1124:0/2 'Wait until animation is finished.' 1161:'0' 1046:off 1151:off 1047:off"},
        {"a source of 7 shows as Global and lists list 128; the stack variable lists 0-3; 300 is byte 44",
         44,
         Bytes8(2, 0, 1, 0, 7, 0x0A, 0, 0),
         false,
         {ChooseItem(A, 3), TickBox(Var), TypeInto(E, "300"), ClickOn(kControlOk)},
         Bytes8(3, 0, 1, 0, 7, 0x0E, 44, 0),
         {A, P, S, Back, Var, Stop},
         "1092:2/5 '\?\?\?' 1122:1/5 'walk' 1123:1/3 'Global' 1046:on 1151:off 1047:on"},
        {"the source, the behaviour and the placeholder chosen",
         44,
         Bytes8(1, 0, 0, 0, 0, 0, 0xFE, 0),
         false,
         {ChooseItem(S, 2), ChooseItem(B, 1), ChooseItem(P, 4), TickBox(Stop), ClickOn(kControlOk)},
         Bytes8(1, 0, 4, 0, 2, 0x09, 0xFE, 0),
         {A, E},
         "1092:1/3 'open' 1161:'-2'"},
        {"Defaults clears the four flags and leaves the others",
         44,
         Bytes8(1, 0, 1, 0, 1, 0xFF, 3, 0),
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         Bytes8(0, 0, 0, 0, 0, 0xF0, 0, 0),
         {},
         ""},
    });
}

// Goto keeps the slot in word 0 and its source in word 1; Snap keeps the slot in word 0 and the
// mode in word 1; Reach keeps the target, the box and the slot in words 0, 1 and 2. An all-zero
// block marked as default opens with the dialog's own starting values instead of the zeros, and OK
// then stores those values: source 1, mode 3, or the box on.
TEST_F(PrimitiveDialogs32Test, RoutingSlotsAndReach) {
    const uint32_t Slot = kControlPrimSlot, From = kControlPrimSlotSource, Mode = kControlPrimSnapMode;
    const uint32_t Number = kControlPrimSlotNumber, Target = kControlPrimReachTarget, Grab = kControlPrimFirstOption;
    // The order of the actions matters in the row that refills the slots: the object's own list
    // has two rows, so row 5 exists only after source 0 has brought in the eight numbered ones.
    // Hidden controls are treated differently by dialog: Snap in mode 1 still stores its hidden
    // number 4, while Reach with target 2 drops the hidden slot 3 and stores 0, yet keeps the
    // hidden box's 1.
    CheckAll({
        {"Goto: a default node takes the object's own slots, named by its list 257",
         45,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlOk)},
         {0, 1, 0, 0},
         {From, Slot},
         "1163:1/3 'from 1' 1151:0/2 'In front'"},
        {"Goto: the global file has no 'SLOT', so its slots are the numbered list",
         45,
         {3, 2, 0, 0},
         false,
         {ClickOn(kControlOk)},
         {3, 2, 0, 0},
         {From, Slot},
         "1163:2/3 'from 2' 1151:3/8 'slot 3'"},
        {"Goto: a source chosen refills the slots",
         45,
         {1, 1, 0, 0},
         false,
         {ChooseItem(From, 0), ChooseItem(Slot, 5), ClickOn(kControlOk)},
         {5, 0, 0, 0},
         {Slot},
         "1151:1/2 ''"},
        {"Goto: Defaults (1140) goes back to the object's own slots",
         45,
         {5, 0, 0, 0},
         false,
         {ClickOn(kControlPrimDefaultsAlt), ClickOn(kControlOk)},
         {0, 1, 0, 0},
         {},
         ""},
        {"Snap: a default node is mode 3, the typed number shown alone",
         46,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlOk)},
         {0, 3, 0, 0},
         {Mode, Slot, Number},
         "1157:3/4 'mode 3' 1151:hidden 1162:'0'"},
        {"Snap: in mode 1 the hidden number is stored",
         46,
         {4, 1, 0, 0},
         false,
         {ClickOn(kControlOk)},
         {4, 1, 0, 0},
         {Slot, Number},
         "1151:hidden 1162:hidden"},
        {"Snap: mode 0 takes the slot list's choice",
         46,
         {2, 0, 0, 0},
         false,
         {ChooseItem(Slot, 6), ClickOn(kControlOk)},
         {6, 0, 0, 0},
         {Slot, Number},
         "1151:2/8 'slot 2' 1162:hidden"},
        {"Snap: mode 3 chosen, a number typed",
         46,
         {2, 0, 0, 0},
         false,
         {ChooseItem(Mode, 3), TypeInto(Number, "9"), ClickOn(kControlOk)},
         {9, 3, 0, 0},
         {},
         ""},
        {"Reach: a default node shows target 0 with the box on and stores on OK",
         47,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlOk)},
         {0, 1, 0, 0},
         {Target, Slot, kControlPrimSlotLabel, Grab},
         "1154:0/3 'reach 0' 1151:hidden 1153:hidden 1046:on"},
        {"Reach: target 1 keeps the slot",
         47,
         {1, 0, 3, 0},
         false,
         {ChooseItem(Slot, 5), ClickOn(kControlOk)},
         {1, 0, 5, 0},
         {Target, Slot, Grab},
         "1154:1/3 'reach 1' 1151:3/8 'slot 3' 1046:off"},
        {"Reach: target 2 hides the box and the slot and stores slot 0",
         47,
         {2, 1, 3, 0},
         false,
         {ClickOn(kControlOk)},
         {2, 1, 0, 0},
         {Slot, Grab},
         "1151:hidden 1046:hidden"},
        {"Reach: target 0 chosen stores slot 0 whatever the list shows",
         47,
         {1, 0, 3, 0},
         false,
         {ChooseItem(Target, 0), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {},
         ""},
        {"Reach: Defaults (1140) changes the controls only; OK stores them",
         47,
         {1, 0, 3, 0},
         false,
         {ClickOn(kControlPrimDefaultsAlt), ClickOn(kControlOk)},
         {0, 1, 0, 0},
         {},
         ""},
    });
}

TEST_F(PrimitiveDialogs32Test, CreateObjectNamesTheLoadedDefinitionsByGuid) {
    // Held as a local so that the two definitions last for the whole test. The GUIDs below assume
    // that the fixture numbers its entries upward in the order given here, Lamp first and Sofa
    // next.
    ObjectFolderFixture definitions({{"Lamp", "Lamp"}, {"Sofa", "Sofa"}});
    const uint32_t lamp = ObjectFolderFixture::kFirstGuid, sofa = lamp + 1;
    // Packs operands as Create Object stores them: the GUID's low word, its high word, then
    // placement in the low byte and special creation in the high byte of the third word. Placement
    // 1 with special 2 makes 0x0201; choosing placement 3 makes 0x0203 and leaves special alone.
    auto guid = [](uint32_t g, uint8_t placement, uint8_t special) {
        return Block{static_cast<int16_t>(g & 0xFFFF), static_cast<int16_t>(g >> 16),
                     static_cast<int16_t>(placement | (special << 8)), 0};
    };
    const uint32_t L = kControlPrimDefinition, P = kControlPrimPlacement, S = kControlPrimSpecialCreation;
    // The second row pins down a difference from Run Typed Tree, which keeps a type its list does
    // not have. Here an unmatched GUID is not kept: with no row chosen, OK replaces 0x1234 with
    // 0xFFFFFFFF, which is -1 in both GUID words.
    CheckAll({
        {"the stored definition chosen; another chosen with its placement",
         42,
         guid(sofa, 1, 2),
         false,
         {ChooseItem(L, 0), ChooseItem(P, 3), ClickOn(kControlOk)},
         guid(lamp, 3, 2),
         {L, P, S},
         "1120:1/2 'Sofa' 1121:1/7 'place 1' 1122:2/3 'special 2'"},
        {"no definition has the GUID: nothing chosen, and OK stores all bits set",
         42,
         guid(0x1234, 0, 0),
         false,
         {ClickOn(kControlOk)},
         guid(0xFFFFFFFFu, 0, 0),
         {L},
         "1120:-1/2 ''"},
    });
}

// Show Dialog edits the string list word 0 of the object's file: the list afterwards, its name, and what
// the dialog showed.
class ShowDialogTest : public PrimitiveDialogs32Test {
protected:
    // Loads the list again from the object's file, so it reports what the dialog really wrote and
    // not what its controls held.
    std::vector<std::string> Strings(std::string* name = nullptr) {
        StringSet list;
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a value
        // and do not compile in a function that returns one.
        EXPECT_EQ(list.Load(&own.file, 301), 0);
        std::vector<std::string> strings;
        // The strings are numbered from 1, matching the indexes in the operands, where 0 for a
        // button means that there is no such button.
        for (int16_t i = 1; i <= list.Count(); ++i)
            strings.emplace_back(list.GetStringPtr(i));
        if (name != nullptr) {
            // The name arrives as a Pascal string: the length in byte 0 and up to 255 characters
            // after it, hence 256 bytes.
            uint8_t p[256];
            list.GetName(p);
            *name = std::string(reinterpret_cast<const char*>(p + 1), p[0]);
        }
        return strings;
    }
};

TEST_F(ShowDialogTest, TheTextsOfTheThreeIndexesAreEditedAndWrittenOnlyWhenChanged) {
    struct Case {
        DialogCase dialog;
        std::vector<std::string> strings;
        // Writing the list also gives it its name, so this field tells a list the dialog has
        // written from one it has left alone, even where the strings would be equal.
        std::string listName;
    };
    const uint32_t T = kControlPrimDialogType, About = kControlPrimDialogTypeText, Part = kControlPrimDialogPart;
    const uint32_t Index = kControlPrimStringIndex, Text = kControlPrimStringText;
    const std::vector<std::string> before = {"Hello?", "Yes", "No"};
    // Bytes 0 and 1 hold the list's number, bytes 2, 3 and 4 the string indexes of the three
    // parts, and byte 5 the type. For three strings the index picker has five rows: 0, the strings
    // 1 to 3, and New. Choosing row 4 for the second part therefore appends "Sure" as string 4 and
    // puts 4 in byte 3. In the Defaults row the third part is being edited, so byte 4 keeps its 3
    // while bytes 2 and 3 go to 1 and 0.
    const Case cases[] = {
        {{"a default node: list 301, the message at 1 and no buttons; OK with no change writes nothing",
          36,
          {0, 0, 0, 0},
          true,
          {ClickOn(kControlOk)},
          Bytes8(45, 1, 1, 0, 0, 0, 0, 0),
          {T, About, Part, Index, Text},
          "1168:0/2 'kind 0' 1169:'about kind 0' 1085:0/3 'Message' 1145:1/5 '1' 1144:'Hello?'"},
         before,
         ""},
        {{"the message's text changed replaces string 1 and names the list",
          36,
          Bytes8(45, 1, 1, 0, 0, 1, 0, 0),
          false,
          {TypeInto(Text, "Hello there"), ClickOn(kControlOk)},
          Bytes8(45, 1, 1, 0, 0, 1, 0, 0),
          {T, About},
          "1168:1/2 'kind 1' 1169:'about kind 1'"},
         {"Hello there", "Yes", "No"},
         "Dialog prim string set"},
        {{"a message of several lines is typed in its box and kept line by line",
          36,
          Bytes8(45, 1, 1, 0, 0, 1, 0, 0),
          false,
          {TypeInto(Text, "Dinner is ready.\nCome and eat\nwhile it is hot!"), ClickOn(kControlOk)},
          Bytes8(45, 1, 1, 0, 0, 1, 0, 0),
          {},
          ""},
         {"Dinner is ready.\nCome and eat\nwhile it is hot!", "Yes", "No"},
         "Dialog prim string set"},
        {{"the yes button on New appends its text and stores index 4; the type is chosen",
          36,
          Bytes8(45, 1, 1, 0, 0, 0, 0, 0),
          false,
          {ChooseItem(T, 1), ChooseItem(Part, 1), ChooseItem(Index, 4), TypeInto(Text, "Sure"), ClickOn(kControlOk)},
          Bytes8(45, 1, 1, 4, 0, 1, 0, 0),
          {},
          ""},
         {"Hello?", "Yes", "No", "Sure"},
         "Dialog prim string set"},
        {{"Defaults: message 1 and no buttons, but the index being edited keeps its choice",
          36,
          Bytes8(45, 1, 2, 2, 3, 0, 0, 0),
          false,
          {ChooseItem(Part, 2), ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
          Bytes8(45, 1, 1, 0, 3, 0, 0, 0),
          {Index, Text},
          "1145:2/5 '2' 1144:'Yes'"},
         before,
         ""},
    };
    for (const Case& c : cases) {
        // Put back before each case, because the cases that change a text leave the file's list
        // altered and renamed.
        PutList(&own.file, 301, before);
        Check(c.dialog);
        std::string name;
        EXPECT_EQ(Strings(&name), c.strings) << c.dialog.what;
        EXPECT_EQ(name, c.listName) << c.dialog.what;
    }
}

// Follows one failed OK from start to end: the dialog opens on a read-only file, the write fails,
// an alert says so, the dialog stays open with the edit, and Cancel leaves both the operands and
// the file as they were.
TEST_F(ShowDialogTest, AReadOnlyObjectFileOffersNoNewAndAFailedWriteAlertsAndChangesNothing) {
    const std::filesystem::path path = folder.File("own.iff");
    // Closed first so that the bytes read next are the finished file, and so that it can be opened
    // again as read-only.
    ASSERT_EQ(own.file.Close(), 0);
    std::ifstream in(path, std::ios::binary);
    // A copy of the whole file, compared with the file's content at the end of the test to show
    // that the failed write changed not a single byte.
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    ASSERT_EQ(own.file.OpenReadOnly(PName(path.string()).bytes), 0);

    driver.Record({kControlMessage});
    std::string shown;
    // The alert is a dialog too, so the template is checked before describing; otherwise the alert
    // could overwrite the text taken from Show Dialog.
    driver.Inspect([&](CDialog& dialog) {
        if (dialog.GetTemplateId() == kDialogPrimShowDialog)
            shown = Describe(dialog, {kControlPrimStringIndex});
    });
    // Both scripts are queued before the edit starts: this one for Show Dialog, the next for the
    // alert raised by its OK. Once the alert is answered, this script carries on with Cancel,
    // which needs the dialog to be still open.
    driver.Next({TypeInto(kControlPrimStringText, "Hi"), ClickOn(kControlOk), Settled(), ClickOn(kControlCancel)});
    driver.Next({ClickOn(kControlOk)});
    Block block = Bytes8(45, 1, 2, 0, 0, 1, 0, 0);
    EXPECT_FALSE(EditNodeOperands(&behavior, 36, block.data(), false, true));
    EXPECT_EQ(block, Bytes8(45, 1, 2, 0, 0, 1, 0, 0));
    // Four rows instead of the five a writable file gives for the same three strings: New is
    // missing, and 2 is still chosen.
    EXPECT_EQ(shown, "1145:2/4 '2'");
    // Fatal because the next check reads the text of dialog 1, the alert, which exists only if two
    // dialogs were started.
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrimShowDialog, kDialogAlert}));
    EXPECT_EQ(driver.ShownText(1, kControlMessage),
              "The dialog's texts could not be written: \"own.iff\" is read-only. The dialog keeps the edit: make "
              "the file writable and press OK again, or Cancel to leave the node as it was.");
    ASSERT_EQ(own.file.Close(), 0);
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), bytes);
    // Undoes the permission change made above, after the comparison, so that the file is not left
    // read-only.
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(PrimitiveDialogs32Test, EveryOpcodeFrom32To48HasItsTemplate) {
    // Indexed by opcode - 32. The numbers are not one run: opcodes 32 to 44 take 9033 to 9045, and
    // 45 to 48 take 9051 to 9054, so an id cannot be computed from its opcode by adding a
    // constant.
    const uint32_t templates[] = {9033, 9034, 9035, 9036, 9037, 9038, 9039, 9040, 9041,
                                  9042, 9043, 9044, 9045, 9051, 9052, 9053, 9054};
    for (int16_t opcode = 32; opcode <= 48; ++opcode) {
        Block block{};
        auto dialog = CreatePrimitiveDialog(&global.file, &behavior, opcode, block.data(), false, true);
        // Fatal, since the next line dereferences the dialog.
        ASSERT_NE(dialog, nullptr) << opcode;
        EXPECT_EQ(dialog->GetTemplateId(), templates[opcode - 32]);
        // A dialog may carry the right id while no template is registered under it, so the lookup
        // is checked separately.
        EXPECT_NE(FindDialogTemplate(templates[opcode - 32]), nullptr) << opcode;
    }
}

}  // namespace
