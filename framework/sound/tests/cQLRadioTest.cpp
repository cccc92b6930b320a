// The radio over fixture trees: stations and their folders, languages, selection, ducking, settings,
// removal, and the scheduler's choices on the manual clock with a fixed seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/sound/tests/RadioFixture.h"
#include "host/Files.h"
#include "host/Headless.h"
#include "host/RunReport.h"

namespace {

// The end of the path, as long as `like`.
std::string Ending(const cQLString& path, const std::string& like) {
    const std::string text = path;
    // A text shorter than `like` comes back whole: the subtraction would wrap round, and a failed
    // comparison then shows the full path.
    return text.size() >= like.size() ? text.substr(text.size() - like.size()) : text;
}

// The id fills its array to the last character and has no terminator, so the string is built with
// an explicit length.
std::string Code(cIJXRadioStation* station) {
    char code[kRadioStationCodeLength];
    station->GetId(code);
    return std::string(code, kRadioStationCodeLength);
}

// Tests over a tree of small files under the fixture's radio folder. Most of them build the tree,
// scan or start recording, and then read what the radio chose from the station's folders or from
// the recorded plays.
class RadioTest : public RadioTreeFixture {
protected:
    // The fixture tree moved to `root` and given to the radio as its root: its stations scanned and the
    // first one started.
    void StartAt(const std::filesystem::path& root) {
        // The move leaves no radio folder behind, so the next case of a table builds its tree from
        // nothing.
        std::filesystem::rename(folder.Path() / "radio", root);
        radio->SetRootFolder(cQLString(root.string().c_str()).Append("\\"));
        // The tree has just moved, so directory listings kept from before must not answer for it.
        host::ForgetDirectoryListings();
        ASSERT_TRUE(radio->ScanStations());
        ASSERT_TRUE(radio->SelectStation(0) && Station(0)->Start());
    }
};

TEST_F(RadioTest, FindsOneStationPerFolderWithItsIdAndDescription) {
    ScopedLocale english("en_US.UTF-8");
    // B is made before A, yet A must come out as station 0: the stations are listed by name, not
    // by order of creation.
    Station("B", "BETA");
    Station("A", "ALPH");
    Touch("stations/A/Alpha Radio.dsc");
    // A plain file among the station folders must not count as a station; the count below stays 2.
    Touch("stations/readme.txt");
    ASSERT_TRUE(radio->ScanStations());
    ASSERT_EQ(radio->GetStationCount(), 2);
    EXPECT_EQ(Ending(Station(0)->GetFolder(), "stations\\A\\"), "stations\\A\\");
    EXPECT_EQ(Ending(Station(1)->GetFolder(), "stations\\B\\"), "stations\\B\\");
    EXPECT_EQ(Code(Station(0)), "ALPH");
    EXPECT_EQ(Code(Station(1)), "BETA");
    cQLString description;
    Station(0)->GetDescription(description);
    EXPECT_EQ(std::string(description), "Alpha Radio");
    Station(1)->GetDescription(description);
    EXPECT_EQ(std::string(description), "BETA") << "without a description the id stands in";
    EXPECT_EQ(Ending(Station(0)->GetItemFolder(kRadioItemMusic), "stations\\A\\music\\"), "stations\\A\\music\\");
    // Commercials belong to no station: their folder lies beside the stations folder, with a
    // language folder of its own.
    EXPECT_EQ(Ending(Station(0)->GetItemFolder(kRadioItemCommercial), "commercl\\English\\"), "commercl\\English\\");
    char code[kRadioStationCodeLength] = {'B', 'E', 'T', 'A'};
    EXPECT_EQ(radio->FindStationById(code), Station(1));
}

// A station folder that lacks its id file or its music, or whose description is a folder, still makes
// a station, and says so once.
TEST_F(RadioTest, AStationWithoutItsIdOrMusicSaysWhichFolderAndWhy) {
    ScopedLocale english("en_US.UTF-8");
    // Each case builds a tree in `make` and lists fragments of the one problem it should raise. An
    // empty list means that nothing may be reported.
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<std::string> said;  // what the problems reported hold, in order
    };
    const Case cases[] = {
        {"whole", [&] { Station("A", "ALPH"); }, {}},
        {"no id file",
         [&] {
             Station("A", "ALPH");
             // The station is built whole and then loses its id file, so that the missing id is
             // its only fault.
             std::filesystem::remove(folder.Path() / "radio" / "stations" / "A" / "ALPH.id");
         },
         {"stations/A/\" holds no id file (*.id); the station is called \"????\""}},
        {"an id folder",
         [&] {
             Station("A", "ALPH");
             std::filesystem::remove(folder.Path() / "radio" / "stations" / "A" / "ALPH.id");
             // The folder's name matches *.id, so a search by name alone would take it for the id
             // file.
             std::filesystem::create_directories(folder.Path() / "radio" / "stations" / "A" / "ALPH.id");
         },
         {"stations/A/\" holds no id file (*.id) (\"ALPH.id\" is a folder, not a file)"}},
        {"a description folder",
         [&] {
             Station("A", "ALPH");
             // The id file is intact here, so the station keeps its code and only its description
             // falls back to the id.
             std::filesystem::create_directories(folder.Path() / "radio" / "stations" / "A" / "Alpha Radio.dsc");
         },
         {"stations/A/\" holds no description file (*.dsc) (\"Alpha Radio.dsc\" is a folder, not a file); the "
          "station is described by its id"}},
        {"no music",
         [&] { Touch("stations/A/ALPH.id"); },
         {"radio station \"ALPH\": its music folder \"",
          "stations/A/music/\" holds no sound files (*.wav); it plays no music"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case in a root of its own, since each fault is said once a run.
        c.make();
        // The reported problems pile up over the whole run, so each case looks only at those added
        // after this count.
        const size_t before = host::ReportedProblems().size();
        StartAt(folder.Path() / (std::string("radio ") + c.name));
        ASSERT_TRUE(radio->ScanStations());  // again: nothing more is said
        // StartAt has already started the station once. Starting it again shows that a fault found
        // at the start is not repeated either.
        Station(0)->Start();
        const std::vector<std::string> problems = host::ReportedProblems();
        std::string text;
        for (size_t i = before; i < problems.size(); ++i)
            text += problems[i] + "\n";
        // The number of problems is compared, not the number of fragments: "no music" lists two
        // fragments but expects one problem.
        EXPECT_EQ(problems.size() - before, c.said.empty() ? 0u : 1u) << text;
        for (const std::string& part : c.said)
            EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// A radio reached through a path so long that a folder of it, or the files in a folder, are named by paths
// longer than any the system opens is told so, naming the folder, not that the folder holds nothing.
TEST_F(RadioTest, AFolderWhosePathIsTooLongIsSaidSo) {
    ScopedLocale english("en_US.UTF-8");
    const struct {
        const char* name;
        // The length of the root path without its closing separator. With 4081, "/stations/A/"
        // brings it to 4093, which fits in 4095, but "ALPH.id" makes 4100, and the music folder
        // without its separator makes 4098. With 4085, "/stations/" gives exactly 4095, so even
        // the one-letter folder "A" is one too many.
        size_t rootLength;
        std::vector<std::string> said;
    } cases[] = {
        // The station's folder (root/stations/A) fits in 4095 characters, but not the files in it; its music
        // folder does not fit.
        {"the station's files",
         4081,
         {"stations/A/\" is too long a path for the files in it to be opened; the station is called \"????\"",
          "stations/A/music/\" is too long a path to open; it plays no music"}},
        // The stations folder fits, but not the folders in it.
        {"the stations",
         4085,
         {"stations/\" is too long a path for the files in it to be opened; the radio has no stations"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built under the short path and moved later, since its files could not be created under
        // the long one.
        Station("A", "ALPH");
        std::filesystem::path root = folder.Path() / c.name;
        // Each round adds 201 characters, a separator and a 200-letter name. The loop stops within
        // 201 of the target, so the last name below needs at most 200 letters and no single name
        // grows too long for the file system.
        while (root.string().size() < c.rootLength - 201)
            root /= std::string(200, 'r');
        // Fills up to the exact length: from 3900 characters, a target of 4081 takes a separator
        // and 180 letters.
        root /= std::string(c.rootLength - root.string().size() - 1, 's');
        // Only the parent is made, because the rename supplies the last folder itself.
        std::filesystem::create_directories(root.parent_path());
        std::filesystem::rename(folder.Path() / "radio", root);
        radio->SetRootFolder(cQLString(root.string().c_str()).Append("\\"));
        host::ForgetDirectoryListings();
        const size_t before = host::ReportedProblems().size();
        // Failure is allowed here: in the second case no station can be found, and the reported
        // text is what is tested.
        if (radio->ScanStations() && radio->SelectStation(0))
            Station(0)->Start();
        std::string said;
        for (size_t i = before; i < host::ReportedProblems().size(); ++i)
            said += host::ReportedProblems()[i] + "\n";
        for (const std::string& text : c.said) {
            ASSERT_NE(said.find(text), std::string::npos) << text << "\n" << said;
            // The search goes on one character past the first match, so a second report of the
            // same fault fails the test.
            EXPECT_EQ(said.find(text, said.find(text) + 1), std::string::npos) << said;
        }
        // "holds no" would mean that a folder that could not be read was taken for an empty one.
        EXPECT_EQ(said.find("holds no"), std::string::npos) << said;
    }
}

TEST_F(RadioTest, AnEnglishLocaleTakesTheLanguageFolderWithoutLookingForFiles) {
    ScopedLocale english("en_US.UTF-8");
    // There is no dj folder in this tree. The English path is expected all the same, which shows
    // that it was not chosen by looking at the disk.
    Touch("stations/A/A.id");
    ASSERT_TRUE(radio->ScanStations());
    EXPECT_EQ(Ending(Station(0)->GetItemFolder(kRadioItemDJ), "stations\\A\\dj\\English\\"),
              "stations\\A\\dj\\English\\");
}

TEST_F(RadioTest, AnotherLocaleFallsBackToEnglishOrThePlainFolder) {
    ScopedLocale french("fr_FR.UTF-8");
    ASSERT_TRUE(languages.SetCurrentLanguage(kLanguageFrench));
    // French sound files win whatever the fallback flag says. Without them the flag decides
    // between the English folder and the plain dj folder that holds both.
    const struct {
        bool frenchFiles;
        bool fallback;
        const char* dj;
    } cases[] = {
        {true, true, "\\dj\\French\\"},
        {true, false, "\\dj\\French\\"},
        {false, true, "\\dj\\English\\"},
        {false, false, "\\A\\dj\\"},
    };
    for (const auto& c : cases) {
        // The tree is rebuilt for each case, or the French wave of an earlier case would decide
        // the later ones.
        std::filesystem::remove_all(folder.Path() / "radio");
        Touch("stations/A/A.id");
        Touch("stations/A/dj/English/e.wav");
        // The French folder exists either way. In the second branch it holds only a text file,
        // which shows that sound files decide and not the folder.
        if (c.frenchFiles)
            Touch("stations/A/dj/French/f.wav");
        else
            Touch("stations/A/dj/French/notes.txt");
        radio->SetKindEnabled(c.fallback, kRadioFlagEnglishFallback);
        ASSERT_TRUE(radio->ScanStations());
        const std::string expected = c.dj;
        // A failure prints the case as two digits: 01 means no French files and the fallback on.
        EXPECT_EQ(Ending(Station(0)->GetItemFolder(kRadioItemDJ), expected), expected) << c.frenchFiles << c.fallback;
    }
}

TEST_F(RadioTest, AStationsFolderWithoutStationsKeepsTheStations) {
    Station("A", "ALPH");
    ASSERT_TRUE(radio->ScanStations());
    std::filesystem::remove_all(folder.Path() / "radio" / "stations" / "A");
    // A scan that finds nothing returns false and leaves the earlier list as it was, so station A
    // is still counted.
    EXPECT_FALSE(radio->ScanStations());
    EXPECT_EQ(radio->GetStationCount(), 1);
}

// A radio left without stations says which folder is at fault, once however often it scans.
TEST_F(RadioTest, ARadioWithoutStationsSaysWhichFolderAndWhy) {
    const struct {
        // The name serves as the root folder's name too, which gives each case a path whose fault
        // has not been reported yet.
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string said;  // after the root folder
    } cases[] = {
        {"no radio folder", [](const std::filesystem::path&) {}, "\" is missing; the radio has no stations"},
        {"the radio folder a file", [](const std::filesystem::path& root) { std::ofstream(root) << "x"; },
         "\" is a file, not a folder; the radio has no stations"},
        {"no stations folder", [](const std::filesystem::path& root) { std::filesystem::create_directories(root); },
         "stations/\" is missing; the radio has no stations"},
        {"the stations folder a file",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directories(root);
             std::ofstream(root / "stations") << "x";
         },
         "stations/\" is a file, not a folder; the radio has no stations"},
        {"an empty stations folder",
         [](const std::filesystem::path& root) { std::filesystem::create_directories(root / "stations"); },
         "stations/\" holds no station folders; the radio has no stations"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path root = folder.Path() / c.name;
        c.make(root);
        radio->SetRootFolder(cQLString(root.string().c_str()).Append("\\"));
        host::ForgetDirectoryListings();
        const size_t before = host::ReportedProblems().size();
        EXPECT_FALSE(radio->ScanStations());
        // The second scan fails like the first but must add no second problem.
        EXPECT_FALSE(radio->ScanStations());
        const std::vector<std::string> problems = host::ReportedProblems();
        ASSERT_EQ(problems.size(), before + 1);
        // The first character tells which folder is at fault. A quote closes the path right after
        // the root, so the message speaks of the radio folder; otherwise "stations/" follows and
        // it speaks of the stations folder.
        const std::string start = c.said[0] == '"' ? "radio folder \"" : "radio stations folder \"";
        // The root was given with a closing backslash, but the message shows it with a forward
        // slash.
        EXPECT_EQ(problems.back(), start + root.string() + "/" + c.said);
    }
}

// Past its limit of stations the radio lists the first by name and says where it stopped.
TEST_F(RadioTest, StationsPastTheLimitAreLeftOutAndSaid) {
    // The bound is inclusive, so one folder more than the limit is made: 65 for a limit of 64,
    // from S000 to S064.
    for (int32_t i = 0; i <= kRadioMaxStations; ++i) {
        char name[8];
        // The zeros in front make the order by name the same as the order by number, so S063 is
        // the last one kept.
        std::snprintf(name, sizeof(name), "S%03d", i);
        Touch(std::string("stations/") + name + "/" + name + ".id");
    }
    host::ForgetDirectoryListings();
    const size_t before = host::ReportedProblems().size();
    ASSERT_TRUE(radio->ScanStations());
    EXPECT_EQ(radio->GetStationCount(), kRadioMaxStations);
    const std::vector<std::string> problems = host::ReportedProblems();
    ASSERT_EQ(problems.size(), before + 1);
    // The message gives the full number found, not the number kept, and names the last station
    // that made it into the list.
    EXPECT_EQ(problems.back(), "radio stations folder \"" + (folder.Path() / "radio").string() + "/stations/\" holds " +
                                   std::to_string(kRadioMaxStations + 1) + " station folders, more than the " +
                                   std::to_string(kRadioMaxStations) +
                                   " the radio lists; those after \"S063\" are left out");
}

TEST_F(RadioTest, SelectingTheCurrentStationDoesNotRestartItAndAnIndexPastTheEndTakesTheLast) {
    // The third argument gives the station a welcome, so a start shows up as a recorded play.
    Station("A", "ALPH", true);
    Station("B", "BETA", true);
    Station("C", "GAMA", true);
    StartRecording();
    ASSERT_TRUE(radio->SelectStation(1));
    ASSERT_EQ(sound->plays.size(), 1u) << "the welcome";
    // Selecting the current station succeeds but starts nothing, so the number of plays stays 1.
    EXPECT_TRUE(radio->SelectStation(1));
    EXPECT_EQ(sound->plays.size(), 1u);
    EXPECT_TRUE(radio->SelectStation(10));
    // The index starts at a value no station has, so a getter that wrote nothing would be caught
    // below.
    int32_t index = -1;
    EXPECT_TRUE(radio->GetCurrentStationIndex(index));
    // Of three stations the last has index 2, which is where the request for 10 ends up.
    EXPECT_EQ(index, 2);
    char code[kRadioStationCodeLength];
    ASSERT_TRUE(radio->GetCurrentStationId(code));
    EXPECT_EQ(std::string(code, 4), "GAMA");
}

TEST_F(RadioTest, TheWelcomePlaysOnceAndAMissingOneIsLookedForAtEveryStart) {
    Station("A", "ALPH", true);
    Station("B", "BETA");
    StartRecording();
    Station(0)->Start();
    // The second start finds the welcome already played and adds no play.
    Station(0)->Start();
    EXPECT_EQ(sound->plays.size(), 1u);
    EXPECT_TRUE(Station(0)->WasWelcomePlayed());
    EXPECT_EQ(Ending(sound->GetSource(), "welcome.wav"), "welcome.wav");
    Station(1)->Start();
    // A start that finds no welcome file does not mark it as played, which leaves the station free
    // to look again.
    EXPECT_FALSE(Station(1)->WasWelcomePlayed());
    EXPECT_EQ(sound->plays.size(), 1u);
    // The file appears after the station was scanned and started, and the next start still finds
    // it.
    Touch("stations/B/welcome.wav");
    Station(1)->Start();
    EXPECT_TRUE(Station(1)->WasWelcomePlayed());
    EXPECT_EQ(sound->plays.size(), 2u);
}

TEST_F(RadioTest, TheSettingsRecordRoundTrips) {
    Station("A", "ALPH");
    Station("B", "BETA");
    StartRecording();
    const RadioSettings applied{700, 0, 1, 0, 1, 0, 0};
    EXPECT_TRUE(radio->ApplySettings(applied));
    // This record starts with the defaults, which differ from `applied`, so a GetSettings that
    // filled in nothing would fail the comparison.
    RadioSettings read{};
    EXPECT_TRUE(radio->GetSettings(read));
    // The two records are compared as tuples of references, field by field, which copies nothing
    // and covers the seven fields named.
    EXPECT_EQ(std::tie(read.volume, read.on, read.station, read.djEnabled, read.commercialsEnabled, read.jinglesEnabled,
                       read.englishFallback),
              std::tie(applied.volume, applied.on, applied.station, applied.djEnabled, applied.commercialsEnabled,
                       applied.jinglesEnabled, applied.englishFallback));
    EXPECT_FALSE(radio->IsKindEnabled(kRadioFlagJingles));
    // An empty record carries the defaults, so applying it undoes the settings above: the volume
    // goes from 700 back to 1024.
    EXPECT_TRUE(radio->ApplySettings(RadioSettings{}));
    EXPECT_TRUE(radio->IsKindEnabled(kRadioFlagJingles)) << "jingles are on by default";
    EXPECT_EQ(radio->GetVolume(), 1024);
}

TEST_F(RadioTest, RemovingTheCurrentStationStopsItAndKeepsTheIndexInRange) {
    Station("A", "ALPH");
    Station("B", "BETA");
    Station("C", "GAMA");
    StartRecording();
    // The last station is made current, so that its removal leaves the index one past the end
    // unless it is moved.
    ASSERT_TRUE(radio->SelectStation(2));
    char code[kRadioStationCodeLength] = {'G', 'A', 'M', 'A'};
    ASSERT_TRUE(radio->RemoveStationById(code, true));
    int32_t index = -1;
    ASSERT_TRUE(radio->GetCurrentStationIndex(index));
    // Two stations remain, at 0 and 1, and the index steps back from 2 to 1, which is BETA.
    EXPECT_EQ(index, 1);
    EXPECT_NE(radio->GetStation(index), nullptr);
    // A tick right after the removal must run on the new current station and not on the one that
    // has gone.
    radio->Tick();
    // A station before the current one going leaves the same station current.
    char first[kRadioStationCodeLength] = {'A', 'L', 'P', 'H'};
    ASSERT_TRUE(radio->RemoveStationById(first, true));
    // With ALPH gone BETA moves from index 1 to 0, and the current index has to move with it.
    ASSERT_TRUE(radio->GetCurrentStationId(code));
    EXPECT_EQ(std::string(code, 4), "BETA");
    // The id no longer belongs to a station, so a second removal is refused.
    EXPECT_FALSE(radio->RemoveStationById(first, true));
}

// Runs the current station's scheduler for `items` items: a tick starts the gap, the clock runs
// past it, and ticks follow until something plays. Counts the items by the folder they came from.
std::map<int32_t, int> RunItems(cQLDiskRadioStation* station, PlayRecordingSound* sound, int items) {
    // A kind that never played has no entry here, so callers must allow for a missing key.
    std::map<int32_t, int> counts;
    for (int n = 0; n < items; ++n) {
        const size_t before = sound->plays.size();
        station->Tick();
        // The gap is run off in one step of the manual clock, so thousands of items cost no real
        // time.
        host::headless::AdvanceClock(static_cast<double>(kRadioGapMs));
        // Every kind but music can be passed over; a round of the schedule always reaches music.
        for (int tick = 0; tick < 2 * kRadioItemKinds && sound->plays.size() == before; ++tick)
            station->Tick();
        for (int32_t kind = 0; kind < kRadioItemKinds; ++kind) {
            const std::string folder = station->GetItemFolder(kind);
            // rfind with position 0 tests only the start of the path, so the source counts for the
            // kind whose folder it lies in.
            if (std::string(sound->GetSource()).rfind(folder, 0) == 0)
                ++counts[kind];
        }
    }
    return counts;
}

TEST_F(RadioTest, OverManyItemsTheKindsComeInTheSharesOfTheirChances) {
    Station("A", "ALPH");
    Commercials();
    StartRecording();
    Station(0)->Start();
    constexpr int kItems = 3000;
    // With 4.7 items a round, 3000 items should hold about 2553 of music, 319 of DJ talk and 64
    // each of commercials and jingles.
    const std::map<int32_t, int> counts = RunItems(Station(0), sound, kItems);
    // Each round of the schedule plays music 1 / (1 - 0.75) = 4 times, DJ talk 0.5, a commercial 0.1
    // and a jingle 0.1 times on average.
    const double round = 4.0 + 0.5 + 0.1 + 0.1;
    const struct {
        int32_t kind;
        double share;
        // An absolute margin on the share: 0.03 is 90 items of 3000 and 0.01 is 30, so even the
        // rarest kinds must turn up at least 34 times or so.
        double tolerance;
    } expected[] = {
        {kRadioItemMusic, 4.0 / round, 0.03},
        {kRadioItemDJ, 0.5 / round, 0.025},
        {kRadioItemCommercial, 0.1 / round, 0.01},
        {kRadioItemJingle, 0.1 / round, 0.01},
    };
    for (const auto& e : expected) {
        // The map is const and at() throws on a missing key, so a kind that never played is
        // counted as 0 first.
        const double share = static_cast<double>(counts.count(e.kind) != 0 ? counts.at(e.kind) : 0) / kItems;
        EXPECT_NEAR(share, e.share, e.tolerance) << "kind " << e.kind;
    }
}

TEST_F(RadioTest, JinglesPlayOnlyWhileTheirFlagIsOn) {
    Station("A", "ALPH");
    StartRecording();
    Station(0)->Start();
    // Jingles make up about one item in 46, so some 13 are expected in 600 and finding none would
    // be no accident.
    std::map<int32_t, int> counts = RunItems(Station(0), sound, 600);
    EXPECT_GT(counts[kRadioItemJingle], 0);
    radio->SetKindEnabled(false, kRadioFlagJingles);
    counts = RunItems(Station(0), sound, 600);
    EXPECT_EQ(counts[kRadioItemJingle], 0);
    // DJ talk goes on, which shows that the flag silences the jingles and not every spoken item.
    EXPECT_GT(counts[kRadioItemDJ], 0);
}

TEST_F(RadioTest, AStationWithOnlyMusicPlaysMusicAfterEveryGap) {
    Touch("stations/A/A.id");
    Touch("stations/A/music/only.wav");
    StartRecording();
    Station(0)->Start();
    const std::map<int32_t, int> counts = RunItems(Station(0), sound, 50);
    // The other kinds have no files and are passed over within the same gap, so all 50 items are
    // music.
    EXPECT_EQ(counts.at(kRadioItemMusic), 50);
}

TEST_F(RadioTest, TheGapIsTimedFromTheEndOfAnItem) {
    Touch("stations/A/A.id");
    Touch("stations/A/music/only.wav");
    StartRecording();
    // The tree has no welcome, so this start plays nothing and the list of plays is still empty
    // for the check below.
    Station(0)->Start();
    // The first tick finds nothing playing and starts the gap; the time is counted from here.
    Station(0)->Tick();
    host::headless::AdvanceClock(static_cast<double>(kRadioGapMs) - 20.0);
    Station(0)->Tick();
    EXPECT_TRUE(sound->plays.empty());
    // This brings the clock to exactly the gap's length, and the item has to start at that point,
    // not a tick later.
    host::headless::AdvanceClock(20.0);
    Station(0)->Tick();
    EXPECT_EQ(sound->plays.size(), 1u);
}

}  // namespace
