// The records of a light set that can light a scene. The file format takes any 32-bit words, so a
// damaged set reads without an error and, unchecked, would light the people with NaN (black) or fail
// the whole set on its seventeenth light.
#pragma once

#include <string>
#include <vector>

#include "XRD/lights/LightSet.h"

// Why the record cannot light anything (a value that is not a number or infinite, a spot cone outside
// 0 to 180 degrees, an unknown type, a spot or directional light without a direction); empty when it can.
std::string LightRecordFault(const LightRecord& record);

// What is odd about a record that can still light (a colour or intensity outside 0 to 1); empty when
// nothing is.
std::string LightRecordOddity(const LightRecord& record);

// The records of `set` a viewport can use, in order: those with a fault and those past the viewport's
// sixteen lights are left out, and for each `faults` gets a text ("record 3: its colour is not a
// number; that light is left out"). A set that keeps no light but the ambient also gets one.
LightSet UsableLights(const LightSet& set, std::vector<std::string>* faults);
