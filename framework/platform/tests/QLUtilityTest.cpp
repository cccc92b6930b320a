/*
 * Checks small helpers for byte order, number parsing, rectangles and paths, and the call that
 * closes the open files of a global list. That last test uses real files in a temporary folder and
 * compares files that are in the list with one that is not.
 */
#include "framework/platform/QLUtility.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/platform/cQLFile.h"
#include "host/testing/TempFolder.h"

namespace {

TEST(QLUtilityTest, SwapsBytes) {
    EXPECT_EQ(SwapLongBytes(0x12345678), 0x78563412);
    EXPECT_EQ(SwapULongBytes(0xFF000080u), 0x800000FFu);
    EXPECT_EQ(SwapShortBytes(0x1234), 0x3412);
    // The upper half is returned as passed.
    EXPECT_EQ(SwapUShortBytes(0xABCD1234u), 0xABCD3412u);
    // Both low bytes are 0xFF, so the swap changes nothing and the value stays negative.
    EXPECT_EQ(SwapShortBytes(-1), -1);
}

TEST(QLUtilityTest, ParseIntegerAutoGuessesTheBase) {
    // A leading 0x or a letter from a to f anywhere in the text selects base 16, so the "ec" of
    // "12 sec" makes it 0x12. In "-0x10" the sign hides the prefix and no such letter follows, so
    // it is read as decimal and stops at the x with 0; the "a" of "-0x1a" makes it hexadecimal,
    // giving -26. Negative values wrap to 32 bits, and values too large stop at 0xFFFFFFFF.
    const std::pair<const char*, uint32_t> cases[] = {
        {"0x1F", 31u},
        {"1f", 31u},
        {"42", 42u},
        {"10", 10u},
        {"12 sec", 0x12u},
        {"  -5", 0xFFFFFFFBu},
        {"+7", 7u},
        {"0XfF", 255u},
        {"beef", 0xBEEFu},
        {"", 0u},
        {"z", 0u},
        {"4294967295", 0xFFFFFFFFu},
        {"4294967296", 0xFFFFFFFFu},
        {"-0x10", 0u},
        {"-0x1a", 0xFFFFFFE6u},
        {"7x", 7u},
        {"12.5", 12u},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(ParseIntegerAuto(text), value) << "'" << text << "'";
    }
}

TEST(QLUtilityTest, OffsetsRectangles) {
    RECT rect{1, 2, 11, 22};
    RectOffsetBy(rect, -3, 5);
    EXPECT_EQ(rect.left, -2);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right, 8);
    EXPECT_EQ(rect.bottom, 27);
    // Unlike RectOffsetBy, which changes its argument, this returns a moved copy.
    const RECT moved = RectPlusPoint(rect, 2, -7);
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.top, 0);
    EXPECT_EQ(moved.right, 10);
    EXPECT_EQ(moved.bottom, 20);
    EXPECT_EQ(rect.left, -2) << "the source stays";
}

TEST(QLUtilityTest, JoinPathAddsOneSeparatorWhenMissing) {
    // Either kind of slash counts as a separator already present, and a missing one is added as a
    // backslash. An empty folder gets none, so the name stays relative.
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\Stuff", "D:\\Stuff\\resources.ini"},
        {"D:\\Stuff\\", "D:\\Stuff\\resources.ini"},
        {"/opt/stuff/", "/opt/stuff/resources.ini"},
        {"", "resources.ini"},
    };
    for (const auto& [folder, joined] : cases) {
        EXPECT_EQ(std::string(JoinPath(folder, "resources.ini")), joined) << folder;
    }
}

// Covers a file that is part of another object, beside the one standing alone on the stack.
struct Holder {
    cQLFile member;
};

TEST(QLUtilityTest, CloseAllFilesClosesHandlesAndLeavesTheObjectsAlive) {
    CloseAllFiles();  // nothing open: nothing happens
    TempFolder folder;
    std::ofstream(folder.File("f")) << "x";
    Holder holder;
    holder.member.SetPath(folder.File("f").c_str());
    cQLFile onStack;
    onStack.SetPath(folder.File("f").c_str());
    // Constructed with its path instead of by default, which keeps it out of the list that
    // CloseAllFiles goes through.
    cQLFile unlisted{cQLString(folder.File("f"))};
    ASSERT_TRUE(holder.member.Open(1, 2, 1));
    ASSERT_TRUE(onStack.Open(1, 2, 1));
    ASSERT_TRUE(unlisted.Open(1, 2, 1));

    CloseAllFiles();
    EXPECT_FALSE(holder.member.IsOpen());
    EXPECT_FALSE(onStack.IsOpen());
    EXPECT_TRUE(unlisted.IsOpen()) << "only files of the list are closed";
    // The newest listed file comes first, and onStack was made after the one in holder.
    EXPECT_EQ(cQLFile::FirstListedFile(), &onStack) << "the objects stay listed until destroyed";
    // Still usable: their owners may open them again and destroy them as usual.
    EXPECT_TRUE(onStack.Open(1, 2, 1));
    EXPECT_EQ(onStack.GetSize(), 1u);
}

}  // namespace
