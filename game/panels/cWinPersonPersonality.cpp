#include "game/panels/cWinPersonPersonality.h"

#include "game/panels/cWinPersonLevels.h"

namespace {

constexpr PersonLevelCell kCells[] = {
    {1, 59, 26, 97, 36},      {3, 59, 44, 97, 54},    {5, 59, 62, 97, 72},    {7, 59, 80, 97, 90},
    {2, 59, 98, 97, 108},     {4, 59, 116, 97, 126},  {6, 59, 134, 97, 144},  {23, 151, 26, 189, 36},
    {26, 151, 44, 189, 54},   {25, 151, 62, 189, 72}, {21, 151, 80, 189, 90}, {24, 151, 98, 189, 108},
    {22, 151, 116, 189, 126},
};

}  // namespace

void cWinPersonPersonality::ListMarks(std::vector<GraphMark>& marks) const {
    ListPersonLevels(mState, marks, kCells);
}
