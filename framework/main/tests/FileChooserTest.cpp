// The file chooser drawn by the game, run modally over a window tree and answered by queued keys and
// clicks: a file chosen by name or by rows, folders opened and left, the types filtering the rows, a
// cancel, the question before saving over a file, and a folder that cannot be read.
#include "framework/gfx/controls/FileChooser.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/main/tests/ControlTestSupport.h"
#include "host/FileDialogs.h"
#include "host/Files.h"
#include "host/Host.h"
#include "host/SystemText.h"
#include "host/testing/TempFolder.h"

namespace {

class FileChooserTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        std::filesystem::create_directories(folder.Path() / "docs");
        std::filesystem::create_directories(folder.Path() / "gone");
        for (const char* name : {"a.txt", "b.iff", "docs/c.txt", ".hidden.txt"})
            std::ofstream(folder.Path() / name) << "x";
        host::ForgetDirectoryListings();
    }
    void TearDown() override {
        FileChooser::SetStartHook(nullptr);
        ControlTest::TearDown();
    }

    // Keys: a virtual key, or text typed into the window; kWait holds what follows until the input
    // before it has been handled (a box it opened is up).
    static constexpr UINT kWait = 0xFFFF;
    struct Input {
        UINT key;
        std::string text;
    };
    // Hands the input on to the window, a stretch at a time: its paints come from the modal loops'
    // idle steps, when every message queued before has been handled.
    class Feeder : public cJXWin {
    public:
        bool Paint() override {
            while (!input.empty()) {
                const Input in = input.front();
                input.erase(input.begin());
                if (in.key == kWait)
                    break;
                if (in.key != 0)
                    QueueKey(in.key);
                for (const char c : in.text)
                    host::headless::QueueInput(MSG{gMainWindowHandle, WM_CHAR, static_cast<uint8_t>(c), 1, 0});
            }
            Invalidate();
            return true;
        }
        std::vector<Input> input;
    };

    std::string Run(const FileChooser::Request& request, const std::vector<Input>& input,
                    const std::function<void(FileChooser&)>& atStart = nullptr) {
        auto* feeder = new Feeder();
        feeder->SetRect(JXRect{0, 0, 1, 1});
        root->AddChild(feeder);
        FileChooser::SetStartHook([&](FileChooser& chooser) {
            started.push_back(chooser.GetRows());
            if (atStart)
                atStart(chooser);
            feeder->input = input;
        });
        std::string chosen = FileChooser::Choose(root, request);
        gWinMgr->DestroyWindow(feeder);
        return chosen;
    }

    std::string Choose(bool save, uint32_t flags, const std::vector<Input>& input) {
        FileChooser::Request request;
        request.save = save;
        request.title = save ? "Save As" : "Open";
        request.filter = std::string("Text files\0*.txt\0Everything\0*.*\0", 32);
        request.initialName = Path("");
        request.flags = flags;
        return Run(request, input);
    }
    std::string Path(const std::string& name) const { return (folder.Path() / name).string(); }
    // The question before saving over a file of the folder.
    std::string Replace(const std::string& name) const {
        return FileChooser::WrappedPath(Path(name)) + " already exists.\nDo you want to replace it?";
    }
    // The drawn boxes shown after the first `before`.
    static std::vector<std::string> BoxesAfter(size_t before) {
        const std::vector<std::string> all = host::Summary().reports;
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())),
                                        all.end());
    }

    TempFolder folder;
    std::vector<std::vector<std::string>> started;
};

TEST_F(FileChooserTest, AFileIsChosenByNameOrByRowsAndFoldersOpen) {
    const struct Case {
        const char* what;
        std::vector<Input> input;
        std::string chosen;
    } cases[] = {
        {"typed names", {{0, "docs"}, {VK_RETURN, ""}, {0, "c.txt"}, {VK_RETURN, ""}}, "docs/c.txt"},
        {"rows chosen by keys",
         {{VK_DOWN, ""}, {VK_DOWN, ""}, {VK_RETURN, ""}, {VK_DOWN, ""}, {VK_DOWN, ""}, {VK_RETURN, ""}},
         "docs/c.txt"},
        {"up again",
         {{0, "docs"}, {VK_RETURN, ""}, {0, ".."}, {VK_RETURN, ""}, {0, "a.txt"}, {VK_RETURN, ""}},
         "a.txt"},
        {"a pattern typed shows every file", {{0, "*.*"}, {VK_RETURN, ""}, {0, "b.iff"}, {VK_RETURN, ""}}, "b.iff"},
        {"Escape cancels", {{0, "a.txt"}, {VK_ESCAPE, ""}}, ""},
        {"End on the empty name line chooses the last row", {{VK_END, ""}, {VK_RETURN, ""}}, "a.txt"},
        {"in a folder opened, Home the first row",
         {{0, "docs"}, {VK_RETURN, ""}, {VK_HOME, ""}, {VK_DOWN, ""}, {VK_RETURN, ""}},
         "docs/c.txt"},
        {"and End the last", {{0, "docs"}, {VK_RETURN, ""}, {VK_END, ""}, {VK_RETURN, ""}}, "docs/c.txt"},
        {"in a name being typed Home and End move the caret",
         {{0, "txt"}, {VK_HOME, ""}, {0, "a."}, {VK_END, ""}, {VK_RETURN, ""}},
         "a.txt"},
    };
    for (const Case& c : cases) {
        started.clear();
        const std::string chosen = Choose(false, OFN_FILEMUSTEXIST, c.input);
        EXPECT_EQ(chosen, c.chosen.empty() ? "" : Path(c.chosen)) << c.what;
        // The folders first, then the files of the first type; hidden files are not shown.
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], (std::vector<std::string>{"[..]", "[docs]", "[gone]", "a.txt"})) << c.what;
    }
}

