// libFuzzer target: the input is a camera file. It is read, and what was read is saved and loaded
// back through the camera search path to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "XRD/cameras/CameraRecord.h"
#include "host/testing/ScratchFile.h"

namespace {

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFile scratch("cam-fuzz", ".cam");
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
