// The draw groups of one object definition, fetched from its file once and checked once: drawing asks
// for a group every frame, and must not walk the file's resource list each time.
#pragma once

#include "resfile/base/MacHandle.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

class iResFile;

class DrawGroupCache {
public:
    enum class State : uint8_t { kMissing, kWrongVersion, kReady };
    struct Found {
        State state = State::kMissing;
        MacHandle* handle = nullptr;  // kReady only; owned by the cache
    };

    DrawGroupCache() = default;
    ~DrawGroupCache();
    DrawGroupCache(const DrawGroupCache&) = delete;
    DrawGroupCache& operator=(const DrawGroupCache&) = delete;

    // The group resource `id` of the file. One that does not hold together is reported once on the debug
    // stream and counts as a wrong version: it is shown as missing art, never walked.
    Found Get(iResFile* file, int16_t id);
    void Clear();
    // Says, once per group and kind of fault, why the object's art cannot be drawn as the group says
    // ("is missing"), naming the file. `kind` tells faults apart when `why` carries details (the first
    // direction found without a picture); by default the text itself does. `drawn` says what the player
    // sees instead; by default the object is drawn as missing art.
    void ReportOnce(iResFile* file, int16_t id, const std::string& why, const char* kind = nullptr,
                    const char* drawn = nullptr);

private:
    std::map<int16_t, Found> found_;
    std::set<std::pair<int16_t, std::string>> said_;
};
