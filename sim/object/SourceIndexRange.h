// How many indexes an operand source has, for the sources whose cells are a fixed row (attributes, data
// words, temps, motives, person data): the machine refuses an index past them, so the primitive dialogs
// refuse it too and say the range.
#pragma once

#include <cstdint>

// The count of `source`'s indexes (valid: 0 to count - 1); 0 for a source without a fixed row (a literal,
// a global, an id).
int16_t SourceIndexCount(int32_t source);
