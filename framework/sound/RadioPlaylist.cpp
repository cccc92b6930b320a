/*
 * Lists a folder's wave names and hands them out in a circle. Scan or Add fills the vector, a
 * shuffle reorders it, and Skip or Next moves the cursor through it. Clear also resets the cursor,
 * which Scan relies on.
 */
#include "framework/sound/RadioPlaylist.h"

#include <algorithm>
#include <list>
#include <utility>

#include "framework/platform/cQLFileFinder.h"
#include "framework/sound/RadioShuffle.h"

void RadioPlaylist::Scan(const cQLString& folder) {
    Clear();
    cQLFileFinder finder(folder);
    finder.SetPattern(cQLString("*.wav"), false);
    std::list<cQLString> names;
    finder.ScanInto(names, kScanFiles);
    mNames.assign(names.begin(), names.end());
    std::sort(mNames.begin(), mNames.end(), [](const cQLString& a, const cQLString& b) {
        return static_cast<const std::string&>(a) < static_cast<const std::string&>(b);
    });
}

void RadioPlaylist::Clear() {
    mNames.clear();
    mCursor = kHead;
}

void RadioPlaylist::Shuffle(RandomGenerator& random) {
    RadioShuffle(mNames, random);
}

void RadioPlaylist::ShuffleKeepingEnds(RandomGenerator& random) {
    if (mNames.empty())
        return;
    // A copy, not a reference, because the shuffle moves the names about.
    const cQLString last = mNames.back();
    Shuffle(random);
    // The name heard last before the shuffle is not heard again at once.
    if (mNames.front() == last)
        std::swap(mNames.front(), mNames.back());
    mCursor = 0;
}

void RadioPlaylist::Skip() {
    // With three names the cursor runs -1, 0, 1, 2, -1, whereas Next goes from 2 straight to 0;
    // with no names it stays at -1.
    ++mCursor;
    if (mCursor >= static_cast<int32_t>(mNames.size()))
        mCursor = kHead;
}

cQLString RadioPlaylist::Next() {
    if (mNames.empty())
        return cQLString();
    ++mCursor;
    if (mCursor >= static_cast<int32_t>(mNames.size()))
        mCursor = 0;
    return mNames[static_cast<size_t>(mCursor)];
}
