// A path made from a search path as a message shows it to the player: without the "./" steps a search
// path puts in front ("././cmx/adult_head.MSB" is shown "cmx/adult_head.msb"), then as host::ShownName
// shows every name: spelled as on disk, its bytes that are not UTF-8 and its controls escaped.
#pragma once

#include <string>

std::string ShownPath(const std::string& path);
