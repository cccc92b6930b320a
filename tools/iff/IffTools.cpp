/*
 * Lists, prints, packs and unpacks IFF resource files. Dump, DumpResource and Unpack open the file
 * read-only through OpenIff, while Pack builds a new one under a temporary path and commits it at
 * the end. The packed file name carries a resource's id, name and type between the two directions:
 * Unpack makes it from a resource and Pack parses it back. No state is kept between calls; a
 * failing function puts one message in `error` and returns false, and where a resource file is
 * open it is closed first.
 */
#include "tools/iff/IffTools.h"

#include "host/Files.h"
#include "host/SystemText.h"
#include "resfile/files/IFFChunkHeader.h"
#include "resfile/files/IFFResFile.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <vector>

namespace ifftools {

namespace {

// Codes without a text of their own are shown by number, so that no failure goes unnamed.
std::string ErrorText(OSErr error) {
    switch (error) {
        case kResErrShortRead:
            return "the file is truncated";
        case kResErrBadFormat:
            return "not an IFF file, or its chunks do not fit in it";
        case kResErrIO:
            return "cannot open the file";
        case kResErrExists:
            return "the file already exists";
        case kResErrCannotCreate:
            return "cannot create the file";
        case kResErrAlreadyOpen:
            return "the file is already open";
        default:
            return "resource-file error " + std::to_string(error);
    }
}

// Returns false so that a caller can set the message and fail in one statement. `error` must not
// be null.
bool Fail(std::string* error, const std::string& message) {
    *error = message;
    return false;
}

// A Pascal string with room for the longest case: the length byte and 255 characters.
struct PathName {
    uint8_t bytes[256];
};

// Leaves `out` unset when the text is too long, so the result has to be checked unless the length
// is already known to fit.
bool ToPName(const std::string& text, PathName* out) {
    if (text.size() > 255) {
        return false;
    }
    out->bytes[0] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), out->bytes + 1);
    return true;
}

// Only for reading: a file open for writing could be compacted when it is closed.
bool OpenIff(IFFResFile& file, const std::string& path, std::string* error) {
    // A path longer than 255 bytes is never passed to the file; it is reported as a file that
    // cannot be opened.
    PathName name;
    // The game's file functions take the game's text.
    const OSErr result = ToPName(host::GameText(path), &name) ? file.OpenReadOnly(name.bytes) : kResErrIO;
    if (result != 0) {
        return Fail(error, tools::ShownPath(path) + ": " + ErrorText(result));
    }
    return true;
}

std::string NameOf(IFFResFile& file, MacHandle* handle) {
    uint8_t name[256];
    // A zero length makes the result an empty string if no name is written into the buffer.
    name[0] = 0;
    file.GetResourceName(handle, name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

// Packs the characters with the first in the highest byte: "STR#" becomes 0x53545223, and the
// three characters "ABC" become 0x00414243. `type` is left alone on failure.
bool ParseTypeCode(const std::string& text, uint32_t* type) {
    if (text.size() < 3 || text.size() > 4) {
        return false;
    }
    uint32_t code = 0;
    for (char c : text) {
        code = (code << 8) | static_cast<uint8_t>(c);
    }
    *type = code;
    return true;
}

// The reverse of ParseTypeCode. Only a zero in the highest byte is dropped, so 0x00414243 gives
// "ABC"; a zero lower down stays in the text as a zero character.
std::string TypeCodeText(uint32_t type) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>((type >> shift) & 0xFF);
        if (!(shift == 24 && c == 0)) {
            text += c;
        }
    }
    return text;
}

// Splits at the second '#' and at the last dot: "#128#Front door.STR#" gives id 128, name "Front
// door" and type "STR#". The name may therefore hold dots and '#', and the type may hold '#' but
// no dot. `out` is written only when all parts are valid.
bool ParsePackedFileName(const std::string& fileName, PackedFileName* out) {
    if (fileName.size() < 2 || fileName[0] != '#') {
        return false;
    }
    const size_t second = fileName.find('#', 1);
    const size_t dot = fileName.rfind('.');
    if (second == std::string::npos || dot == std::string::npos || dot < second) {
        return false;
    }
    const std::string number = fileName.substr(1, second - 1);
    // Six characters are enough for the longest id, "-32768", and keep the number well within a
    // long.
    if (number.empty() || number.size() > 6) {
        return false;
    }
    size_t used = 0;
    long id = 0;
    // stol throws when the text does not start with a number, as in "#abc#name.STR#".
    try {
        id = std::stol(number, &used);
    } catch (...) {
        return false;
    }
    // `used` falls short of the size when something follows the digits, as in "12a". The range
    // check keeps the cast to 16 bits from changing the id.
    if (used != number.size() || id < -32768 || id > 32767) {
        return false;
    }
    PackedFileName result{static_cast<int16_t>(id), fileName.substr(second + 1, dot - second - 1), 0};
    // The limit on the name lets Pack turn it into a Pascal string without a check.
    if (result.name.size() > 255 || !ParseTypeCode(fileName.substr(dot + 1), &result.type)) {
        return false;
    }
    *out = result;
    return true;
}

