// A private copy of the built program's data folder for one whole run of the game: "Tovis.ini" beside
// the (pretended) program names the copy, and the run happens inside it, as run.sh starts the game
// from its data folder. The game writes its neighbourhood back there, so the sample data stays as built
// for every other test. Leaving restores the working folder.
#pragma once

#include <filesystem>
#include <fstream>

#include "host/Files.h"
#include "host/Host.h"
#include "host/testing/TempFolder.h"

class ProgramCopy {
public:
    ProgramCopy() : data_(folder_.Path() / "data"), previous_(std::filesystem::current_path()) {
        std::filesystem::copy(TOVIS_DATA_FOLDER, data_, std::filesystem::copy_options::recursive);
        std::ofstream(folder_.Path() / "Tovis.ini") << "[Directories]\nData=" << data_.string() << "/\n";
        host::SetExecutablePath(folder_.File("tovis"));
        std::filesystem::current_path(data_);
        host::ForgetDirectoryListings();
    }
    ~ProgramCopy() {
        std::filesystem::current_path(previous_);
        host::ForgetDirectoryListings();
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    // The folder of the program and its "Tovis.ini".
    const std::filesystem::path& Program() const { return folder_.Path(); }
    const std::filesystem::path& Data() const { return data_; }

private:
    TempFolder folder_;
    std::filesystem::path data_;
    std::filesystem::path previous_;
};
