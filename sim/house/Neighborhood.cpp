#include "sim/house/Neighborhood.h"

#include <cstdio>

#include "framework/platform/DebugStringStream.h"
#include "host/Files.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResErrors.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

Neighborhood* gCurrentNeighborhood = nullptr;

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
            Neighborhood read;
            uint32_t version = 0;
            try {
                error = LoadReconFromResFile(read, &file, kRecordId, &version);
            } catch (const ReconError&) {
                error = kResErrBadFormat;
            }
            if (error == 0) {
                value_ = read.value_;
                version_ = static_cast<int32_t>(version);
            } else if (error == kResErrNotFound) {
                error = 0;  // a neighbourhood without its record yet
            }
        }
    }
    if (error == 0) {
        error = file.Close();
    } else {
        (void)file.Close();  // the read error is the one that counts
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
    if (file.IsWritable() == 0) {
        error = kResErrReadOnly;
    } else {
        error = SaveReconToResFile(*this, static_cast<uint32_t>(version), &file, kRecordId);
    }
    const OSErr closed = file.Close();
    return error != 0 ? error : closed;
}

std::string Neighborhood::GetFolder() const {
    const size_t separator = path_.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path_.substr(0, separator + 1);
}

std::string Neighborhood::GetHouseFileName(int32_t houseNumber) const {
    char name[32];
    std::snprintf(name, sizeof name, "House%02d.iff", static_cast<int>(houseNumber));
    return GetFolder() + name;
}

void Neighborhood::RaiseValue(int16_t value) {
    if (value > value_) {
        value_ = value;
    }
}

void Neighborhood::Reconstitute(ReconStream& stream, uint32_t) {
    stream.TransferShorts(&value_, 1);
}
