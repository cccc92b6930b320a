// One kind of a station's items: the wave file names of a folder, in a ring with a cursor. The cursor
// rests on the ring's head (before the first name) until it is moved or set.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/cQLString.h"

class RandomGenerator;

class RadioPlaylist {
public:
    static constexpr int32_t kHead = -1;

    // Empties the list and fills it with the folder's "*.wav" files, sorted by name so that every
    // system lists them alike. The cursor goes to the head.
    void Scan(const cQLString& folder);
    void Clear();
    void Add(const cQLString& name) { mNames.push_back(name); }

    bool IsEmpty() const { return mNames.empty(); }
    uint32_t GetCount() const { return static_cast<uint32_t>(mNames.size()); }
    const std::vector<cQLString>& GetNames() const { return mNames; }
    int32_t GetCursor() const { return mCursor; }

    // The radio's shuffle, in place.
    void Shuffle(RandomGenerator& random);
    // Shuffles so that the old last name does not come first, and puts the cursor on the first name.
    void ShuffleKeepingEnds(RandomGenerator& random);
    // Moves the cursor one step around the ring, the head included.
    void Skip();
    // Moves the cursor to the next name, passing over the head; the name, empty for an empty list.
    cQLString Next();

private:
    std::vector<cQLString> mNames;
    int32_t mCursor = kHead;
};
