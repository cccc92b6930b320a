/*
 * Keeps a command's arguments in four separate deques. Two hold single values and are drained
 * oldest first through PopOldest; two hold pairs, which VisitPairs walks without consuming. The
 * public methods only choose the deque, so both of a kind behave alike.
 */
#include "framework/core/cQLGameCommand.h"

#include "framework/core/InterfaceIds.h"

namespace {

// `out` stays untouched when the list is empty, so test the result before reading it. After pushes
// of 5 and 7, the first call gives 5.
bool PopOldest(std::deque<uint32_t>& list, uint32_t& out) {
    if (list.empty())
        return false;
    out = list.front();
    list.pop_front();
    return true;
}

template <typename Pairs>
bool VisitPairs(const Pairs& pairs, GameCommandPairCallback callback, uint32_t user) {
    // The callback must not push to the list being walked: growing a deque invalidates this loop's
    // iterators.
    for (const auto& [first, second] : pairs)
        callback(first, second, user);
    return !pairs.empty();
}

}  // namespace

bool cQLGameCommand::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXUnknown && id != kIID_cIJXGameCommand)
        return false;
    *out = static_cast<cIJXGameCommand*>(this);
    AddRef();
    return true;
}

bool cQLGameCommand::PushInt(uint32_t value) {
    mInts.push_back(value);
    return true;
}

bool cQLGameCommand::PopInt(uint32_t& out) {
    return PopOldest(mInts, out);
}

bool cQLGameCommand::ForEachPair(GameCommandPairCallback callback, uint32_t user) {
    return VisitPairs(mPairs, callback, user);
}

bool cQLGameCommand::PushValue(uint32_t value) {
    mValues.push_back(value);
    return true;
}

bool cQLGameCommand::PopValue(uint32_t& out) {
    return PopOldest(mValues, out);
}

bool cQLGameCommand::ForEachSecondPair(GameCommandPairCallback callback, uint32_t user) {
    return VisitPairs(mSecondPairs, callback, user);
}

bool cQLGameCommand::PushPair(uint32_t first, uint32_t second) {
    mPairs.emplace_back(first, second);
    return true;
}

bool cQLGameCommand::PushSecondPair(uint32_t first, uint32_t second) {
    mSecondPairs.emplace_back(first, second);
    return true;
}
