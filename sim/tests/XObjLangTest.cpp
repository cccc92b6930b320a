// The object language: every primitive's text over a table of operands, template directives, node
// texts with scope words, the names and counts it reads, and which nodes can only be true.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/object/ObjectSounds.h"
#include "sim/object/XObjLang.h"
#include "sim/tests/MemoryDefinition.h"
#include "sim/tree/Behavior.h"

namespace {

using Sets = std::map<int16_t, std::vector<std::string>>;

// Long enough for the message printer to cut it: case 36 below expects the first 45 characters,
// ending in "and some", followed by three dots, while "Short." from the same set prints whole.
const std::string kLongMessage = "The dishes are piling up in the sink and someone ought to wash them soon.";

// Keyed by string set id. The strings are looked up by position, so blank entries hold their
// places: opcode 8 takes the ninth template of set 133 and the ninth name of set 139. Removing a
// blank would shift the names and templates after it onto other opcodes.
const Sets kGlobalSets = {
    {128, {"Private::", "Global::", "Semi-global::", "default"}},
    {132, {"my", "stack object's", "held object's", "my", "stack object's", "held object's", "global", "literal"}},
    // Templates by opcode + 1: 0 Idle, 2 Expression, 3 and 9 to 12 try the directives, 8 Random.
    {133,
     {"(stack var $#16[0]$)", "", "$O8[6]:16[0]$ $?8[5]:>:<:==:+=:-=:gets$ $O8[7]:16[1]$", "$\"quoted:ignored$", "", "",
      "", "", "($O16[1]:16[0]$ gets random below $O16[3]:16[2]$)", "[$=16[0] 5yes:no$]", "",
      "<$S134:16[0]+1$|$S999:16[1]$|$s134:16[2]$>", "<$#32[5]$ $?8[0]:a:b$ $#16[0]"}},
    {134, {"Hunger", "Comfort"}},
    {139, {"Idle", "Search", "Expression", "", "Grab", "Drop", "Start Search", "Update", "Random"}},
    {141, {"graphic", "state"}},
    {157, {"unknown", "unknown", "person"}},
    {161, {"no", "hunger"}},
    {162, {"thought", "speech"}},
    {164, {"self", "next person", "next non-person", "next part", "next object of type"}},
    {170, {"me to stack object", "stack object to me"}},
    {216, {"the camera", "the stack object"}},
    {220, {"call one", "call two"}},
};

// These go into the object's own file. The printers find them there by index: variable 0 of the
// stack object prints as "open", relationship variable 0 as "friendship", and animation or slot
// texts that have no entry fall back to the number.
const Sets kPrivateSets = {
    {256, {"open", "lit"}},
    {257, {"front", "back"}},
    {258, {"friendship"}},
    {300, {kLongMessage, "Short."}},
};

// The assertion needs a void function, and a failure leaves this helper alone, not the test that
// called it.
void PutSets(IFFResFile& file, const Sets& sets) {
    for (const auto& [id, strings] : sets) {
        StringSet set;
        for (const std::string& s : strings) {
            // String numbers start at 1, so Count() + 1 appends. The lookups by opcode or index
            // then add 1 to a value that counts from 0.
            set.SetCString(static_cast<int16_t>(set.Count() + 1), s.c_str());
        }
        ASSERT_EQ(set.Write(&file, id), 0);
    }
}

// A one-node tree named `name`.
void PutTree(IFFResFile& file, int16_t id, const char* name) {
    // The 24 bytes stay zero except for the first two words, a marker of -32768 and a node count
    // of 1. They are copied in the host's byte order. The tests want this tree for its id and
    // name; its node is never run here.
    std::vector<uint8_t> bytes(24, 0);
    const int16_t marker = -32768;
    const int16_t count = 1;
    std::memcpy(bytes.data(), &marker, 2);
    std::memcpy(bytes.data() + 2, &count, 2);
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    uint8_t pname[256];
    CopyCStrToPStr255(name, pname);
    // The resource has to be in the file before it can be written, and the handle is released
    // last, once its bytes are no longer needed.
    file.AddResource(handle, TypeCode("BHAV"), id, pname, 1);
    file.WriteResource(handle);
    ASSERT_EQ(file.FreeResource(handle), 0);
}

// Names the sounds of the object's file only.
class NamingSounds : public ObjectSounds {
public:
    // Installs itself as the sounds everything asks for as long as it lives, and the destructor
    // uninstalls it. A test must therefore keep it in scope while texts are printed, and two at
    // once would disturb each other.
    explicit NamingSounds(iResFile* named) : named_(named) { SetObjectSounds(this); }
    ~NamingSounds() override { SetObjectSounds(nullptr); }
    int16_t PlayById(iResFile*, int32_t, bool, int32_t, int32_t) override { return 0; }
    void StopByOwner(int32_t) override {}
    // Sound 5 of the given file has a name and nothing else does, so one table can check both
    // forms: operand 5 prints "tick.wav" and operand 7 prints the bare number.
    bool GetSoundName(iResFile* file, int32_t id, char* out, int32_t size) override {
        if (file != named_ || id != 5) {
            return false;
        }
        std::snprintf(out, static_cast<size_t>(size), "tick.wav");
        return true;
    }

private:
    iResFile* named_;
};

// The first byte of a Pascal string is its length, so the text starts at s + 1 and needs no
// closing zero.
std::string Text(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// Four operand words from eight bytes.
std::vector<int16_t> Bytes(std::vector<uint8_t> bytes) {
    // Short lists are padded with zeros, so a case names the bytes up to the last one it cares
    // about. The copy keeps host byte order: on a little-endian machine {0x39, 0x30} becomes the
    // word 0x3039, which is 12345, and {44, 1} becomes 300.
    bytes.resize(8, 0);
    std::vector<int16_t> words(4);
    std::memcpy(words.data(), bytes.data(), 8);
    return words;
}

// Builds a language over two real files in a temporary folder, one global and one private to the
// object, with no semi-global file. The folder is declared first and so outlives the file objects,
// which are destroyed before it.
class XObjLangTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [file, name, sets] :
             {std::tuple{&global, "Global.iff", &kGlobalSets}, std::tuple{&own, "Own.iff", &kPrivateSets}}) {
            uint8_t path[256];
            CopyCStrToPStr255(folder.File(name).c_str(), path);
            ASSERT_EQ(file->Create(path), 0);
            ASSERT_EQ(file->OpenPath(path), 0);
            PutSets(*file, *sets);
        }
        PutTree(global, 256, "Wait");
        PutTree(own, 4096, "Lamp main");
        // The language is created first because the behaviour is given a plain pointer to it. The
        // fixture keeps ownership of the language, while the definition owns the behaviour,
        // through which the language reaches the string sets.
        language = std::make_unique<XObjLang>(&memory.definition);
        memory.definition.behavior = std::make_unique<LayerBehavior>(language.get(), &global, &own, nullptr);
        behavior = memory.definition.behavior.get();
    }
    void TearDown() override {
        // The behaviour goes first, since it holds pointers to both files and to the language.
        memory.definition.behavior.reset();
        EXPECT_EQ(global.Close(), 0);
        EXPECT_EQ(own.Close(), 0);
    }

    std::string PrimitiveText(int16_t opcode, const std::vector<int16_t>& words) {
        // Room for the length byte and the 255 characters a Pascal string can hold at most.
        uint8_t out[256];
        language->PrimitiveText(behavior, opcode, words.data(), out);
        return Text(out);
    }

    TempFolder folder;
    IFFResFile global;
    IFFResFile own;
    MemoryDefinition memory;
    std::unique_ptr<XObjLang> language;
    Behavior* behavior = nullptr;
};

