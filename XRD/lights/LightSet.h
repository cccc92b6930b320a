// A list of light records as an LGT file holds them (little-endian): the file tag, the record count,
// then per record its tag and fields. A viewport turns the records into lights.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "XRD/algebra/Vector.h"
#include "XRD/diagnostics/XRDResult.h"

constexpr uint32_t kLightSetFileTag = 0xB0B0B0B0;
// Records of the first form stop before the outer cone angle; those of the second carry it and the
// reserved words.
constexpr uint32_t kLightRecordTagShort = 0xB0B0B0B0;
constexpr uint32_t kLightRecordTag = 0xB0B0B0B1;

enum LightRecordType : int32_t {
    kLightRecordPoint = 0,
    kLightRecordSpot = 1,
    kLightRecordDirectional = 2,
    // The colour and intensity (as alpha) of the ambient light.
    kLightRecordAmbient = 3,
};

// 72 bytes, in file order.
struct LightRecord {
    Vector3 position;
    Vector3 direction{1.0f, 0.0f, 0.0f};
    int32_t type = kLightRecordAmbient;
    float color[3] = {1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    // Degrees.
    float innerAngle = 0.0f;
    // Kept and written, not otherwise used.
    int32_t storedWord = 1;
    float storedFloat = 1.0f;
    // Degrees.
    float outerAngle = 0.0f;
    uint32_t reserved[3] = {0, 0, 0};
};
static_assert(sizeof(LightRecord) == 72, "a light record is 72 bytes");

class LightSet {
public:
    void Add(const LightRecord& record) { mRecords.push_back(record); }
    size_t Count() const { return mRecords.size(); }
    const std::vector<LightRecord>& Records() const { return mRecords; }

    // The file of type "LGT" of that name on the light search path: XRD_FILE_NOT_OPENED when there is
    // none, else as Read.
    XRDResult Load(const std::string& name);
    // A file name with its dot and three-letter extension.
    XRDResult LoadFromFileName(const std::string& fileName);
    // Appends the records of the stream. XRD_FILE_UNKNOWN_TAG for a wrong file or record tag,
    // XRD_FILE_STREAM_FAILED when the stream ends early.
    XRDResult Read(std::istream& in);
    // XRD_FILE_NOT_OPENED when the file cannot be created, XRD_FILE_WRITE_FAILED when a write fails.
    XRDResult Save(const std::string& path) const;

    // Why the last load, read or save failed, naming the file when there is one; empty after success.
    const std::string& GetErrorText() const { return mErrorText; }
    // The file the last Load found, as the data folder has it; empty when it found none.
    const std::string& GetFilePath() const { return mFilePath; }

    // The process-wide light search path, at first "Lights; ../Lights".
    static const std::string& GetSearchPath();
    static void SetSearchPath(const std::string& path);

private:
    XRDResult Fail(XRDResult code, const std::string& text) const;

    std::vector<LightRecord> mRecords;
    mutable std::string mErrorText;
    std::string mFilePath;
};
