/*
 * Writes a list of resources to a new IFF file and reads such a file back into a list. Writing
 * goes to a temporary path, and the output is committed only after each resource is written and
 * the file has closed without error. Reading picks a byte swap by resource type and rebuilds
 * string sets in a fixed layout. Each resource's bytes are copied between its vector and a handle
 * that lives for one pass of the loop.
 */
#include "tools/bhavasm/AsmIff.h"

#include "host/SystemText.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/swap/BehaviorSwap.h"
#include "resfile/swap/ObjectDefinition.h"
#include "resfile/swap/TreeTableSwap.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"

#include <algorithm>
#include <cstring>

namespace {

// Builds a Pascal string: a length byte, then the characters with no terminator. The buffer must
// hold 256 bytes. Longer text is refused, not cut, because a shortened path would name another
// file.
bool ToPStr(const std::string& text, uint8_t* out) {
    if (text.size() > 255) {
        return false;
    }
    out[0] = static_cast<uint8_t>(text.size());
    text.copy(reinterpret_cast<char*>(out + 1), text.size());
    return true;
}

SwapProc SwapFor(uint32_t type) {
    if (type == TypeCode("BHAV")) {
        return SwapBehavior;
    }
    if (type == TypeCode("TTAB")) {
        return SwapTreeTable;
    }
    if (type == TypeCode("OBJD")) {
        return ObjdSwapProc;
    }
    // Null means that no swap is requested; ReadAsmIff also uses this result to set the converted
    // flag.
    return nullptr;
}

// The game's layouts, as the assembler writes them.
std::vector<uint8_t> StringSetBytes(const StringSet& set, uint32_t type) {
    std::vector<uint8_t> bytes;
    // This layout has no header or count, only each string between carets: "ab" and "c" become
    // ^ab^^c^.
    if (type == kCStringSetResType) {
        for (int16_t i = 1; i <= set.Count(); ++i) {
            const char* s = set.GetStringPtr(i);
            bytes.push_back('^');
            bytes.insert(bytes.end(), s, s + std::strlen(s));
            bytes.push_back('^');
        }
        return bytes;
    }
    // The other layout starts with a 16-bit -1 and a 16-bit count, both in the machine's byte
    // order, followed by zero-terminated strings. For "ab" and "c" that is 4 + 3 + 2 = 9 bytes.
    const int16_t marker = -1;
    const int16_t count = set.Count();
    bytes.resize(4);
    std::memcpy(bytes.data(), &marker, 2);
    std::memcpy(bytes.data() + 2, &count, 2);
    for (int16_t i = 1; i <= count; ++i) {
        const char* s = set.GetStringPtr(i);
        // The extra 1 takes in the terminating zero, which is what separates the strings.
        bytes.insert(bytes.end(), s, s + std::strlen(s) + 1);
    }
    return bytes;
}

}  // namespace

bool WriteAsmIff(const std::string& path, const std::vector<AsmResource>& resources, std::string& error) {
    tools::OutputFile output(path);
    if (!output.Ready()) {
        error = output.Error();
        return false;
    }
    uint8_t name[256];
    IFFResFile file;
    // The order matters: the name must fit before it is used, and the file must be created before
    // it can be opened.
    if (!ToPStr(output.TemporaryGamePath(), name) || file.Create(name) != 0 || file.OpenPath(name) != 0) {
        error = "cannot create " + tools::ShownPath(path);
        return false;
    }
    for (const AsmResource& resource : resources) {
        MacHandle* handle = NewHandle(static_cast<int32_t>(resource.bytes.size()));
        if (handle == nullptr) {
            error = "out of memory";
            (void)file.Close();  // the first failure is the one to report
            return false;
        }
        std::copy(resource.bytes.begin(), resource.bytes.end(), handle->data);
        uint8_t resourceName[256];
        // The name is cut to 255 characters first, so the conversion can't fail and its result
        // needs no check.
        ToPStr(resource.name.substr(0, 255), resourceName);
        file.AddResource(handle, resource.type, resource.id, resourceName, resource.converted ? 1 : 0);
        if (file.GetError() != 0) {
            // The handle wasn't added, so it is still ours to dispose of; once added, it is
            // released through the file's FreeResource instead.
            DisposeHandle(handle);
            error = "cannot add resource " + std::to_string(resource.id) + " to " + tools::ShownPath(path);
            (void)file.Close();  // the first failure is the one to report
            return false;
        }
        file.WriteResource(handle);
        const OSErr written = file.GetError();
        (void)file.FreeResource(handle);  // the write's own error is kept above
        if (written != 0) {
            error = "cannot write resource " + std::to_string(resource.id) + " to " + tools::ShownPath(path);
            (void)file.Close();  // the first failure is the one to report
            return false;
        }
    }
    // Here a failed close is an error of its own, as nothing has failed before it, and it must
    // prevent the commit.
    if (file.Close() != 0) {
        error = "cannot close " + tools::ShownPath(path);
        return false;
    }
    if (!output.Commit()) {
        error = output.Error();
        return false;
    }
    return true;
}

bool ReadAsmIff(const std::string& path, std::vector<AsmResource>& resources, std::string& error) {
    uint8_t name[256];
    IFFResFile file;
    // Only for reading: a file open for writing could be compacted when it is closed.
    // The game's file functions take the game's text.
    if (!ToPStr(host::GameText(path), name) || file.OpenReadOnly(name) != 0) {
        error = "cannot open " + tools::ShownPath(path);
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's list untouched.
    resources.clear();
    // Types and the resources within a type are both counted from 1.
    for (int16_t t = 1; t <= file.CountTypes(); ++t) {
        const uint32_t type = file.GetIndType(t);
        for (int16_t i = 1; i <= file.CountResources(type); ++i) {
            const SwapProc swap = SwapFor(type);
            MacHandle* handle = file.GetIndResource(type, i, swap);
            if (handle == nullptr) {
                continue;
            }
            AsmResource resource;
            resource.type = type;
            file.GetResourceID(handle, &resource.id);
            uint8_t resourceName[256];
            // A zero length beforehand makes the name empty if GetResourceName writes nothing.
            resourceName[0] = 0;
            file.GetResourceName(handle, resourceName);
            resource.name.assign(reinterpret_cast<const char*>(resourceName + 1), resourceName[0]);
            // Bytes count as converted when a swap was requested for the type or when the file
            // itself marks the resource so.
            resource.converted = swap != nullptr || file.IsResourceConverted(handle) != 0;
            resource.bytes.assign(handle->data, handle->data + GetHandleSize(handle));
            (void)file.FreeResource(handle);  // the bytes are copied out
            if (type == TypeCode("STR#") || type == kCStringSetResType) {
                StringSet set;
                // The set is loaded afresh by id, and its rebuilt bytes replace the raw copy. If
                // loading fails, the raw bytes and the flag set above stand.
                if (set.LoadType(&file, resource.id, type) == 0) {
                    resource.bytes = StringSetBytes(set, type);
                    resource.converted = true;
                }
            }
            resources.push_back(std::move(resource));
        }
    }
    (void)file.Close();  // everything wanted is read
    return true;
}
