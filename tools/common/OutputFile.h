// The files a tool writes: each is written beside its target under a name of its own and moved over
// the target only once complete, so that a failed or interrupted run leaves the old output as it was.
// A target that exists and is not a regular file (a folder, a device, a fifo) is never replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// Empty when `path` may be written as a file: nothing is there, or a regular file (also behind a
// symbolic link). Otherwise the refusal, naming the path and what is there.
std::string RefusalOf(const std::filesystem::path& path);

class OutputFile {
public:
    // Checks the target at once: Ready() tells whether it may be written, Error() why not.
    explicit OutputFile(const std::filesystem::path& target);
    // Removes the temporary file unless Commit moved it.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Ready() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Where to write: a name beside the target that nothing holds yet.
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    // The same as the game's file functions take a path (the game's text, host::GameText), for a tool that
    // writes through them: the system's bytes handed over as they are would be read as the code page's
    // letters, and name another folder when the path holds a letter past ASCII.
    std::string TemporaryGamePath() const;
    // Moves the written file over the target, keeping a replaced file's permissions. False, with
    // Error() set, when the target has meanwhile become something else or the move fails.
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string error_;
    bool committed_ = false;
};

// The whole of `path` through an OutputFile; false with `error` set on failure.
bool WriteOutput(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string* error);
bool WriteOutput(const std::filesystem::path& path, const std::string& text, std::string* error);

}  // namespace tools