// Worked through for Expression with bytes {1, 0, 5, 0, 0, 3, 3, 7}: byte 6 is 3, the fourth owner
// "my", and word 0 is 1, giving "state"; byte 5 is 3, the fourth operator "+="; byte 7 is 7, a
// literal, and word 1 is 5. The result is "my state += 5". An operator of 9 is past the six
// listed, so it prints nothing and leaves two spaces side by side.
TEST_F(XObjLangTest, EveryPrimitivesTextOnATableOfOperands) {
    // Must live through the whole loop, or the sound cases would lose their names.
    NamingSounds sounds(&own);
    // Some rows sit on a boundary. For opcode 23 a rate word of 128 prints as 0.500000, while 256
    // and 0 print no rate. For opcode 41 a time of -1 reads "forever" and a time of 0 turns the
    // whole text into "clear", whatever icon is given.
    const struct {
        int16_t opcode;
        std::vector<int16_t> words;
        std::string text;
    } cases[] = {
        // Templates.
        {0, {4, 0, 0, 0}, "(stack var 4)"},
        {2, Bytes({1, 0, 5, 0, 0, 3, 3, 7}), "my state += 5"},
        {2, Bytes({0, 0, 0, 0, 0, 1, 6, 1}), "global 0 < stack object's open"},
        {2, Bytes({0, 0, 0, 0, 0, 9, 30, 7}), "owner 30 0  0"},
        {8, {1, 3, 10, 7}, "(my state gets random below 10)"},
        // Printers.
        {1, {1, 0, 0, 0}, "(call two)"},
        {13, Bytes({3, 2}), "(#3 of object in stack var 2 onto the stack object)"},
        {22, {1, 0, 0, 0}, "the stack object"},
        {22, {9, 0, 0, 0}, "type 9"},
        {23, Bytes({5, 0, 128, 0, 3, 10}),
         "(tick.wav, looped, with stack obj as source, sampled at 0.500000, volume 10)"},
        {23, Bytes({7, 0, 0, 0, 0, 0}), "(7)"},
        {23, Bytes({5, 0, 0, 1, 0, 0}), "(tick.wav)"},
        {24, Bytes({1, 0, 3, 0, 1}), "(friendship of me to stack object := stack var 3; fail if too small.)"},
        {24, Bytes({0, 9, 1, 5, 0}), "(stack var 1 := var 9 of ...)"},
        {31, {0, 0, 1, 0}, "(next person)"},
        {31, Bytes({0x39, 0x30, 0, 0, 4, 0}), "(next object of type 12345)"},
        {36, Bytes({44, 1, 1, 0, 0, 0}), "(message: " + kLongMessage.substr(0, 45) + "...)"},
        {36, Bytes({44, 1, 2, 0, 0, 1}), "(choice: Short.)"},
        {41, {0, 1, -1, 0x0301}, "(hunger icon in speech balloon forever, show when inactive, crossed out)"},
        {41, {0, 0, 30, 0}, "(no icon in thought balloon for 30 ticks)"},
        {41, {0, 1, 0, 0}, "(clear)"},
        {44, Bytes({3, 0, 0, 0, 0, 7, 2}), "(id in s.v. 3 from object events:2, backwards, background, name: ?\?\?)"},
        {44, Bytes({3, 0, 0, 0, 1, 0, 0}), "(id 3 from global, name: ?\?\?)"},
        {44, Bytes({3, 0, 0, 0, 9, 0, 0}), "(id 3 from ???, name: ?\?\?)"},
        {44, Bytes({0, 0, 0, 0, 0, 1}), "(reset, background)"},
        {45, {2, 0, 0, 0}, "(in stack var 2)"},
        {45, {1, 1, 0, 0}, "(back)"},
        {45, {5, 1, 0, 0}, "(#5)"},
        {45, {0, 2, 0, 0}, "(global: #0)"},
        {45, {2, 7, 0, 0}, "(?\?\? 2)"},
        {47, {0, 1, 0, 0}, "( to stack object and attempt to grab it)"},
        {47, {0, 0, 0, 0}, "( to stack object and do not attempt to grab it)"},
        {47, {1, 0, 4, 0}, "( to slot on stack object with index in stack var 4 and do not attempt to drop onto it)"},
        {47, {1, 1, 4, 0}, "( to slot on stack object with index in stack var 4 and attempt to drop onto it)"},
        {47, {2, 0, 0, 0}, "(to mouth)"},
        {48, {1, 0, 0, 0}, "(of stack object)"},
        {48, {0, 0, 0, 0}, "(of me)"},
        // Neither printer nor template, and tree calls: the plain words.
        {5, {1, 2, 3, 4}, "(stack 1, 2, 3, 4)"},
        {49, {0, 0, 0, 0}, "(stack 0, 0, 0, 0)"},
        {300, {1, -2, 3, 4}, "(stack 1, -2, 3, 4)"},
        // Default operands: nothing for a primitive, the default text for a call.
        {8, {-1, -1, -1, -1}, ""},
        {41, {-1, -1, -1, -1}, ""},
        {4096, {-1, -1, -1, -1}, "(default)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrimitiveText(c.opcode, c.words), c.text) << "opcode " << c.opcode;
    }
}

TEST_F(XObjLangTest, TemplateDirectives) {
    // Shows how a field picks a string. With words {0, 4, 2, 0}, 16[0]+1 is 1 and finds "Hunger"
    // in set 134, set 999 does not exist so the 4 stays a number, and 16[2] is 2 and finds
    // "Comfort". With 7 in word 0 the sum 8 finds no string and prints as 8, offset included.
    const struct {
        int16_t opcode;
        std::vector<int16_t> words;
        std::string text;
    } cases[] = {
        {3, {0, 0, 0, 0}, "quoted"},
        {9, {5, 0, 0, 0}, "[yes]"},
        {9, {6, 0, 0, 0}, "[no]"},
        // A set's string by the field, the number where the set or the string is missing.
        {11, {0, 4, 2, 0}, "<Hunger|4|Comfort>"},
        {11, {7, 4, 9, 0}, "<8|4|9>"},
        // An element past the operands reads 0, a part past the last prints nothing, and an unclosed
        // directive still ends with the text.
        {12, {7, 0, 0, 0}, "<0  7"},
        {12, Bytes({1}), "<0 b 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrimitiveText(c.opcode, c.words), c.text) << "opcode " << c.opcode;
    }
}

TEST_F(XObjLangTest, TemplateFieldsReadSignedElementsWithOffsets) {
    // Chosen so that sign and width show: byte 0 is 0xFE, read as -2, so 8[0]+3 gives 1; word 0 is
    // 0x01FE, so 16[0]-1 gives 509; the second 32-bit element is 0x80000001, which is negative.
    // Element 2 of that width would start past the eight bytes and reads 0, as does a negative
    // index.
    const uint8_t operands[8] = {0xFE, 1, 0xFF, 0x7F, 1, 0, 0, 0x80};
    const struct {
        const char* field;
        bool ok;
        int32_t value;
        // Characters the field takes up, offset included: "8[0]+3" is 6.
        int32_t length;
    } cases[] = {
        {"8[0]", true, -2, 4},
        {"8[0]+3", true, 1, 6},
        {"16[1]", true, 0x7FFF, 5},
        {"16[0]-1", true, 0x1FE - 1, 7},
        {"32[1]", true, static_cast<int32_t>(0x80000001u), 5},
        {"32[2]", true, 0, 5},
        {"8[-1]", true, 0, 5},
        {"12[0]", false, 0, 0},
        {"8[0", false, 0, 0},
        {"8x", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        uint8_t text[256];
        CopyCStrToPStr255(c.field, text);
        // Parsing starts at 1 because index 0 of the text is the length byte.
        int32_t at = 1;
        // Preset to a number no case expects, so a call that reports success without storing a
        // value is caught.
        int32_t value = 12345;
        EXPECT_EQ(ReadTemplateField(text, &at, operands, &value), c.ok) << c.field;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.field;
            EXPECT_EQ(at, 1 + c.length) << c.field;
        } else {
            // A refused field must leave the position where it was. What becomes of the value
            // after a refusal is not checked.
            EXPECT_EQ(at, 1) << c.field;
        }
    }
}

TEST_F(XObjLangTest, NodeTextsCarryTheScopeWordAndTheName) {
    // The opcode's range picks the scope word from set 128: below 256 is a primitive and has none,
    // 256 is global, 4096 private and 8192 semi-global. The last has no file behind it here, so
    // its name is empty but the scope word and operand text still appear.
    const struct {
        BehaviorTreeNode node;
        std::string text;
    } cases[] = {
        {{8, 0, 0, {1, 3, 10, 7}}, "Random (my state gets random below 10)"},
        {{256, 0, 0, {-1, -1, -1, -1}}, "Global::Wait (default)"},
        {{4096, 0, 0, {1, 2, 3, 4}}, "Private::Lamp main (stack 1, 2, 3, 4)"},
        {{8192, 0, 0, {-1, -1, -1, -1}}, "Semi-global:: (default)"},
    };
    for (const auto& c : cases) {
        uint8_t out[256];
        language->GetNodeText(behavior, &c.node, out);
        EXPECT_EQ(Text(out), c.text);
        // The behaviour access shows the language's text.
        behavior->GetNodeText(&c.node, out);
        EXPECT_EQ(Text(out), c.text);
    }
}

TEST_F(XObjLangTest, NamesAndCounts) {
    uint8_t out[256];
    language->GetTypeName(2, out);
    EXPECT_EQ(Text(out), "person");
    // An index past the end of the type names gives "unknown" and not an empty text.
    language->GetTypeName(50, out);
    EXPECT_EQ(Text(out), "unknown");
    language->GetPrimitiveName(8, out);
    EXPECT_EQ(Text(out), "Random");
    // The count is the number of strings in set 139, the blank fourth one included.
    EXPECT_EQ(language->GetPrimitiveCount(), 9);
    EXPECT_EQ(language->GetTreeResType()->type, TypeCode("BHAV"));
    behavior->GetTypeName(2, out);
    EXPECT_EQ(Text(out), "person");
}

TEST_F(XObjLangTest, WhichNodesCanOnlyBeTrue) {
    // The answer can depend on operands, and these rows mark where. Opcode 24 can fail once byte 4
    // is set, the same byte that prints "fail if too small", and opcode 36 can fail once byte 5
    // turns the message into a choice. Unlisted operators such as 0xFF or -1 count as true only.
    const struct {
        int16_t opcode;
        std::vector<int16_t> words;
        bool trueOnly;
    } cases[] = {
        {0, {}, true},
        {6, {}, true},
        {7, {}, true},
        {8, {}, true},
        {10, {}, true},
        {15, {}, true},
        {17, {}, true},
        {21, {}, true},
        {23, {}, true},
        {26, {}, true},
        {33, {}, true},
        {40, {}, true},
        {41, {}, true},
        {48, {}, true},
        {49, {}, true},
        {1, {}, false},
        {4, {}, false},
        {31, {}, false},
        {45, {}, false},
        // Expression: the operator is byte 5; comparisons, the flag test and ++< can fail.
        {2, Bytes({0, 0, 0, 0, 0, 0}), false},
        {2, Bytes({0, 0, 0, 0, 0, 2}), false},
        {2, Bytes({0, 0, 0, 0, 0, 3}), true},
        {2, Bytes({0, 0, 0, 0, 0, 8}), false},
        {2, Bytes({0, 0, 0, 0, 0, 11}), false},
        {2, Bytes({0, 0, 0, 0, 0, 0xFF}), true},
        // Motive Expression: the operator is word 3.
        {16, {0, 0, 0, 1}, false},
        {16, {0, 0, 0, 5}, true},
        {16, {0, 0, 0, -1}, true},
        {22, {0}, true},
        {22, {1}, false},
        {22, {2}, false},
        {24, Bytes({0, 0, 0, 0, 0}), true},
        {24, Bytes({0, 0, 0, 0, 1}), false},
        {36, Bytes({0, 0, 0, 0, 0, 0}), true},
        {36, Bytes({0, 0, 0, 0, 0, 1}), false},
    };
    for (const auto& c : cases) {
        // Operands start at zero, so a row with fewer than four words means zeros for the rest.
        BehaviorTreeNode node{c.opcode, 0, 0, {0, 0, 0, 0}};
        for (size_t i = 0; i < c.words.size(); ++i) {
            node.operands[i] = c.words[i];
        }
        EXPECT_EQ(language->IsTrueOnly(&node), c.trueOnly) << "opcode " << c.opcode;
    }
}

// Runs the real folder scan over one global file and one object file, to see that loading gives
// the definition a behaviour whose language points back to it.
TEST(XObjLangDefinitions, EveryLoadedDefinitionHasItsLanguage) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Objects");
    std::filesystem::create_directories(folder.Path() / "Global");
    for (const char* name : {"Global/Global.iff", "Objects/Lamp.iff"}) {
        uint8_t path[256];
        CopyCStrToPStr255((folder.Path() / name).string().c_str(), path);
        IFFResFile file;
        ASSERT_EQ(file.Create(path), 0);
        ASSERT_EQ(file.OpenPath(path), 0);
        if (std::string(name) == "Objects/Lamp.iff") {
            MacHandle* handle = NewHandle(160);
            // The record is cleared before the version goes into its first four bytes, so no field
            // is left holding whatever the new handle contained.
            std::memset(handle->data, 0, 160);
            const int32_t version = 136;
            std::memcpy(handle->data, &version, 4);
            uint8_t lamp[256];
            CopyCStrToPStr255("Lamp", lamp);
            file.AddResource(handle, TypeCode("OBJD"), 128, lamp, 1);
            file.WriteResource(handle);
            ASSERT_EQ(file.FreeResource(handle), 0);
        } else {
            PutSets(file, {{139, {"Idle"}}});
        }
        ASSERT_EQ(file.Close(), 0);
    }
    // Listings remembered from before would hide the files just written, so they are dropped ahead
    // of the scan and again at the end, when the folder is about to go.
    host::ForgetDirectoryListings();
    ASSERT_EQ(ScanObjectFolders((folder.Path().string() + "/Objects/").c_str(),
                                (folder.Path().string() + "/Global/").c_str(), false),
              1);
    ObjectDefinition* lamp = ObjectDefinitionRegistry::Get(0);
    // The cast gives null if the behaviour has some other kind of language, which the next
    // assertion catches before it is used.
    auto* language = dynamic_cast<XObjLang*>(lamp->GetBehavior()->GetLanguage());
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->GetDefinition(), lamp);
    uint8_t out[256];
    // Tree 0 is a primitive, and its name exists only in the global file's set 139, so this also
    // shows that the object's behaviour was tied to the global file.
    lamp->GetBehavior()->GetTreeName(0, out);
    EXPECT_EQ(Text(out), "Idle");
    // After this the lamp and language pointers must not be used.
    UnloadObjectDefinitions();
    host::ForgetDirectoryListings();
}

}  // namespace
