/*
 * Loads, checks, builds and writes the frames that a skill's motions address by offset and frame
 * count. LoadBinary finds the file, ReadFrames sizes both arrays from the stated counts and fills
 * them, and FramesThatAreNoPose vets the values before the skill counts as loaded; the counts must
 * therefore be set before loading. Frames built in memory take another path: the Allocate methods
 * grow an array and its count together, so HasFrames holds without any file. In every form, raw or
 * compressed, translations come before rotations.
 */
#include "anim/skills/Skill.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>

#include "anim/files/FrameCoder.h"
#include "anim/skills/Practice.h"
#include "framework/platform/LoadProblem.h"
#include "host/Files.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/ShownPath.h"

namespace {

// Frame files hold little-endian floats.
bool ReadRawFloats(std::istream& in, float* out, size_t count) {
    std::vector<uint8_t> raw(count * 4);
    // A short read fails here, before anything is written to `out`.
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        // Built from single bytes, so the result does not depend on the host's byte order: 00 00
        // 80 3F gives 0x3F800000, which is 1.0f.
        const uint32_t word = static_cast<uint32_t>(raw[4 * i]) | (static_cast<uint32_t>(raw[4 * i + 1]) << 8) |
                              (static_cast<uint32_t>(raw[4 * i + 2]) << 16) |
                              (static_cast<uint32_t>(raw[4 * i + 3]) << 24);
        std::memcpy(&out[i], &word, 4);
    }
    return true;
}

void AppendRawFloats(std::vector<uint8_t>* out, const float* values, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t word = 0;
        std::memcpy(&word, &values[i], 4);
        // Lowest byte first, the order ReadRawFloats expects.
        for (int b = 0; b < 4; ++b) {
            out->push_back(static_cast<uint8_t>(word >> (8 * b)));
        }
    }
}

// Whether frames [offset, offset + frames) lie inside an array of `count`.
bool Inside(int32_t offset, int32_t frames, int32_t count) {
    // The sum is taken in 64 bits so that a huge offset cannot wrap around and pass. Of 10 frames,
    // offset 7 with 3 frames fits, offset 8 with 3 does not.
    return offset >= 0 && frames >= 0 && static_cast<int64_t>(offset) + frames <= count;
}

}  // namespace

