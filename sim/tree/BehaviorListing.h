// The text listing of every tree of an object ("Save Behaviors As Text"): one line per node, the
// private trees first, then (unless private only) the semi-global and the global ones.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class Behavior;

struct BehaviorListingOptions {
    static constexpr size_t kMaxPathChars = 512;

    // Copies `path` only when it has at most kMaxPathChars characters; a longer one leaves the path.
    void SetPath(const char* path);

    std::string path;             // the game path written when there is no stream
    int32_t privateOnly = 0;      // only the object's own trees
    int32_t useNames = 0;         // node texts and tree names instead of numbers
    std::FILE* stream = nullptr;  // an open stream to write to; not closed
};

// Writes the listing to the options' stream, or else to the file of the path (nothing when it cannot
// be made). False when nothing could be written.
bool WriteBehaviorsAsText(Behavior* behavior, const BehaviorListingOptions& options);
