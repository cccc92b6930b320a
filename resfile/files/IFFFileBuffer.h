// The reads and writes of an open IFF file, at their offsets: a window of the file read at once serves
// runs of loads, and writes are staged and reach the file together, so that a save of many resources
// costs a few calls to the system rather than several for each. A write inside the window is kept there
// (a resource rewritten where it was loaded from); others are staged apart.
#pragma once

#include "resfile/files/FlatFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class IFFFileBuffer {
public:
    // A load of up to half a window reads the window around it; a larger one reads just its bytes.
    static constexpr int32_t kWindowSize = 64 * 1024;
    // Staged writes that come to this much reach the file without waiting for a flush.
    static constexpr int32_t kStageLimit = 1024 * 1024;

    explicit IFFFileBuffer(FlatFile& file) : file_(file) {}

    // The length of the file as the staged writes will leave it; set from the file once it is open.
    int32_t Length() const { return length_; }
    void SetLength(int32_t length) { length_ = length; }

    // Bytes as the file holds them, the staged writes included. -48 when they run past the end.
    [[nodiscard]] OSErr Read(int32_t offset, void* buffer, int32_t count);
    // Reads exactly these bytes of the file into the window (after the staged writes); -48 when the
    // file ends first, with the bytes there are kept.
    [[nodiscard]] OSErr Fill(int32_t offset, int32_t count);
    // The window's copy of these bytes; null when the window does not hold them all.
    const uint8_t* InWindow(int32_t offset, int32_t count) const;
    // The window is read again from the file when next needed (what was written to it stays staged).
    void ForgetWindow();

    void Write(int32_t offset, const void* data, int32_t count);
    // Writes to the file at once (and over whatever is staged there); nothing is kept when it fails.
    [[nodiscard]] OSErr WriteThrough(int32_t offset, const void* data, int32_t count);
    // The staged writes reach the file, in the order of their offsets. They are dropped even when one
    // fails: the file then no longer holds what its writer believes, which Failed() tells.
    [[nodiscard]] OSErr Flush();
    [[nodiscard]] OSErr FlushWhenFull() { return stagedBytes_ >= kStageLimit ? Flush() : 0; }
    bool Failed() const { return failed_; }

    // Everything is forgotten, staged writes included: for a file that is closed.
    void Reset();

private:
    // Stages bytes apart from the window, merged with the staged runs they reach.
    void Stage(int32_t offset, const uint8_t* bytes, int32_t count);
    void MarkDirty(int32_t from, int32_t to);

    FlatFile& file_;
    int32_t length_ = 0;
    int32_t windowAt_ = 0;
    int32_t windowLength_ = 0;
    int32_t windowCapacity_ = 0;
    std::unique_ptr<uint8_t[]> window_;               // its first windowLength_ bytes are the file's from windowAt_
    std::vector<std::pair<int32_t, int32_t>> dirty_;  // written ranges of the window, in order, apart
    std::map<int32_t, std::vector<uint8_t>> staged_;  // by offset; never overlapping or touching
    int64_t stagedBytes_ = 0;
    bool failed_ = false;
};
