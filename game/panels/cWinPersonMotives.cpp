#include "game/panels/cWinPersonMotives.h"

#include "game/panels/CPState.h"

namespace {

struct MotiveBar {
    int32_t slot;
    int32_t left, top, right, bottom;
};

// Record slots 1 and 7 stay in the record but have no bar.
constexpr MotiveBar kBars[] = {
    {10, 62, 4, 182, 14},  {0, 10, 37, 88, 47},     {4, 10, 70, 88, 80},
    {9, 10, 103, 88, 113}, {3, 10, 136, 88, 146},   {8, 104, 37, 182, 47},
    {6, 104, 70, 182, 80}, {2, 104, 103, 182, 113}, {5, 104, 136, 182, 146},
};

}  // namespace

void cWinPersonMotives::ListMarks(std::vector<GraphMark>& marks) const {
    if (mState == nullptr)
        return;
    for (const MotiveBar& bar : kBars)
        marks.push_back(GraphMark{GraphMark::Kind::kSignedBar, bar.left, bar.top, bar.right, bar.bottom,
                                  mState->GetPersonValue(bar.slot), nullptr});
}
