// Draw groups: the group for a direction and zoom, the structural check, and the editing operations.
#include <gtest/gtest.h>

#include <vector>

#include "sim/object/DrawGroup.h"
#include "sim/tests/DrawGroupBytes.h"

namespace {

// Keeps a handle and the DrawGroup built on it together for the length of a test. handle_ must
// stay declared before group_, because members are initialized in declaration order and the group
// is built from the handle.
class OwnedGroup {
public:
    explicit OwnedGroup(const std::vector<uint8_t>& bytes) : handle_(HandleOf(bytes)), group_(handle_) {}
    ~OwnedGroup() {
        // The release comes first, while the handle the group was built on still exists.
        group_.Release();
        DisposeHandle(handle_);
    }
    DrawGroup& operator*() { return group_; }
    DrawGroup* operator->() { return &group_; }

private:
    MacHandle* handle_;
    DrawGroup group_;
};

TEST(DrawGroupTest, FindGroupByDirectionAndZoom) {
    OwnedGroup group(DrawGroupBytes({{0x03, 1, {SpriteDrawEntry(100, 0)}},
                                     {0x0C, 1, {SpriteDrawEntry(100, 3)}},
                                     {0x0C, 2, {SpriteDrawEntry(100, 4)}},
                                     {0xF0, 3, {SpriteDrawEntry(100, 11)}}}));
    struct Case {
        int32_t direction;
        int32_t zoom;
        int32_t groupIndex;  // -1: none
    };
    // Direction 2 is bit 0x04, which lies in 0x0C and not in 0x03. Two groups share the mask 0x0C,
    // so the zoom then decides between group 1 and group 2. Zoom 257 is 0x0101, whose low byte is
    // 1, and so finds group 1.
    const Case cases[] = {
        {0, 1, 0}, {1, 1, 0}, {2, 1, 1},  {3, 2, 2},  {9, 1, 0},                // direction 9 uses bit 1
        {4, 3, 3}, {7, 3, 3}, {4, 1, -1}, {2, 3, -1}, {0, 2, -1}, {2, 257, 1},  // zoom compared as a byte
    };
    for (const Case& c : cases) {
        const uint8_t* found = group->FindGroup(c.direction, c.zoom);
        if (c.groupIndex < 0) {
            EXPECT_EQ(found, nullptr) << c.direction << " " << c.zoom;
        } else {
            EXPECT_EQ(found, group->GetGroup(c.groupIndex)) << c.direction << " " << c.zoom;
        }
    }
    EXPECT_EQ(group->GetGroupIndex(group->GetGroup(2)), 2);
    // A pointer that isn't the start of a group gives 0, the same answer as the first group. A
    // caller can't tell from 0 alone that the group was found.
    EXPECT_EQ(group->GetGroupIndex(group->GetGroup(2) + 1), 0);
    EXPECT_EQ(DrawGroup::GetEntry(group->GetGroup(3), 0).b, 11);
}

TEST(DrawGroupTest, EmptyResourceIsValidAndFindsNothing) {
    // No groups leaves just four bytes, the version and a count of zero.
    OwnedGroup group(DrawGroupBytes({}));
    EXPECT_TRUE(group->IsValid());
    EXPECT_TRUE(group->IsCurrentVersion());
    EXPECT_EQ(group->FindGroup(0, 1), nullptr);
    // A null group counts as one without entries, so the result of a failed FindGroup can be
    // passed on directly.
    EXPECT_EQ(DrawGroup::CountEntriesOfKind(nullptr, -3), 0);
}

TEST(DrawGroupTest, StructuralCheck) {
    struct Case {
        const char* what;
        std::vector<DrawGroupLayout> groups;
        int32_t storedCount;
        size_t cut;  // bytes taken off the end
        bool valid;
    };
    // Sprite offsets may run from -500 to 500 with both ends included, while a held object passes
    // with 512 and -512. Kinds -1 and -2 may each appear once in a group, and one of each together
    // is fine. A stored count that is too low fails just as one that is too high.
    const std::vector<Case> cases = {
        {"x offset 501", {{0xFF, 1, {SpriteDrawEntry(1, 0, 501, 0)}}}, -1, 0, false},
        {"x offsets -500 and 500",
         {{0xFF, 1, {SpriteDrawEntry(1, 0, -500, 500), SpriteDrawEntry(1, 0, 500, -500)}}},
         -1,
         0,
         true},
        {"y offset -501", {{0xFF, 1, {SpriteDrawEntry(1, 0, 0, -501)}}}, -1, 0, false},
        {"two entries of kind -1", {{0xFF, 1, {Entry(-1), Entry(-1)}}}, -1, 0, false},
        {"two entries of kind -2", {{0xFF, 1, {Entry(-2), Entry(-2)}}}, -1, 0, false},
        {"one of kind -1 and one of -2", {{0xFF, 1, {Entry(-1), Entry(-2)}}}, -1, 0, true},
        {"a held object", {{0xFF, 1, {Entry(DrawGroupEntry::kHeldObject)}}}, -1, 0, true},
        {"a held object moved by two tiles", {{0xFF, 1, {Entry(DrawGroupEntry::kHeldObject, 512, -512)}}}, -1, 0, true},
        {"kind -6", {{0xFF, 1, {Entry(-6)}}}, -1, 0, false},
        {"count 2 with three groups", {{0xFF, 1, {}}, {0xFF, 2, {}}, {0xFF, 3, {}}}, 2, 0, false},
        {"count 4 with three groups", {{0xFF, 1, {}}, {0xFF, 2, {}}, {0xFF, 3, {}}}, 4, 0, false},
        {"an entry cut short", {{0xFF, 1, {SpriteDrawEntry(1, 0)}}}, -1, 2, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = DrawGroupBytes(c.groups, 20000, c.storedCount);
        // A cut of 2 leaves the last entry ten of its twelve bytes, while the stored counts still
        // promise a whole one.
        bytes.resize(bytes.size() - c.cut);
        OwnedGroup group(bytes);
        EXPECT_EQ(group->IsValid(), c.valid) << c.what;
    }
}

TEST(DrawGroupTest, WalksStopAtTheEndOfTheResource) {
    // The stored counts promise more than the bytes hold: lookups find only what is there.
    std::vector<uint8_t> bytes =
        DrawGroupBytes({{0x01, 1, {SpriteDrawEntry(1, 0)}}, {0x02, 1, {SpriteDrawEntry(2, 0)}}}, 20000, 9);
    // The header takes 4 bytes and each group 4 + 12, so 36 bytes become 32. The second group
    // starts at byte 20 and keeps its own header, but its entry would end at 36. It therefore
    // counts as absent, although its mask and zoom can still be read.
    bytes.resize(bytes.size() - 4);
    OwnedGroup group(bytes);
    EXPECT_NE(group->FindGroup(0, 1), nullptr);
    EXPECT_EQ(group->FindGroup(1, 1), nullptr);
    // Neither mask has bit 5, so this search runs on towards the nine promised groups and has to
    // stop at the end of the bytes.
    EXPECT_EQ(group->FindGroup(5, 1), nullptr);
    EXPECT_EQ(group->GetGroup(1), nullptr);
    EXPECT_FALSE(group->IsValid());
}

TEST(DrawGroupTest, EditingKeepsTheStructure) {
    DrawGroup group;
    ASSERT_TRUE(group.CreateEmpty());
    EXPECT_EQ(group.GetVersion(), 20000);
    EXPECT_EQ(group.GetGroupCount(), 0);
    ASSERT_TRUE(group.AppendGroup());
    ASSERT_TRUE(group.AppendGroup());
    EXPECT_EQ(group.GetGroupCount(), 2);
    for (int16_t i = 0; i < 3; ++i) {
        // The group is looked up again for each edit, because an edit changes the size of the
        // resource and an older pointer may no longer fit it.
        ASSERT_TRUE(group.InsertEntry(group.GetGroup(0), SpriteDrawEntry(10, i), i));
    }
    // Position 7 in a group of three appends the entry as the fourth.
    ASSERT_TRUE(group.InsertEntry(group.GetGroup(0), SpriteDrawEntry(99, 0), 7));
    ASSERT_EQ(DrawGroup::GetEntryCount(group.GetGroup(0)), 4);
    EXPECT_EQ(DrawGroup::GetEntry(group.GetGroup(0), 3).a, 99);
    ASSERT_TRUE(group.InsertEntry(group.GetGroup(1), Entry(-2), 0));
    EXPECT_TRUE(group.IsValid());
    ASSERT_TRUE(group.RemoveEntry(group.GetGroup(0), 1));
    // The entries held frames 0, 1, 2 and then the one with id 99. With index 1 removed, frame 2
    // moves down into its place.
    EXPECT_EQ(DrawGroup::GetEntry(group.GetGroup(0), 1).b, 2);
    ASSERT_TRUE(group.RemoveGroup(group.GetGroup(0)));
    EXPECT_EQ(group.GetGroupCount(), 1);
    // The former second group is now at index 0 and has kept its entry of kind -2.
    EXPECT_EQ(DrawGroup::CountEntriesOfKind(group.GetGroup(0), -2), 1);
    // What is left is the resource header, one group header and one entry.
    EXPECT_EQ(GetHandleSize(group.GetHandle()), 4 + 4 + 12);
    EXPECT_TRUE(group.IsValid());
}

}  // namespace
