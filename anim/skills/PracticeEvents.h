// The one process-wide receiver of the timed events that practices fire. Null drops them.
#pragma once

class Bone;
class Motion;
class Practice;
class PropertyList;

using PracticeEventCallback = void (*)(void* userData, Practice* practice, Bone* bone, Motion* motion,
                                       PropertyList* properties, float phase);

void SetPracticeEventCallback(PracticeEventCallback callback, void* userData);
PracticeEventCallback GetPracticeEventCallback();
void* GetPracticeEventUserData();
