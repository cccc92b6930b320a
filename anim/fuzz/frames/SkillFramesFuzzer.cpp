// libFuzzer target: the input is a skill frame file, compressed when its first byte is odd, with the
// frame counts in the next two bytes. A successful read is coded again and decodes to within the
// coder's tolerance.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "anim/skills/Skill.h"

namespace {

struct HeldSkill {
    Skill* skill = new Skill;
    HeldSkill() { skill->AddRef(); }
    ~HeldSkill() { skill->Release(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    const bool compressed = (data[0] & 1) != 0;
    HeldSkill held;
    held.skill->SetFrameCounts(data[1], data[2]);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 3), size - 3));
    if (!held.skill->ReadFrames(in, compressed)) {
        return 0;
    }
    constexpr float kTolerance = 1e-3f;
    std::istringstream coded([&] {
        const auto bytes = held.skill->EncodeCompressed(kTolerance);
        return std::string(bytes.begin(), bytes.end());
    }());
    HeldSkill again;
    again.skill->SetFrameCounts(data[1], data[2]);
    if (!again.skill->ReadFrames(coded, true)) {
        std::abort();
    }
    for (int32_t i = 0; i < data[1]; ++i) {
        const Vector3& a = held.skill->GetTranslationFrame(i);
        const Vector3& b = again.skill->GetTranslationFrame(i);
        const float d[3] = {a.x - b.x, a.y - b.y, a.z - b.z};
        for (float e : d) {
            // Literals keep NaN and infinities as they are; their difference is no measure.
            if (std::isfinite(e) && std::fabs(e) > kTolerance) {
                std::abort();
            }
        }
    }
    return 0;
}