void Skill::SetName(const std::string& name) {
    name_ = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(name_.begin(), name_.end(), name_.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

Motion* Skill::CreateMotion() {
    // Motions are held by pointer, so the address returned stays good when the vector grows; the
    // skill keeps ownership.
    motions_.push_back(std::make_unique<Motion>(this));
    return motions_.back().get();
}

Motion* Skill::FindMotion(const std::string& boneName) {
    for (const auto& motion : motions_) {
        if (motion->GetBoneName() == boneName) {
            return motion.get();
        }
    }
    return nullptr;
}

void Skill::DropMotionsOutsideFrames(std::string* report) {
    // The loop header does not advance: erasing moves the next motion into slot i, so only a kept
    // motion steps on.
    for (size_t i = 0; i < motions_.size();) {
        const Motion& motion = *motions_[i];
        std::string reason;
        if (motion.frameCount < 0) {
            reason = "a negative frame count";
        } else if (motion.hasTranslations != 0 &&
                   !Inside(motion.translationOffset, motion.frameCount, translationCount_)) {
            reason = "translation frames " + std::to_string(motion.translationOffset) + " + " +
                     std::to_string(motion.frameCount) + " outside the skill's " + std::to_string(translationCount_);
        } else if (motion.hasRotations != 0 && !Inside(motion.rotationOffset, motion.frameCount, rotationCount_)) {
            reason = "rotation frames " + std::to_string(motion.rotationOffset) + " + " +
                     std::to_string(motion.frameCount) + " outside the skill's " + std::to_string(rotationCount_);
        }
        if (reason.empty()) {
            ++i;
            continue;
        }
        *report += "skill \"" + name_ + "\": motion of bone \"" + motion.GetBoneName() + "\" dropped: " + reason + "\n";
        motions_.erase(motions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int32_t Skill::LoadBinary() {
    // Having no animation name counts as success, so a return of 1 does not by itself mean that
    // frames are in memory.
    if (loaded_ || animationName_.empty()) {
        return 1;
    }
    const SearchPath path(searchPath_);
    LocatedFile file;
    bool compressed = true;
    // FindFile answers 0 when it finds the file. The raw form is tried only when no compressed
    // file can be opened; a compressed file that opens but reads badly fails the load without
    // falling back.
    if (GetFileTypeRegistry().FindFile(file, path, FourCC("cfp"), animationName_) != 0 || file.GetStream() == nullptr) {
        compressed = false;
        if (GetFileTypeRegistry().FindFile(file, path, FourCC("bin"), animationName_) != 0 ||
            file.GetStream() == nullptr) {
            // Something that is not a file in a frame file's place is named as what it is.
            for (const std::string* d = path.Begin(); d != path.End(); ++d) {
                // A slash is added only where one is missing. An empty folder stays empty, since a
                // slash there would make the name a path from the root.
                const std::string folder = d->empty() || d->back() == '/' ? *d : *d + "/";
                for (const char* extension : {".cfp", ".bin"}) {
                    const std::string place = folder + animationName_ + extension;
                    if (const std::string kind = host::NotAFileReason(place.c_str()); !kind.empty()) {
                        return Failed("skill \"" + name_ + "\": frame file \"" + ShownPath(place) + "\" " + kind);
                    }
                }
            }
            return Failed("skill \"" + name_ + "\": no frame file \"" + animationName_ + ".cfp\" or \"" +
                          animationName_ + ".bin\" on \"" + searchPath_ + "\"");
        }
    }
    if (!ReadFrames(*file.GetStream(), compressed)) {
        return Failed("skill \"" + name_ + "\": \"" + animationName_ + (compressed ? ".cfp" : ".bin") +
                      "\" ends before its " + std::to_string(translationCount_) + " translation and " +
                      std::to_string(rotationCount_) + " rotation frames");
    }
    if (const std::string wrong = FramesThatAreNoPose(); !wrong.empty()) {
        // Damaged bytes decode to frames all the same: a figure twisted out of shape would be drawn.
        translations_.clear();
        rotations_.clear();
        return Failed("skill \"" + name_ + "\": \"" + animationName_ + (compressed ? ".cfp" : ".bin") + "\" " + wrong);
    }
    loadError_.clear();
    // Nothing in the class sets this back, so a loaded skill is not read from disk again.
    loaded_ = true;
    return 1;
}

int32_t Skill::Failed(const std::string& reason) {
    // Said once: the skill is tried again each time it is played.
    if (reason != loadError_) {
        ReportLoadProblem(reason + "; the skill is not played");
    }
    loadError_ = reason;
    return 0;
}

bool Skill::HasFrames() const {
    // Negative counts are taken as zero, as ReadFrames does. With both counts zero this holds
    // before any load.
    return translations_.size() == static_cast<size_t>(std::max(translationCount_, 0)) &&
           rotations_.size() == static_cast<size_t>(std::max(rotationCount_, 0));
}

bool Skill::ReadFrames(std::istream& in, bool compressed) {
    // Refused before the arrays are touched, so they keep what they held.
    if (translationCount_ > kMaxSkillFrames || rotationCount_ > kMaxSkillFrames) {
        return false;
    }
    translations_.assign(static_cast<size_t>(std::max(translationCount_, 0)), Vector3{});
    rotations_.assign(static_cast<size_t>(std::max(rotationCount_, 0)), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    // Each array is passed on as one run of floats, which needs Vector3 to be exactly three packed
    // floats and Quaternion four, starting at x. Two translation frames are six floats.
    float* t = translations_.empty() ? nullptr : &translations_[0].x;
    float* r = rotations_.empty() ? nullptr : &rotations_[0].x;
    bool good = true;
    if (!translations_.empty()) {
        good = compressed ? DecodeFrames(in, translationCount_, 3, t) : ReadRawFloats(in, t, translations_.size() * 3);
    }
    // Rotations follow in the same stream, so this read is only meaningful from where a successful
    // translation read stopped.
    if (good && !rotations_.empty()) {
        good = compressed ? DecodeFrames(in, rotationCount_, 4, r) : ReadRawFloats(in, r, rotations_.size() * 4);
    }
    if (!good) {
        // Nothing half read stays behind to be played.
        translations_.clear();
        rotations_.clear();
    }
    return good;
}

std::string Skill::FramesThatAreNoPose() const {
    for (size_t i = 0; i < translations_.size(); ++i) {
        const Vector3& t = translations_[i];
        if (!std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z))
            return "holds translation frame " + std::to_string(i) + " that is not a number";
    }
    // A rotation frame is a unit quaternion; the coder's tolerance keeps it well within these bounds.
    for (size_t i = 0; i < rotations_.size(); ++i) {
        const Quaternion& q = rotations_[i];
        // One test of the sum covers all four parts, because a part that is infinite or not a
        // number makes the sum so too. The bounds allow lengths from about 0.71 to 1.22.
        const float square = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        if (!std::isfinite(square) || square < 0.5f || square > 1.5f)
            return "holds rotation frame " + std::to_string(i) + " that is no rotation (squared length " +
                   std::to_string(square) + ")";
    }
    return std::string();
}

int32_t Skill::WriteBinary() {
    if (animationName_.empty()) {
        return 1;
    }
    const std::string fileName = animationName_ + ".bin";
    // HasFrames is asked again after the load because LoadBinary also answers 1 for a skill
    // already loaded, whose counts may since have been changed by SetFrameCounts.
    if (!HasFrames() && (LoadBinary() == 0 || !HasFrames())) {
        failedWrite_ = fileName;
        return 0;
    }
    std::vector<uint8_t> bytes;
    // The layout must match ReadFrames, with no header: 2 translations and 3 rotations make 2 * 12
    // + 3 * 16 = 72 bytes.
    AppendRawFloats(&bytes, translations_.empty() ? nullptr : &translations_[0].x, translations_.size() * 3);
    AppendRawFloats(&bytes, rotations_.empty() ? nullptr : &rotations_[0].x, rotations_.size() * 4);
    std::ofstream out(host::ResolvePath(fileName.c_str()), std::ios::binary | std::ios::trunc);
    if (out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write that fails only then still shows in the stream
        // test below.
        out.close();
    }
    // Done before the failure test because a failed write may already have created or emptied the
    // file.
    host::ForgetDirectoryListings();
    if (!out) {
        failedWrite_ = fileName;
        return 0;
    }
    return 1;
}

std::vector<uint8_t> Skill::EncodeCompressed(float tolerance) const {
    std::vector<uint8_t> bytes;
    // An empty array adds no bytes, just as ReadFrames skips the decoder for it.
    if (!translations_.empty()) {
        EncodeFrames(&translations_[0].x, static_cast<int32_t>(translations_.size()), 3, tolerance, &bytes);
    }
    if (!rotations_.empty()) {
        EncodeFrames(&rotations_[0].x, static_cast<int32_t>(rotations_.size()), 4, tolerance, &bytes);
    }
    return bytes;
}

int32_t Skill::AllocateTranslations(int32_t n) {
    const int32_t old = static_cast<int32_t>(translations_.size());
    translations_.resize(static_cast<size_t>(old + n));
    // The count follows the array, not the stated count, so stated frames have to be loaded before
    // growing. With 10 frames held and n = 5 the count becomes 15 and the answer is 10.
    translationCount_ = old + n;
    return old;
}

int32_t Skill::AllocateRotations(int32_t n) {
    const int32_t old = static_cast<int32_t>(rotations_.size());
    // New rotations start as the identity, so a frame not yet set still passes as a unit
    // quaternion.
    rotations_.resize(static_cast<size_t>(old + n), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    rotationCount_ = old + n;
    return old;
}

void Skill::SetFrameCounts(int32_t translations, int32_t rotations) {
    translationCount_ = translations;
    rotationCount_ = rotations;
}

Practice* Skill::CreatePractice(Skeleton* skeleton, int32_t priority, const float* scale, const float* weight,
                                float startTime) {
    // The result is not checked here; after a failure GetLoadError holds the reason.
    LoadBinary();
    return new Practice(skeleton, this, priority, scale, weight, startTime);
}

int32_t Skill::GetDataSize() const {
    int32_t size = 0;
    for (const auto& motion : motions_) {
        if (motion->hasTranslations != 0) {
            // Three floats a translation and four a rotation: 30 frames of both take 360 + 480 =
            // 840 bytes. Frames shared by two motions count twice.
            size += motion->frameCount * 12;
        }
        if (motion->hasRotations != 0) {
            size += motion->frameCount * 16;
        }
    }
    return size;
}

float Skill::GetSpeed() const {
    // The duration is in milliseconds and must not be zero: a distance of 3 over 1500 ms is 2
    // units per second.
    return distance / (duration * 0.001f);
}

void Skill::Release() {
    if (--references_ <= 0) {
        delete this;
    }
}