// Returns an empty string when parsing the result could not give the same resource back or the
// name could not be a file's. A '/' would split the path and a zero character would end it early.
std::string MakePackedFileName(const PackedFileName& packed) {
    const std::string type = TypeCodeText(packed.type);
    for (char c : type + packed.name) {
        if (c == '/' || c == '\0') {
            return {};
        }
    }
    // A dot in the type would become the last dot of the file name, and ParsePackedFileName would
    // split there instead.
    if (type.size() < 3 || type.find('.') != std::string::npos) {
        return {};
    }
    const std::string id = std::to_string(packed.id);
    return "#" + id + "#" + packed.name + "." + type;
}

// Goes through the file twice: the resource file checks it and supplies the names, while the raw
// bytes give the chunks in file order, including those that are no resources.
bool Dump(const std::string& iffPath, std::ostream& out, std::string* error) {
    IFFResFile file;
    if (!OpenIff(file, iffPath, error)) {
        return false;
    }
    // The chain in file order; the open has already checked that every chunk fits.
    std::ifstream in(iffPath, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out << "offset    type  id      size      flags   name\n";
    // The loop ends when no whole chunk header is left. A chunk's size counts its own header, so
    // adding it to `at` leads to the next one.
    for (size_t at = kIFFFileHeaderSize; at + kIFFChunkHeaderSize <= bytes.size();) {
        IFFChunkHeader header;
        header.Decode(&bytes[at]);
        std::string name;
        // Free and internal chunks are listed too, but with an empty name and without being looked
        // up.
        if ((header.flags & (kIFFChunkFree | kIFFChunkInternal)) == 0) {
            if (MacHandle* handle = file.GetResource(header.type, header.id, nullptr)) {
                name = NameOf(file, handle);
            }
        }
        // Each line has its own stream, so the alignment and number base set here do not stay
        // behind on the caller's `out`.
        std::ostringstream line;
        line << std::left << std::setw(10) << at << std::setw(6) << TypeCodeText(header.type) << std::setw(8)
             << header.id << std::setw(10) << header.size << "0x" << std::hex << std::setw(6) << header.flags
             << std::dec << name;
        out << line.str() << "\n";
        at += header.size;
    }
    (void)file.Close();  // everything wanted is read
    return true;
}

bool DumpResource(const std::string& iffPath, uint32_t type, int16_t id, std::ostream& out, std::string* error) {
    IFFResFile file;
    if (!OpenIff(file, iffPath, error)) {
        return false;
    }
    MacHandle* handle = file.GetResource(type, id, nullptr);
    if (handle == nullptr) {
        // The error is read before the file is closed. For kResErrNotFound the message already
        // says everything; other codes add their text.
        const OSErr code = file.GetError();
        (void)file.Close();  // the first failure is the one to report
        return Fail(error, "no resource " + TypeCodeText(type) + " " + std::to_string(id) + " in " + iffPath +
                               (code == kResErrNotFound ? "" : ": " + ErrorText(code)));
    }
    out << TypeCodeText(type) << " " << id << " \"" << NameOf(file, handle) << "\" " << handle->size << " bytes\n";
    // Each row shows 16 bytes. A resource of 20 bytes gives rows at 0 and 0x10, the second with 4
    // bytes and 12 blank cells of three characters, so that the text column stays aligned.
    for (int32_t row = 0; row < handle->size; row += 16) {
        // A full row takes 9 characters for the offset and 16 times 3 for the bytes, 57 and a
        // terminator, which fits.
        char line[100];
        int n = std::snprintf(line, sizeof line, "%08x ", static_cast<unsigned>(row));
        std::string text;
        for (int32_t i = row; i < row + 16; ++i) {
            if (i < handle->size) {
                n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " %02x", handle->data[i]);
                const uint8_t c = handle->data[i];
                // Only printable ASCII, 32 to 126, is shown as itself.
                text += c >= 32 && c < 127 ? static_cast<char>(c) : '.';
            } else {
                n += std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "   ");
            }
        }
        out << line << "  " << text << "\n";
    }
    (void)file.Close();  // everything wanted is read
    return true;
}

