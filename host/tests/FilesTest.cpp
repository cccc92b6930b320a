// The Win32 file functions over Linux files: creation modes, case-insensitive lookup, renames that
// never replace, and directory searches with Windows wildcards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/Files.h"
#include "host/NewFiles.h"
#include "host/StdioFiles.h"
#include "host/testing/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Writes past the host, straight to disk, replacing what the file held. The stream is a temporary,
// so the text is flushed and the file closed before the next statement runs.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Returns the whole file byte for byte, zero bytes included. A file that can't be opened reads as
// an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Game paths written the Windows way, below the test's folder.
std::string GamePath(const TempFolder& folder, const std::string& relative) {
    // The folder's own path keeps its forward slashes and the rest follows after a backslash, so
    // each path built here mixes both separators and the host has to accept them together.
    return folder.Path().string() + "\\" + relative;
}

// One row of the creation table: a mode, whether the file is there beforehand, and the outcome.
// The last error is part of it even for a success, since CREATE_ALWAYS and OPEN_ALWAYS open an
// existing file and still report ERROR_ALREADY_EXISTS.
struct ModeCase {
    DWORD mode;
    bool exists;
    bool opens;
    DWORD lastError;
    DWORD sizeAfter;  // size of the file once opened; -1 when the file must not exist afterwards
};

