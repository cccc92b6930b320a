/*
 * Writes and reads a camera as a tag followed by nine 32-bit floats. Load finds the file on the
 * process-wide search path and hands its stream to Read, which checks everything before it touches
 * the record. Save, Load and Read share one error text, which is mutable so that the const Save
 * can set it.
 */
#include "XRD/cameras/CameraRecord.h"

#include <cmath>
#include <cstring>

#include "XRD/files/LittleEndianWords.h"
#include "XRD/files/SearchPathFile.h"
#include "XRD/files/WholeFile.h"
#include "resfile/paths/FourCC.h"

namespace {

std::string& SearchPathText() {
    // Built on the first call, so it is ready even for a static object elsewhere that asks for it
    // during start-up.
    static std::string path = "Cameras; ../Cameras";
    return path;
}

constexpr size_t kBodyWords = 9;

float FromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

const std::string& CameraRecord::GetSearchPath() {
    return SearchPathText();
}

void CameraRecord::SetSearchPath(const std::string& path) {
    SearchPathText() = path;
}

void CameraRecord::SetDirection(const Vector3& direction) {
    mDirection = direction;
    mDirection.Normalize();
}

// Uses the position held now: set the position first, since a later SetPosition does not aim at
// the point again.
void CameraRecord::SetTarget(const Vector3& point) {
    Vector3 direction;
    SubtractVectors(&direction, point, mPosition);
    SetDirection(direction);
}

XRDResult CameraRecord::Fail(XRDResult code, const std::string& text) const {
    mErrorText = text;
    return code;
}

XRDResult CameraRecord::Save(const std::string& path) const {
    mErrorText.clear();
    std::string bytes;
    PutLittleEndianWord(bytes, kCameraFileTag);
    // The order is the file format: Read takes the words back by the same index.
    const float body[kBodyWords] = {mPosition.x,  mPosition.y,  mPosition.z, mDirection.x, mDirection.y,
                                    mDirection.z, mFieldOfView, mNear,       mFar};
    for (float value : body)
        PutLittleEndianFloat(bytes, value);
    return WriteWholeFile(path, bytes, &mErrorText);
}

XRDResult CameraRecord::Load(const std::string& name) {
    return ReadFromSearchPath(
        FourCC("CAM"), GetSearchPath(), name, "camera", "camera", [this](std::istream& in) { return Read(in); },
        &mErrorText);
}

XRDResult CameraRecord::LoadFromFileName(const std::string& fileName) {
    // Cuts four characters without looking at them: "door.cam" becomes "door", while a name
    // shorter than four is passed whole.
    return Load(fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName);
}

XRDResult CameraRecord::Read(std::istream& in) {
    mErrorText.clear();
    uint32_t tag = 0;
    if (!ReadLittleEndianWord(in, &tag))
        return Fail(XRD_FILE_STREAM_FAILED, "the file ends before its tag");
    if (tag != kCameraFileTag)
        return Fail(XRD_FILE_UNKNOWN_TAG, "the file tag is not a camera's");
    // The words are gathered and tested here before the first member is set, so a short or bad
    // file leaves the camera as it was.
    uint32_t words[kBodyWords];
    for (uint32_t& word : words) {
        if (!ReadLittleEndianWord(in, &word))
            return Fail(XRD_FILE_STREAM_FAILED, "the file ends inside the camera (36 bytes after the tag)");
    }
    static constexpr const char* kWordNames[kBodyWords] = {"position x",    "position y",    "position z",
                                                           "direction x",   "direction y",   "direction z",
                                                           "field of view", "near distance", "far distance"};
    for (size_t i = 0; i < kBodyWords; ++i) {
        // A NaN or an infinity would spread through every matrix the view builds from the camera.
        if (!std::isfinite(FromBits(words[i])))
            return Fail(XRD_FILE_READ_FAILED, std::string("the camera's ") + kWordNames[i] + " is not a finite number");
    }
    mPosition = Vector3{FromBits(words[0]), FromBits(words[1]), FromBits(words[2])};
    // Kept as stored, without the normalising that SetDirection does.
    mDirection = Vector3{FromBits(words[3]), FromBits(words[4]), FromBits(words[5])};
    mFieldOfView = FromBits(words[6]);
    mNear = FromBits(words[7]);
    mFar = FromBits(words[8]);
    return XRD_OK;
}
