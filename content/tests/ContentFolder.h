// The content build's folder as the current folder while a test runs, as the game runs in its data
// folder; the folder the test started in comes back at the end.
#pragma once

#include <filesystem>

#include "host/Files.h"

class ContentFolder {
public:
    ContentFolder() : previous_(std::filesystem::current_path()) { Enter(TOVIS_CONTENT_DIR); }
    ~ContentFolder() { Enter(previous_); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

private:
    // Listings are cached by relative folder: a change of the current folder must drop them.
    static void Enter(const std::filesystem::path& folder) {
        std::filesystem::current_path(folder);
        host::ForgetDirectoryListings();
    }

    std::filesystem::path previous_;
};
