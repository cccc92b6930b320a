// Problems the person at the terminal must hear of even without a window: what the player or a
// content's author got wrong. Each is written on standard error when it happens (through std::cerr)
// and kept for the run summary (host::Summary().reports).
#pragma once

#include <string>
#include <vector>

namespace host {

// One problem as a line of text; a path in it stands as the file system names it.
void ReportProblem(const std::string& text);
// The problems reported so far, in order (message boxes are not among them).
std::vector<std::string> ReportedProblems();

}  // namespace host
