// The primitive dialogs of opcodes 16 to 31 driven as a user drives them, one table of (operand block,
// was default, acts) to (block written, what the dialog showed when it opened) for each family: the
// lists and numbers, Play Sound, Show String with the string list it rewrites (and a read-only object
// file that cannot take it), and Set To Next Object over the loaded object definitions.
#include <gtest/gtest.h>

#include "editor/primitives/CreatePrimitiveDialog.h"
#include "editor/resources/DialogIds.h"
#include "editor/tests/ObjectFolderFixture.h"
#include "editor/tests/PrimitiveDialogTestSupport.h"
#include "resfile/testing/SoxFiles.h"

namespace {

// Runs primitive dialogs against string lists with known names and compares both the operand block
// they leave and the text their controls showed on opening. SetUp fills the global and the
// object's own file; each table row then goes through Check, which queues the acts, opens the
// dialog on a copy of the block and compares the results. The files are shared by the rows of one
// test, so a test whose dialog writes to them puts its list back before each row. Sounds, strings
// and object definitions are added by the tests that need them.
class PrimitiveDialogs16Test : public PrimitiveDialogFixture {
protected:
    // The base fixture has to be set up before the files are filled. Numbered entries carry their
    // own position, so a shown "2/13 'op 2'" proves the right list, the right row and the right
    // length at once.
    void SetUp() override {
        PrimitiveDialogFixture::SetUp();
        iResFile* g = &global.file;
        PutList(g, 130, Numbered("where", 6));
        PutList(g, 131, Numbered("face", 5));
        PutList(g, 132, Numbered("owner", 24));
        PutList(g, 136, Numbered("op", 13));
        PutList(g, 153, Numbered("whose", 3));
        PutList(g, 156, Numbered("kill", 3));
        PutList(g, 164, Numbered("mode", 5));
        PutList(g, 169, Numbered("setget", 2));
        PutList(g, 170, Numbered("matrix", 4));
        PutList(g, 171, Numbered("missing", 2));
        PutList(g, 172, Numbered("interrupt", 2));
        PutList(g, 173, Numbered("amount", 2));
        // Ten functions, numbered 0 to 9, so that the stored function 12 used below lies past the
        // end of the list.
        PutList(g, 201, Numbered("function", 10));
        PutList(g, 216, Numbered("look", 4));
        // This list and the next go into the object's own file, unlike the ones above. Three names
        // leave the stored relationship number 7 without a row.
        PutList(&own.file, 258, Numbered("relvar", 3));
        // Entry 0, "stand", is not offered by the animation list, which leaves three rows: "walk",
        // the empty name and "sit". An empty name still takes a row, so row 2 is "sit" and is
        // stored as 3.
        PutList(&own.file, 128, {"stand", "walk", "", "sit"});
    }
};

// Typed numbers are fitted to their fields in different ways. The temporary of Motive Expression
// keeps its low byte, so 300 becomes 300 - 256 = 44, while the attenuation of Find Action New is
// held between 0 and 100, so 150 becomes 100 and -5 becomes 0. The data word of Motive Expression
// is signed: -7 is stored as the bytes 0xF9, 0xFF, low byte first.
TEST_F(PrimitiveDialogs16Test, TheListAndNumberDialogsShowAndStoreTheirFields) {
    const uint32_t Ok = kControlOk, Defaults = kControlPrimDefaults;
    // Goto Relative stores a row number less 2: row 0 gives -2 (0xFE), row 1 gives -1 (0xFF), and
    // a stored 1 shows row 3. A stored value with no row shows -1 and an empty text, and OK must
    // leave it alone, as function 12 does. Bytes outside a dialog's fields must survive too:
    // Relationship Variable clears bytes 0 to 4 and keeps the three 9s. Rows with no control ids
    // expect an empty text, so they check just the block.
    const DialogCase cases[] = {
        {"Motive Expression: a default node shows zeros; Defaults compares with the literal 0",
         16,
         {0, 0, 0, 0},
         true,
         {ClickOn(Defaults), ClickOn(Ok)},
         {0, 7, 0, 0},
         {kControlPrimWhoseMotive, kControlPrimMotiveTemp, kControlPrimMotiveOperator, kControlPrimMotiveOwner,
          kControlPrimMotiveData},
         "1093:0/3 'whose 0' 1095:'0' 1094:0/13 'op 0' 1072:0/24 'owner 0' 1046:'0'"},
        {"Motive Expression: OK stores all five fields, the temporary cut to a byte",
         16,
         Bytes8(1, 3, 8, 0, 5, 0, 2, 0),
         false,
         {ChooseItem(kControlPrimWhoseMotive, 2), ChooseItem(kControlPrimMotiveOperator, 4),
          TypeInto(kControlPrimMotiveTemp, "300"), TypeInto(kControlPrimMotiveData, "-7"), ClickOn(Ok)},
         Bytes8(2, 44, 8, 0, 0xF9, 0xFF, 4, 0),
         {kControlPrimWhoseMotive, kControlPrimMotiveTemp, kControlPrimMotiveOperator, kControlPrimMotiveOwner,
          kControlPrimMotiveData},
         "1093:1/3 'whose 1' 1095:'3' 1094:2/13 'op 2' 1072:8/24 'owner 8' 1046:'5'"},
        {"Idle For Input: Defaults is stack variable 0, interruptible",
         17,
         {4, 0, 0, 0},
         false,
         {ClickOn(Defaults), ClickOn(Ok)},
         {0, 1, 0, 0},
         {kControlPrimInputStackVar, kControlPrimInterruptible},
         "1096:'4' 1110:0/2 'interrupt 0'"},
        {"Idle For Input: a typed stack variable",
         17,
         {0, 1, 0, 0},
         false,
         {TypeInto(kControlPrimInputStackVar, "3"), ClickOn(Ok)},
         {3, 1, 0, 0},
         {},
         ""},
        {"Kill Object: a choice",
         18,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimBreakOwner, 2), ClickOn(Ok)},
         {2, 0, 0, 0},
         {kControlPrimBreakOwner},
         "1097:0/3 'kill 0'"},
        {"Find Action New: an attenuation of 150 is stored as 100",
         19,
         Bytes8(4, 0, 7, 50, 0, 0, 0, 0),
         false,
         {TypeInto(kControlPrimAttenuation, "150"), ClickOn(Ok)},
         Bytes8(4, 0, 7, 100, 0, 0, 0, 0),
         {kControlPrimBreakOwner, kControlPrimBreakData, kControlPrimAttenuation},
         "1097:7/24 'owner 7' 1111:'4' 1124:'50'"},
        {"Find Action New: -5 is stored as 0",
         19,
         Bytes8(4, 0, 7, 50, 0, 0, 0, 0),
         false,
         {TypeInto(kControlPrimAttenuation, "-5"), ClickOn(Ok)},
         Bytes8(4, 0, 7, 0, 0, 0, 0, 0),
         {},
         ""},
        {"Find Action New: Defaults is the literal 0, full attenuation",
         19,
         Bytes8(5, 0, 3, 20, 0, 0, 0, 0),
         false,
         {ClickOn(Defaults), ClickOn(Ok)},
         Bytes8(0, 0, 7, 100, 0, 0, 0, 0),
         {},
         ""},
        {"Call Functional Tree: a default node shows the first function",
         20,
         {0, 0, 0, 0},
         true,
         {ClickOn(Ok)},
         {0, 0, 0, 0},
         {kControlPrimFunction},
         "1142:0/10 'function 0'"},
        {"Call Functional Tree: a function past the list shows none and OK keeps it",
         20,
         {12, 0, 0, 0},
         false,
         {ClickOn(Ok)},
         {12, 0, 0, 0},
         {kControlPrimFunction},
         "1142:-1/10 ''"},
        {"Look Towards: a choice",
         22,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimLookKind, 3), ClickOn(Ok)},
         {3, 0, 0, 0},
         {kControlPrimLookKind},
         "1165:0/4 'look 0'"},
        {"Relationship Variable: OK stores the five bytes; the names list gives the number",
         24,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimRelationNames, 2), ChooseItem(kControlPrimRelationSetGet, 1),
          ChooseItem(kControlPrimRelationWhose, 3), ChooseItem(kControlPrimRelationMissing, 1),
          TypeInto(kControlPrimRelationLocal, "5"), ClickOn(Ok)},
         Bytes8(1, 2, 5, 3, 1, 0, 0, 0),
         {kControlPrimRelationNumber, kControlPrimRelationNames, kControlPrimRelationWhose},
         "1101:'0' 1102:0/3 'relvar 0' 1104:0/4 'matrix 0'"},
        {"Relationship Variable: a typed number past the names; Defaults clears all five",
         24,
         Bytes8(1, 7, 3, 1, 1, 9, 9, 9),
         false,
         {ClickOn(Defaults), ClickOn(Ok)},
         Bytes8(0, 0, 0, 0, 0, 9, 9, 9),
         {kControlPrimRelationNumber, kControlPrimRelationNames, kControlPrimRelationLocal},
         "1101:'7' 1102:-1/3 '' 1103:'3'"},
        {"Subtract From Budget: the amount's kind and number",
         25,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimBreakOwner, 1), TypeInto(kControlPrimBudgetAmount, "250"), ClickOn(Ok)},
         {1, 250, 0, 0},
         {kControlPrimBreakOwner, kControlPrimBudgetAmount},
         "1097:0/2 'amount 0' 1136:'0'"},
        {"Subtract From Budget: Defaults is 0 and 0",
         25,
         {1, 20, 0, 0},
         false,
         {ClickOn(Defaults), ClickOn(Ok)},
         {0, 0, 0, 0},
         {},
         ""},
        {"Animate One Sequence: entry 0 is never offered; position p stores p + 1",
         26,
         {1, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimAnimateOnce, 2), ClickOn(Ok)},
         {3, 0, 0, 0},
         {kControlPrimAnimateOnce},
         "1070:0/3 'walk'"},
        {"Goto Relative: a default node shows positions 2, 2 and 0",
         27,
         {0, 0, 0, 0},
         true,
         {ClickOn(Ok)},
         {0, 0, 0, 0},
         {kControlPrimGotoWhere, kControlPrimGotoFace, kControlPrimInterruptible},
         "1106:2/6 'where 2' 1107:2/5 'face 2' 1110:0/2 'interrupt 0'"},
        {"Goto Relative: the first entries store -2; Defaults makes it interruptible",
         27,
         Bytes8(0, 0, 1, 0xFF, 0, 0, 0, 0),
         false,
         {ChooseItem(kControlPrimGotoWhere, 0), ClickOn(Defaults), ClickOn(Ok)},
         Bytes8(0, 0, 0, 0, 0, 0, 1, 0),
         {kControlPrimGotoWhere, kControlPrimGotoFace},
         "1106:3/6 'where 3' 1107:1/5 'face 1'"},
        {"Goto Relative: a place two entries before the first",
         27,
         Bytes8(0, 0, 3, 3, 0, 0, 1, 0),
         false,
         {ChooseItem(kControlPrimGotoWhere, 0), ChooseItem(kControlPrimGotoFace, 1), ClickOn(Ok)},
         Bytes8(0, 0, 0xFE, 0xFF, 0, 0, 1, 0),
         {},
         ""},
        {"Find Action: nothing to store",
         29,
         {1, 2, 3, 4},
         false,
         {ClickOn(Defaults), ClickOn(Ok)},
         {1, 2, 3, 4},
         {},
         ""},
        {"Gosub Found Action: nothing to store",
         30,
         {1, 2, 3, 4},
         false,
         {ClickOn(Defaults), ClickOn(Ok)},
         {1, 2, 3, 4},
         {},
         ""},
    };
    // Check copies the block of the case, so no row sees what an earlier one stored.
    for (const DialogCase& c : cases)
        Check(c);
    // Opcode 28 has no dialog, so the factory returns null. It is asked directly, and needs no
    // operand block for that answer.
    EXPECT_EQ(CreatePrimitiveDialog(&global.file, &behavior, 28, nullptr, false, true), nullptr);
}