TEST_F(FileChooserTest, AMissingFileIsRefusedAndSavingOverAFileAsksFirst) {
    const size_t before = host::Summary().reports.size();
    // Open: a missing name is told and the chooser stays; the name typed anew is chosen.
    EXPECT_EQ(Choose(false, OFN_FILEMUSTEXIST,
                     {{0, "z.txt"},
                      {VK_RETURN, ""},
                      {kWait, ""},
                      {VK_RETURN, ""},
                      {kWait, ""},
                      {VK_END, ""},
                      {VK_BACK, ""},
                      {VK_BACK, ""},
                      {VK_BACK, ""},
                      {VK_BACK, ""},
                      {VK_BACK, ""},
                      {0, "a.txt"},
                      {VK_RETURN, ""}}),
              Path("a.txt"));
    // Save over a.txt: No keeps the chooser, Yes takes it; a new name is taken without a question.
    EXPECT_EQ(Choose(true, OFN_OVERWRITEPROMPT,
                     {{0, "a.txt"},
                      {VK_RETURN, ""},
                      {kWait, ""},
                      {VK_ESCAPE, ""},
                      {kWait, ""},
                      {VK_RETURN, ""},
                      {kWait, ""},
                      {VK_RETURN, ""}}),
              Path("a.txt"));
    EXPECT_EQ(Choose(true, OFN_OVERWRITEPROMPT, {{0, "new.txt"}, {VK_RETURN, ""}}), Path("new.txt"));
    EXPECT_EQ(BoxesAfter(before), (std::vector<std::string>{
                                      "Open: " + Path("z.txt") + ": File not found. Check the file name and try again.",
                                      "Save As: " + Replace("a.txt"), "Save As: " + Replace("a.txt")}));
}

TEST_F(FileChooserTest, ANameSavedWithoutExtensionGetsTheTypesAndATooLongPathIsRefusedNamingTheLimit) {
    const size_t before = host::Summary().reports.size();
    // "a" is saved as a.txt, the first type's, and asks before replacing it; "b.iff" keeps its own.
    EXPECT_EQ(Choose(true, OFN_OVERWRITEPROMPT, {{0, "a"}, {VK_RETURN, ""}, {kWait, ""}, {VK_RETURN, ""}}),
              Path("a.txt"));
    EXPECT_EQ(Choose(true, OFN_OVERWRITEPROMPT, {{0, "new"}, {VK_RETURN, ""}}), Path("new.txt"));
    EXPECT_EQ(Choose(true, 0, {{0, "*.*"}, {VK_RETURN, ""}, {0, "plain"}, {VK_RETURN, ""}}), Path("plain"));
    // A path longer than the asker takes is said, with the limit, and the chooser stays for a shorter one.
    FileChooser::Request request;
    request.save = true;
    request.title = "Save As";
    request.initialName = Path("");
    request.maxPath = Path("abc.txt").size();
    EXPECT_EQ(Run(request, {{0, "abcd.txt"},
                            {VK_RETURN, ""},
                            {kWait, ""},
                            {VK_RETURN, ""},
                            {kWait, ""},
                            {VK_BACK, ""},
                            {VK_BACK, ""},
                            {VK_BACK, ""},
                            {VK_BACK, ""},
                            {VK_BACK, ""},
                            {0, ".txt"},
                            {VK_RETURN, ""}}),
              Path("abc.txt"));
    EXPECT_EQ(BoxesAfter(before),
              (std::vector<std::string>{"Save As: " + Replace("a.txt"),
                                        "Save As: " + FileChooser::WrappedPath(Path("abcd.txt")) +
                                            "\nThe path is too long: it has " + std::to_string(request.maxPath + 1) +
                                            " characters, and at most " + std::to_string(request.maxPath) +
                                            " can be taken."}));
}

