#include "sim/house/Neighborhood.h"

#include <cstring>

#include "host/Files.h"
#include "resfile/IFFResFile.h"
#include "resfile/ResErrors.h"
#include "sim/tree/DebugStringStream.h"

namespace {

const uint8_t kRecordName[] = {12, 'N', 'e', 'i', 'g', 'h', 'b', 'o', 'r', 'h', 'o', 'o', 'd'};

}  // namespace

OSErr Neighborhood::Open(const char* path) {
    path_ = path != nullptr ? path : "";
    usable_ = false;
    created_ = false;
    version_ = 0;
    OSErr error = 0;
    IFFResFile file;
    if (GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = file.Open(path_.c_str(), 1);
        created_ = error == 0;
    } else {
        // Only a missing file is made anew: one that is there but cannot be read stays untouched.
        error = file.Open(path_.c_str(), 0);
        if (error == 0) {
            MacHandle* record = file.GetResource(kNeighborhoodResType, 1, nullptr);
            if (record != nullptr) {
                if (record->size >= 4) {
                    std::memcpy(&version_, record->data, 4);
                }
                (void)file.FreeResource(record);  // the version is copied out
            } else if (file.GetError() != kResErrNotFound) {
                // A record that is there but cannot be read is not the same as no record.
                error = file.GetError();
            }
        }
    }
    if (error == 0) {
        error = file.Close();
    }
    usable_ = error == 0;
    openError_ = error;
    if (error != 0) {
        created_ = false;
        DebugStringStream stream;
        stream << "Neighborhood: cannot open " << path_ << " (error " << static_cast<int32_t>(error)
               << "); it will not be saved\n";
        stream.Flush();
    }
    return error;
}

OSErr Neighborhood::Save(int32_t version) {
    if (!usable_) {
        return kResErrNotOpen;
    }
    const OSErr error = WriteRecord(version);
    if (error == 0) {
        version_ = version;
    } else {
        DebugStringStream stream;
        stream << "Neighborhood: cannot save " << path_ << " (error " << static_cast<int32_t>(error) << ")\n";
        stream.Flush();
    }
    return error;
}

OSErr Neighborhood::WriteRecord(int32_t version) {
    IFFResFile file;
    // Made anew when it went missing since Open; an existing file is never replaced.
    OSErr error = file.Open(path_.c_str(), 1);
    if (error != 0) {
        return error;
    }
    MacHandle* old = file.GetResource(kNeighborhoodResType, 1, nullptr);
    if (old != nullptr) {
        // Removing the resource disposes of its handle.
        file.RemoveResource(old);
        error = file.GetError();
    }
    MacHandle* record = error == 0 ? NewHandle(4) : nullptr;
    if (error == 0 && record == nullptr) {
        error = kResErrNoMemory;
    }
    if (record != nullptr) {
        std::memcpy(record->data, &version, 4);
        file.AddResource(record, kNeighborhoodResType, 1, kRecordName, 1);
        error = file.GetError();
        if (error != 0) {
            // The file did not take the record (a read-only file, say): it is still ours to free.
            DisposeHandle(record);
        } else {
            file.WriteResource(record);
            error = file.GetError();
            const OSErr freed = file.FreeResource(record);
            if (error == 0) {
                error = freed;
            }
        }
    }
    const OSErr closed = file.Close();
    return error != 0 ? error : closed;
}
