#include "game/panels/cWinPersonSkills.h"

#include "game/panels/cWinPersonLevels.h"

namespace {

constexpr PersonLevelCell kCells[] = {
    {9, 6, 24, 84, 34},       {14, 6, 52, 84, 62},      {16, 6, 80, 84, 90},    {17, 6, 108, 84, 118},
    {13, 6, 136, 84, 146},    {10, 108, 24, 186, 34},   {15, 108, 52, 186, 62}, {11, 108, 80, 186, 90},
    {12, 108, 108, 186, 118}, {18, 108, 136, 186, 146},
};

}  // namespace

void cWinPersonSkills::ListMarks(std::vector<GraphMark>& marks) const {
    ListPersonLevels(mState, marks, kCells);
}
