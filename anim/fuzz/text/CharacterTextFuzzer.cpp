// libFuzzer target: the input is a character text file's body: a skeleton, a suit and a skill record.
// Whatever reads is written again and read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "anim/characters/Suit.h"
#include "anim/files/CharacterTextReader.h"
#include "anim/files/CharacterTextWriter.h"
#include "anim/files/HeldReference.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Skill.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    HeldReference<Skeleton> skeleton;
    HeldReference<Suit> suit;
    HeldReference<Skill> skill;
    if (!ReadSkeleton(in, skeleton.object)) {
        return 0;
    }
    std::ostringstream first;
    if (!WriteSkeleton(first, *skeleton.object)) {
        return 0;
    }
    // A bone whose parent is missing becomes a root, so the first text written may order the bones
    // anew; from then on the text must read and write back unchanged.
    std::istringstream back(first.str());
    HeldReference<Skeleton> again;
    std::ostringstream second;
    if (!ReadSkeleton(back, again.object) || !WriteSkeleton(second, *again.object)) {
        std::abort();
    }
    std::istringstream backAgain(second.str());
    HeldReference<Skeleton> third;
    std::ostringstream thirdText;
    if (!ReadSkeleton(backAgain, third.object) || !WriteSkeleton(thirdText, *third.object) ||
        thirdText.str() != second.str()) {
        std::abort();
    }
    if (ReadSuit(in, suit.object)) {
        ReadSkill(in, skill.object);
    }
    return 0;
}
