#include "resfile/files/IFFFileBuffer.h"

#include <algorithm>
#include <cstring>

OSErr IFFFileBuffer::Read(int32_t offset, void* buffer, int32_t count) {
    if (count <= 0) {
        return 0;
    }
    if (const uint8_t* held = InWindow(offset, count)) {
        std::memcpy(buffer, held, static_cast<size_t>(count));
        return 0;
    }
    if (count > kWindowSize / 2) {
        const OSErr error = Flush();
        if (error != 0) {
            return error;
        }
        int32_t got = count;
        return file_.ReadAt(offset, buffer, &got);
    }
    // Centred on the bytes wanted, so that a run of loads in either direction finds its next ones
    // read, and kept inside the file, so that a small file is read whole.
    int32_t at = std::min(offset - (kWindowSize - count) / 2, length_ - kWindowSize);
    at = std::clamp(at, 0, offset);
    // Not past the end: a read that comes up short asks the system again to be sure.
    const OSErr error = Fill(at, std::clamp(length_ - at, count, kWindowSize));
    if (error != 0 && error != kResErrShortRead) {
        return error;
    }
    const uint8_t* held = InWindow(offset, count);
    if (held == nullptr) {
        return kResErrShortRead;
    }
    std::memcpy(buffer, held, static_cast<size_t>(count));
    return 0;
}

OSErr IFFFileBuffer::Fill(int32_t offset, int32_t count) {
    const OSErr flushed = Flush();
    windowLength_ = 0;
    if (flushed != 0) {
        return flushed;
    }
    if (windowCapacity_ < count) {
        // Not zeroed: the read fills what is used.
        window_.reset(new uint8_t[static_cast<size_t>(count)]);
        windowCapacity_ = count;
    }
    windowAt_ = offset;
    int32_t got = count;
    const OSErr error = file_.ReadAt(offset, window_.get(), &got);
    windowLength_ = std::clamp(got, 0, count);
    return error;
}

const uint8_t* IFFFileBuffer::InWindow(int32_t offset, int32_t count) const {
    const int64_t from = static_cast<int64_t>(offset) - windowAt_;
    if (from < 0 || from + count > windowLength_) {
        return nullptr;
    }
    return window_.get() + from;
}

namespace {

// Copies the part of [offset, offset + count) that falls in [at, at + length) to `target`, which holds
// the bytes from `at`.
void CopyOverlap(int32_t offset, const uint8_t* bytes, int32_t count, int32_t at, int32_t length, uint8_t* target) {
    const int32_t from = std::max(offset, at);
    const int32_t to = std::min(offset + count, at + length);
    if (from < to) {
        std::memcpy(target + (from - at), bytes + (from - offset), static_cast<size_t>(to - from));
    }
}

}  // namespace