TEST(FilesTest, CreationModesAgainstAFileSpelledInAnotherCase) {
    const std::vector<ModeCase> cases = {
        {CREATE_NEW, true, false, ERROR_FILE_EXISTS, 5},
        {CREATE_NEW, false, true, ERROR_SUCCESS, 0},
        {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
        {CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
        {OPEN_EXISTING, true, true, ERROR_SUCCESS, 5},
        {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ~0u},
        {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 5},
        {OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
        {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
        {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, ~0u},
    };
    for (const ModeCase& c : cases) {
        // A new folder for each row, so that a file created by one mode can't be found by the
        // next.
        TempFolder folder;
        fs::create_directory(folder.Path() / "Data");
        if (c.exists) {
            WriteText(folder.Path() / "Data" / "Hello.txt", "hello");
        }
        // A value that no row expects. Rows that want ERROR_SUCCESS pass only if CreateFileA sets
        // the last error itself when it succeeds, instead of leaving the old one.
        SetLastError(12345);
        // Both the folder and the file are asked for in another letter case than on disk, so the
        // existing rows depend on the lookup ignoring case in every component below the test's
        // folder.
        HANDLE file = CreateFileA(GamePath(folder, "DATA\\hello.TXT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  c.mode, 0, nullptr);
        const std::string label = "mode " + std::to_string(c.mode) + (c.exists ? " existing" : " missing");
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << label;
        EXPECT_EQ(GetLastError(), c.lastError) << label;
        // GetLastError was read before this point because the calls below may change it. The size
        // is compared only for an open file: 5 where "hello" is kept, 0 where the mode empties or
        // creates the file.
        if (file != INVALID_HANDLE_VALUE) {
            EXPECT_EQ(GetFileSize(file, nullptr), c.sizeAfter) << label;
            EXPECT_TRUE(CloseHandle(file));
        }
        // One file at most, under the first spelling it was given.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path() / "Data")) {
            names.push_back(entry.path().filename().string());
        }
        const std::vector<std::string> expected =
            c.exists ? std::vector<std::string>{"Hello.txt"}
                     : (c.opens ? std::vector<std::string>{"hello.TXT"} : std::vector<std::string>{});
        EXPECT_EQ(names, expected) << label;
    }
}

TEST(FilesTest, TruncateNeedsWriteAccessAndUnknownModesFail) {
    TempFolder folder;
    WriteText(folder.Path() / "f", "abc");
    // The refusal has to come before the file is touched: the contents are read back below and
    // must still be "abc".
    EXPECT_EQ(CreateFileA(folder.File("f").c_str(), GENERIC_READ, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The Win32 creation modes run from 1 to 5, so 6 is the first value past them.
    EXPECT_EQ(CreateFileA(folder.File("f").c_str(), GENERIC_READ, 0, nullptr, 6, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadText(folder.Path() / "f"), "abc");
    // Here the folder itself is missing, which gives ERROR_PATH_NOT_FOUND. A missing file in a
    // folder that exists gives ERROR_FILE_NOT_FOUND, as in the table above.
    EXPECT_EQ(CreateFileA(folder.File("missing\\f").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // A folder is not a file.
    EXPECT_EQ(CreateFileA(folder.Path().string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// A new file open for reading and writing, holding "abcdef", with the position at its end.
HANDLE NewSixLetterFile(const std::string& path) {
    // The path must be unused, because CREATE_NEW refuses an existing file. The checks are EXPECT
    // and not ASSERT since a fatal assertion needs a function returning void; callers therefore
    // assert the handle themselves, and they also have to close it.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    DWORD count = 0;
    EXPECT_TRUE(WriteFile(file, "abcdef", 6, &count, nullptr));
    EXPECT_EQ(count, 6u);
    return file;
}

TEST(FilesTest, ReadWriteSeekAndTruncate) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    HANDLE file = NewSixLetterFile(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    // The file ends at 6, so two back from the end is 4. The read then asks for 8 bytes, gets the
    // 2 that are left and moves the position to 6.
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 4u);
    char buffer[8] = {};
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(std::string(buffer, count), "ef");
    // At the end a read succeeds with nothing read.
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(count, 0u);
    // From position 6, seven back would be -1. The move is refused as a whole and not clamped to
    // 0, which the next query shows by still answering 6.
    EXPECT_EQ(SetFilePointer(file, -7, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 6u) << "a failed move leaves the position";
    EXPECT_EQ(SetFilePointer(file, 3, nullptr, FILE_BEGIN), 3u);
    // The file is cut at the current position, so the move to 3 has to come first. Of "abcdef"
    // only "abc" remains.
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(GetFileSize(file, nullptr), 3u);
    // A distance with its high half reaches past 4 GB.
    LONG high = 1;
    // The target is 1 * 4294967296 + 2. The low half, 2, comes back as the result and the high
    // half through the pointer. Moving past the end doesn't lengthen the file, so it still reads
    // "abc" after it is closed.
    EXPECT_EQ(SetFilePointer(file, 2, &high, FILE_BEGIN), 2u);
    EXPECT_EQ(high, 1);
    EXPECT_TRUE(FlushFileBuffers(file));
    ASSERT_TRUE(CloseHandle(file));
    EXPECT_EQ(ReadText(path), "abc");

    // The same file again with read access only: both ways of changing it, writing and moving its
    // end, must fail on this handle although the file itself is writable.
    HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteFile(reader, "x", 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_TRUE(CloseHandle(reader));
    // A closed handle, and the invalid one, are refused instead of followed.
    EXPECT_FALSE(CloseHandle(reader));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buffer, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // A size query has no separate success flag, so failure is told by the special value
    // INVALID_FILE_SIZE.
    EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
}

// Transfers at an offset, as a file that keeps its own map of where things are makes them.
TEST(FilesTest, TransfersAtAnOffsetLeaveThePosition) {
    TempFolder folder;
    const std::string path = folder.File("data.bin");
    HANDLE file = NewSixLetterFile(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    // Builds the structure that carries a transfer's offset: the low half is given, the high half
    // is 0 and there is no event. A fresh one is made for each transfer.
    const auto at = [](DWORD offset) { return OVERLAPPED{0, 0, offset, 0, nullptr}; };
    OVERLAPPED place = at(2);
    // Replaces the letters at 2 and 3, turning "abcdef" into "abXYef" without changing the length.
    ASSERT_TRUE(WriteFile(file, "XY", 2, &count, &place));
    EXPECT_EQ(count, 2u);
    place = at(8);
    // The file ends at 6, so writing at 8 leaves a gap at 6 and 7, which reads as zero bytes, and
    // makes the file 9 bytes long.
    ASSERT_TRUE(WriteFile(file, "z", 1, &count, &place));
    // Still the 6 left by the first plain write: neither transfer at an offset has moved the
    // position.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 6u);
    // The length 9 is spelled out because the text holds zero bytes; without it the string would
    // end after "abXYef".
    EXPECT_EQ(ReadText(path), std::string("abXYef\0\0z", 9));

    struct Read {
        DWORD offset;
        BOOL ok;
        std::string got;
        DWORD error;
    };
    // The file has 9 bytes and each read asks for 4. At 1 all four are there; at 7 only two are,
    // and a short read is still a success. At 9 and beyond the read fails with ERROR_HANDLE_EOF,
    // unlike a plain read at the end, which succeeds with a count of 0.
    const Read reads[] = {
        {1, TRUE, "bXYe", 0},
        {7, TRUE, std::string("\0z", 2), 0},
        {9, FALSE, "", ERROR_HANDLE_EOF},
        {100, FALSE, "", ERROR_HANDLE_EOF},
    };
    for (const Read& r : reads) {
        char buffer[4] = {};
        place = at(r.offset);
        // A value no read can give, so a failed read has to set the count to 0 itself. The string
        // built from the buffer relies on that: its length is the count.
        count = 99;
        EXPECT_EQ(ReadFile(file, buffer, sizeof buffer, &count, &place), r.ok) << r.offset;
        EXPECT_EQ(std::string(buffer, count), r.got) << r.offset;
        if (!r.ok) {
            EXPECT_EQ(GetLastError(), r.error) << r.offset;
        }
    }
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 6u);
    // No asynchronous transfers: an event to signal is refused.
    place = at(0);
    // What the event is doesn't matter, only that it isn't null, so the file's own handle serves.
    place.hEvent = file;
    char buffer[1];
    EXPECT_FALSE(ReadFile(file, buffer, 1, &count, &place));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(WriteFile(file, "q", 1, &count, &place));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(CloseHandle(file));
}

// The copy that replaces a file is made with the file as its template, so it keeps who may read it.
TEST(FilesTest, CreatedFileTakesTheTemplatesPermissions) {
    TempFolder folder;
    // The last mode grants everything to everyone. It is matched only if the process's umask
    // doesn't take bits away from what the template gives.
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_all | fs::perms::group_read, fs::perms::all}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const fs::path original = folder.Path() / "original";
        const fs::path copy = folder.Path() / "copy";
        WriteText(original, "x");
        fs::permissions(original, mode);
        // The template is passed as an open handle, not as a path, so it has to stay open until
        // both creations below are done.
        HANDLE model = CreateFileA(original.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(model, INVALID_HANDLE_VALUE);
        HANDLE made = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, model);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(CloseHandle(made));
        EXPECT_EQ(fs::status(copy).permissions(), mode);
        // An existing file keeps its own.
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
        made = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, model);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(CloseHandle(made));
        EXPECT_EQ(fs::status(copy).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(CloseHandle(model));
        // Both names are freed for the next round, where CREATE_NEW would fail on a copy left
        // behind.
        fs::remove(copy);
        fs::permissions(original, fs::perms::owner_all);
        fs::remove(original);
    }
    // A template that is not an open file creates nothing.
    const std::string refused = folder.File("refused");
    EXPECT_EQ(CreateFileA(refused.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, INVALID_HANDLE_VALUE),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(fs::exists(refused));
}

TEST(FilesTest, MoveNeverReplacesAndFindsFoldersWithoutRegardToCase) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "Sub");
    WriteText(folder.Path() / "a.txt", "A");
    WriteText(folder.Path() / "B.txt", "B");
    // "b.TXT" is no name on disk, but it finds B.txt and so counts as taken. Comparing exact names
    // would miss the clash and leave two files that differ only in case.
    EXPECT_FALSE(MoveFileA(GamePath(folder, "A.TXT").c_str(), GamePath(folder, "b.TXT").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(ReadText(folder.Path() / "a.txt"), "A");
    EXPECT_EQ(ReadText(folder.Path() / "B.txt"), "B");

    // The folder is found as Sub, while the new file's name, which matches nothing there, is taken
    // as typed.
    ASSERT_TRUE(MoveFileA(GamePath(folder, "a.txt").c_str(), GamePath(folder, "SUB\\c.txt").c_str()));
    EXPECT_FALSE(fs::exists(folder.Path() / "a.txt"));
    EXPECT_EQ(ReadText(folder.Path() / "Sub" / "c.txt"), "A");
    // Changing only the letter case is a rename of its own, not a clash.
    ASSERT_TRUE(MoveFileA(GamePath(folder, "sub\\c.txt").c_str(), GamePath(folder, "Sub\\C.TXT").c_str()));
    EXPECT_TRUE(fs::exists(folder.Path() / "Sub" / "C.TXT"));
    EXPECT_FALSE(fs::exists(folder.Path() / "Sub" / "c.txt"));

    // The two errors tell the sides apart: a missing source is ERROR_FILE_NOT_FOUND, a missing
    // folder on the target's side is ERROR_PATH_NOT_FOUND.
    EXPECT_FALSE(MoveFileA(GamePath(folder, "missing").c_str(), GamePath(folder, "other").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(MoveFileA(GamePath(folder, "B.txt").c_str(), GamePath(folder, "nowhere\\B.txt").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// The save that writes a copy beside a file and moves the copy over the file.
TEST(FilesTest, ReplacingMoveSwapsTheFileAndRefusesWhatWindowsRefuses) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "Sub");
    fs::create_directory(folder.Path() / "Empty");
    WriteText(folder.Path() / "save.tmp", "new");
    WriteText(folder.Path() / "Save.iff", "old");
    // Both names are given in another case. The replaced file keeps the spelling it had on disk,
    // Save.iff, and not the one in the call; only its contents become "new".
    ASSERT_TRUE(MoveFileExA(GamePath(folder, "SAVE.TMP").c_str(), GamePath(folder, "save.IFF").c_str(),
                            MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadText(folder.Path() / "Save.iff"), "new");
    EXPECT_FALSE(fs::exists(folder.Path() / "save.tmp"));
    // The moved-away name is forgotten: a file made under it now takes the spelling it is given.
    HANDLE made = CreateFileA(GamePath(folder, "SAVE.TMP").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(made));
    EXPECT_TRUE(fs::exists(folder.Path() / "SAVE.TMP"));

    struct Refusal {
        const char* from;
        const char* to;
        DWORD flags;
        DWORD error;
    };
    // Makes the target read-only for the third row, so it has to come after the move that
    // succeeds. A Linux rename asks for write access to the folder, not to the replaced file, so
    // the host must look at the file's own mode to refuse this.
    fs::permissions(folder.Path() / "Save.iff", fs::perms::owner_read);
    // Linux would also let a folder replace an empty folder, so the second row needs a check of
    // its own. In the fifth row the target is still read-only, yet without the replace flag the
    // answer is that it exists. The last row passes a flag other than MOVEFILE_REPLACE_EXISTING,
    // which is refused and not ignored.
    const Refusal refusals[] = {
        {"missing", "Save.iff", MOVEFILE_REPLACE_EXISTING, ERROR_FILE_NOT_FOUND},
        {"Sub", "Empty", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {"SAVE.TMP", "Save.iff", MOVEFILE_REPLACE_EXISTING, ERROR_ACCESS_DENIED},
        {"SAVE.TMP", "nowhere\\x", MOVEFILE_REPLACE_EXISTING, ERROR_PATH_NOT_FOUND},
        {"SAVE.TMP", "Save.iff", 0, ERROR_ALREADY_EXISTS},
        {"SAVE.TMP", "other", 0x2, ERROR_INVALID_PARAMETER},
    };
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(MoveFileExA(GamePath(folder, r.from).c_str(), GamePath(folder, r.to).c_str(), r.flags))
            << r.from << " -> " << r.to;
        EXPECT_EQ(GetLastError(), r.error) << r.from << " -> " << r.to;
    }
    // A refused move changes nothing: the source, the target and both folders are all still in
    // place.
    EXPECT_EQ(ReadText(folder.Path() / "Save.iff"), "new");
    EXPECT_TRUE(fs::exists(folder.Path() / "SAVE.TMP"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Sub"));
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Empty"));
}

TEST(FilesTest, CopyDeleteAndFolders) {
    TempFolder folder;
    WriteText(folder.Path() / "Src.bin", "payload");
    // The last argument says whether an existing target makes the copy fail. It is TRUE here and
    // succeeds because no Dst.bin exists yet in any spelling.
    ASSERT_TRUE(CopyFileA(GamePath(folder, "src.BIN").c_str(), GamePath(folder, "Dst.bin").c_str(), TRUE));
    EXPECT_EQ(ReadText(folder.Path() / "Dst.bin"), "payload");
    // Different and shorter contents, so the copies below can be told from the first one. After
    // the replacing copy Dst.bin must be just "new", with nothing left of the 7 bytes of
    // "payload".
    WriteText(folder.Path() / "Src.bin", "new");
    EXPECT_FALSE(CopyFileA(folder.File("Src.bin").c_str(), GamePath(folder, "DST.bin").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_TRUE(CopyFileA(folder.File("Src.bin").c_str(), GamePath(folder, "DST.bin").c_str(), FALSE));
    EXPECT_EQ(ReadText(folder.Path() / "Dst.bin"), "new");
    // Copying a file onto itself must not truncate it.
    EXPECT_FALSE(CopyFileA(folder.File("Src.bin").c_str(), GamePath(folder, "SRC.BIN").c_str(), FALSE));
    EXPECT_EQ(ReadText(folder.Path() / "Src.bin"), "new");

    EXPECT_TRUE(CreateDirectoryA(GamePath(folder, "Maps").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(GamePath(folder, "MAPS").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last component is created. As "a" doesn't exist the call fails and makes neither
    // folder.
    EXPECT_FALSE(CreateDirectoryA(GamePath(folder, "a\\b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    // The attributes are compared as whole values: a folder has the directory flag and nothing
    // else, and a plain file has FILE_ATTRIBUTE_NORMAL, which stands for no other flag being set.
    EXPECT_EQ(GetFileAttributesA(GamePath(folder, "maps").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesA(GamePath(folder, "dst.bin").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributesA(GamePath(folder, "none").c_str()), INVALID_FILE_ATTRIBUTES);

    // Deleting is for files only, so a folder is refused even when it is empty.
    EXPECT_FALSE(DeleteFileA(GamePath(folder, "Maps").c_str()));
    EXPECT_TRUE(DeleteFileA(GamePath(folder, "DST.BIN").c_str()));
    EXPECT_FALSE(fs::exists(folder.Path() / "Dst.bin"));
    // The name was found a moment ago under this same spelling; after the delete the host must no
    // longer answer from what it knew.
    EXPECT_FALSE(DeleteFileA(GamePath(folder, "DST.BIN").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FilesTest, ResolvePathSpellsExistingComponentsAsOnDisk) {
    TempFolder folder;
    const std::string root = folder.Path().string();
    fs::create_directories(folder.Path() / "Data" / "sub");
    WriteText(folder.Path() / "Data" / "sub" / "File.iff", "");
    // Lets a drive letter stand for the test's folder. The mapping outlasts the call, so it is set
    // to "/" again after the table.
    host::SetDriveRoot('q', root);
    // Pairs of a game path and the path expected for it. Components that exist take their spelling
    // on disk; from the first missing one on, the text stays as typed. A "." is dropped, but ".."
    // is kept and not folded away, and so is a slash at the end. The drive letter works in either
    // case and gives way to its root.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {root + "\\DATA\\Sub\\file.IFF", root + "/Data/sub/File.iff"},
        {root + "/data/SUB/", root + "/Data/sub/"},
        {root + "\\data\\NEW\\x.TXT", root + "/Data/NEW/x.TXT"},
        {root + "\\data\\.\\sub\\..\\SUB\\file.iff", root + "/Data/sub/../sub/File.iff"},
        {"Q:\\data\\sub\\FILE.IFF", root + "/Data/sub/File.iff"},
        {"q:/DATA", root + "/Data"},
    };
    for (const auto& [game, real] : cases) {
        EXPECT_EQ(host::ResolvePath(game.c_str()), real) << game;
    }
    host::SetDriveRoot('q', "/");

    // Entries made by the host are seen at once; those made behind its back are found on a miss.
    EXPECT_EQ(host::ResolvePath((root + "\\data\\LATE.txt").c_str()), root + "/Data/LATE.txt");
    // Created in another spelling than the miss just before. The same question must now answer
    // Late.txt, so the earlier miss may not be remembered as final.
    HANDLE file = CreateFileA((root + "\\data\\Late.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(host::ResolvePath((root + "\\data\\LATE.txt").c_str()), root + "/Data/Late.txt");
    WriteText(folder.Path() / "Data" / "Outside.txt", "");
    EXPECT_EQ(host::ResolvePath((root + "\\data\\outside.TXT").c_str()), root + "/Data/Outside.txt");
}

TEST(FilesTest, AFolderChangedBehindTheHostsBackIsListedAgainOnAMiss) {
    // Each change is made to a folder last changed long ago, whose listing the host keeps through
    // misses until the folder changes.
    struct ChangeCase {
        // Serves as the trace label and also as the name of the case's folder, so it has to be
        // unique among the cases and valid as a file name.
        const char* what;
        // Works on the disk directly, without going through the host, which can learn of it only
        // from the folder itself.
        std::function<void(const fs::path& folder)> change;
        const char* asked;
        const char* spelled;
    };
    const ChangeCase cases[] = {
        {"a file made", [](const fs::path& f) { WriteText(f / "Late.txt", ""); }, "late.TXT", "Late.txt"},
        {"a file renamed", [](const fs::path& f) { fs::rename(f / "Old.txt", f / "Renamed.txt"); }, "RENAMED.txt",
         "Renamed.txt"},
        {"a folder made", [](const fs::path& f) { fs::create_directory(f / "Sub"); }, "sub", "Sub"},
    };
    TempFolder temp;
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = temp.Path() / c.what;
        fs::create_directory(folder);
        WriteText(folder / "Old.txt", "");
        // Has to follow the writing of Old.txt, since creating an entry sets the folder's
        // modification time to now. With the time an hour back, the change made later shifts it by
        // far more than the clock's resolution.
        fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
        const std::string game = folder.string() + "\\" + c.asked;
        // Listed, and a miss that finds the folder as it was.
        EXPECT_EQ(host::ResolvePath((folder.string() + "\\old.TXT").c_str()), (folder / "Old.txt").string());
        EXPECT_EQ(host::ResolvePath((folder.string() + "\\none").c_str()), (folder / "none").string());
        // A name missing from the kept listing is answered without asking the disk, until the change.
        EXPECT_EQ(GetFileAttributesA(game.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
        // Adding or renaming an entry updates the folder's modification time, the sign by which
        // the next miss can tell that the kept listing is out of date.
        c.change(folder);
        EXPECT_NE(GetFileAttributesA(game.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(host::ResolvePath(game.c_str()), (folder / c.spelled).string());
    }
}

struct WildcardCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(FilesTest, WindowsWildcardRules) {
    // "*.*" and "file.*" also match names with no dot at all, and "*." matches only those. In the
    // middle of a name "?" needs exactly one character, so "a?c" refuses "ac", while "*" may match
    // nothing. Letter case is ignored, and the whole name has to match: "*.iff" refuses "a.iffx".
    const std::vector<WildcardCase> cases = {
        {"*.*", "README", true},      {"*.*", "a.b.c", true},         {"*", "x.y", true},
        {"*.iff", "House.IFF", true}, {"*.iff", "a.iffx", false},     {"*.iff", "iff", false},
        {"a?c", "abc", true},         {"a?c", "ac", false},           {"a*c", "ac", true},
        {"file.*", "file", true},     {"file.*", "files", false},     {"*.", "README", true},
        {"*.", "a.b", false},         {"T*s.ini", "Tovis.INI", true}, {"*a*b*", "xxaYYbzz", true},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(host::MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
    }
}

// Collects the names a search gives, in the order it gives them. An empty result means the search
// never started; the reason is stored only if the caller passes a place for it.
std::vector<std::string> Search(const std::string& pattern, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        if (error != nullptr) {
            *error = GetLastError();
        }
        return names;
    }
    // FindFirstFileA has already filled in the first entry, so it is taken before the next one is
    // asked for.
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileA(search, &data));
    // The loop ends on any failure, so this makes sure it was the end of the listing. It has to be
    // read before FindClose, which may set the last error itself.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    return names;
}

TEST(FilesTest, DirectorySearchMatchesWildcardsAndSkipsLinks) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "Objects");
    const fs::path objects = folder.Path() / "Objects";
    WriteText(objects / "a.iff", "12345");
    WriteText(objects / "B.IFF", "");
    WriteText(objects / "readme", "");
    fs::create_directory(objects / "sub");
    // This link would match "*.IFF" if links were listed. The one below points from sub back to
    // its own parent, so a program that walks folders through searches would never finish if it
    // were shown.
    fs::create_symlink(objects / "a.iff", objects / "link.iff");
    fs::create_directory_symlink(objects, objects / "sub" / "loop");

    const std::string base = GamePath(folder, "OBJECTS\\");
    // The order is fixed and ignores case: by byte value "B.IFF" would come before "a.iff". The
    // entries "." and ".." come first, and only where the pattern matches them.
    EXPECT_EQ(Search(base + "*.IFF"), (std::vector<std::string>{"a.iff", "B.IFF"}));
    EXPECT_EQ(Search(base + "*.*"), (std::vector<std::string>{".", "..", "a.iff", "B.IFF", "readme", "sub"}));
    // The only entry in sub is the link, so nothing but the two dot entries is left.
    EXPECT_EQ(Search(base + "SUB\\*"), (std::vector<std::string>{".", ".."}));

    WIN32_FIND_DATAA data;
    // A pattern without wildcards is a lookup of one file. It too ignores case and returns the
    // name as spelled on disk, along with the 5 bytes of its size.
    HANDLE search = FindFirstFileA((base + "A.IFF").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "a.iff");
    EXPECT_EQ(data.nFileSizeLow, 5u);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(FindClose(search));
    search = FindFirstFileA((base + "s*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(FindClose(search));

    host::SetDriveRoot('t', objects.string());
    // There is no separator after the colon, so the drive's root has to be joined to the pattern
    // as a folder.
    EXPECT_EQ(Search("T:*.iff"), (std::vector<std::string>{"a.iff", "B.IFF"}));
    host::SetDriveRoot('t', "/");

    DWORD error = 0;
    // A folder that exists but holds no match and a folder that is missing both give no names;
    // only the error tells them apart.
    EXPECT_TRUE(Search(base + "*.wav", &error).empty());
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(Search(GamePath(folder, "Missing\\*.*"), &error).empty());
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
}

// Names on disk are UTF-8, the game's are Windows-1252. Each row: a name as it stands on disk (made
// there by another program) and as the game lists it; the game opens each by the name it listed, and a
// file it creates under that name gets the UTF-8 name.
TEST(FilesTest, NamesOnDiskAreUtf8AndEveryListedNameOpensAgain) {
    const struct Case {
        std::string disk;
        std::string game;
    } cases[] = {
        {"d\xC3\xA4t\xC3\xA4.zrp", "d\xE4t\xE4.zrp"},  // UTF-8 letters of the code page
        {"\xE2\x82\xAC price.zrp", "\x80 price.zrp"},  // the euro sign, 0x80 in the code page
        {"old\xE9.zrp", "old\xE9.zrp"},                // written in the code page: not UTF-8
        {"\xE6\x97\xA5\xE6\x9C\xAC.zrp", "??.zrp"},    // letters the code page lacks
        {"a_rather_long_folder_name.zrp", "a_rather_long_folder_name.zrp"},
    };
    // In the third row the byte E9 would begin a three-byte UTF-8 sequence, but a dot follows, so
    // the name isn't UTF-8 and passes through unchanged. In the fourth each of the two letters
    // becomes one question mark.
    for (const Case& c : cases) {
        TempFolder folder;
        WriteText(folder.Path() / c.disk, "kept");
        EXPECT_EQ(Search(GamePath(folder, "*.zrp")), std::vector<std::string>{c.game}) << c.game;
        HANDLE file =
            CreateFileA(GamePath(folder, c.game).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.game;
        char text[8] = {};
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, text, sizeof text, &read, nullptr));
        EXPECT_EQ(std::string(text, read), "kept") << c.game;
        CloseHandle(file);
    }
    // Made by the game: the UTF-8 name, listed back as it was typed, found in another letter case.
    TempFolder folder;
    // The byte E4 becomes C3 A4 on disk and 80 becomes E2 82 AC. The listing turns both back, so
    // the game sees exactly what it typed.
    const std::string typed = "D\xE4T\xE4 \x80.zrp";
    HANDLE file = CreateFileA(GamePath(folder, typed).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(fs::exists(folder.Path() / "D\xC3\xA4T\xC3\xA4 \xE2\x82\xAC.zrp"));
    EXPECT_EQ(Search(GamePath(folder, "*.*")), (std::vector<std::string>{".", "..", typed}));
    EXPECT_NE(GetFileAttributesA(GamePath(folder, "d\xE4t\xE4 \x80.ZRP").c_str()), INVALID_FILE_ATTRIBUTES);
    // Neither component exists, so there is no name on disk to copy; the conversion has to be
    // applied to the typed text as well.
    EXPECT_EQ(host::ResolvePath(GamePath(folder, "NEW\\d\xE4t\xE4").c_str()),
              folder.Path().string() + "/NEW/d\xC3\xA4t\xC3\xA4");
}

TEST(FilesTest, TheCurrentFolderIsNamedInTheGamesText) {
    TempFolder folder;
    const fs::path named = folder.Path() / "d\xC3\xA4t\xC3\xA4";
    fs::create_directory(named);
    // The current folder belongs to the whole process. It is put back right after the one call
    // that needs it, before the check and before the temporary folder goes out of use.
    const fs::path before = fs::current_path();
    fs::current_path(named);
    char buffer[4096];
    // The result is the length without the terminator, here counted in the game's text, where each
    // accented letter is one byte and not two. The separators stay forward slashes.
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    fs::current_path(before);
    EXPECT_EQ(std::string(buffer, length), folder.Path().string() + "/d\xE4t\xE4");
}

TEST(FilesTest, CurrentDirectoryIsTheProcessFolderOrTheSizeItNeeds) {
    const std::string expected = std::filesystem::current_path().string();
    char buffer[4096];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    // Too small for any absolute path but "/". The call then returns the size it needs, one more
    // than the length because of the terminator, and the 'x' shows that it wrote nothing into the
    // buffer.
    char small[2] = {'x', '\0'};
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), expected.size() + 1);
    EXPECT_EQ(small[0], 'x');
}

TEST(FilesTest, LastErrorBelongsToEachThread) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    // Starts as something other than ERROR_SUCCESS, so the check below passes only if the thread
    // really stored what it saw.
    DWORD seen = 1;
    // A new thread starts with no error although this one has just set its own, and the error it
    // sets must not show up here. Joining it first makes reading the shared variable valid.
    std::thread other([&] {
        seen = GetLastError();
        SetLastError(ERROR_ACCESS_DENIED);
    });
    other.join();
    EXPECT_EQ(seen, ERROR_SUCCESS);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Nothing the game opens may block it: a FIFO (whose open waits for a writer), a device or a folder
// fails at once, in every access mode, and NotAFileReason says what the path is.
TEST(FilesTest, PathsThatAreNoRegularFileFailAtOnceWithTheirReason) {
    TempFolder folder;
    const fs::path fifo = folder.Path() / "tune.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder.Path() / "folder.iff");
    WriteText(folder.Path() / "plain.txt", "text");
    // The entries above were made without the host, so any listing it kept is dropped before the
    // lookups.
    host::ForgetDirectoryListings();
    // An empty reason means nothing stands against the path as a file: it is a regular one or
    // doesn't exist. Those rows check only the reason and skip the attempts to open.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {GamePath(folder, "tune.wav"), "is a FIFO"},
        {GamePath(folder, "folder.iff"), "is a folder"},
        {"/dev/null", "is a device"},
        {GamePath(folder, "plain.txt"), ""},
        {GamePath(folder, "missing.txt"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(host::NotAFileReason(c.path.c_str()), c.reason);
        if (c.reason[0] == '\0') {
            continue;
        }
        // A FIFO's plain open waits for the other end whether it reads or writes, and a plain open
        // of /dev/null would succeed. So each access is tried, with a mode that only opens and one
        // that may create, and all must give the same error.
        for (const DWORD access : {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}) {
            for (const DWORD mode : {OPEN_EXISTING, OPEN_ALWAYS}) {
                HANDLE file = CreateFileA(c.path.c_str(), access, 0, nullptr, mode, 0, nullptr);
                EXPECT_EQ(file, INVALID_HANDLE_VALUE) << access << " " << mode;
                EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << access << " " << mode;
                if (file != INVALID_HANDLE_VALUE) {
                    CloseHandle(file);
                }
            }
        }
        // The stdio way has to refuse the same paths, for reading, writing and appending alike.
        for (const char* mode : {"r", "w", "a"}) {
            std::FILE* file = host::OpenStdioFile(c.path.c_str(), mode);
            EXPECT_EQ(file, nullptr) << mode;
            if (file != nullptr) {
                std::fclose(file);
            }
        }
    }
}

// What a save finds at the name it writes its new file under first: a file (or a link to one) it may
// remove; anything else is said, a link to nothing among them, as writing through it would make a
// file wherever it points. A folder marked read-only takes no new files, whoever runs the game.
TEST(FilesTest, WhatStandsInTheWayOfANewFileAndAFolderThatTakesNone) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "folder.new");
    ASSERT_EQ(mkfifo((folder.Path() / "fifo.new").c_str(), 0600), 0);
    WriteText(folder.Path() / "plain.new", "text");
    fs::create_symlink(folder.Path() / "plain.new", folder.Path() / "tofile.new");
    // Its target lies in a folder that doesn't exist either, so following the link finds nothing.
    fs::create_symlink(folder.Path() / "gone" / "target", folder.Path() / "dangling.new");
    fs::create_symlink(folder.Path() / "folder.new", folder.Path() / "tofolder.new");
    fs::create_directory(folder.Path() / "locked");
    // The write bit alone is taken away, and it is put back once the check is done.
    fs::permissions(folder.Path() / "locked", fs::perms::owner_write, fs::perm_options::remove);
    host::ForgetDirectoryListings();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"folder.new", "is a folder"},
        {"fifo.new", "is a FIFO"},
        {"dangling.new", "is a symbolic link to nothing"},
        {"tofolder.new", "is a folder"},
        {"plain.new", ""},
        {"tofile.new", ""},
        {"missing.new", ""},
    };
    // Links are judged by what they lead to: the one to a folder gets the folder's reason, the one
    // to a file gets none. A name that isn't there has nothing in its way.
    for (const auto& c : cases) {
        EXPECT_EQ(host::InTheWayReason(GamePath(folder, c.name).c_str()), c.reason) << c.name;
    }
    EXPECT_TRUE(host::FolderTakesNewFiles(folder.Path().string().c_str()));
    EXPECT_FALSE(host::FolderTakesNewFiles(GamePath(folder, "locked").c_str()));
    fs::permissions(folder.Path() / "locked", fs::perms::owner_write, fs::perm_options::add);
}

// The stdio way finds a file spelled in another case, as CreateFileA does, and a file it creates is
// seen at once by the host's lookups, though the folder's listing was kept from before.
TEST(FilesTest, StdioFilesResolveTheGamePathAndTheirNewFilesAreSeen) {
    TempFolder temp;
    const fs::path folder = temp.Path() / "Dumps";
    fs::create_directory(folder);
    WriteText(folder / "Route.txt", "first\n");
    // Dated back after Route.txt is written, so that the listing made by the next lookup, a miss
    // for "new.txt", is one the host keeps.
    fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(GetFileAttributesA((folder.string() + "\\new.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    // Appending would quietly create a second file if the name weren't found. Both lines standing
    // in Route.txt show that the existing one was opened.
    std::FILE* appended = host::OpenStdioFile((folder.string() + "\\ROUTE.TXT").c_str(), "a");
    ASSERT_NE(appended, nullptr);
    std::fputs("second\n", appended);
    std::fclose(appended);
    EXPECT_EQ(ReadText(folder / "Route.txt"), "first\nsecond\n");

    std::FILE* created = host::OpenStdioFile((folder.string() + "\\New.txt").c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    // Asked in the spelling that missed before, while the file was created as New.txt, so the
    // answer can't come from the old listing.
    EXPECT_NE(GetFileAttributesA((folder.string() + "\\new.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    // A null path is answered with a null file even in a mode that would create one.
    EXPECT_EQ(host::OpenStdioFile(nullptr, "w"), nullptr);
}

}  // namespace
