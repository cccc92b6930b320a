/*
 * Keeps draw records in call order until Clear empties them; the list is built on first use.
 */
#include "view/SpriteDrawLog.h"

namespace {

std::vector<SpriteDrawRecord>& Log() {
    static std::vector<SpriteDrawRecord> records;
    return records;
}

}  // namespace

void SpriteDrawLog::Add(const SpriteDrawRecord& record) {
    Log().push_back(record);
}

// This is the live list, so a later Add may move its elements.
const std::vector<SpriteDrawRecord>& SpriteDrawLog::Records() {
    return Log();
}

void SpriteDrawLog::Clear() {
    Log().clear();
}
