// An edit that its file will not take is kept: the window that holds it asks, as it closes, whether to
// stay open with it (so that the file can be made writable and the edit saved again) or to let it go.
#pragma once

#include <string>

class iResFile;

// Why a write to `file` was refused, for the question and the alerts: "\"Lamp.iff\" is read-only", or
// "\"Lamp.iff\" could not be written" when the file takes writes but one failed.
std::string WhyNotWritten(iResFile* file);
// Asks whether to keep the window open with the changes to `what` ("the tree \"Clock main\"") that could
// not be saved because `why`; `again` says how to save them once the file is writable ("close it
// again"). True to keep them; false when the modder lets them go (Escape answers so, as in every box).
bool KeepUnwrittenEdit(const std::string& what, const std::string& why, const std::string& again);
// The alert of a modal dialog whose OK could not write `what` ("The string list") into `file`: the
// dialog stays open with the edit, to be pressed OK again once the file is writable, or cancelled.
std::string KeptInDialog(const std::string& what, iResFile* file);
