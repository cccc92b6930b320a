// The sample objects, assembled into the data folder, load through the registry with their trees.
#include <gtest/gtest.h>

#include <string>

#include "content/tests/SampleDefinitionCount.h"
#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionRegistry.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/TreeTable.h"

namespace {

// Loads the sample object definitions through the registry and checks what their ids and names
// lead to: trees in each scope, tree tables, the global file's strings and the text of single
// nodes. The registry is shared by all the tests, so the fixture scans before each of its tests
// and unloads after it. Names and node texts arrive as length-prefixed strings; Text takes byte 0
// as the length and copies that many characters from byte 1, so no terminator is needed.
std::string Text(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

class SampleObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::ForgetDirectoryListings();
        // The folder macro is joined to the literals by the preprocessor, so it must be a string
        // literal ending in a separator. A wrong count is fatal: the test body is skipped, but
        // TearDown still unloads whatever was loaded.
        ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "GameData/Objects/", TOVIS_CONTENT_DIR "GameData/", true),
                  kSampleDefinitionCount);
    }
    void TearDown() override { UnloadObjectDefinitions(); }
};

TEST_F(SampleObjectsTest, TreesAreFoundByIdAndScope) {
    // The lamp covers all three scopes: 4096 is private, 257 global and 8192 semi-global.
    const struct {
        const char* object;
        int16_t tree;
        int16_t scope;
        const char* name;
    } cases[] = {
        {"Clock", 4096, kScopePrivate, "Clock main"}, {"Clock", 4097, kScopePrivate, "Read the time"},
        {"Clock", 256, kScopeGlobal, "Wait"},         {"Lamp", 4096, kScopePrivate, "Lamp main"},
        {"Lamp", 257, kScopeGlobal, "Always"},        {"Lamp", 8192, kScopeSemiGlobal, "Toggle light"},
    };
    for (const auto& c : cases) {
        ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, c.object);
        ASSERT_NE(definition, nullptr) << c.object;
        Behavior* behavior = definition->GetBehavior();
        EXPECT_EQ(ScopeOfTreeId(c.tree), c.scope);
        EXPECT_NE(behavior->GetTree(c.tree), nullptr) << c.object << " " << c.tree;
        // Enough for the longest such string: one length byte and up to 255 characters.
        uint8_t name[256];
        behavior->GetTreeName(c.tree, name);
        EXPECT_EQ(Text(name), c.name);
    }
    // The clock names no semi-global file, so its semi-global ids lead nowhere.
    ObjectDefinition* clock = ObjectDefinitionRegistry::FindByTypeAndName(4, "Clock");
    EXPECT_EQ(clock->GetSemiGlobalFile(), nullptr);
    // The same id gives the lamp "Toggle light" above, so what a semi-global id finds depends on
    // the definition's own semi-global file.
    EXPECT_EQ(clock->GetBehavior()->GetTree(8192), nullptr);
}

TEST_F(SampleObjectsTest, DefinitionsNameTheirTreesAndTables) {
    for (const char* object : {"Clock", "Lamp"}) {
        ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, object);
        ASSERT_NE(definition, nullptr) << object;
        const ObjectDefinitionData& data = definition->GetData();
        EXPECT_EQ(data.GetVersion(), 136);
        // Compares pointers: the GUID must lead back to this very definition, not to another with
        // equal data.
        EXPECT_EQ(ObjectDefinitionRegistry::FindByGUID(definition->GetGUID()), definition);
        Behavior* behavior = definition->GetBehavior();
        EXPECT_GT(behavior->GetNodeCount(data.GetWord(ObjectDefinitionData::kMainTreeId)), 0) << object;
        TreeTable table(16);
        ASSERT_EQ(table.Load(definition->GetObjectFile(), data.GetWord(ObjectDefinitionData::kTreeTableId), 0), 0);
        // Fatal, because entry 0 is dereferenced next.
        ASSERT_EQ(table.GetCount(), 1);
        // Both ids go through the same lookup as any tree id, so an entry may name a private or a
        // shared tree.
        EXPECT_NE(behavior->GetTree(table.GetEntry(0)->actionTree), nullptr) << object;
        EXPECT_NE(behavior->GetTree(table.GetEntry(0)->checkTree), nullptr) << object;
    }
}

TEST_F(SampleObjectsTest, TheGlobalFileNamesThePrimitives) {
    iResFile* global = ObjectDefinitionRegistry::GetGlobalFile();
    ASSERT_NE(global, nullptr);
    StringSet names;
    ASSERT_EQ(names.Load(global, 139), 0);
    EXPECT_EQ(names.Count(), 50);
    // The name of number n is string n + 1: number 2 is read from string 3, and 48 from string 49
    // of the 50.
    EXPECT_STREQ(names.GetStringPtr(2 + 1), "Expression");
    EXPECT_STREQ(names.GetStringPtr(48 + 1), "Kill Sounds");
}

TEST_F(SampleObjectsTest, NodesReadThroughTheGlobalFilesTexts) {
    // Nodes count from 0. The last two rows are calls to other trees, shown with a scope prefix
    // and the called tree's name; "Wait" and "Toggle light" are the names found under 256 and 8192
    // in the first test.
    const struct {
        const char* object;
        int16_t tree;
        int16_t node;
        const char* text;
    } cases[] = {
        {"Clock", 4096, 1, "Idle (stack var 0)"},
        {"Clock", 4096, 3, "Expression my 3 gets global minute"},
        {"Clock", 4096, 9, "Expression my 6 += 1"},
        {"Lamp", 4096, 0, "Expression my 40 gets 1024"},
        {"Lamp", 4096, 2, "Global::Wait (stack 30, 0, 0, 0)"},
        {"Lamp", 4097, 3, "Semi-global::Toggle light (default)"},
    };
    for (const auto& c : cases) {
        ObjectDefinition* definition = ObjectDefinitionRegistry::FindByTypeAndName(4, c.object);
        ASSERT_NE(definition, nullptr) << c.object;
        uint8_t text[256];
        definition->GetBehavior()->GetNodeTextAt(c.tree, c.node, text);
        EXPECT_EQ(Text(text), c.text) << c.object << " " << c.tree << " " << c.node;
    }
}

// The game's object folder holds one file marked read-only (the plant's), so the editor's read-only
// paths are met in the running game; every other object file there can be changed.
TEST(SampleObjectFolderTest, ThePlantsFileIsReadOnlyAndTheOthersAreWritable) {
    // Without the fixture, this test does its own scan, of different folders, and its own unload
    // at the end.
    host::ForgetDirectoryListings();
    ASSERT_EQ(ScanObjectFolders(TOVIS_CONTENT_DIR "Objects/", TOVIS_CONTENT_DIR "Global/", true),
              kSampleDefinitionCount);
    int32_t readOnly = 0;
    for (int16_t i = 0; i < ObjectDefinitionRegistry::GetCount(); ++i) {
        ObjectDefinition* definition = ObjectDefinitionRegistry::Get(i);
        ASSERT_NE(definition->GetObjectFile(), nullptr);
        const bool plant = Text(definition->GetName()) == "Plant";
        // Two truth values are compared, so this fails both when the plant's file is writable and
        // when another one is not.
        EXPECT_EQ(definition->GetObjectFile()->IsWritable() == 0, plant) << Text(definition->GetName());
        readOnly += definition->GetObjectFile()->IsWritable() == 0 ? 1 : 0;
    }
    // The loop alone would also pass with no plant and every file writable; the count rules that
    // out.
    EXPECT_EQ(readOnly, 1);
    UnloadObjectDefinitions();
}

}  // namespace
