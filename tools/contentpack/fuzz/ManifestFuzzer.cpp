// libFuzzer target: the input is a content manifest. It is parsed; a manifest that parses lists at
// least one file, and every file of its IFF files has a resource.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/contentpack/ContentManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ContentManifest manifest =
        ParseContentManifest(std::string(reinterpret_cast<const char*>(data), size), "fuzz.content");
    if (!manifest.error.empty())
        return 0;
    if (manifest.files.empty())
        std::abort();
    for (const ContentFile& file : manifest.files) {
        if (file.resources.empty())
            std::abort();
        for (const ContentResource& resource : file.resources) {
            if (resource.kind == ContentResource::Kind::kMenuBar)
                (void)MenuBarResourceBytes(resource.strings);
            else if (resource.kind == ContentResource::Kind::kMenu)
                (void)MenuResourceBytes(resource.id, resource.name, resource.strings);
            else
                (void)ClassicStringSetBytes(resource.strings);
        }
    }
    return 0;
}
