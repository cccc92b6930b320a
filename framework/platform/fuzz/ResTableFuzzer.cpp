// libFuzzer target: a resource-table script and the header it includes are compiled by the resource
// manager as at start-up, then every entry it made is resolved, opened and read. The input is the
// script, a NUL, then the text of the header h/ids.h beside it. Path separators in the script become
// '_', so that no name in it leads out of the scratch folder.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cJXResStream.h"

namespace {

// One scratch folder per process, so that parallel runs never share it; gone when the process ends.
struct ScratchFolder {
    ScratchFolder() {
        std::error_code error;
        std::filesystem::create_directories(path / "h", error);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("restable-fuzz-" + std::to_string(std::random_device{}()));
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
}

void ReadStream(cJXResStream& stream) {
    char buffer[256];
    uint32_t total = 0;
    while (total < 65536) {
        const uint32_t read = stream.Read(buffer, sizeof buffer);
        if (read == 0) {
            break;
        }
        total += read;
    }
    stream.Seek(stream.GetSize());
    stream.Seek(0);
    cQLString name;
    stream.GetName(&name);
}

void ReadEntries(cJXResMgr& manager) {
    for (const int32_t key : manager.GetKeys()) {
        const int32_t target = manager.ResolveReference(key);
        cQLString attribute;
        manager.GetAttribute(key, &attribute);
        const cJXResEntry* entry = manager.FindEntry(key);
        const cJXResEntry* resource = entry->IsReference() ? manager.FindEntry(target) : entry;
        cJXResStream* raw = nullptr;
        if (resource != nullptr && manager.OpenResource(key, resource->type, &raw)) {
            std::unique_ptr<cJXResStream> stream(raw);
            ReadStream(*stream);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder scratch;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    std::string script = input.substr(0, split);
    for (char& c : script) {
        if (c == '/' || c == '\\') {
            c = '_';
        }
    }
    WriteFile(scratch.path / "table.rt", script);
    WriteFile(scratch.path / "h" / "ids.h", split == std::string::npos ? std::string() : input.substr(split + 1));

    cJXResMgr manager;
    std::vector<cQLString> errors;
    manager.RegisterTableFile(cQLString((scratch.path / "table.rt").string()), cQLString(scratch.path.string() + "/"),
                              &errors);
    ReadEntries(manager);
    return 0;
}
