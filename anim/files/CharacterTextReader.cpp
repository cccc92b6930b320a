/*
 * Parses the records of character files from text: skeletons with their bones, suits with their
 * skins, skills with their motions. Names take whole lines, while numbers are extracted wherever
 * white space separates them, so the order of the reads is the file's layout. Lists begin with a
 * count, and their items follow. A reader answers false at the first item it cannot read and
 * leaves what it had already stored in the object, so the caller must discard an object whose read
 * failed.
 */
#include "anim/files/CharacterTextReader.h"

#include <memory>

#include "XRD/algebra/AlgebraText.h"
#include "anim/characters/Suit.h"
#include "anim/files/HeldReference.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Motion.h"
#include "anim/skills/PropertyList.h"
#include "anim/skills/Skill.h"
#include "anim/skills/TimedPropertyList.h"
#include "framework/platform/DebugStringStream.h"

namespace {

// One line as it stands, even when empty.
bool ReadLine(std::istream& in, std::string* line, size_t limit) {
    if (!std::getline(in, *line)) {
        return false;
    }
    // Carriage returns end no name: a line cut at the limit may end in one too, and a name that kept it
    // would read back differently once written.
    const auto dropCarriageReturns = [line] {
        while (!line->empty() && line->back() == '\r') {
            line->pop_back();
        }
    };
    dropCarriageReturns();
    // The whole line has been taken from the stream by now, so the part beyond the limit is
    // dropped and cannot turn up as the next name.
    if (line->size() > limit) {
        line->resize(limit);
        dropCarriageReturns();
    }
    return true;
}

// A failed extraction leaves the stream in error, so later reads from it fail as well.
template <typename T>
bool ReadNumber(std::istream& in, T* value) {
    return static_cast<bool>(in >> *value);
}

}  // namespace

bool ReadNameLine(std::istream& in, std::string* name, size_t limit) {
    // Extracting a number stops before its line end. The next getline then gives an empty line, or
    // a lone carriage return that ReadLine strips, and this loop passes over it to the real name.
    // Only empty lines are skipped: one holding a blank counts as a name.
    do {
        if (!ReadLine(in, name, limit)) {
            return false;
        }
    } while (name->empty());
    return true;
}

// Takes both "0 0 0 1" and "| 0 0 0 1 |": the closing bar is required only after an opening one.
// The target is written only when everything was read.
bool ReadQuaternion(std::istream& in, Quaternion* q) {
    in >> std::ws;
    const bool barred = in.peek() == '|';
    if (barred) {
        in.get();
    }
    Quaternion value;
    if (!(in >> value.x >> value.y >> value.z >> value.w)) {
        return false;
    }
    if (barred) {
        in >> std::ws;
        if (in.get() != '|') {
            // Reading a wrong character is no error to the stream, so the failure is set by hand
            // and the stream agrees with the false answer.
            in.setstate(std::ios::failbit);
            return false;
        }
    }
    *q = value;
    return true;
}

bool ReadBone(std::istream& in, Bone* bone) {
    std::string name;
    std::string parent;
    if (!ReadNameLine(in, &name, kMaxLongNameLine) || !ReadNameLine(in, &parent, kMaxLongNameLine)) {
        return false;
    }
    bone->SetName(name);
    bone->SetParentName(parent);
    // Read into locals first, so the bone gets both translation and rotation or neither.
    Vector3 translation;
    Quaternion rotation;
    if (!(in >> translation) || !ReadQuaternion(in, &rotation)) {
        return false;
    }
    bone->translation = translation;
    bone->rotation = rotation;
    return ReadNumber(in, &bone->fileWord1) && ReadNumber(in, &bone->fileWord2);
}

bool ReadSkeleton(std::istream& in, Skeleton* skeleton) {
    std::string name;
    int32_t count = 0;
    if (!ReadNameLine(in, &name, kMaxLongNameLine) || !ReadNumber(in, &count)) {
        return false;
    }
    skeleton->SetName(name);
    // A count of zero or below reads no bones and still succeeds.
    for (int32_t i = 0; i < count; ++i) {
        auto bone = std::make_unique<Bone>();
        if (!ReadBone(in, bone.get())) {
            return false;
        }
        skeleton->AddBone(std::move(bone));
    }
    return true;
}

bool ReadSkin(std::istream& in, Skin* skin) {
    std::string bone;
    std::string mesh;
    // The bone name is cut at the same limit as in ReadBone, so an overlong name ends up as the
    // same text in suit and skeleton.
    if (!ReadNameLine(in, &bone, kMaxLongNameLine) || !ReadNameLine(in, &mesh, kMaxNameLine)) {
        return false;
    }
    skin->SetBoneName(bone);
    skin->SetMeshName(mesh);
    return true;
}