// The first Escape closes the open drop-down only; the next one, with no list open, cancels the dialog:
// the OK clicked after it reaches no dialog, and the block keeps what it held.
TEST_F(PrimitiveDialogs16Test, EscapeCancelsTheDialogOnceItsDropDownIsClosed) {
    // The blocks for opcodes 16 and 19 differ from what their Defaults button stores, as the table
    // above shows, so a Defaults that slipped through the cancel would be seen in the block.
    const struct {
        const char* what;
        int16_t opcode;
        uint32_t combo;
        Block before;
    } cases[] = {
        {"Motive Expression, whose motive", 16, kControlPrimWhoseMotive, Bytes8(1, 3, 8, 0, 5, 0, 2, 0)},
        {"Kill Object, its choice", 18, kControlPrimBreakOwner, {2, 0, 0, 0}},
        {"Find Action New, the owner", 19, kControlPrimBreakOwner, Bytes8(4, 0, 3, 50, 0, 0, 0, 0)},
        {"Call Functional Tree, the function", 20, kControlPrimFunction, {3, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Defaults is clicked first so that there is an edit to lose. The click on the combo box
        // opens its list, the first Escape closes that list and the second leaves the dialog, so
        // the expected block is the one before and the result is false.
        Check(DialogCase{
            c.what,
            c.opcode,
            c.before,
            false,
            {ClickOn(kControlPrimDefaults), ClickOn(c.combo), Press(VK_ESCAPE), Press(VK_ESCAPE), ClickOn(kControlOk)},
            c.before,
            {},
            "",
            false});
        // The OK click the dialog never took is dropped, so that no later dialog takes it.
        MSG stale;
        // Takes messages for this thread until none is waiting and drops them without dispatching,
        // so the leftover click cannot reach the dialog of the next case.
        while (PeekMessageA(&stale, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
}

TEST_F(PrimitiveDialogs16Test, PlaySoundListsTheSoundsByIdAndStoresRateVolumeAndFlags) {
    // A sound here is an FWAV resource whose data is just the file name. The length is size() + 1
    // so that the terminating zero is stored with it.
    auto sound = [](TreeFile& file, int16_t id, const std::string& name) {
        file.Put(id, Bytes(name.c_str(), name.c_str() + name.size() + 1), 1, "", TypeCode("FWAV"));
    };
    // Ids are put in out of order and spread over both files. The list has to merge them by id:
    // 127 low, 128 tick, 129 chime, 130 bell, which makes chime.wav row 2 of 4.
    sound(own, 129, "chime.wav");
    sound(own, 128, "tick.wav");
    sound(global, 130, "bell.wav");
    sound(global, 127, "low.wav");
    const std::vector<uint32_t> all = {kControlPrimSoundId,     kControlPrimSoundList,   kControlPrimSoundRate,
                                       kControlPrimSoundVolume, kControlPrimSoundLooped, kControlPrimSoundFromStack};
    // The rate is a fixed-point word with 8 fraction bits: 256 is 1.0, 0x80 is 0.5, and 300 would
    // need 76800, so it is held at 65535, which reads as -1 in a signed word. Byte 4 holds the
    // flags and byte 5 the signed volume, so 0xF6 shows as -10; volumes are held between -100 and
    // 100. Flags 3 switch both check boxes on, whereas 0xFF counts as unset: rate 2.0 and volume
    // 50 are then replaced by 1.0 and 0. Sound 5 is not in the list and shows row -1.
    const DialogCase cases[] = {
        {"a default node takes the defaults",
         23,
         {0, 0, 0, 0},
         true,
         {ClickOn(kControlOk)},
         {0, 256, 0, 0},
         all,
         "1099:'0' 1166:-1/4 '' 1159:'1.000000' 1160:'0' 1046:off 1047:off"},
        {"flags 0xFF keep the sound and reset rate, volume and flags",
         23,
         Bytes8(129, 0, 0, 2, 0xFF, 50, 0, 0),
         false,
         {ClickOn(kControlOk)},
         Bytes8(129, 0, 0, 1, 0, 0, 0, 0),
         all,
         "1099:'129' 1166:2/4 'chime.wav' 1159:'1.000000' 1160:'0' 1046:off 1047:off"},
        {"a rate that is no number stores 1.0; volume 250 stores 100",
         23,
         Bytes8(130, 0, 0x80, 0, 3, 0xF6, 0, 0),
         false,
         {TypeInto(kControlPrimSoundRate, "abc"), TypeInto(kControlPrimSoundVolume, "250"), ClickOn(kControlOk)},
         Bytes8(130, 0, 0, 1, 3, 100, 0, 0),
         all,
         "1099:'130' 1166:3/4 'bell.wav' 1159:'0.500000' 1160:'-10' 1046:on 1047:on"},
        {"a sound chosen writes its id; \"0.5\" stores 128",
         23,
         {128, 256, 0, 0},
         false,
         {ChooseItem(kControlPrimSoundList, 0), TypeInto(kControlPrimSoundRate, "0.5"), ClickOn(kControlOk)},
         {127, 128, 0, 0},
         {kControlPrimSoundList},
         "1166:1/4 'tick.wav'"},
        {"a rate beyond the 8.8 word is held at its ends; a rate word of 0 shows 1.0",
         23,
         {5, 0, 0, 0},
         false,
         {TypeInto(kControlPrimSoundRate, "300"), TypeInto(kControlPrimSoundId, "129"), ClickOn(kControlOk)},
         {129, -1, 0, 0},
         {kControlPrimSoundList, kControlPrimSoundRate},
         "1166:-1/4 '' 1159:'1.000000'"},
        {"a negative rate stores 0",
         23,
         {5, 256, 0, 0},
         false,
         {TypeInto(kControlPrimSoundRate, "-2"), TypeInto(kControlPrimSoundVolume, "-300"), ClickOn(kControlOk)},
         Bytes8(5, 0, 0, 0, 0, static_cast<uint8_t>(-100), 0, 0),
         {},
         ""},
        {"Defaults: sound 0 at rate 1.0, volume 0, no flags",
         23,
         Bytes8(129, 0, 0, 2, 1, 30, 0, 0),
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {0, 256, 0, 0},
         {},
         ""},
    };
    for (const DialogCase& c : cases)
        Check(c);
}

TEST_F(PrimitiveDialogs16Test, ShowStringEditsAndAlwaysWritesItsStringList) {
    // Pairs a dialog run with the strings expected in the file afterwards, because this dialog
    // changes a resource as well as the operand block.
    struct Case {
        DialogCase dialog;
        std::vector<std::string> strings;  // list 300 afterwards
    };
    // Word 0 is the list's id and word 1 the string's number counted from 1, so row r stores r +
    // 1. Two strings make three rows, as the last row stands for a new string: choosing row 2 and
    // typing "Third" appends string 3 and stores 3. Number 9 has no string and shows row -1 with
    // an empty text. The case that ends with Cancel expects block and list unchanged, and false
    // from the dialog.
    const Case cases[] = {
        {{"a default node opens list 300 at string 1; New appends the typed text",
          21,
          {0, 0, 0, 0},
          true,
          {ChooseItem(kControlPrimStringIndex, 2), TypeInto(kControlPrimStringText, "Third"), ClickOn(kControlOk)},
          {300, 3, 0, 0},
          {kControlPrimStringIndex, kControlPrimStringText},
          "1145:0/3 '1' 1144:'Hello'"},
         {"Hello", "Bye", "Third"}},
        {{"the chosen string is replaced by the typed text",
          21,
          {300, 2, 0, 0},
          false,
          {TypeInto(kControlPrimStringText, "Later"), ClickOn(kControlOk)},
          {300, 2, 0, 0},
          {kControlPrimStringIndex, kControlPrimStringText},
          "1145:1/3 '2' 1144:'Bye'"},
         {"Hello", "Later"}},
        {{"a text of several lines is typed in its box and kept line by line",
          21,
          {300, 2, 0, 0},
          false,
          {TypeInto(kControlPrimStringText, "Good night,\nsleep well\nand dream"), ClickOn(kControlOk)},
          {300, 2, 0, 0},
          {},
          ""},
         {"Hello", "Good night,\nsleep well\nand dream"}},
        {{"choosing another string shows it and OK stores its index",
          21,
          {300, 2, 0, 0},
          false,
          {ChooseItem(kControlPrimStringIndex, 0), ClickOn(kControlOk)},
          {300, 1, 0, 0},
          {},
          ""},
         {"Hello", "Bye"}},
        {{"Defaults does nothing; Cancel writes nothing",
          21,
          {300, 9, 0, 0},
          false,
          {ClickOn(kControlPrimDefaultsAlt), ClickOn(kControlCancel)},
          {300, 9, 0, 0},
          {kControlPrimStringIndex, kControlPrimStringText},
          "1145:-1/3 '' 1144:''",
          false},
         {"Hello", "Bye"}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same two strings, since the one before may have rewritten the
        // list. Writing it anew also leaves it without a name, which the cancelled case relies on
        // when it expects an empty one.
        PutList(&own.file, 300, {"Hello", "Bye"});
        Check(c.dialog);
        StringSet written;
        // Loads the list again from the object's file, so the comparison sees what was written
        // there and not what the dialog held.
        ASSERT_EQ(written.Load(&own.file, 300), 0);
        std::vector<std::string> strings;
        // String numbers run from 1 up to and including Count().
        for (int16_t i = 1; i <= written.Count(); ++i)
            strings.emplace_back(written.GetStringPtr(i));
        EXPECT_EQ(strings, c.strings) << c.dialog.what;
        // Room for a length byte and up to 255 characters.
        uint8_t name[256];
        written.GetName(name);
        // Written on every OK, changed or not, under its own name.
        EXPECT_EQ(C(name), c.dialog.accepted ? "StringPrimitive string set" : "") << c.dialog.what;
    }
}

TEST_F(PrimitiveDialogs16Test, ShowStringOnAReadOnlyObjectFileAlertsAndChangesNothing) {
    // The list must be written while the file can still be changed; after the reopening below it
    // could not be.
    PutList(&own.file, 300, {"Hello", "Bye"});
    const std::string path = folder.File("own.iff");
    // The same file object is closed and reopened, so the pointer the behaviour holds to it stays
    // valid and the dialog meets the read-only file through it.
    ASSERT_EQ(own.file.Close(), 0);
    ASSERT_EQ(own.file.OpenReadOnly(PName(path).bytes), 0);
    // The whole file is kept as bytes, so that any change to it would show, not just one to list
    // 300.
    const Bytes before = soxfiles::ReadFile(path);
    // Refused, said, and kept in the dialog until it is cancelled.
    driver.Record({kControlMessage});
    // Acts are queued for each dialog in the order the dialogs open: this set goes to Show String,
    // and the next one answers the alert raised by its OK. Cancel at the end is needed because the
    // refused OK leaves Show String open.
    driver.Next({ChooseItem(kControlPrimStringIndex, 2), TypeInto(kControlPrimStringText, "Lost"), ClickOn(kControlOk),
                 Settled(), ClickOn(kControlCancel)});
    driver.Next({ClickOn(kControlOk)});
    Block block{300, 1, 0, 0};
    // The result is false because the dialog was left by Cancel after the refused write, and the
    // block must then still name string 1, not the new string 3.
    EXPECT_FALSE(EditNodeOperands(&behavior, 21, block.data(), false, true));
    EXPECT_EQ(block, (Block{300, 1, 0, 0}));
    // Two dialogs started and no more: the alert came up once, and Show String was not opened a
    // second time.
    ASSERT_EQ(driver.Started(), (std::vector<uint32_t>{kDialogPrimShowString, kDialogAlert}));
    // Index 1 is the second dialog started, the alert. The message has to name the file and both
    // ways on from here.
    EXPECT_EQ(driver.ShownText(1, kControlMessage),
              "The string list could not be written: \"own.iff\" is read-only. The dialog keeps the edit: make the "
              "file writable and press OK again, or Cancel to leave the node as it was.");
    // Compared on disk after the dialog has gone, so a write made while closing would be caught as
    // well.
    EXPECT_EQ(soxfiles::ReadFile(path), before);
}

// The GUID takes two words, low word first, and the mode is word 2. Sofa is given first and gets
// 0x51000001, Lamp gets 0x51000002; the list is in name order, so Lamp is row 0 and choosing it
// stores 2 in word 0.
TEST_F(PrimitiveDialogs16Test, SetToNextObjectChoosesADefinitionOnlyForTheSearchByType) {
    // Name order Lamp, Sofa; GUIDs in the order given.
    ObjectFolderFixture definitions({{"Sofa", "Sofa"}, {"Lamp", "Lamp"}});
    // The upper half, 0x5100, is the same for both definitions, so the cases differ just in the
    // low word. It fits a signed word without changing sign.
    const int16_t high = static_cast<int16_t>(ObjectFolderFixture::kFirstGuid >> 16);
    const std::vector<uint32_t> lists = {kControlPrimNextMode, kControlPrimNextDefinition};
    // Mode 4 is the search by type. In mode 0 the definition list is disabled and has no
    // selection, so the second case must choose the mode before the definition. The words 5 and 7
    // make GUID 0x00070005, which no loaded definition has: the list shows row -1, and OK then
    // stores 0 for both words instead of keeping the unknown GUID.
    const DialogCase cases[] = {
        {"the stored definition is chosen; another one chosen is stored",
         31,
         {1, high, 4, 0},
         false,
         {ChooseItem(kControlPrimNextDefinition, 0), ClickOn(kControlOk)},
         {2, high, 4, 0},
         lists,
         "1112:4/5 'mode 4' 1120:1/2 'Sofa'"},
        {"the definitions are enabled once the search by type is chosen",
         31,
         {0, 0, 0, 0},
         false,
         {ChooseItem(kControlPrimNextMode, 4), ChooseItem(kControlPrimNextDefinition, 1), ClickOn(kControlOk)},
         {1, high, 4, 0},
         lists,
         "1112:0/5 'mode 0' 1120:(off)-1/2 ''"},
        {"no definition chosen stores GUID 0",
         31,
         {5, 7, 4, 0},
         false,
         {ClickOn(kControlOk)},
         {0, 0, 4, 0},
         lists,
         "1112:4/5 'mode 4' 1120:-1/2 ''"},
        {"Defaults: the first search, GUID 0",
         31,
         {1, high, 4, 0},
         false,
         {ClickOn(kControlPrimDefaults), ClickOn(kControlOk)},
         {0, 0, 0, 0},
         {},
         ""},
    };
    // The definitions stay loaded for the whole loop, because the folder fixture declared above
    // unloads them when it goes out of scope.
    for (const DialogCase& c : cases)
        Check(c);
}

}  // namespace
