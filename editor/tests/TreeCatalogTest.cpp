// The tree catalogue: entries of each scope from the behaviour's files, texts with and without ids,
// sorting by id and by name, and nothing for no scope or closed files.
#include "editor/dialogs/TreeCatalog.h"

#include <gtest/gtest.h>

#include "sim/tests/TreeFixtures.h"

namespace {

TestTree Tree(int16_t id, const std::string& name) {
    return TestTree{id, 0, {{2, -2, -1, {0, 0, 0, 0}}}, name};
}

class TreeCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& [id, name] : std::vector<std::pair<int16_t, std::string>>{
                 {4100, "Idle"}, {4096, "apple"}, {4097, "APPLE"}, {4098, "App"}})
            own.Put(Tree(id, name));
        own.Put(Tree(300, "Walk"));  // a global id kept in the private file is listed with it
        global.Put(Tree(300, "Walk"));
        global.Put(Tree(256, "Go"));
    }

    std::vector<std::string> Texts(const TreeCatalog& catalog) {
        std::vector<std::string> texts;
        for (int16_t i = 0; i < catalog.CountInScope(); ++i)
            texts.push_back(catalog.GetText(i));
        return texts;
    }

    TempFolder folder;
    TreeFile global{folder, "global.iff"};
    TreeFile own{folder, "own.iff"};
};

TEST_F(TreeCatalogTest, ScopesTextsAndSorts) {
    Behavior behavior(nullptr, &global.file, &own.file);
    TreeCatalog catalog(&behavior);
    catalog.Build();
    const int16_t primitives = behavior.GetPrimitiveCount();
    EXPECT_EQ(static_cast<int16_t>(catalog.entries.size()), 2 + 5 + 5 + primitives);

    catalog.Sort();
    catalog.currentScope = 1;
    EXPECT_EQ(Texts(catalog), (std::vector<std::string>{"Go", "Walk"}));
    EXPECT_EQ(catalog.GetId(0), 256);
    catalog.currentScope = 2;
    catalog.showNumbers = 1;
    EXPECT_EQ(Texts(catalog),
              (std::vector<std::string>{"300/Walk", "4096/apple", "4097/APPLE", "4098/App", "4100/Idle"}));
    // A plain behaviour finds its semi-global ids in the private file: the same trees again.
    catalog.currentScope = 3;
    EXPECT_EQ(catalog.CountInScope(), 5);

    catalog.alphabetical = 1;
    catalog.showNumbers = 0;
    catalog.Sort();
    catalog.currentScope = 2;
    const std::vector<std::string> byName = Texts(catalog);
    ASSERT_EQ(byName.size(), 5u);
    EXPECT_EQ(byName[0], "App");  // a prefix first
    EXPECT_EQ(byName[3], "Idle");
    EXPECT_EQ(byName[4], "Walk");

    catalog.currentScope = TreeCatalog::kNoScope;
    EXPECT_EQ(catalog.CountInScope(), 0);
    EXPECT_EQ(catalog.GetText(0), "");
    EXPECT_EQ(catalog.GetNthInScope(1), nullptr);
}

TEST_F(TreeCatalogTest, ClosedFilesGiveOnlyPrimitives) {
    Behavior behavior(nullptr, nullptr, nullptr);
    TreeCatalog catalog(&behavior);
    catalog.Build();
    for (int16_t scope = 1; scope <= TreeCatalog::kScopeTreeTables; ++scope) {
        catalog.currentScope = scope;
        EXPECT_EQ(catalog.CountInScope(), 0) << scope;
    }
    catalog.currentScope = 0;
    EXPECT_EQ(catalog.CountInScope(), behavior.GetPrimitiveCount());
}

}  // namespace
