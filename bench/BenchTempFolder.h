// A fresh folder in the temporary folder for one benchmark's files, removed when it ends. The benchmarks
// build without the test framework, so they cannot use the tests' TempFolder.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class BenchTempFolder {
public:
    BenchTempFolder() {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() / ("tovis-bench-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~BenchTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchTempFolder(const BenchTempFolder&) = delete;
    BenchTempFolder& operator=(const BenchTempFolder&) = delete;

    // The path of a file in the folder, as a string for APIs that take one.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
