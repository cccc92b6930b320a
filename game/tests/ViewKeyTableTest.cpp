// The main game view's key table: a key finds the first row of its code whose modifiers and condition
// it meets, runs the row's action with the key and answers whether the row counts it as handled; every
// row of the view's tables can be reached.
#include "game/input/ViewKeyTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framework/gfx/cIJXMessageTarget.h"
#include "game/view/cXRDTovisView.h"
#include "host/VirtualKeys.h"

namespace {

std::vector<uint32_t> gRan;

void Note(cXRDTovisView&, uint32_t code) {
    gRan.push_back(code);
}

void NoteShifted(cXRDTovisView&, uint32_t code) {
    gRan.push_back(code + 1000);
}

constexpr ViewKeyRow kTable[] = {
    {'a', 0, 0, ViewKeyWhen::kAlways, Note, true},
    {'a', 0, 0, ViewKeyWhen::kAlways, NoteShifted, true},  // behind the first 'a': never found
    {'b', 0, 0, ViewKeyWhen::kAlways, Note, false},
    {'c', 0, 0, ViewKeyWhen::kAlways, nullptr, true},
    {VK_LEFT, kJXModShift, kJXModShift, ViewKeyWhen::kWithHouseView, NoteShifted, true},
    {VK_LEFT, kJXModShift, 0, ViewKeyWhen::kWithHouseView, Note, true},
    {VK_TAB, 0, 0, ViewKeyWhen::kAlways, Note, true},
};

TEST(ViewKeyTableTest, AKeyFindsTheFirstRowOfItsCodeWhoseModifiersAndConditionItMeets) {
    EXPECT_EQ(FindViewKey(kTable, 'a', 0, false), &kTable[0]);
    EXPECT_EQ(FindViewKey(kTable, 'c', 0, false), &kTable[3]);
    EXPECT_EQ(FindViewKey(kTable, 'z', 0, true), nullptr);
    // Shift picks the shifted row; any other modifier is not looked at.
    EXPECT_EQ(FindViewKey(kTable, VK_LEFT, kJXModShift, true), &kTable[4]);
    EXPECT_EQ(FindViewKey(kTable, VK_LEFT, kJXModShift | kJXModControl, true), &kTable[4]);
    EXPECT_EQ(FindViewKey(kTable, VK_LEFT, 0, true), &kTable[5]);
    EXPECT_EQ(FindViewKey(kTable, VK_LEFT, kJXModControl, true), &kTable[5]);
    // The house view's rows need one.
    EXPECT_EQ(FindViewKey(kTable, VK_LEFT, 0, false), nullptr);
    // A row that looks at no modifier takes the key with any.
    EXPECT_EQ(FindViewKey(kTable, VK_TAB, kJXModShift | kJXModControl, false), &kTable[6]);
}

TEST(ViewKeyTableTest, RunningAKeyRunsItsRowsActionWithTheKeyAndAnswersTheRow) {
    cXRDTovisView view(nullptr, nullptr);
    gRan.clear();
    EXPECT_EQ(RunViewKey(kTable, view, 'a', 0, false), std::optional<bool>(true));
    EXPECT_EQ(RunViewKey(kTable, view, 'b', 0, false), std::optional<bool>(false));
    EXPECT_EQ(RunViewKey(kTable, view, 'c', 0, false), std::optional<bool>(true));
    EXPECT_EQ(RunViewKey(kTable, view, VK_LEFT, kJXModShift, true), std::optional<bool>(true));
    EXPECT_EQ(RunViewKey(kTable, view, VK_LEFT, kJXModShift, false), std::nullopt);
    EXPECT_EQ(RunViewKey(kTable, view, 'z', 0, true), std::nullopt);
    EXPECT_EQ(gRan, (std::vector<uint32_t>{'a', 'b', VK_LEFT + 1000}));
}

TEST(ViewKeyTableTest, EveryRowOfTheViewsTablesCanBeReached) {
    const struct {
        const char* name;
        std::span<const ViewKeyRow> table;
    } tables[] = {{"own characters", ViewKeys::OwnCharacters()},
                  {"characters", ViewKeys::Characters()},
                  {"key downs", ViewKeys::KeyDowns()},
                  {"key ups", ViewKeys::KeyUps()}};
    for (const auto& t : tables) {
        ASSERT_FALSE(t.table.empty()) << t.name;
        for (const ViewKeyRow& row : t.table) {
            const bool needsView = row.when == ViewKeyWhen::kWithHouseView;
            EXPECT_EQ(FindViewKey(t.table, row.code, row.modifiers, needsView), &row)
                << t.name << ": the row of key " << row.code << " is behind another";
        }
    }
    // A character of the view's own keys never reaches the tool or the later table.
    for (const ViewKeyRow& own : ViewKeys::OwnCharacters())
        EXPECT_EQ(FindViewKey(ViewKeys::Characters(), own.code, 0, true), nullptr) << own.code;
}

TEST(ViewKeyTableTest, TheViewsKeysAnswerAsTheirRowsSay) {
    const struct {
        std::span<const ViewKeyRow> table;
        uint32_t code;
        uint32_t modifiers;
        bool hasHouseView;
        bool found;
        bool handled;
    } cases[] = {
        {ViewKeys::OwnCharacters(), '+', 0, false, true, true},
        {ViewKeys::OwnCharacters(), '@', 0, false, true, true},
        {ViewKeys::OwnCharacters(), '1', 0, true, false, false},  // the speeds come after the tool
        {ViewKeys::Characters(), '1', 0, false, true, false},
        {ViewKeys::Characters(), '0', 0, false, true, false},
        {ViewKeys::Characters(), 'q', 0, false, true, true},
        {ViewKeys::Characters(), 'W', 0, false, true, false},
        {ViewKeys::Characters(), 'x', 0, true, false, false},
        {ViewKeys::KeyDowns(), VK_TAB, kJXModShift, false, true, true},
        {ViewKeys::KeyDowns(), VK_UP, kJXModShift, true, true, true},
        {ViewKeys::KeyDowns(), VK_UP, 0, false, false, false},  // arrows without a house view
        {ViewKeys::KeyDowns(), VK_RETURN, 0, true, false, false},
        {ViewKeys::KeyUps(), VK_TAB, 0, false, true, true},
        {ViewKeys::KeyUps(), VK_LEFT, 0, true, true, false},  // ends the arrows' smooth scrolling, passed on
        {ViewKeys::KeyUps(), VK_RETURN, 0, true, false, false},
        {ViewKeys::Characters(), 'T', 0, false, true, true},
        {ViewKeys::Characters(), '`', 0, false, true, true},
    };
    for (const auto& c : cases) {
        const ViewKeyRow* row = FindViewKey(c.table, c.code, c.modifiers, c.hasHouseView);
        ASSERT_EQ(row != nullptr, c.found) << c.code;
        if (row != nullptr) {
            EXPECT_EQ(row->handled, c.handled) << c.code;
        }
    }
}

}  // namespace
