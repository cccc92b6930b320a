// The text of any result code the 3D library answers: its own codes, the display layer's codes it
// passes on, and "Unrecognized error value." for anything else. Never null.
#pragma once

#include "XRD/diagnostics/XRDResult.h"

const char* ErrorText(XRDResult code);
