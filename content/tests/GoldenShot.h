// A screenshot the program took, against the picture stored by the same name in content/tests/golden/;
// TOVIS_WRITE_FRAME names a folder to write the taken picture to, TOVIS_UPDATE_GOLDEN stores it anew in
// place of the stored one (the test is then skipped).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/tests/FramePicture.h"

inline void ExpectShotMatchesGolden(const std::filesystem::path& shot, const std::string& name) {
    Frame shown;
    ASSERT_TRUE(ReadPng(shot.string(), &shown)) << shot;
    if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
        EXPECT_TRUE(WritePng(std::string(out) + name, shown));
    }
    const std::string path = std::string(TOVIS_INPUT_SCRIPTS) + "golden/" + name;
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(std::filesystem::copy_file(shot, path, std::filesystem::copy_options::overwrite_existing)) << path;
        GTEST_SKIP() << "stored " << path;
    }
    Frame expected;
    ASSERT_TRUE(ReadPng(path, &expected)) << path;
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    const FrameDifference difference = CompareFrames(shown, expected);
    EXPECT_EQ(difference.count, 0u) << name << ": first at " << difference.firstX << "," << difference.firstY;
}

// A frame (a strip cut from a screenshot, say) against the picture kept at `path`, every pixel the same;
// with TOVIS_UPDATE_GOLDEN set it is stored there instead. True when it was stored.
inline bool StoreOrCompareFrame(const Frame& shown, const std::string& path) {
    if (std::getenv("TOVIS_UPDATE_GOLDEN") != nullptr) {
        EXPECT_TRUE(WritePng(path, shown)) << path;
        return true;
    }
    Frame expected;
    if (!ReadPng(path, &expected)) {
        ADD_FAILURE() << "cannot read " << path;
        return false;
    }
    EXPECT_EQ(shown.width, expected.width);
    EXPECT_EQ(shown.height, expected.height);
    if (shown.width != expected.width || shown.height != expected.height)
        return false;
    const FrameDifference difference = CompareFrames(shown, expected);
    EXPECT_EQ(difference.count, 0u) << path << ": first at (" << difference.firstX << ", " << difference.firstY << ")";
    return false;
}
