// Filling the game's resource manager at start-up: every resource-table script that "resources.ini"
// in the data folder lists, in key order.
#pragma once

#include <vector>

#include "framework/core/cQLString.h"

class cJXResMgr;

// The list of resource-table scripts, in the data folder.
constexpr const char* kResourceListName = "resources.ini";

// Reads section "RTs" of "resources.ini" in `dataFolder` (keys "1", "2", ... up to the first missing
// or empty value) and registers each script with the data folder as its base directory. Answers the
// number of scripts registered; compile errors, and a script that cannot be read, are reported as load
// problems naming the script, go to the debug stream and, with `errors`, back here.
int RegisterResources(cJXResMgr* manager, const cQLString& dataFolder, std::vector<cQLString>* errors = nullptr);
