// The shell's own sprite files ("walls", "floors", "sprites"), opened by their shell names.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/sprites/SpriteSet.h"

// Sprites a shell file must hold: the ids first to first + count - 1, and what they draw.
struct NeededShellSprites {
    int32_t first;
    int32_t count;
    const char* what;
};

// A sprite set over the shell file `name`, loaded at once. A file that does not open or holds no
// sprites gives a set without sprites, and the player hears once a run which file, why, and what goes
// undrawn: `consequence`, or everything the `needed` sprites draw. So does a file
// that lacks any of the `needed` sprites or holds one without a frame, naming them and what of them is
// not drawn. Damaged sprites inside a good file the set names itself.
std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence);
std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const std::vector<NeededShellSprites>& needed);

// What is not drawn when the sprite of that id has no frame ("floor pattern 1 is not drawn at zoom 2");
// empty for an id nothing draws.
using ShellSpriteUse = std::function<std::string(int32_t id)>;

// As above, and a sprite the file holds without a frame is said with what `undrawn` gives for it: for a
// file whose sprites are drawn by their ids alone, none of which it must hold.
std::unique_ptr<SpriteSet> OpenShellSprites(const std::string& name, const char* consequence,
                                            const ShellSpriteUse& undrawn);

// The use of a sprite of the floors: a floor pattern, or the tile mask of every floor, at a zoom.
std::string FloorSpriteUse(int32_t id);
