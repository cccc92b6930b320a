/*
 * Turns the fault text of an interaction table or of slots into one sentence naming the file and
 * the resource id, and hands it to SayObjectFileProblemOnce. An empty fault builds no sentence.
 */
#include "sim/object/DamagedTableReport.h"

#include "sim/object/ObjectFileProblem.h"

void ReportDamagedInteractionTable(iResFile* file, int16_t id, const std::string& fault) {
    if (!fault.empty())
        SayObjectFileProblemOnce(ObjectFileText(file) + ": its interaction table ('TTAB' " + std::to_string(id) + ") " +
                                 fault + "; the object offers no interactions");
}

void ReportDamagedSlots(iResFile* file, int16_t id, const std::string& fault) {
    if (!fault.empty())
        SayObjectFileProblemOnce(ObjectFileText(file) + ": its slots ('SLOT' " + std::to_string(id) + ") " + fault +
                                 "; the object has no slots to be used from, to hold things or to show balloons at");
}
