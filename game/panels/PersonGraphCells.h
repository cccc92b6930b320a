// Where the person panels draw their bars, and the name of what each bar measures, which the panel's
// picture writes beside it (the panels and the content's pictures read the same table). The motive
// names are those of the shell's motive-name strings.
#pragma once

#include <cstdint>

namespace persongraph {

// A signed bar of the person-info record's slot, showing a motive.
struct MotiveBar {
    int32_t slot;
    int32_t left, top, right, bottom;
    int16_t motive;
    const char* name;
};

// Record slots 1 and 7 (motives 5 and 12) stay in the record but have no bar.
constexpr MotiveBar kMotiveBars[] = {
    {10, 62, 4, 182, 14, 3, "Mood"},      {0, 10, 37, 88, 47, 7, "Hunger"},      {4, 10, 70, 88, 80, 8, "Fun"},
    {9, 10, 103, 88, 113, 14, "Social"},  {3, 10, 136, 88, 146, 9, "Bladder"},   {8, 104, 37, 182, 47, 11, "Alertness"},
    {6, 104, 70, 182, 80, 15, "Comfort"}, {2, 104, 103, 182, 113, 6, "Hygiene"}, {5, 104, 136, 182, 146, 13, "Room"},
};

// A level bar of a person data word.
struct LevelCell {
    int16_t word;
    int32_t left, top, right, bottom;
    const char* name;
};

constexpr LevelCell kPersonalityCells[] = {
    {1, 59, 26, 97, 36, "Calm"},      {3, 59, 44, 97, 54, "Cheerful"}, {5, 59, 62, 97, 72, "Curious"},
    {7, 59, 80, 97, 90, "Tidy"},      {2, 59, 98, 97, 108, "Patient"}, {4, 59, 116, 97, 126, "Appetite"},
    {6, 59, 134, 97, 144, "Comfy"},   {23, 151, 26, 189, 36, "Witty"}, {26, 151, 44, 189, 54, "Artistic"},
    {25, 151, 62, 189, 72, "Sporty"}, {21, 151, 80, 189, 90, "Brave"}, {24, 151, 98, 189, 108, "Thrifty"},
    {22, 151, 116, 189, 126, "Kind"},
};

constexpr LevelCell kSkillCells[] = {
    {9, 6, 24, 84, 34, "Cooking"},       {14, 6, 52, 84, 62, "Reading"},      {16, 6, 80, 84, 90, "Logic"},
    {17, 6, 108, 84, 118, "Charm"},      {13, 6, 136, 84, 146, "Painting"},   {10, 108, 24, 186, 34, "Repairs"},
    {15, 108, 52, 186, 62, "Fitness"},   {11, 108, 80, 186, 90, "Gardening"}, {12, 108, 108, 186, 118, "Music"},
    {18, 108, 136, 186, 146, "Dancing"},
};

}  // namespace persongraph
