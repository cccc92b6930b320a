// Reading the records of the character text files: skeletons with their bones, suits with their
// skins, and skill headers with their motions, property lists and timed events. Names are whole
// lines (empty lines before them skipped), numbers are stream tokens. Every reader stops at the
// first failure and leaves the stream failed; what was read stays.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "anim/skeleton/Quaternion.h"

class Bone;
class Motion;
class PropertyList;
class Skeleton;
class Skill;
class Skin;
class Suit;
class TimedPropertyList;

constexpr size_t kMaxNameLine = 255;
// Skeleton, bone and skin names may be longer.
constexpr size_t kMaxLongNameLine = 1023;

// The next non-empty line, cut to `limit` characters (a closing carriage return dropped).
bool ReadNameLine(std::istream& in, std::string* name, size_t limit);
// "| x y z w |" or four bare numbers; an opening bar without a closing one fails the stream.
bool ReadQuaternion(std::istream& in, Quaternion* q);

bool ReadSkeleton(std::istream& in, Skeleton* skeleton);
bool ReadBone(std::istream& in, Bone* bone);
bool ReadSuit(std::istream& in, Suit* suit);
bool ReadSkin(std::istream& in, Skin* skin);
// Motions whose frames would lie outside the skill's frame counts are dropped and reported to the
// debug stream.
bool ReadSkill(std::istream& in, Skill* skill);
bool ReadMotion(std::istream& in, Motion* motion);
// A key read twice keeps the last value.
bool ReadPropertyList(std::istream& in, PropertyList* list);
// Entries go in time order; a time read twice keeps the last list.
bool ReadTimedPropertyList(std::istream& in, TimedPropertyList* list);
