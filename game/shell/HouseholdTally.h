// The person data words in which the sample household's behaviour trees count what each person did
// (the headless run's summary reports them), and the one in which they note an outfit to change back.
// None of them is a word the personality or skills panels show (the panels read words 1-7, 9-18 and
// 21-26), so the counts never pass for a trait or a skill.
#pragma once

#include <cstdint>

constexpr int16_t kTallyMealsWord = 44;
constexpr int16_t kTallySleepsWord = 45;
constexpr int16_t kTallyWalksWord = 46;
// Not a count: 1 while the person wears its second outfit, which its main tree changes back when the
// interaction that changed it was cut short.
constexpr int16_t kDressedUpWord = 20;
