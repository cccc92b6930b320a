/*
 * Exercises the shared list of profile timers: registration order, the display texts, the on/off
 * switch for the display, and the dump file. List entries point at the callers' stopwatches, and
 * here those are locals of the test. A test that registers any therefore clears the list before it
 * starts, to drop earlier entries, and again before its stopwatches go out of scope. The dump test
 * also moves the process into a temporary folder and has Python read the file back.
 */
#include "resfile/timing/ProfileTimers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"
#include "resfile/timing/CycleStopwatch.h"

TEST(ProfileTimersTest, TimersAreListedInTheOrderRegisteredByTheCallersNameUntilCleared) {
    ClearProfileTimers();
    CycleStopwatch first;
    CycleStopwatch second;
    static const char kName[] = "TAnimator";
    RegisterProfileTimer(kName, &first);
    RegisterProfileTimer("Other", &second);
    // ASSERT rather than EXPECT: the lines below index entries 0 and 1, which must exist.
    ASSERT_EQ(GetProfileTimerCount(), 2u);
    EXPECT_EQ(GetProfileTimer(0).name, kName);
    EXPECT_EQ(GetProfileTimer(0).stopwatch, &first);
    EXPECT_EQ(GetProfileTimer(1).stopwatch, &second);
    ClearProfileTimers();
    EXPECT_EQ(GetProfileTimerCount(), 0u);
}

namespace {

// Builds the text expected for a stopped timer. 1234 us times 0.001 is 1.234, shown as "1.23 ms";
// two decimals already fill the minimum width of 4, so no padding appears.
std::string Reading(const char* name, const CycleStopwatch& stopwatch) {
    char text[128];
    std::snprintf(text, sizeof text, "%s: %4.2f ms", name, stopwatch.GetMicroseconds() * 0.001);
    return text;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ProfileTimersTest, TextsShowStarsUntilUpdatedThenTheLastReadingOrThatTheTimerStillRuns) {
    ClearProfileTimers();
    CycleStopwatch stopped;
    CycleStopwatch running;
    RegisterProfileTimer("Stopped", &stopped);
    RegisterProfileTimer(" Running", &running);
    EXPECT_EQ(GetProfileTimer(0).text, "***");
    EXPECT_EQ(GetProfileTimer(1).text, "***");
    stopped.Start();
    // volatile keeps the compiler from dropping the loop, so some work lies between Start and
    // Stop.
    volatile int spin = 0;
    for (int i = 0; i < 10000; ++i)
        spin = spin + i;
    stopped.Stop();
    running.Start();
    UpdateProfileTimerTexts();
    // An exact match is possible only because the stopwatch is stopped: both readings see the same
    // time.
    EXPECT_EQ(GetProfileTimer(0).text, Reading("Stopped", stopped));
    EXPECT_EQ(GetProfileTimer(1).text, "(Still Timing)");
    running.Stop();
    UpdateProfileTimerTexts();
    EXPECT_EQ(GetProfileTimer(1).text, Reading(" Running", running));
    // A stopwatch going away leaves the list.
    UnregisterProfileTimer(&stopped);
    ASSERT_EQ(GetProfileTimerCount(), 1u);
    EXPECT_FALSE(IsProfileTimerRegistered(&stopped));
    EXPECT_TRUE(IsProfileTimerRegistered(&running));
    ClearProfileTimers();
}

// Starts from whatever state it finds and toggles twice, so the shared switch ends as it was. The
// toggle returns the new state.
TEST(ProfileTimersTest, TheDisplayToggles) {
    const bool was = IsProfileDisplayOn();
    EXPECT_EQ(ToggleProfileDisplay(), !was);
    EXPECT_EQ(IsProfileDisplayOn(), !was);
    EXPECT_EQ(ToggleProfileDisplay(), was);
}

// The dump read back as a tab-separated table by Python's csv module: one row per timer with its reading
// in microseconds, then the rule of 58 dashes; the first dump of the run replaces an old file, the next
// appends.
TEST(ProfileTimersTest, TheDumpReplacesTheFileFirstThenAppendsAndReadsBackAsATable) {
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3";
    TempFolder folder;
    // The dump, the script and its output are all opened by relative name, so the working
    // directory decides where they land.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // The temporary stream closes at the end of the statement, so the old text is on disk before
    // the first dump.
    std::ofstream(kProfileDumpFile) << "an old dump\n";
    ClearProfileTimers();
    CycleStopwatch first;
    CycleStopwatch second;
    RegisterProfileTimer("Update World", &first);
    RegisterProfileTimer(" Poly Render", &second);
    first.Start();
    first.Stop();
    EXPECT_TRUE(DumpProfileTimers());
    // Timed only between the dumps, so its reading is checked in the second one.
    second.Start();
    second.Stop();
    EXPECT_TRUE(DumpProfileTimers());
    ClearProfileTimers();
    // A row of two fields is a timer and prints as name|number; the rule of dashes has one field
    // and prints unchanged.
    const std::string script =
        "import csv\n"
        "with open('timerOut.txt', newline='') as f:\n"
        "    for row in csv.reader(f, delimiter='\\t'):\n"
        "        print('|'.join(row) if len(row) != 2 else row[0] + '|' + repr(float(row[1])))\n";
    std::ofstream("read.py") << script;
    ASSERT_EQ(std::system("python3 read.py > rows.txt"), 0);
    const std::string dash(58, '-');
    // The number as the dump writes it; a stream's default six significant digits would cut a time of
    // 10 us or more short of the six decimals written.
    auto value = [](const CycleStopwatch& s) {
        char fixed[64];
        std::snprintf(fixed, sizeof fixed, "%lf", s.GetMicroseconds());
        return std::string(fixed);
    };
    const std::string rows = ReadAll(folder.Path() / "rows.txt");
    std::istringstream lines(rows);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    // Two dumps of two timers and a rule each: rows 0 to 2, then 3 to 5.
    ASSERT_EQ(got.size(), 6u) << rows;
    // Both names have 12 characters, the leading space of " Poly Render" included, so with the bar
    // the number starts at 13.
    EXPECT_EQ(got[0].substr(0, 13), "Update World|");
    EXPECT_DOUBLE_EQ(std::stod(got[0].substr(13)), std::stod(value(first)));
    EXPECT_EQ(got[1].substr(0, 13), " Poly Render|");
    EXPECT_EQ(got[2], dash);
    EXPECT_DOUBLE_EQ(std::stod(got[4].substr(13)), std::stod(value(second)));
    EXPECT_EQ(got[5], dash);
    EXPECT_EQ(ReadAll(folder.Path() / kProfileDumpFile).find("an old dump"), std::string::npos);
    // Leaves the folder before its object is destroyed and gives later tests their old directory
    // back.
    std::filesystem::current_path(previous);
}
