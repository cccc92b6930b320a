#include "sim/object/MissingStringReport.h"

#include <set>
#include <string>

#include "framework/platform/LoadProblem.h"
#include "resfile/files/iResFile.h"
#include "sim/house/ResFileProblem.h"

namespace {

std::string SetText(iResFile* file, int16_t set) {
    uint8_t name[256];
    name[0] = 0;
    if (file != nullptr)
        (void)file->GetName(name);
    return "object file \"" + std::string(reinterpret_cast<const char*>(name + 1), name[0]) + "\": string set " +
           std::to_string(set);
}

// A tree may ask every minute; once a run is enough.
void SayOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second)
        ReportLoadProblem(text);
}

}  // namespace

void ReportDamagedStrings(iResFile* file, int16_t set, const std::string& damage, const char* kept) {
    SayOnce(SetText(file, set) + " is damaged (" + damage + "); " + kept);
}

void ReportMissingString(iResFile* file, int16_t set, int16_t index, OSErr loadError, const char* lost) {
    const std::string setText = SetText(file, set);
    const std::string text = loadError != 0 ? setText + " cannot be read (" + ResErrorText(loadError) + "); " + lost
                                            : setText + " has no string " + std::to_string(index) + "; " + lost;
    SayOnce(text);
}
