// contentpack OUTPUT-FOLDER MANIFEST...: builds the sample content's resource files from their
// readable sources, through the game's own IFF and string-set writers.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/Files.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"
#include "tools/contentpack/ContentManifest.h"

namespace {

// Writes a Pascal string: a length byte, then the characters without a terminator, so "Door"
// becomes 04 44 6F 6F 72. `out` needs room for 256 bytes, and it is left untouched when the text
// is longer than 255 bytes.
bool ToPStr(const std::string& text, uint8_t* out) {
    if (text.size() > 255) {
        return false;
    }
    out[0] = static_cast<uint8_t>(text.size());
    text.copy(reinterpret_cast<char*>(out + 1), text.size());
    return true;
}

// Copies the bytes into a new handle, adds it as a resource and writes it at once. `converted` is
// 1 for bytes stored as they stand and 0 for big-endian data that readers still have to swap. The
// handle is disposed of here only when adding failed; once added it belongs to the file and goes
// through FreeResource.
bool AddBytes(IFFResFile& file, uint32_t type, const ContentResource& r, const std::vector<uint8_t>& bytes,
              int16_t converted) {
    MacHandle* h = NewHandle(static_cast<int32_t>(bytes.size()));
    if (h == nullptr) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), h->data);
    uint8_t name[256];
    // The name is cut to 255 bytes first, so ToPStr cannot fail here.
    ToPStr(r.name.substr(0, 255), name);
    file.AddResource(h, type, r.id, name, converted);
    if (file.GetError() != 0) {
        DisposeHandle(h);
        return false;
    }
    file.WriteResource(h);
    // The write's error is read before FreeResource is called, and FreeResource stands first in
    // the return so that it runs even after a failed write.
    const bool written = file.GetError() == 0;
    return file.FreeResource(h) == 0 && written;
}

// Builds the file under the temporary path of `output` and commits it only after every resource
// was added and the file closed without error. Any earlier return leaves without a commit.
bool WriteIff(const std::filesystem::path& path, const ContentFile& content) {
    tools::OutputFile output(path);
    if (!output.Ready()) {
        std::cerr << "contentpack: " << output.Error() << "\n";
        return false;
    }
    uint8_t pathName[256];
    IFFResFile file;
    // The order matters: a path too long for a Pascal string stops before Create, and OpenPath
    // needs the file that Create made.
    if (!ToPStr(output.TemporaryGamePath(), pathName) || file.Create(pathName) != 0 || file.OpenPath(pathName) != 0) {
        std::cerr << "contentpack: cannot create " << tools::ShownPath(path) << "\n";
        return false;
    }
    bool ok = true;
    for (const ContentResource& r : content.resources) {
        switch (r.kind) {
            case ContentResource::Kind::kStringSetMarker: {
                StringSet set;
                for (const std::string& s : r.strings) {
                    // String indexes start at 1, so one past the current count appends: the first
                    // string goes to 1, the second to 2.
                    set.SetString(static_cast<int16_t>(set.Count() + 1), s.data(), static_cast<int32_t>(s.size()));
                }
                uint8_t name[256];
                ToPStr(r.name.substr(0, 255), name);
                set.SetName(name);
                // After one failure `ok` stays false and the later resources are skipped, but the
                // loop still ends normally so that the file gets closed.
                ok = ok && set.Write(&file, r.id) == 0;
                break;
            }
            case ContentResource::Kind::kStringSetClassic:
                // Kept as the Mac tools stored it: big-endian and not converted, so readers swap it.
                ok = ok && AddBytes(file, TypeCode("STR#"), r, ClassicStringSetBytes(r.strings), 0);
                break;
            case ContentResource::Kind::kCaretText:
                ok = ok && AddBytes(file, kCStringSetResType, r, TextBytes(r.strings), 1);
                break;
            case ContentResource::Kind::kText:
                ok = ok && AddBytes(file, r.type, r, TextBytes(r.strings), 1);
                break;
            // Menus are kept as the Mac tools stored them: big-endian and not converted.
            case ContentResource::Kind::kMenu:
                ok = ok && AddBytes(file, TypeCode("MENU"), r, MenuResourceBytes(r.id, r.name, r.strings), 0);
                break;
            case ContentResource::Kind::kMenuBar:
                ok = ok && AddBytes(file, TypeCode("MBAR"), r, MenuBarResourceBytes(r.strings), 0);
                break;
        }
    }
    // Close stands before `ok` so that it is called even after a failure.
    ok = file.Close() == 0 && ok;
    if (!ok) {
        std::cerr << "contentpack: cannot write " << tools::ShownPath(path) << "\n";
        return false;
    }
    if (!output.Commit()) {
        std::cerr << "contentpack: " << output.Error() << "\n";
        return false;
    }
    return true;
}

// Writes the bytes of a single resource as the whole file, without id, type or name. The list must
// not be empty, as front() is taken unchecked. Kinds other than the two string sets are written as
// lines of text.
bool WritePlain(const std::filesystem::path& path, const ContentFile& content) {
    const ContentResource& r = content.resources.front();
    std::vector<uint8_t> bytes;
    if (r.kind == ContentResource::Kind::kStringSetClassic) {
        bytes = ClassicStringSetBytes(r.strings);
    } else if (r.kind == ContentResource::Kind::kStringSetMarker) {
        // The marker layout is big-endian here, unlike in WriteIff, where StringSet writes it in
        // native order.
        bytes = MarkerStringSetBigEndianBytes(r.strings);
    } else {
        bytes = TextBytes(r.strings);
    }
    std::string error;
    if (!tools::WriteOutput(path, bytes, &error)) {
        std::cerr << "contentpack: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for wrong usage and 1 at the first failure, which also ends the run; files committed
// before it stay in the output folder.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: contentpack OUTPUT-FOLDER MANIFEST...\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "contentpack: cannot read " << tools::ShownPath(argv[i]) << "\n";
            return 1;
        }
        std::stringstream text;
        // An empty manifest inserts nothing and only sets the stream's fail state; str() is then
        // empty and the parser decides what to make of it.
        text << in.rdbuf();
        const ContentManifest manifest = ParseContentManifest(text.str(), tools::ShownPath(argv[i]));
        if (!manifest.error.empty()) {
            // The parser's message already starts with the file and line, so it gets no program
            // name in front.
            std::cerr << manifest.error << "\n";
            return 1;
        }
        for (const ContentFile& file : manifest.files) {
            const std::filesystem::path path = output / file.path;
            std::error_code error;
            std::filesystem::create_directories(path.parent_path(), error);
            host::ForgetDirectoryListings();
            if (!(file.kind == ContentFile::Kind::kIff ? WriteIff(path, file) : WritePlain(path, file))) {
                return 1;
            }
        }
    }
    return 0;
}
