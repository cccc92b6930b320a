/*
 * Checks the debug stream as a text log, a command prompt and a service. Text written to it is cut
 * into lines at line feeds, and the tests compare those lines, the joined text, the dumped file or
 * standard error. Commands arrive either as typed input, which is echoed and run at a line break,
 * or directly through ExecuteCommandLine, and the two treat "help" differently. Init registers the
 * built-in font command, so tests that list commands call it first.
 */
#include "framework/platform/cJXDebugStreamW95.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/testing/FileSizeLimit.h"
#include "host/testing/TempFolder.h"

namespace {

// Turns the lines into standard strings, so that they compare with plain literals and print
// readably when a check fails.
std::vector<std::string> Lines(cJXDebugStreamW95& stream) {
    std::vector<std::string> lines;
    for (const cQLString& line : stream.GetLines())
        lines.push_back(line);
    return lines;
}

// Records the command lines it was run with.
class Recorder : public cQLDebugCommand {
public:
    explicit Recorder(const char* name) : cQLDebugCommand(name, " <anything>") {}
    // Stores a copy of the whole line, command name and blanks included, so a test can see exactly
    // what was passed on.
    void Execute(const char* line) override { runs.push_back(line); }
    std::vector<std::string> runs;
};

TEST(cJXDebugStreamTest, TheTextIsWhatWasWrittenWithItsLineFeeds) {
    cJXDebugStreamW95 stream;
    EXPECT_EQ(stream.GetText(), "");
    stream.WriteText("first\nsec");
    stream.WriteText("ond\n");
    EXPECT_EQ(stream.GetText(), "first\nsecond\n");
}

TEST(cJXDebugStreamTest, TextsContinueTheLastLineAndLineFeedsBeginNewOnes) {
    struct Case {
        std::vector<const char*> texts;
        std::vector<std::string> lines;
    };
    // A line feed at the end opens a new empty line, which the next text continues. "\nx\r\n"
    // therefore gives three lines, and the carriage return stays as part of the second.
    const Case cases[] = {
        {{"abc", "def\n", "ghi"}, {"abcdef", "ghi"}},
        {{"a\nb"}, {"a", "b"}},
        {{"\nx\r\n"}, {"", "x\r", ""}},
        {{"one\n", "\n"}, {"one", "", ""}},
    };
    for (const Case& c : cases) {
        cJXDebugStreamW95 stream;
        for (const char* text : c.texts)
            stream.WriteText(text);
        EXPECT_EQ(Lines(stream), c.lines);
    }
}

TEST(cJXDebugStreamTest, KeepsTheNewest2500Lines) {
    cJXDebugStreamW95 stream;
    for (int i = 0; i < 2600; ++i)
        stream << cQLString().Sprintf("line %d\n", i);
    const auto lines = Lines(stream);
    ASSERT_EQ(lines.size(), 2500u);
    EXPECT_EQ(lines.front(), "line 101");
    EXPECT_EQ(lines[2498], "line 2599");
    EXPECT_EQ(lines.back(), "");
}

TEST(cJXDebugStreamTest, SplitWordsSeparatesOnBlanksOnly) {
    cJXDebugStreamW95 stream;
    std::vector<cQLString> words;
    EXPECT_EQ(stream.SplitWords(cQLString("  font   10\tx "), words), 2u);
    // Runs of blanks count as one gap and leave no empty words. The tab is no separator and stays
    // inside the second word.
    EXPECT_EQ(words, (std::vector<cQLString>{"font", "10\tx"}));
    EXPECT_EQ(stream.SplitWords(cQLString("   "), words), 0u);
}

TEST(cJXDebugStreamTest, TypedHelpEchoesAndListsTheCommands) {
    cJXDebugStreamW95 stream;
    ASSERT_TRUE(stream.Init());
    stream.SetInputText("help");
    EXPECT_TRUE(Lines(stream).empty());  // nothing until a line break is typed
    // The input is set as a whole, as an edit field would hold it. The line break makes the stream
    // echo the line after ">", run it and clear the input.
    stream.SetInputText("help\r\n");
    EXPECT_EQ(Lines(stream), (std::vector<std::string>{">help", "font  [size] [name]", ""}));
    EXPECT_EQ(stream.GetInputText(), "");
}

TEST(cJXDebugStreamTest, TypedLinesCompareTheWholeTextWithHelpUnlikeCommandLines) {
    cJXDebugStreamW95 stream;
    stream.Init();
    Recorder recorder("run");
    stream.AddCommand(&recorder);
    stream.SetInputText("help me\r\n");
    // Only the echo appears: typed input must be exactly "help" to list the commands.
    EXPECT_EQ(Lines(stream), (std::vector<std::string>{">help me", ""}));
    stream.ExecuteCommandLine(cQLString("help me"));
    // The listing starts on the open empty line, so the count goes from 2 to 4: the echo, two
    // entries and a new empty line.
    EXPECT_EQ(Lines(stream).size(), 4u);  // the two commands listed
    // Only the text before the line break is run. The double blank reaches the command unchanged.
    stream.SetInputText("run  fast\r\nignored");
    stream.SetInputText("font\n");  // the font command does nothing for lack of a size
    stream.ExecuteCommandLine(cQLString("  run slow"));
    stream.ExecuteCommandLine(cQLString("Run x"));  // case-sensitive: no command
    EXPECT_EQ(recorder.runs, (std::vector<std::string>{"run  fast", "  run slow"}));
    EXPECT_FALSE(cJXDebugStreamW95().SetFont(cQLString("Courier"), 10));  // no window before Init
}

TEST(cJXDebugStreamTest, ListCommandsWritesHeaderEntriesAndFooterOrTheFilteredEntry) {
    cJXDebugStreamW95 stream;
    stream.Init();
    Recorder first("first");
    stream.AddCommand(&first);
    // Adding twice, removing once and adding again must still leave a single entry in the listing.
    stream.AddCommand(&first);
    stream.RemoveCommand(&first);
    stream.AddCommand(&first);
    stream.ListCommands("");
    // The entries carry no line feed of their own, so font and first run together on one line.
    EXPECT_EQ(Lines(stream), (std::vector<std::string>{"", "***************************", "Current Commands:",
                                                       "font - usage:  [size] [name]first - usage:  <anything>",
                                                       "***************************", ""}));
    cJXDebugStreamW95 filtered;
    filtered.Init();
    filtered.ListCommands("font");
    // With a filter there is neither header nor footer, and no line feed after the entry, so
    // exactly one line results.
    EXPECT_EQ(Lines(filtered), std::vector<std::string>{"font - usage:  [size] [name]"});
}

TEST(cJXDebugStreamTest, DumpReplacesTheFileAndReportsFailure) {
    TempFolder folder;
    const std::string path = folder.File("dump.txt");
    // Longer than the new dump, so that leftovers would show if the file were overwritten without
    // being emptied first.
    std::ofstream(path) << "an older dump that is much longer than the new one\n";
    cJXDebugStreamW95 stream;
    stream.WriteText("one\ntwo");
    EXPECT_TRUE(stream.DumpToFile(cQLString(path)));
    std::ifstream dump(path, std::ios::binary);
    // The last line had no line feed in the stream, but the dump ends each line with one.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(dump), {}), "one\ntwo\n");
    EXPECT_FALSE(stream.DumpToFile(cQLString(folder.File("missing/dump.txt"))));
    EXPECT_EQ(Lines(stream).size(), 2u);  // the dump keeps the lines
}

TEST(cJXDebugStreamTest, DumpThatFallsShortAnswersFalseAndKeepsWhatWasWritten) {
    TempFolder folder;
    const std::string path = folder.File("dump.txt");
    cJXDebugStreamW95 stream;
    // The first line takes 11 bytes with its line feed, so a limit of 16 cuts the dump inside the
    // row of x.
    stream.WriteText(("first line\n" + std::string(100, 'x') + "\nlast line").c_str());
    {
        // Holds only within this block, so the limit is lifted before the file is read back.
        FileSizeLimit full(16);
        EXPECT_FALSE(stream.DumpToFile(cQLString(path)));
    }
    std::ifstream dump(path, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(dump), {});
    EXPECT_EQ(text.substr(0, 11), "first line\n");
    EXPECT_LE(text.size(), 16u);
    EXPECT_EQ(Lines(stream).size(), 3u);
}

TEST(cJXDebugStreamTest, LogOptionEchoesTheTextToStandardError) {
    for (bool log : {false, true}) {
        host::Options options;
        options.headless = true;
        options.log = log;
        host::Start(options);
        cJXDebugStreamW95 stream;
        ::testing::internal::CaptureStderr();
        stream.WriteText("one\ntw");
        stream.WriteText("o\n");
        // The text is echoed piece by piece as written: "tw" and "o" join up without a line feed
        // between them.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), log ? "one\ntwo\n" : "");
    }
    // The last round leaves logging switched on in the host, which all tests in the process share.
    // Starting it again with fresh options keeps the echo out of later tests.
    host::Options options;
    options.headless = true;
    host::Start(options);
}

TEST(cJXDebugStreamTest, AnswersItsInterfaces) {
    cJXDebugStreamW95 stream;
    void* out = nullptr;
    EXPECT_TRUE(stream.QueryInterface(kIID_cIJXDebugStream, &out));
    EXPECT_EQ(out, static_cast<cIJXDebugStream*>(&stream));
    EXPECT_TRUE(stream.QueryInterface(kIID_cIJXSystemService, &out));
    // The void pointer has to be cast to the very interface that was asked for, because each base
    // can sit at a different address in the object.
    EXPECT_EQ(static_cast<cIJXSystemService*>(out)->GetServiceID(), 4000000);
    EXPECT_TRUE(stream.QueryInterface(kIID_cIJXUnknown, &out));
    // One Release for each of the three successful queries.
    stream.Release();
    stream.Release();
    stream.Release();
}

}  // namespace
