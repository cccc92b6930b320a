// A fresh temporary folder for one test, removed when the test ends. It lives under $TOVIS_TEST_TMP
// (set by CTest for each test binary) or the system's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TempFolder {
public:
    // Named after the running test.
    TempFolder() : TempFolder(TestName()) {}
    // Named `name`, for a folder whose path must stay short (one that others are made inside).
    explicit TempFolder(std::string name) {
        const char* root = std::getenv("TOVIS_TEST_TMP");
        std::filesystem::path base =
            root != nullptr && root[0] != '\0' ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
        static std::atomic<unsigned> counter{0};
        std::random_device random;
        for (;;) {
            path_ = base / (name + "-" + std::to_string(random()) + "-" + std::to_string(counter++));
            std::error_code error;
            std::filesystem::create_directories(base, error);
            if (std::filesystem::create_directory(path_, error)) {
                break;
            }
            if (error) {
                ADD_FAILURE() << "cannot create " << path_ << ": " << error.message();
                break;
            }
        }
    }

    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The path of a file in the folder, as a string for APIs that take one.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    static std::string TestName() {
        std::string name = "tovis";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
            name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : name) {
                if (c == '/') {
                    c = '_';
                }
            }
        }
        return name;
    }

    std::filesystem::path path_;
};