bool ReadSuit(std::istream& in, Suit* suit) {
    std::string name;
    int32_t count = 0;
    if (!ReadNameLine(in, &name, kMaxNameLine) || !ReadNumber(in, &count)) {
        return false;
    }
    suit->SetName(name);
    for (int32_t i = 0; i < count; ++i) {
        auto skin = std::make_unique<Skin>();
        if (!ReadSkin(in, skin.get())) {
            return false;
        }
        suit->AddSkin(std::move(skin));
    }
    return true;
}

bool ReadPropertyList(std::istream& in, PropertyList* list) {
    int32_t count = 0;
    if (!ReadNumber(in, &count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        // The key skips empty lines but the value must not, since an empty value is valid. With
        // count 2 and the lines "a", "", "b", "1", the list gets a = "" and b = "1"; skipping the
        // empty line would make "b" the value of a.
        if (!ReadNameLine(in, &key, kMaxNameLine) || !ReadLine(in, &value, kMaxNameLine)) {
            return false;
        }
        list->Set(key, value);
    }
    return true;
}

bool ReadTimedPropertyList(std::istream& in, TimedPropertyList* list) {
    int32_t count = 0;
    if (!ReadNumber(in, &count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t time = 0;
        if (!ReadNumber(in, &time)) {
            return false;
        }
        HeldReference<PropertyList> properties;
        if (!ReadPropertyList(in, properties.object)) {
            return false;
        }
        // Reached only once the entry's list is complete, so a broken entry is never inserted.
        list->Insert(time, properties.object);
    }
    return true;
}

bool ReadMotion(std::istream& in, Motion* motion) {
    std::string bone;
    if (!ReadNameLine(in, &bone, kMaxNameLine)) {
        return false;
    }
    motion->SetBoneName(bone);
    if (!ReadNumber(in, &motion->frameCount) || !ReadNumber(in, &motion->fileValue) ||
        !ReadNumber(in, &motion->hasTranslations) || !ReadNumber(in, &motion->hasRotations) ||
        !ReadNumber(in, &motion->translationOffset) || !ReadNumber(in, &motion->rotationOffset)) {
        return false;
    }
    int32_t flag = 0;
    if (!ReadNumber(in, &flag)) {
        return false;
    }
    // Only 1 announces a property list. After another number nothing is read here, and the next
    // number is taken as the flag for the timed list.
    if (flag == 1) {
        HeldReference<PropertyList> properties;
        if (!ReadPropertyList(in, properties.object)) {
            return false;
        }
        motion->SetPropertyList(properties.object);
    }
    if (!ReadNumber(in, &flag)) {
        return false;
    }
    // For example, the numbers 0, 1, 1, 30, 1 followed by a key line and a value line mean no
    // property list, then a timed list of one entry at time 30 holding one property.
    if (flag == 1) {
        HeldReference<TimedPropertyList> events;
        if (!ReadTimedPropertyList(in, events.object)) {
            return false;
        }
        motion->SetTimedPropertyList(events.object);
    }
    return true;
}

bool ReadSkill(std::istream& in, Skill* skill) {
    std::string name;
    std::string animation;
    if (!ReadNameLine(in, &name, kMaxNameLine) || !ReadNameLine(in, &animation, kMaxNameLine)) {
        return false;
    }
    skill->SetName(name);
    skill->SetAnimationName(animation);
    int32_t translations = 0;
    int32_t rotations = 0;
    int32_t motions = 0;
    if (!ReadNumber(in, &skill->duration) || !ReadNumber(in, &skill->distance) ||
        !ReadNumber(in, &skill->phaseContinuity) || !ReadNumber(in, &translations) || !ReadNumber(in, &rotations) ||
        !ReadNumber(in, &motions)) {
        return false;
    }
    skill->SetFrameCounts(translations, rotations);
    bool good = true;
    for (int32_t i = 0; i < motions && good; ++i) {
        // The motion is created by the skill before it is read, so a failure here ends the loop
        // with a partly filled motion already made.
        good = ReadMotion(in, skill->CreateMotion());
    }
    std::string report;
    // Runs after a failed motion too. What it reports goes to the debug output only and does not
    // change the answer: a skill is refused for unreadable text, not for dropped motions.
    skill->DropMotionsOutsideFrames(&report);
    if (!report.empty()) {
        DebugStringStream debug;
        debug << report;
        debug.Flush();
    }
    return good;
}
