/*
 * Turns the records into lines of text, with a count ahead of each list of items. The larger
 * writers call the smaller ones, from a skill through its motions to their property lists, and
 * names go through WriteName. Failure is kept in the stream's state: a writer gives up at the
 * first one it sees, and the text already sent stays there.
 */
#include "anim/files/CharacterTextWriter.h"

#include <string>
#include <vector>

#include "XRD/algebra/AlgebraText.h"
#include "anim/characters/Suit.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Motion.h"
#include "anim/skills/PropertyList.h"
#include "anim/skills/Skill.h"
#include "anim/skills/TimedPropertyList.h"

namespace {

bool WriteName(std::ostream& out, const std::string& name) {
    if (name.empty()) {
        out.setstate(std::ios::failbit);
        return false;
    }
    out << name << '\n';
    // The stream's state also remembers earlier failures, so a number that could not be written is
    // noticed at the next name.
    return static_cast<bool>(out);
}

// A sibling chain holds the brothers last-read first (each bone read becomes its parent's first
// child); writing the chain back to front restores the reading order.
bool WriteChain(std::ostream& out, const Bone* first) {
    std::vector<const Bone*> chain;
    for (const Bone* bone = first; bone != nullptr; bone = bone->nextSibling) {
        chain.push_back(bone);
    }
    for (auto bone = chain.rbegin(); bone != chain.rend(); ++bone) {
        // A bone goes out before its children, which name it as their parent. If B was read before
        // its brother C, the chain is C, B, and walking it backwards writes B, B's subtree, C, C's
        // subtree. A leaf's null first child writes nothing and returns true.
        if (!WriteBone(out, **bone) || !WriteChain(out, (*bone)->firstChild)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void WriteQuaternion(std::ostream& out, const Quaternion& q) {
    out << q;
}

bool WriteBone(std::ostream& out, const Bone& bone) {
    // Both names are required, so even a root needs some text as its parent name.
    if (!WriteName(out, bone.GetName()) || !WriteName(out, bone.GetParentName())) {
        return false;
    }
    out << bone.translation << '\n';
    WriteQuaternion(out, bone.rotation);
    // WriteQuaternion ends without a line break, so the first one here closes the rotation's line.
    out << '\n' << bone.fileWord1 << '\n' << bone.fileWord2 << '\n';
    return static_cast<bool>(out);
}

bool WriteSkeleton(std::ostream& out, const Skeleton& skeleton) {
    if (!WriteName(out, skeleton.GetName())) {
        return false;
    }
    out << skeleton.GetBoneCount() << '\n';
    return WriteChain(out, skeleton.GetRoot());
}

bool WriteSkin(std::ostream& out, const Skin& skin) {
    return WriteName(out, skin.GetBoneName()) && WriteName(out, skin.GetMeshName());
}

bool WriteSuit(std::ostream& out, Suit& suit) {
    if (!WriteName(out, suit.GetName())) {
        return false;
    }
    out << suit.GetSkinCount() << '\n';
    for (int32_t i = 0; i < suit.GetSkinCount(); ++i) {
        if (!WriteSkin(out, *suit.GetSkin(i))) {
            return false;
        }
    }
    return static_cast<bool>(out);
}

bool WritePropertyList(std::ostream& out, const PropertyList& list) {
    out << list.GetCount() << '\n';
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        if (!WriteName(out, list.GetKey(i))) {
            return false;
        }
        out << list.GetValue(i) << '\n';
    }
    return static_cast<bool>(out);
}

bool WriteTimedPropertyList(std::ostream& out, const TimedPropertyList& list) {
    out << list.GetCount() << '\n';
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        // The time comes first, then the list with its own count, so one entry spans several
        // lines.
        out << list.GetEntry(i).time << '\n';
        if (!WritePropertyList(out, *list.GetEntry(i).list)) {
            return false;
        }
    }
    return static_cast<bool>(out);
}

bool WriteMotion(std::ostream& out, const Motion& motion) {
    if (!WriteName(out, motion.GetBoneName())) {
        return false;
    }
    out << motion.frameCount << '\n'
        << motion.fileValue << '\n'
        << motion.hasTranslations << '\n'
        << motion.hasRotations << '\n'
        << motion.translationOffset << '\n'
        << motion.rotationOffset << '\n';
    // The 1 or 0 tells whether a list follows. A list that exists but is empty gives 1 and then a
    // count of 0, which keeps it distinct from no list.
    if (motion.GetPropertyList() != nullptr) {
        out << 1 << '\n';
        if (!WritePropertyList(out, *motion.GetPropertyList())) {
            return false;
        }
    } else {
        out << 0 << '\n';
    }
    if (motion.GetTimedPropertyList() != nullptr) {
        out << 1 << '\n';
        if (!WriteTimedPropertyList(out, *motion.GetTimedPropertyList())) {
            return false;
        }
    } else {
        out << 0 << '\n';
    }
    return static_cast<bool>(out);
}

bool WriteSkill(std::ostream& out, Skill& skill) {
    if (!WriteName(out, skill.GetName()) || !WriteName(out, skill.GetAnimationName())) {
        return false;
    }
    out << skill.duration << '\n'
        << skill.distance << '\n'
        << skill.phaseContinuity << '\n'
        << skill.GetTranslationCount() << '\n'
        << skill.GetRotationCount() << '\n'
        << skill.GetMotionCount() << '\n';
    for (int32_t i = 0; i < skill.GetMotionCount(); ++i) {
        if (!WriteMotion(out, *skill.GetMotion(i))) {
            return false;
        }
    }
    // Comes after the motions, so a motion that fails returns before the frame file is written. A
    // result of 0 becomes a stream failure, which makes the return below false.
    if (skill.WriteBinary() == 0) {
        out.setstate(std::ios::failbit);
    }
    return static_cast<bool>(out);
}