// Checks all file names before any output is prepared, so a wrong or double name stops the work
// early. Subfolders are passed over without an error.
bool Pack(const std::filesystem::path& folder, const std::string& iffPath, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Fail(error, tools::ShownPath(folder) + ": not a folder");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting gives the resources a fixed order. `names` is filled
    // in the same order, so names[i] belongs to files[i].
    std::sort(files.begin(), files.end());
    std::vector<PackedFileName> names;
    for (const auto& path : files) {
        PackedFileName packed;
        if (!ParsePackedFileName(path.filename().string(), &packed)) {
            return Fail(error, tools::ShownPath(path) + ": not named \"#id#name.TYP\"");
        }
        for (const PackedFileName& other : names) {
            // Compares the parsed ids, so "#5#a.STR#" and "#05#b.STR#" clash although their file
            // names differ.
            if (other.type == packed.type && other.id == packed.id) {
                return Fail(error, tools::ShownPath(path) + ": a second " + TypeCodeText(packed.type) + " " +
                                       std::to_string(packed.id));
            }
        }
        names.push_back(packed);
    }
    tools::OutputFile output(iffPath);
    if (!output.Ready()) {
        return Fail(error, output.Error());
    }
    // Spelled in any case, as the game's files are found.
    if (GetFileAttributesA(iffPath.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return Fail(error, iffPath + ": " + ErrorText(kResErrExists));
    }
    PathName pathName;
    // It is the temporary path that has to fit, as that is the one created and opened.
    if (!ToPName(output.TemporaryGamePath(), &pathName)) {
        return Fail(error, iffPath + ": path longer than 255 characters");
    }
    IFFResFile file;
    OSErr result = file.Create(pathName.bytes);
    if (result == 0) {
        result = file.OpenPath(pathName.bytes);
    }
    if (result != 0) {
        return Fail(error, iffPath + ": " + ErrorText(result));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(files[i], std::ios::binary);
        std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading to the end leaves the stream good or at its end; a file that could not be opened
        // is neither.
        if (!in.good() && !in.eof()) {
            (void)file.Close();  // the first failure is the one to report
            return Fail(error, tools::ShownPath(files[i]) + ": cannot be read");
        }
        MacHandle* handle = NewHandle(static_cast<int32_t>(data.size()));
        if (handle == nullptr) {
            (void)file.Close();  // the first failure is the one to report
            return Fail(error, tools::ShownPath(files[i]) + ": out of memory");
        }
        std::copy(data.begin(), data.end(), handle->data);
        PathName name;
        // Cannot fail, since ParsePackedFileName refuses names over 255 bytes.
        ToPName(names[i].name, &name);
        file.AddResource(handle, names[i].type, names[i].id, name.bytes, 1);
        // Taken before closing, which sets the file's error anew.
        if (const OSErr added = file.GetError(); added != 0) {
            // A handle that was not added still belongs to this function; the added ones are left
            // to the file.
            DisposeHandle(handle);
            (void)file.Close();  // the first failure is the one to report
            return Fail(error, tools::ShownPath(files[i]) + ": " + ErrorText(added));
        }
    }
    file.Update();
    const OSErr updated = file.GetError();
    result = file.Close();
    // Both results count, but an error from Update came first and is the one reported.
    if (updated != 0 || result != 0) {
        return Fail(error, iffPath + ": " + ErrorText(updated != 0 ? updated : result));
    }
    // Reached only with the file closed, so nothing is still to be written to it when it is
    // committed.
    if (!output.Commit()) {
        return Fail(error, output.Error());
    }
    return true;
}

// Stops at the first resource that cannot be read, named or written; the files written before it
// stay in the folder.
bool Unpack(const std::string& iffPath, const std::filesystem::path& folder, std::string* error) {
    IFFResFile file;
    if (!OpenIff(file, iffPath, error)) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Testing the folder itself covers both a failed creation and a path that is taken by a plain
    // file.
    if (!std::filesystem::is_directory(folder, ec)) {
        (void)file.Close();  // the first failure is the one to report
        return Fail(error, tools::ShownPath(folder) + ": cannot make the folder");
    }
    // Types and resources are both indexed from 1, so the loops include the count.
    for (int16_t t = 1; t <= file.CountTypes(); ++t) {
        const uint32_t type = file.GetIndType(t);
        for (int16_t i = 1; i <= file.CountResources(type); ++i) {
            MacHandle* handle = file.GetIndResource(type, i, nullptr);
            if (handle == nullptr) {
                const OSErr code = file.GetError();
                (void)file.Close();  // the first failure is the one to report
                return Fail(error, iffPath + ": " + ErrorText(code));
            }
            PackedFileName packed{0, NameOf(file, handle), type};
            // Fills in the id, which was 0 only as a placeholder in the line above.
            file.GetResourceID(handle, &packed.id);
            const std::string name = MakePackedFileName(packed);
            if (name.empty()) {
                (void)file.Close();  // the first failure is the one to report
                return Fail(error, iffPath + ": resource " + std::to_string(packed.id) +
                                       " has a type or name that cannot be a file name");
            }
            // The size is given explicitly, so zero bytes in the data do not cut it short.
            const std::string bytes(reinterpret_cast<const char*>(handle->data), handle->size);
            if (!tools::WriteOutput(folder / name, bytes, error)) {
                (void)file.Close();  // the first failure is the one to report
                return false;
            }
        }
    }
    (void)file.Close();  // everything wanted is read
    return true;
}

}  // namespace ifftools
