// A path as a message shows it to the player: spelled as the data folder has it on disk, without the
// "./" steps a search path puts in front ("././cmx/adult_head.MSB" is shown "cmx/adult_head.msb").
#pragma once

#include <string>

std::string ShownPath(const std::string& path);
