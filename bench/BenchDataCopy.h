// A private copy of the sample data for a whole run of the game, as run.sh starts the game from its data
// folder: the game writes its neighbourhood back there. "Tovis.ini" beside the (pretended) program names
// the copy, and the run happens inside it; leaving restores the working folder and removes the copy.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include "host/Files.h"
#include "host/Host.h"

class BenchDataCopy {
public:
    // The copy goes into a new folder named after `name` in the temporary folder, one of its own for each
    // run: two runs at once on one machine would otherwise share, and remove, each other's data.
    explicit BenchDataCopy(const std::string& name)
        : folder_(NewFolder(name)), previous_(std::filesystem::current_path()) {
        std::filesystem::copy(TOVIS_CONTENT_DIR, folder_ / "data", std::filesystem::copy_options::recursive);
        std::ofstream(folder_ / "Tovis.ini") << "[Directories]\nData=" << (folder_ / "data").string() << "/\n";
        host::SetExecutablePath((folder_ / "tovis").string());
        std::filesystem::current_path(folder_ / "data");
        host::ForgetDirectoryListings();
    }
    ~BenchDataCopy() {
        std::filesystem::current_path(previous_);
        host::ForgetDirectoryListings();
        host::SetExecutablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    BenchDataCopy(const BenchDataCopy&) = delete;
    BenchDataCopy& operator=(const BenchDataCopy&) = delete;

private:
    static std::filesystem::path NewFolder(const std::string& name) {
        std::random_device random;
        for (;;) {
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / (name + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(folder))
                return folder;
        }
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};
