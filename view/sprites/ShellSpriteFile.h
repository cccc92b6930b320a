// The shell's own sprite files ("walls", "floors", "sprites"), opened by their shell names.
#pragma once

#include <memory>
#include <string>

#include "view/sprites/SpriteSet.h"

// A sprite set over the shell file `name`, loaded at once. A file that does not open or holds no
// sprites gives a set without sprites, and the player hears once a run which file, why, and
// `consequence` (what goes undrawn). Damaged sprites inside a good file the set names itself.
std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence);
