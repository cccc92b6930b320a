// How each roster person looks: skin, hair, shirt and the colour of its own sleepwear, by roster index
// (game/panels/RosterEntries.h).
// The people panel's portraits and the people's 3D suits and textures are drawn from this one table, so
// that a person looks the same in the panel, in the house and in the pie menu's head.
#pragma once

#include <cctype>
#include <string>

#include "game/panels/RosterEntries.h"
#include "tools/bmpmake/BmpImage.h"

namespace bmpmake {

struct Looks {
    Rgb skin, hair, shirt, sleepwear;
};

constexpr Looks kPeopleLooks[8] = {
    {{236, 200, 170}, {200, 160, 80}, {170, 60, 70}, {230, 160, 200}},   // Greta
    {{190, 140, 100}, {60, 40, 30}, {60, 110, 170}, {60, 150, 110}},     // Bruno
    {{240, 206, 180}, {150, 70, 40}, {90, 150, 90}, {240, 210, 110}},    // Cleo
    {{140, 96, 66}, {30, 24, 20}, {200, 150, 60}, {150, 110, 210}},      // Ada
    {{230, 190, 150}, {120, 80, 50}, {120, 90, 160}, {110, 190, 220}},   // Edda
    {{244, 214, 190}, {220, 190, 120}, {60, 140, 150}, {230, 140, 90}},  // Finn
    {{170, 120, 84}, {40, 30, 26}, {210, 110, 60}, {70, 90, 170}},       // Dev
    {{226, 186, 150}, {140, 140, 140}, {80, 80, 110}, {170, 170, 180}},  // Hugo
};

// The name of a roster person's body suit, its meshes' and textures' prefix: the name in lower case.
inline std::string BodySuitName(int32_t rosterIndex) {
    std::string name = roster::kEntries[rosterIndex].name;
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

// The name of a roster person's own sleepwear suit, the outfit 1 of its body strings: "ada-sleepwear".
inline std::string SleepwearSuitName(int32_t rosterIndex) {
    return BodySuitName(rosterIndex) + "-sleepwear";
}

}  // namespace bmpmake
