#include "sim/house/Neighborhood.h"

#include <cstdio>

#include "framework/platform/DebugStringStream.h"
#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "host/RunReport.h"
#include "host/ShownName.h"
#include "host/UnreachablePath.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResErrors.h"
#include "sim/house/ResFileProblem.h"
#include "sim/save/ReconRecord.h"
#include "sim/save/ReconStream.h"

Neighborhood* gCurrentNeighborhood = nullptr;

namespace {

// Record versions count the game's releases: a larger one is garbage, as is a negative value.
constexpr uint32_t kNeighborhoodMaxVersion = 1000;

// A free name beside `path` for its damaged copy: "<path>.damaged", then "<path>.damaged2" and on.
std::string DamagedName(const std::string& path) {
    std::string name = path + kDamagedSuffix;
    for (int n = 2; GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES && n < 100; ++n) {
        name = path + kDamagedSuffix + std::to_string(n);
    }
    return name;
}

}  // namespace

OSErr Neighborhood::Open(const char* path) {
    path_ = path != nullptr ? path : "";
    usable_ = false;
    created_ = false;
    version_ = 0;
    fileValue_.reset();
    OSErr error = 0;
    std::string damage;
    IFFResFile file;
    if (GetFileAttributesA(path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        error = file.Open(path_.c_str(), 1);
        created_ = error == 0;
    } else {
        // Only a missing file is made anew: one that is there but cannot be read stays untouched.
        error = file.Open(path_.c_str(), 0);
        if (error == kResErrBadFormat || error == kResErrShortRead) {
            damage = FileProblem(path_, error).reason;
        }
        if (error == 0) {
            Neighborhood read;
            uint32_t version = 0;
            try {
                error = LoadReconFromResFile(read, &file, kRecordId, &version);
            } catch (const ReconError& damaged) {
                error = kResErrBadFormat;
                damage = std::string("the record is damaged: ") + damaged.what();
            }
            if (error == 0 && (version > kNeighborhoodMaxVersion || read.value_ < 0)) {
                // Saving would write a record of our version over it; what is left of it is kept instead.
                error = kResErrBadFormat;
                damage = "the record is damaged: version " + std::to_string(version) + ", value " +
                         std::to_string(read.value_);
            }
            if (error == 0) {
                value_ = read.value_;
                version_ = static_cast<int32_t>(version);
                fileValue_ = value_;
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
    if (!damage.empty()) {
        // The damaged file goes aside, kept for whoever can mend it, and the game starts a new one.
        const std::string aside = DamagedName(path_);
        if (MoveFileA(path_.c_str(), aside.c_str()) != 0) {
            ReportLoadProblem("neighbourhood \"" + host::ShownName(path_) + "\": " + damage + "; kept as \"" +
                              host::ShownName(aside) + "\" and started anew");
            return Open(path);
        }
        ReportLoadProblem("neighbourhood \"" + host::ShownName(path_) + "\": " + damage +
                          "; it cannot be moved aside, so it will not be saved");
    } else if (error != 0) {
        ReportLoadProblem("neighbourhood \"" + host::ShownName(path_) + "\" cannot be opened: " + OpenProblem(error) +
                          "; it will not be saved");
    }
    usable_ = error == 0;
    openError_ = error;
    if (error != 0) {
        created_ = false;
    }
    return error;
}

std::string Neighborhood::OpenProblem(OSErr error) const {
    if (path_.size() > 255) {
        return "its path has " + std::to_string(path_.size()) + " characters, and a resource file's has 255 at most";
    }
    if (GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES) {
        return FileProblem(path_, error).reason;
    }
    // A missing file is made anew: what kept it from being made is where it should lie.
    const std::string folder = GetFolder().empty() ? "." : GetFolder().substr(0, GetFolder().size() - 1);
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return "it cannot be made, since its folder \"" + host::ShownName(folder) + "\" " +
               host::UnreachablePathReason(folder.c_str());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return "it cannot be made, since its folder \"" + host::ShownName(folder) + "\" is a file";
    }
    return "it cannot be made: " + ResErrorText(error);
}

OSErr Neighborhood::Save(int32_t version) {
    if (!usable_) {
        return kResErrNotOpen;
    }
    // Rewriting the same bytes at every quit would only touch the file's date (and fail on a read-only
    // file that needs nothing).
    if (fileValue_ == value_ && version_ == version) {
        return 0;
    }
    const OSErr error = WriteRecord(version);
    if (error == 0) {
        version_ = version;
        fileValue_ = value_;
    } else {
        DebugStringStream stream;
        stream << "Neighborhood: cannot save " << host::ShownName(path_) << " (error " << static_cast<int32_t>(error)
               << ")\n";
        stream.Flush();
        // The debug stream alone reaches no player: the run's report names the file too.
        host::ReportProblem("neighbourhood \"" + host::ShownName(path_) + "\" cannot be saved: " + ResErrorText(error));
    }
    return error;
}

std::string Neighborhood::SaveProblem() const {
    if (!usable_) {
        return "it could not be opened";
    }
    const DWORD attributes = GetFileAttributesA(path_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return "the file is read-only";
    }
    return {};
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
