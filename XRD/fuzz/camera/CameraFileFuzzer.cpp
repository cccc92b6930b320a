// libFuzzer target: the input is a camera file. It is read, and what was read is saved and loaded
// back through the camera search path to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

#include "XRD/CameraRecord.h"

namespace {

// One scratch file per process, so that parallel runs never share it; gone when the process ends.
struct ScratchFile {
    ~ScratchFile() {
        std::error_code error;
        std::filesystem::remove(path, error);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("cam-fuzz-" + std::to_string(std::random_device{}()) + ".cam");
};

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ScratchFile scratch;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    CameraRecord record;
    if (record.Read(in) != XRD_OK) {
        if (record.GetErrorText().empty())
            std::abort();
        return 0;
    }
    if (record.Save(scratch.path.string()) != XRD_OK)
        std::abort();
    // The file holds the tag and the 36 bytes read, unchanged.
    const std::string saved = Contents(scratch.path);
    if (saved.size() != 40 || input.compare(0, 40, saved) != 0)
        std::abort();
    CameraRecord::SetSearchPath(scratch.path.parent_path().string());
    CameraRecord again;
    if (again.LoadFromFileName(scratch.path.filename().string()) != XRD_OK)
        std::abort();
    if (again.Save(scratch.path.string()) != XRD_OK || Contents(scratch.path) != saved)
        std::abort();
    return 0;
}
