// A file the game could not use as it is: said once, where the player and the developer both see it
// (standard error and the load-problems box, and the debug stream and so --log).
#pragma once

#include <string>

// `text` names the file and the reason; no newline at the end.
void ReportLoadProblem(const std::string& text);
