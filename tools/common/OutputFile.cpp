/*
 * Writes a file by filling a temporary one and renaming it over the target. The constructor
 * resolves a symbolic link, checks the target and picks the temporary name; the caller then writes
 * there, closes its stream and calls Commit. error_ ties the steps together: while it holds a
 * refusal, no temporary name is chosen and Commit returns at once. WriteOutput runs the whole
 * sequence for content already in memory.
 */
#include "tools/common/OutputFile.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <system_error>

#include "host/Files.h"
#include "host/SystemText.h"
#include "tools/common/ShownPath.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// What a path names, for a refusal; empty for what may be replaced.
std::string KindOf(fs::file_type type) {
    // A status that could not be read (none or unknown) falls to the default case, so doubt ends
    // in a refusal.
    switch (type) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "a folder";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device";
        case fs::file_type::fifo:
            return "a fifo";
        case fs::file_type::socket:
            return "a socket";
        default:
            return "not a regular file";
    }
}

// The file a write to `path` lands in: a symbolic link is followed, so the link stays.
fs::path FinalTarget(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return path;
    }
    // Renaming over a link would replace the link itself. canonical fails for a link to nothing;
    // the path then comes back unchanged, and RefusalOf turns it down.
    const fs::path real = fs::canonical(path, error);
    return error ? path : real;
}

// For out.iff in process 1234 the first candidate is .out.iff.1234-0.tmp. The process id keeps
// concurrent runs apart, the atomic counter threads and repeated calls within one run.
fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    // Built by appending: g++ 12 warns falsely (-Wrestrict) on "literal" + string at -O2 and above.
    std::string stem = ".";
    stem += target.filename().string();
    stem += ".";
    stem += std::to_string(getpid());
    stem += "-";
    std::error_code error;
    for (;;) {
        fs::path candidate = target.parent_path() / (stem + std::to_string(counter++) + ".tmp");
        // symlink_status does not follow links, so a dangling link also counts as a name already
        // held.
        if (!fs::exists(fs::symlink_status(candidate, error))) {
            return candidate;
        }
    }
}

}  // namespace

std::string RefusalOf(const fs::path& path) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(path, error);
    // Without this test a dangling link would reach KindOf as not_found and pass as free to write.
    if (fs::is_symlink(link) && !fs::exists(fs::status(path, error))) {
        return "cannot write " + ShownPath(path) + ": it is a symbolic link to nothing";
    }
    const std::string kind = KindOf(fs::status(path, error).type());
    if (kind.empty()) {
        return {};
    }
    return "cannot write " + ShownPath(path) + ": it is " + kind + ", not a regular file; it is left as it was";
}

std::string OutputFile::TemporaryGamePath() const {
    return host::GameText(temporary_.string());
}

OutputFile::OutputFile(const fs::path& target) : target_(FinalTarget(target)) {
    // Checks the path as given, not target_, so the message names what the caller typed.
    error_ = RefusalOf(target);
    if (error_.empty()) {
        temporary_ = TemporaryBeside(target_);
    }
}

OutputFile::~OutputFile() {
    // On a refusal temporary_ is still empty, and there is nothing to remove.
    if (!committed_ && !temporary_.empty()) {
        std::error_code error;
        fs::remove(temporary_, error);
    }
}

bool OutputFile::Commit() {
    if (!error_.empty()) {
        return false;
    }
    // Checked again: the target may have changed while the output was being made.
    error_ = RefusalOf(target_);
    if (!error_.empty()) {
        return false;
    }
    std::error_code error;
    // The rename brings the temporary file's own mode along, so the old mode is copied onto it
    // first. A failure to do so does not stop the move: rename sets error afresh.
    const fs::file_status old = fs::status(target_, error);
    if (fs::is_regular_file(old)) {
        fs::permissions(temporary_, old.permissions(), error);
    }
    fs::rename(temporary_, target_, error);
    if (error) {
        error_ = "cannot write " + ShownPath(target_) + ": " + error.message();
        return false;
    }
    // Set after the move has succeeded; on the earlier returns the destructor still deletes the
    // temporary file.
    committed_ = true;
    // The game's file layer caches folder listings, and this move happened behind its back.
    host::ForgetDirectoryListings();
    return true;
}

bool WriteOutput(const fs::path& path, const std::string& text, std::string* error) {
    OutputFile output(path);
    if (!output.Ready()) {
        *error = output.Error();
        return false;
    }
    std::ofstream out(output.TemporaryPath(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk shows up in the test below, before Commit
    // replaces the old file.
    out.close();
    if (!out) {
        *error = "cannot write " + ShownPath(path);
        return false;
    }
    if (!output.Commit()) {
        *error = output.Error();
        return false;
    }
    return true;
}

bool WriteOutput(const fs::path& path, const std::vector<uint8_t>& bytes, std::string* error) {
    return WriteOutput(path, std::string(bytes.begin(), bytes.end()), error);
}

}  // namespace tools
