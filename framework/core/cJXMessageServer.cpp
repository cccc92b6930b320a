/*
 * Delivers messages to the targets registered for their type, either directly or from a post queue
 * that PumpMessages drains later. One lock covers sending, posting, pumping and the target table,
 * and it stays held while targets run. It has to allow re-entry by the same thread, because
 * PumpMessages calls SendMessage with the lock taken. Removing a target only marks its entry;
 * marked entries are unlinked once no delivery is in progress, so a list being walked keeps its
 * nodes.
 */
#include "framework/core/cJXMessageServer.h"

#include <algorithm>

#include "framework/core/InterfaceIds.h"

namespace {
// The table's size when the server is made, in types.
constexpr size_t kInitialTypeCount = 100;
}  // namespace

cJXMessageServer::cJXMessageServer() {
    mTargets.reserve(kInitialTypeCount);
}

bool cJXMessageServer::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXMessageServer && id != kIID_cIJXUnknown)
        return false;
    *out = static_cast<cIJXMessageServer*>(this);
    AddRef();
    return true;
}

bool cJXMessageServer::HasLiveTarget(const TargetList& targets) {
    return std::any_of(targets.begin(), targets.end(), [](const Registration& entry) { return !entry.removed; });
}

bool cJXMessageServer::SendMessage(const JXMessage* message) {
    cQLLock lock(&mLock);
    // Type 0 is not delivered, and a type without targets reaches nobody; both give true, so the
    // result does not tell whether a target was called.
    if (message->type == 0)
        return true;
    auto found = mTargets.find(message->type);
    if (found == mTargets.end())
        return true;
    // The list lives until the delivery ends (Purge waits for depth 0); targets appended meanwhile are
    // reached by the same walk.
    TargetList& targets = found->second;
    // A depth and not a flag, because a target may send again from DoMessage. The inner delivery
    // goes from 2 back to 1 and leaves marked entries alone; the outer one reaches 0 and purges
    // them.
    ++mDeliveryDepth;
    for (auto entry = targets.begin(); entry != targets.end(); ++entry) {
        if (!entry->removed)
            entry->target->DoMessage(*message);
    }
    if (--mDeliveryDepth == 0)
        Purge();
    return true;
}

void cJXMessageServer::Purge() {
    for (auto entry = mTargets.begin(); entry != mTargets.end();) {
        entry->second.remove_if([](const Registration& registration) { return registration.removed; });
        entry = entry->second.empty() ? mTargets.erase(entry) : std::next(entry);
    }
}

bool cJXMessageServer::PostMessage(const JXMessage* message, bool toBack) {
    cQLLock lock(&mLock);
    return toBack ? mPostQueue.PostBack(*message) : mPostQueue.PostFront(*message);
}

bool cJXMessageServer::AddTarget(cIJXMessageTarget* target, uint32_t type) {
    cQLLock lock(&mLock);
    TargetList& targets = mTargets[type];
    // A marked entry does not count as present. A target that is removed and added again during a
    // delivery gets a new entry at the end, and the same walk can then call it once more.
    const bool present = std::any_of(targets.begin(), targets.end(), [target](const Registration& entry) {
        return entry.target == target && !entry.removed;
    });
    if (!present)
        targets.push_back({target, false});
    return true;
}

bool cJXMessageServer::RemoveTarget(cIJXMessageTarget* target, uint32_t type) {
    cQLLock lock(&mLock);
    auto found = mTargets.find(type);
    if (found == mTargets.end())
        return true;
    for (Registration& entry : found->second) {
        if (entry.target == target)
            entry.removed = true;
    }
    if (mDeliveryDepth == 0)
        Purge();
    return true;
}

bool cJXMessageServer::PumpMessages(uint32_t) {
    cQLLock lock(&mLock);
    JXMessage message;
    // Messages posted by targets during the loop are delivered in the same call, which ends when
    // the queue is empty.
    while (mPostQueue.PopFront(message))
        SendMessage(&message);
    return true;
}

uint32_t cJXMessageServer::GetTypeCount() {
    cQLLock lock(&mLock);
    // During a delivery the table can still hold types whose targets are all marked removed; these
    // are not counted.
    return static_cast<uint32_t>(
        std::count_if(mTargets.begin(), mTargets.end(), [](const auto& entry) { return HasLiveTarget(entry.second); }));
}
