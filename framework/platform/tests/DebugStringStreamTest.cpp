/*
 * Checks that a debug text stream gathers strings and numbers as plain text, empties on Flush, and
 * takes a null C string as no text.
 */
#include <gtest/gtest.h>

#include "framework/platform/DebugStringStream.h"

TEST(DebugStringStream, CollectsTextUntilFlushedThenStartsAgain) {
    DebugStringStream stream;
    stream << "tree " << 4096 << " node " << int32_t{-3} << " weight " << 0.5 << "\n";
    EXPECT_EQ(stream.GetText(), "tree 4096 node -3 weight 0.5\n");
    stream.Flush();
    EXPECT_EQ(stream.GetText(), "");
    stream << static_cast<const char*>(nullptr) << "next";
    EXPECT_EQ(stream.GetText(), "next");
}
