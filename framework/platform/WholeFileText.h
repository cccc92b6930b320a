// A file's bytes read whole through the framework's files, for readers that look at a small text at once.
#pragma once

#include "framework/core/cQLString.h"

// The file's bytes; empty when it cannot be opened or read.
cQLString ReadWholeFile(const cQLString& path);