// The system takes a name of at most 255 bytes of UTF-8, and each of the game's letters past ASCII takes
// two or three: a name over it is refused naming the limit in bytes and the name's own length, and the
// chooser stays. A name just within it is taken.
TEST_F(FileChooserTest, ANameOverTheSystemsLimitInBytesIsRefusedWithItsLength) {
    const struct Case {
        const char* what;
        std::string typed;  // saved as .txt
        size_t letters;
        size_t bytes;  // 0: taken
    } cases[] = {
        {"letters of two bytes each", std::string(126, '\xE9'), 130, 256},
        {"letters of three bytes each", std::string(84, '\x80'), 88, 256},
        {"plain letters", std::string(252, 'n'), 256, 256},
        {"just within", std::string(125, '\xE9'), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = host::Summary().reports.size();
        const std::string chosen = Choose(
            true, 0, {{0, c.typed}, {VK_RETURN, ""}, {kWait, ""}, {VK_RETURN, ""}, {kWait, ""}, {VK_ESCAPE, ""}});
        if (c.bytes == 0) {
            EXPECT_EQ(chosen, Path("") + c.typed + ".txt");
            EXPECT_TRUE(BoxesAfter(before).empty());
            continue;
        }
        EXPECT_EQ(chosen, "");
        EXPECT_EQ(BoxesAfter(before),
                  (std::vector<std::string>{host::SystemText(
                      "Save As: " + FileChooser::WrappedPath(Path("") + c.typed + ".txt") +
                      "\nThe name is too long: it has " + std::to_string(c.letters) + " letters, which take " +
                      std::to_string(c.bytes) + " bytes on disk, and a name may take at most 255 bytes.")}));
    }
}

TEST_F(FileChooserTest, APathInAMessageIsBrokenAfterItsSeparatorsIntoLinesThatFit) {
    const std::string name(60, 'n');
    const struct Case {
        std::string path;
        std::string wrapped;
    } cases[] = {
        {"/short/path.zrp", "/short/path.zrp"},
        {"/" + std::string(30, 'a') + "/" + std::string(30, 'b') + "/c.zrp",
         "/" + std::string(30, 'a') + "/\n" + std::string(30, 'b') + "/c.zrp"},
        {"/d/" + name, "/d/\n" + name.substr(0, 48) + "\n" + name.substr(48)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileChooser::WrappedPath(c.path), c.wrapped) << c.path;
    }
}

TEST_F(FileChooserTest, AFolderThatCannotBeReadIsToldAndTheChooserStays) {
    const size_t before = host::Summary().reports.size();
    FileChooser::Request request;
    request.title = "Open";
    request.initialName = Path("");
    // Listed, then gone before it is opened: its row is chosen, the box told is closed, and a file of
    // the folder still shown is chosen.
    const auto removeIt = [&](FileChooser&) {
        std::filesystem::remove(folder.Path() / "gone");
        host::ForgetDirectoryListings();
    };
    EXPECT_EQ(Run(request,
                  {{VK_DOWN, ""},
                   {VK_DOWN, ""},
                   {VK_DOWN, ""},
                   {VK_RETURN, ""},
                   {kWait, ""},
                   {VK_RETURN, ""},
                   {kWait, ""},
                   {VK_END, ""},
                   {VK_BACK, ""},
                   {VK_BACK, ""},
                   {VK_BACK, ""},
                   {VK_BACK, ""},
                   {0, "a.txt"},
                   {VK_RETURN, ""}},
                  removeIt),
              Path("a.txt"));
    EXPECT_EQ(BoxesAfter(before), (std::vector<std::string>{"Open: " + Path("gone") + " is not accessible."}));
}

TEST_F(FileChooserTest, ADoubleClickedFolderOpensAndADoubleClickedFileIsChosen) {
    FileChooser::Request request;
    request.initialName = Path("");
    request.filter = std::string("Text files\0*.txt\0", 17);
    FileChooser::SetStartHook([&](FileChooser& chooser) {
        auto* list = static_cast<cJXListBoxWindow*>(chooser.GetControl(FileChooser::kList));
        // The row's middle on the root: the chooser's place, the list's place and the row.
        const auto rowAt = [&](int32_t row) {
            return std::pair<int32_t, int32_t>{
                chooser.GetLeft() + list->GetLeft() + 20,
                chooser.GetTop() + list->GetTop() + 1 + row * list->GetRowHeight() + list->GetRowHeight() / 2};
        };
        const auto [fx, fy] = rowAt(1);  // [docs]
        QueueClick(fx, fy);
        QueueClick(fx, fy);
        // In docs: [..], c.txt.
        const auto [cx, cy] = rowAt(1);
        QueueMove(cx + 3, cy, false);
        QueueClick(cx, cy);
        QueueClick(cx, cy);
    });
    EXPECT_EQ(FileChooser::Choose(root, request), Path("docs/c.txt"));
}

}  // namespace
