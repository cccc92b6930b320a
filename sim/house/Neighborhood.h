// The neighbourhood record and its file: the file's folder holds the house files, and the record keeps
// the neighbourhood value, the largest global 15 that a visit handed over when it ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "resfile/base/MacHandle.h"
#include "sim/save/ReconObject.h"

constexpr uint32_t kNeighborhoodResType = 0x4E474248;  // 'NGBH'
// Appended to the name of a damaged neighbourhood file kept beside the new one.
constexpr const char* kDamagedSuffix = ".damaged";

class Neighborhood : public ReconObject {
public:
    static constexpr int16_t kRecordId = 1;

    Neighborhood() = default;

    // Opens the neighbourhood file, creating it when it is missing, and restores its record (a file
    // without one is not an error). A damaged file (or record) is renamed beside it with kDamagedSuffix,
    // said, and a new file made; one that cannot be read for another reason, or not moved aside,
    // answers its error and is never written over later: the player's neighbourhood must not be
    // replaced by an empty one.
    [[nodiscard]] OSErr Open(const char* path);
    // Writes the record to the file that Open restored or created; kResErrNotOpen when there is none.
    // A file that already holds this record (same value, same version) is left as it is. A save that
    // fails is said, naming the file and why.
    [[nodiscard]] OSErr Save(int32_t version);
    // Why Save would fail now (no file was opened, the file is read-only), or empty when it would not
    // be refused before writing.
    std::string SaveProblem() const;

    bool IsOpen() const { return usable_; }
    bool WasCreated() const { return created_; }
    OSErr GetOpenError() const { return openError_; }
    // The version of the record last read or written; 0 for a file without one.
    int32_t GetVersion() const { return version_; }
    const std::string& GetPath() const { return path_; }

    // The path up to and including its last '\' or '/'; empty without a separator.
    std::string GetFolder() const;
    // "House07.iff" (three digits from 100 on) in the neighbourhood's folder.
    std::string GetHouseFileName(int32_t houseNumber) const;

    int16_t GetValue() const { return value_; }
    // Keeps the larger of the stored value and `value`.
    void RaiseValue(int16_t value);

    void Reconstitute(ReconStream& stream, uint32_t version) override;
    uint32_t TypeTag() const override { return kNeighborhoodResType; }

private:
    // Writes the record into the file at the path; the first error, or 0.
    OSErr WriteRecord(int32_t version);
    // Why the file could not be opened or made with `error`, in words naming what is at fault.
    std::string OpenProblem(OSErr error) const;

    std::string path_;
    bool usable_ = false;
    bool created_ = false;
    OSErr openError_ = 0;
    int32_t version_ = 0;
    int16_t value_ = 0;
    // The value the file holds, when it holds a record (read by Open or written by Save).
    std::optional<int16_t> fileValue_;
};

// The game's neighbourhood while one is open (null in tools and tests that have none): the simulator
// hands it global 15 when a visit ends.
extern Neighborhood* gCurrentNeighborhood;
