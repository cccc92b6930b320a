// A dialog picture whose bitmap cannot be read stays unloaded: no size, and drawing leaves the target as
// it was.
#include "editor/live/DialogBitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogBitmapTest, ABitmapThatCannotBeReadStaysUnloadedAndDrawsNothing) {
    DialogBitmap picture;
    EXPECT_EQ(picture.GetRasterOp(), static_cast<DWORD>(SRCCOPY));
    // No resource tables are registered in the tests: nothing can be read.
    EXPECT_EQ(picture.Load(9999), 0);
    EXPECT_FALSE(picture.IsLoaded());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    picture.Draw(nullptr, 0, 0);
}

}  // namespace
