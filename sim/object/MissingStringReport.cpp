/*
 * Words the faults of an object's string sets and passes them to SayObjectFileProblemOnce.
 */
#include "sim/object/MissingStringReport.h"

#include <set>
#include <string>

#include "sim/house/ResFileProblem.h"
#include "sim/object/ObjectFileProblem.h"

namespace {

std::string SetText(iResFile* file, int16_t set) {
    return ObjectFileText(file) + ": string set " + std::to_string(set);
}

}  // namespace

void ReportDamagedStrings(iResFile* file, int16_t set, const std::string& damage, const char* kept) {
    // One damage, one report: the first reader of the set says what it loses, the later ones stay silent.
    static std::set<std::string> said;
    const std::string setText = SetText(file, set);
    // The key is the file and set alone, without damage or kept, so a second reader with another
    // ending adds nothing.
    if (said.insert(setText).second)
        SayObjectFileProblemOnce(setText + " is damaged (" + damage + "); " + kept);
}

void ReportMissingString(iResFile* file, int16_t set, int16_t index, OSErr loadError, const char* lost) {
    const std::string setText = SetText(file, set);
    // A load error takes precedence, since a set that was not read cannot be said to lack one
    // string.
    const std::string text = loadError != 0 ? setText + " cannot be read (" + ResErrorText(loadError) + "); " + lost
                                            : setText + " has no string " + std::to_string(index) + "; " + lost;
    SayObjectFileProblemOnce(text);
}
