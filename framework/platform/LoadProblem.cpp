/*
 * Passes a problem to the host's report, then to the debug stream as one line.
 */
#include "framework/platform/LoadProblem.h"

#include "framework/platform/DebugStringStream.h"
#include "host/RunReport.h"

void ReportLoadProblem(const std::string& text) {
    host::ReportProblem(text);
    DebugStringStream debug;
    debug << text << "\n";
    debug.Flush();
}
