/*
 * Turns light sets into runs of 32-bit words and back. Load has the file found on the process-wide
 * search path and its stream passed to Read, while Save builds the complete file contents in
 * memory before handing them to the disk writer. Both directions move a record through the same
 * 18-word array, so the struct's field order is the file's field order.
 */
#include "XRD/lights/LightSet.h"

#include <cstring>

#include "XRD/files/LittleEndianWords.h"
#include "XRD/files/SearchPathFile.h"
#include "XRD/files/WholeFile.h"
#include "resfile/paths/FourCC.h"

namespace {

std::string& SearchPathText() {
    static std::string path = "Lights; ../Lights";
    return path;
}

// The record as its eighteen 32-bit words, in file order.
void ToWords(const LightRecord& record, uint32_t (&words)[18]) {
    // The struct is pinned to 72 bytes, which is 18 words, so the bits are copied without
    // conversion and a float keeps its exact pattern.
    std::memcpy(words, &record, sizeof words);
}

void FromWords(const uint32_t (&words)[18], LightRecord* record) {
    std::memcpy(record, words, sizeof words);
}

}  // namespace

const std::string& LightSet::GetSearchPath() {
    return SearchPathText();
}

void LightSet::SetSearchPath(const std::string& path) {
    SearchPathText() = path;
}

XRDResult LightSet::Fail(XRDResult code, const std::string& text) const {
    mErrorText = text;
    return code;
}

XRDResult LightSet::Load(const std::string& name) {
    return ReadFromSearchPath(
        FourCC("LGT"), GetSearchPath(), name, "light set", "light", [this](std::istream& in) { return Read(in); },
        &mErrorText, &mFilePath);
}

XRDResult LightSet::LoadFromFileName(const std::string& fileName) {
    // The last four characters are cut without being looked at: "stage.lgt" loads "stage". A
    // shorter name is passed on whole.
    return Load(fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : fileName);
}

XRDResult LightSet::Read(std::istream& in) {
    mErrorText.clear();
    uint32_t tag = 0;
    if (!ReadLittleEndianWord(in, &tag))
        return Fail(XRD_FILE_STREAM_FAILED, "the file ends before its tag");
    if (tag != kLightSetFileTag)
        return Fail(XRD_FILE_UNKNOWN_TAG, "the file tag is not a light set's");
    uint32_t count = 0;
    if (!ReadLittleEndianWord(in, &count))
        return Fail(XRD_FILE_STREAM_FAILED, "the file ends before its record count");
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t recordTag = 0;
        if (!ReadLittleEndianWord(in, &recordTag))
            return Fail(XRD_FILE_STREAM_FAILED, "the file ends before record " + std::to_string(n));
        if (recordTag != kLightRecordTagShort && recordTag != kLightRecordTag)
            return Fail(XRD_FILE_UNKNOWN_TAG, "record " + std::to_string(n) + " has an unknown tag");
        uint32_t words[18];
        ToWords(LightRecord{}, words);
        // The short form stops after the word at offset 52; the rest read as 0.
        const int stored = recordTag == kLightRecordTag ? 18 : 14;
        // Word 13, at offset 52, is storedFloat; words 14 to 17 are outerAngle and the three
        // reserved words.
        for (int w = 14; w < 18; ++w)
            words[w] = 0;
        for (int w = 0; w < stored; ++w) {
            if (!ReadLittleEndianWord(in, &words[w]))
                return Fail(XRD_FILE_STREAM_FAILED, "the file ends inside record " + std::to_string(n));
        }
        LightRecord record;
        FromWords(words, &record);
        // Appended one by one, so the records before a failing one stay in the set.
        mRecords.push_back(record);
    }
    return XRD_OK;
}

XRDResult LightSet::Save(const std::string& path) const {
    mErrorText.clear();
    std::string bytes;
    PutLittleEndianWord(bytes, kLightSetFileTag);
    PutLittleEndianWord(bytes, static_cast<uint32_t>(mRecords.size()));
    for (const LightRecord& record : mRecords) {
        // The long form is written even for records read from the short one, so two records give 8
        // + 2 * 76 = 160 bytes.
        PutLittleEndianWord(bytes, kLightRecordTag);
        uint32_t words[18];
        ToWords(record, words);
        for (uint32_t word : words)
            PutLittleEndianWord(bytes, word);
    }
    return WriteWholeFile(path, bytes, &mErrorText);
}
