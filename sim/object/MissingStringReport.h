// A text an object's tree shows that its file does not give: said once a run, naming the file, the set
// and why, so that a damaged or cut object file does not silently lose its messages.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/base/MacHandle.h"

class iResFile;

// `loadError` is what loading the set answered (0 when it loaded and lacks the string); `lost` ends
// the sentence ("the message is not shown").
void ReportMissingString(iResFile* file, int16_t set, int16_t index, OSErr loadError, const char* lost);

// A set that loaded but is damaged (`damage` as StringSet::GetDamage gives it): said once a run, naming
// the file and the set; `kept` ends the sentence ("the strings that fit are shown"). Only the first
// report of a set is said, whoever reads it.
void ReportDamagedStrings(iResFile* file, int16_t set, const std::string& damage, const char* kept);
