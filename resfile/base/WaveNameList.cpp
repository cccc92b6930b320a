/*
 * Reads wave-name resources into fixed 256-byte entries, either one by id or all of them by index.
 * Both ways fetch a handle, copy its text out through the same bounded copy and give the handle
 * back to the file. The list reader reports a bad resource and goes on, so one failure does not
 * cost the names after it.
 */
#include "resfile/base/WaveNameList.h"

#include <string>

#include "framework/platform/LoadProblem.h"
#include "host/ShownName.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/NulEndedTexts.h"
#include "resfile/base/PString.h"
#include "resfile/files/iResFile.h"

namespace {

std::string FilePath(iResFile* file) {
    // A Pascal string: byte 0 holds the length and the text starts at byte 1.
    uint8_t path[256] = {};
    if (file->GetName(path) != 0)
        return std::string("(unnamed)");
    return host::ShownName(std::string(reinterpret_cast<const char*>(path + 1), path[0]));
}

void SayProblem(iResFile* file, const std::string& reason) {
    ReportLoadProblem("wave names of \"" + FilePath(file) + "\": " + reason);
}

}  // namespace

bool CopyWaveName(MacHandle* handle, char* out) {
    out[0] = '\0';
    if (!handle || !handle->data)
        return true;
    int32_t size = GetHandleSize(handle);
    int32_t n = 0;
    while (n < size && n < 255 && handle->data[n] != 0) {
        out[n] = static_cast<char>(handle->data[n]);
        ++n;
    }
    out[n] = '\0';
    // Text that runs to the end of the resource is whole even without a NUL; testing that first
    // keeps data[n] inside the resource. With 300 bytes and no NUL, n stops at 255, another
    // character is there, and the answer is false.
    return n == size || handle->data[n] == 0;
}

std::string WaveNameDamage(const MacHandle* handle) {
    if (handle == nullptr)
        return {};
    return NulEndedTextsDamage(handle->data, GetHandleSize(handle), {"name"}, 1);
}

bool WaveNameEntry::Load(iResFile* file, int32_t id) {
    if (!file)
        return false;
    MacHandle* handle = file->GetResource(kWaveFileStringType, static_cast<int16_t>(id), nullptr);
    if (!handle)
        return false;
    int16_t storedId = 0;
    file->GetResourceID(handle, &storedId);
    mId = storedId;
    // The result is dropped, so a name cut to 255 characters still counts as loaded.
    CopyWaveName(handle, mName);
    (void)file->FreeResource(handle);  // the name is copied out
    return true;
}

bool LoadWaveNameList(iResFile* file, std::vector<WaveNameEntry>& list) {
    if (!file)
        return true;
    bool whole = true;
    int16_t count = file->CountResources(kWaveFileStringType);
    for (int16_t index = 1; index <= count; ++index) {
        MacHandle* handle = file->GetIndResource(kWaveFileStringType, index, nullptr);
        if (!handle) {
            // The error is read while the message is built, before SayProblem asks the file for
            // its name.
            SayProblem(file, "wave name " + std::to_string(index) + " of " + std::to_string(count) +
                                 " could not be read (error " + std::to_string(file->GetError()) + ")");
            whole = false;
            continue;
        }
        WaveNameEntry entry;
        int16_t id = 0;
        file->GetResourceID(handle, &id);
        entry.mId = id;
        if (!CopyWaveName(handle, entry.mName)) {
            SayProblem(file, "wave name " + std::to_string(id) + " is longer than 255 characters (cut)");
            whole = false;
        }
        (void)file->FreeResource(handle);  // the name is copied out
        list.push_back(entry);
    }
    return whole;
}
