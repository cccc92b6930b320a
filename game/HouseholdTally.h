// The person data words in which the sample household's behaviour trees count what each person did;
// the headless run's summary reports them.
#pragma once

#include <cstdint>

constexpr int16_t kTallyMealsWord = 10;
constexpr int16_t kTallySleepsWord = 11;
constexpr int16_t kTallyWalksWord = 12;
