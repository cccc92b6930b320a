// The process-wide animation system: every skeleton, suit and skill read from the character files, the
// device they draw with, the profiling timer of the people's animation, the practices' event receiver
// and the joystick that can steer the selected person. Set up once at start-up, torn down at exit.
#pragma once

#include <cstdint>
#include <string>

class CharacterData;
class CycleStopwatch;
class Device3D;
class Joystick;
class SearchPath;

// Loads every character file of `folder` and of the folders of the same name followed by "2", "3" and
// "preview", in that order (the first name loaded wins). Answers CharacterData::LoadAll's result; a
// second call answers 0 at once and changes nothing.
int32_t InitAnimationSystem(Device3D* device, const char* folder);
// The search text of those four folders: `folder` without one trailing "/" or "\", then "/;", "2/;",
// "3/;" and "preview/" after it in turn.
std::string CharacterSearchText(const char* folder);
// Releases everything InitAnimationSystem made; nothing when it was not started.
void ShutDownAnimationSystem();
bool IsAnimationSystemStarted();

// Null before start-up.
CharacterData* GetCharacterData();
Device3D* GetAnimationDevice();
// The search path the character files were read along ("" before start-up).
const std::string& GetAnimationSearchText();
CycleStopwatch& GetAnimatorStopwatch();
// Null when no joystick was attached at start-up or its poll ever failed.
Joystick* GetAnimationJoystick();
void DropAnimationJoystick();
