// The person data words in which the sample household's behaviour trees count what each person did
// (the headless run's summary reports them), and the one in which they note an outfit to change back.
#pragma once

#include <cstdint>

constexpr int16_t kTallyMealsWord = 10;
constexpr int16_t kTallySleepsWord = 11;
constexpr int16_t kTallyWalksWord = 12;
// Not a count: 1 while the person wears its second outfit, which its main tree changes back when the
// interaction that changed it was cut short.
constexpr int16_t kDressedUpWord = 20;