OSErr IFFFileBuffer::WriteThrough(int32_t offset, const void* data, int32_t count) {
    int32_t written = count;
    const OSErr error = file_.WriteAt(offset, data, &written);
    if (error != 0) {
        failed_ = true;
        return error;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    length_ = std::max(length_, offset + count);
    CopyOverlap(offset, bytes, count, windowAt_, windowLength_, window_.get());
    // A staged write there would later put back what was there before.
    for (auto& [at, run] : staged_) {
        CopyOverlap(offset, bytes, count, at, static_cast<int32_t>(run.size()), run.data());
    }
    return 0;
}

void IFFFileBuffer::ForgetWindow() {
    for (const auto& [from, to] : dirty_) {
        Stage(from, window_.get() + (from - windowAt_), to - from);
    }
    dirty_.clear();
    windowLength_ = 0;
}

void IFFFileBuffer::Write(int32_t offset, const void* data, int32_t count) {
    if (count <= 0) {
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    const int32_t end = offset + count;
    length_ = std::max(length_, end);
    // The window keeps showing the file as it will be; bytes wholly inside it are written from there.
    CopyOverlap(offset, bytes, count, windowAt_, windowLength_, window_.get());
    if (offset >= windowAt_ && end <= windowAt_ + windowLength_) {
        MarkDirty(offset, end);
        return;
    }
    Stage(offset, bytes, count);
}

void IFFFileBuffer::MarkDirty(int32_t from, int32_t to) {
    // Mostly a run of writes one behind the other.
    if (!dirty_.empty() && from >= dirty_.back().first && from <= dirty_.back().second) {
        dirty_.back().second = std::max(dirty_.back().second, to);
        return;
    }
    if (dirty_.empty() || from > dirty_.back().second) {
        dirty_.emplace_back(from, to);
        return;
    }
    dirty_.emplace_back(from, to);
    std::sort(dirty_.begin(), dirty_.end());
    size_t kept = 0;
    for (size_t i = 1; i < dirty_.size(); ++i) {
        if (dirty_[i].first <= dirty_[kept].second) {
            dirty_[kept].second = std::max(dirty_[kept].second, dirty_[i].second);
        } else {
            dirty_[++kept] = dirty_[i];
        }
    }
    dirty_.resize(kept + 1);
}

void IFFFileBuffer::Stage(int32_t offset, const uint8_t* bytes, int32_t count) {
    const int32_t end = offset + count;
    // The first staged run that reaches the new bytes, and the last one that they reach.
    auto first = staged_.upper_bound(offset);
    if (first != staged_.begin()) {
        auto before = std::prev(first);
        if (before->first + static_cast<int32_t>(before->second.size()) >= offset) {
            first = before;
        }
    }
    if (first == staged_.end() || first->first > end) {
        staged_.emplace_hint(first, offset, std::vector<uint8_t>(bytes, bytes + count));
        stagedBytes_ += count;
        return;
    }
    // One run takes the new bytes and every run they reach; the new bytes go in last, over the old.
    const int32_t start = std::min(offset, first->first);
    int32_t stop = end;
    auto after = first;
    for (; after != staged_.end() && after->first <= end; ++after) {
        stop = std::max(stop, after->first + static_cast<int32_t>(after->second.size()));
    }
    std::vector<uint8_t> merged;
    std::vector<uint8_t>& run = first->first == start ? first->second : merged;
    const size_t kept = run.size();
    stagedBytes_ += (stop - start) - static_cast<int64_t>(kept);
    // A run that grows is likely a save writing chunk after chunk: room for a window's worth at once.
    if (run.capacity() < static_cast<size_t>(stop - start)) {
        run.reserve(std::max({static_cast<size_t>(stop - start), 2 * run.capacity(), size_t{kWindowSize}}));
    }
    run.resize(static_cast<size_t>(stop - start));
    for (auto other = std::next(first, &run == &merged ? 0 : 1); other != after; ++other) {
        std::memcpy(run.data() + (other->first - start), other->second.data(), other->second.size());
        stagedBytes_ -= static_cast<int64_t>(other->second.size());
    }
    std::memcpy(run.data() + (offset - start), bytes, static_cast<size_t>(count));
    if (&run == &merged) {
        staged_.erase(first, after);
        staged_.emplace(start, std::move(merged));
    } else {
        staged_.erase(std::next(first), after);
    }
}

// Every write reaches the window where they meet, so its written ranges go last, over any staged run
// that holds older bytes there.
OSErr IFFFileBuffer::Flush() {
    OSErr error = 0;
    for (auto& [offset, bytes] : staged_) {
        int32_t count = static_cast<int32_t>(bytes.size());
        error = file_.WriteAt(offset, bytes.data(), &count);
        if (error != 0) {
            break;
        }
    }
    for (size_t i = 0; error == 0 && i < dirty_.size(); ++i) {
        int32_t count = dirty_[i].second - dirty_[i].first;
        error = file_.WriteAt(dirty_[i].first, window_.get() + (dirty_[i].first - windowAt_), &count);
    }
    if (error != 0) {
        failed_ = true;
        // What the file holds now is unknown: a window read before would show what it should.
        windowLength_ = 0;
    }
    staged_.clear();
    stagedBytes_ = 0;
    dirty_.clear();
    return error;
}

void IFFFileBuffer::Reset() {
    // A closed file holds no memory for its window.
    window_.reset();
    windowCapacity_ = 0;
    windowLength_ = 0;
    dirty_.clear();
    staged_.clear();
    stagedBytes_ = 0;
    length_ = 0;
    failed_ = false;
}
