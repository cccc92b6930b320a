// The program's version block, compiled in: what the version queries of the framework read.
#pragma once

#include "framework/platform/VersionBlock.h"

const VersionBlock& GetProgramVersionBlock();
