// Writing the records of the character text files in the form the readers take, every item on a line
// of its own. A name that would be written as an empty line fails the stream: the reader skips empty
// lines before names, so the record could not be read back.
#pragma once

#include <ostream>

#include "anim/skeleton/Quaternion.h"

class Bone;
class Motion;
class PropertyList;
class Skeleton;
class Skill;
class Skin;
class Suit;
class TimedPropertyList;

void WriteQuaternion(std::ostream& out, const Quaternion& q);

// The bones go parents first, each followed by its subtree; brothers in the order they were read,
// so that reading the file back builds the same tree and writing it again gives the same text.
bool WriteSkeleton(std::ostream& out, const Skeleton& skeleton);
bool WriteBone(std::ostream& out, const Bone& bone);
bool WriteSuit(std::ostream& out, Suit& suit);
bool WriteSkin(std::ostream& out, const Skin& skin);
// Ends with the skill's frame file (Skill::WriteBinary); failing that fails the stream.
bool WriteSkill(std::ostream& out, Skill& skill);
bool WriteMotion(std::ostream& out, const Motion& motion);
bool WritePropertyList(std::ostream& out, const PropertyList& list);
bool WriteTimedPropertyList(std::ostream& out, const TimedPropertyList& list);
