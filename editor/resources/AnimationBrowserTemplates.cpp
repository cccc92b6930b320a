/*
 * Lays out the animation browser's only dialog as data: three lists across the top, the list of
 * active practices at the lower left, and beside it ten rows of values with a column of buttons.
 * The small rectangle helpers turn a row number into pixel positions, so the label, field and
 * spinner of a row stay aligned. FindDialogTemplate reaches the table through
 * AnimationBrowserTemplates.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;

// The value rows under the lists: a label, its field and (for the four tuned values) a spinner.
constexpr int32_t kRowTop = 160;
// The distance from one value row to the next. Fields are 20 high, which leaves a gap of 2 between
// them.
constexpr int32_t kRowHeight = 22;
// Sits 2 below the top of its field so the two texts line up: row 0 gives 162 to 178 beside a
// field from 160 to 180.
constexpr JXRect Label(int32_t row) {
    return {120, kRowTop + row * kRowHeight + 2, 196, kRowTop + row * kRowHeight + 18};
}
// Row 9, the last one, spans 160 + 9 * 22 = 358 to 378, inside the dialog's height of 384.
constexpr JXRect Field(int32_t row) {
    return {198, kRowTop + row * kRowHeight, 296, kRowTop + row * kRowHeight + 20};
}
// Reaches 2 beyond its field above and below: row 5 has its field at 270 to 290 and its spinner at
// 268 to 292.
constexpr JXRect Spin(int32_t row) {
    return {298, kRowTop + row * kRowHeight - 2, 310, kRowTop + row * kRowHeight + 22};
}
// Buttons count their own rows, 28 apart instead of kRowHeight, so button row 3 starts at 244
// while value row 3 starts at 226.
constexpr JXRect ButtonAt(int32_t row) {
    return {320, kRowTop + row * 28, 410, kRowTop + row * 28 + 22};
}
}  // namespace

// The rows passed to Label, Field and Spin must agree within a row; row 8 has no spinner because
// its field is a drop-down list.
const std::vector<DialogTemplate>& AnimationBrowserTemplates() {
    static const std::vector<DialogTemplate> templates = {
        {kDialogAnimationBrowser,
         "Animation Browser",
         420,
         384,
         {
             {K::Static, kControlAnimationTitle, {10, 8, 410, 24}, "Static"},
             {K::Static, kControlStatic, {10, 30, 138, 46}, "Skeletons"},
             {K::ListBox, kControlSkeletonList, {10, 48, 138, 150}, ""},
             // Lists of several selections: their column headers name them.
             {K::Custom, kControlSuitList, {146, 30, 274, 150}, "Suits"},
             {K::Custom, kControlSkillList, {282, 30, 410, 150}, "Skills"},
             {K::Static, kControlStatic, {10, 158, 112, 174}, "Active Practices"},
             {K::ListBox, kControlPracticeList, {10, 176, 112, 374}, ""},
             {K::Static, kControlStatic, Label(0), "Skill:"},
             {K::ReadOnlyEdit, kControlPracticeSkill, Field(0), ""},
             {K::Static, kControlStatic, Label(1), "Frames:"},
             {K::ReadOnlyEdit, kControlPracticeFrames, Field(1), ""},
             {K::Static, kControlStatic, Label(2), "Distance:"},
             {K::ReadOnlyEdit, kControlSkillDistance, Field(2), ""},
             {K::Static, kControlStatic, Label(3), "Duration:"},
             {K::ReadOnlyEdit, kControlPracticeDuration, Field(3), ""},
             {K::Static, kControlStatic, Label(4), "Bytes/Sec:"},
             {K::ReadOnlyEdit, kControlPracticeRate, Field(4), ""},
             {K::Static, kControlStatic, Label(5), "Priority:"},
             {K::Edit, kControlPracticePriority, Field(5), ""},
             {K::Custom, kControlPrioritySpin, Spin(5), ""},
             {K::Static, kControlStatic, Label(6), "Scale %:"},
             {K::Edit, kControlPracticeScale, Field(6), ""},
             {K::Custom, kControlScaleSpin, Spin(6), ""},
             {K::Static, kControlStatic, Label(7), "Weight %:"},
             {K::Edit, kControlPracticeWeight, Field(7), ""},
             {K::Custom, kControlWeightSpin, Spin(7), ""},
             {K::Static, kControlStatic, Label(8), "Repeat:"},
             {K::DropDownList, kControlPracticeRepeat, Field(8), ""},
             {K::Static, kControlStatic, Label(9), "FadeTime:"},
             {K::Edit, kControlPracticeFadeTime, Field(9), ""},
             {K::Custom, kControlFadeTimeSpin, Spin(9), ""},
             {K::Button, kControlStopPractice, ButtonAt(0), "Stop"},
             {K::Button, kControlRewindPractice, ButtonAt(1), "Rewind"},
             {K::Button, kControlFadeInPractice, ButtonAt(2), "Fade In"},
             {K::Button, kControlFadeOutPractice, ButtonAt(3), "Fade Out"},
         }},
    };
    return templates;
}
