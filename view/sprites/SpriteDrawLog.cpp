/*
 * Keeps one process-wide list of draw records behind static functions. Recording is only a flag
 * that callers test for themselves: Add appends whatever it says, first dropping the oldest 32768
 * records once 65536 are held.
 */
#include "view/sprites/SpriteDrawLog.h"

#include <cstddef>

namespace {

std::vector<SpriteDrawRecord>& Log() {
    static std::vector<SpriteDrawRecord> records;
    return records;
}

bool gRecording = false;

}  // namespace

void SpriteDrawLog::SetRecording(bool on) {
    gRecording = on;
}

bool SpriteDrawLog::IsRecording() {
    return gRecording;
}

void SpriteDrawLog::Add(const SpriteDrawRecord& record) {
    std::vector<SpriteDrawRecord>& records = Log();
    if (records.size() >= kMaxRecords) {
        records.erase(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
    }
    records.push_back(record);
}

const std::vector<SpriteDrawRecord>& SpriteDrawLog::Records() {
    return Log();
}

void SpriteDrawLog::Clear() {
    Log().clear();
}
