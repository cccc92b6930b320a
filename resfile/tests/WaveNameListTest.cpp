// The wave-name list: every 'FWAV' of a file in index order, each under its id; a name that runs past 255
// characters is cut and said, naming the file.
#include "resfile/base/WaveNameList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/RunReport.h"
#include "host/testing/TempFolder.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"

namespace {

// Writes exactly the bytes given, adding no terminator, so each caller decides whether the stored
// name ends in a zero, runs too long or simply stops where the resource does. The handle is filled
// before it is added and is freed at the end.
void Put(IFFResFile& file, int16_t id, const std::string& bytes) {
    MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
    std::memcpy(handle->data, bytes.data(), bytes.size());
    // A Pascal string: the hex escape stops at 'w', which is no hex digit, so the first byte is
    // the length 4.
    const uint8_t name[] = "\x04wave";
    file.AddResource(handle, kWaveFileStringType, id, name, 1);
    file.WriteResource(handle);
    EXPECT_EQ(file.FreeResource(handle), 0);
}

TEST(WaveNameListTest, ReadsEveryNameAndSaysTheFileOfOneTooLong) {
    TempFolder folder;
    const std::string path = (folder.Path() / "sounds.iff").string();
    uint8_t name[256];
    CopyCStrToPStr255(path.c_str(), name);
    IFFResFile file;
    ASSERT_EQ(file.Create(name), 0);
    ASSERT_EQ(file.OpenPath(name), 0);
    Put(file, 10, std::string("door.wav") + '\0');
    Put(file, 11, std::string(300, 'a'));  // no end within 255 characters
    Put(file, 12, "bell.wav");             // ends with the resource

    // Problems may already have been reported in this process, so the test counts from here and
    // expects exactly one more.
    const size_t said = host::ReportedProblems().size();
    std::vector<WaveNameEntry> list;
    // One name that is too long makes the result false, yet all three entries must still be in the
    // list.
    EXPECT_FALSE(LoadWaveNameList(&file, list));
    ASSERT_EQ(list.size(), 3u);
    std::vector<std::pair<int32_t, std::string>> got;
    for (const WaveNameEntry& entry : list)
        got.emplace_back(entry.mId, entry.mName);
    // Sorting by id makes the comparison independent of the order in which the list was filled.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<int32_t, std::string>>{
                       {10, "door.wav"}, {11, std::string(255, 'a')}, {12, "bell.wav"}}));
    const std::vector<std::string> problems = host::ReportedProblems();
    ASSERT_EQ(problems.size(), said + 1);
    EXPECT_NE(problems.back().find(path), std::string::npos) << problems.back();
    EXPECT_NE(problems.back().find("wave name 11 is longer than 255 characters"), std::string::npos) << problems.back();

    std::vector<WaveNameEntry> none;
    // A null file counts as success and leaves the list empty.
    EXPECT_TRUE(LoadWaveNameList(nullptr, none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(file.Close(), 0);
}

}  // namespace
