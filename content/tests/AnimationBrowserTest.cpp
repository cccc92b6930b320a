// The editor's animation browser on the sample characters: a preview character per skeleton in a row,
// skills started and stopped from the skill list, practices tuned from their fields and spinners, the
// rig's light for the selected and the other characters, and the sound a skill's event asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/animator/AnimationSystem.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Practice.h"
#include "anim/skills/PracticeEvents.h"
#include "anim/skills/Skill.h"
#include "editor/animation/CAnimationDialog.h"
#include "editor/app/EditorInGame.h"
#include "editor/resources/DialogIds.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/cJXReportListWindow.h"
#include "framework/gfx/controls/cJXSpinnerWindow.h"
#include "host/Headless.h"
#include "host/HeadlessSound.h"
#include "host/MessageBox.h"
#include "host/PlaySound.h"
#include "host/VirtualKeys.h"
#include "view/lighting/LightingRig.h"

namespace {

// Drives the animation browser through its controls with no screen, then reads back its lists and
// fields, the characters' skeletons, the light and the mixed sound. Each test starts with the
// sample characters loaded, the browser open and one preview frame drawn at time 1000; later
// frames pass rising times. Input goes in as clicks, commands or typed text, and a further frame
// is usually drawn before the lists and fields are checked. Teardown stops the editor, and the
// browser with it, before the animation system that holds the character data.
class AnimationBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        gWinMgr->ResetState();
        ASSERT_EQ(StartEditorInGame(), 0);
        ASSERT_EQ(InitAnimationSystem(nullptr, TOVIS_CONTENT_DIR "cmx"), 0) << GetCharacterData()->GetLastProblem();
        browser = CAnimationDialog::ShowAnimationBrowser();
        ASSERT_NE(browser, nullptr);
        Draw(1000.0f);
    }
    // GoogleTest runs this even when an ASSERT in SetUp has failed and the test body was skipped.
    void TearDown() override {
        StopEditorInGame();
        // Checked between the two shutdowns: the browser has to be gone while the character data
        // still exists.
        EXPECT_EQ(CAnimationDialog::GetOpen(), nullptr);
        ShutDownAnimationSystem();
        gWinMgr->ResetState();
        host::headless::Reset();
    }

    // Draws one preview frame at `time`, in milliseconds. The context is built anew for each call,
    // so a rig or light level given to one frame does not carry over to the next.
    void Draw(float time, LightingRig* rig = nullptr, bool fullLight = false, float level = 1.0f) {
        AnimationPreviewContext context;
        context.rig = rig;
        context.fullLight = fullLight;
        context.lightLevel = level;
        context.time = time;
        browser->DrawPreview(context);
    }
    cJXReportListWindow* Skills() const {
        return dynamic_cast<cJXReportListWindow*>(browser->GetDlgItem(kControlSkillList));
    }
    // The skill list's row of a skill.
    int32_t SkillRow(const std::string& name) const {
        // A row's item data is the skill's index in the character data, so the search does not
        // depend on how the list is ordered.
        for (int32_t i = 0; i < Skills()->GetItemCount(); ++i) {
            if (GetCharacterData()->GetSkill(static_cast<int32_t>(Skills()->GetItemData(i)))->GetName() == name)
                return i;
        }
        // This failure does not stop the test, which goes on with row 0, so later mismatches may
        // only follow from the missing name.
        ADD_FAILURE() << "no skill " << name;
        return 0;
    }
    std::vector<std::string> PracticeRows() const {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < browser->GetItemCount(kControlPracticeList); ++i)
            rows.push_back(browser->GetItemText(kControlPracticeList, i));
        return rows;
    }
    // Types `text` into a tuned value's field and leaves it.
    void Enter(uint32_t id, const std::string& text) {
        browser->SetDlgItemText(id, text);
        // The value is taken when the field loses the focus, so the focus is moved into it and
        // then out to the browser's window.
        gWinMgr->SetFocusWindow(browser->GetDlgItem(id));
        gWinMgr->SetFocusWindow(browser->GetWindow());
    }
    Skeleton* Selected() const { return browser->GetCharacter(browser->GetSelectedCharacter())->GetSkeleton(); }

    CAnimationDialog* browser = nullptr;
};

TEST_F(AnimationBrowserTest, EachSampleSkeletonStandsInTheRowDressedAndPlaying) {
    CharacterData* data = GetCharacterData();
    ASSERT_GT(data->GetSkeletonCount(), 0);
    ASSERT_EQ(browser->GetCharacterCount(), data->GetSkeletonCount());
    EXPECT_EQ(CAnimationDialog::ShowAnimationBrowser(), browser);  // a second command shows the same one
    for (int32_t i = 0; i < browser->GetCharacterCount(); ++i) {
        Skeleton* skeleton = browser->GetCharacter(i)->GetSkeleton();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->GetName(), data->GetSkeleton(i)->GetName());
        EXPECT_EQ(browser->GetItemText(kControlSkeletonList, i), skeleton->GetName());
        // One suit and one practice are expected only if the content has any, so the test also
        // holds for content without suits or skills.
        EXPECT_EQ(skeleton->GetWornCount(), data->GetSuitCount() > 0 ? 1 : 0);
        EXPECT_EQ(skeleton->GetPracticeCount(), data->GetSkillCount() > 0 ? 1 : 0);
        const Vector3 at = browser->GetCharacter(i)->GetPlacement().GetTranslation();
        // Character 0 stands at x = 0.1875 * 160 = 30, and each further one 0.1875 * 16 = 3 along:
        // 33, 36 and so on.
        EXPECT_FLOAT_EQ(at.x, 0.1875f * static_cast<float>(160 + 16 * i)) << i;
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        EXPECT_FLOAT_EQ(at.z, 30.0f);
    }
    EXPECT_EQ(browser->GetSelectedItem(kControlSkeletonList), 0);
    EXPECT_EQ(browser->GetItemCount(kControlSuitList), 0);  // a report list, not a plain one
    EXPECT_EQ(Skills()->GetItemCount(), data->GetSkillCount());
    EXPECT_EQ(Skills()->GetSelectedCount(), 1);
}

TEST_F(AnimationBrowserTest, SkillsGivePracticesInPriorityOrderAndAPriorityChangeKeepsTheChosenOne) {
    Skills()->ClickItem(SkillRow("walk-loop"), 0);
    // A plain click leaves walk-loop as the only skill selected; the control click then adds
    // turn-0 beside it. The practice started last becomes the chosen one, here row 1.
    Skills()->ClickItem(SkillRow("turn-0"), MK_CONTROL);
    Draw(1100.0f);
    EXPECT_EQ(PracticeRows(), (std::vector<std::string>{"walk-loop", "turn-0"}));
    EXPECT_EQ(browser->GetChosenPractice(), 1);
    EXPECT_EQ(browser->GetDlgItemText(kControlPracticeSkill), "turn-0");
    EXPECT_EQ(browser->GetDlgItemText(kControlPracticePriority), "1");

    // Lower numbers sort first: at 1 turn-0 comes second, at -5 it moves ahead of walk-loop. The
    // chosen index has to go from 1 to 0 with it, or the fields would tune the other practice.
    Enter(kControlPracticePriority, "-5");
    Draw(1200.0f);
    EXPECT_EQ(PracticeRows(), (std::vector<std::string>{"turn-0", "walk-loop"}));
    EXPECT_EQ(browser->GetChosenPractice(), 0);
    EXPECT_EQ(browser->GetSelectedItem(kControlPracticeList), 0);
    EXPECT_EQ(browser->GetChosen()->priority, -5);

    Skills()->ClickItem(SkillRow("walk-loop"), MK_CONTROL);  // deselected: it stops
    Draw(1300.0f);
    EXPECT_EQ(PracticeRows(), (std::vector<std::string>{"turn-0"}));
    EXPECT_EQ(Selected()->GetPracticeCount(), 1);
}

TEST_F(AnimationBrowserTest, ScaleZeroLastsForEverAndStoppingTheLastClearsTheFields) {
    Skills()->ClickItem(SkillRow("walk-loop"), 0);
    Draw(1100.0f);
    EXPECT_NE(browser->GetDlgItemText(kControlPracticeDuration).find(" sec"), std::string::npos);
    Enter(kControlPracticeScale, "0");
    Draw(1200.0f);
    EXPECT_EQ(browser->GetDlgItemText(kControlPracticeDuration), "eternity");
    EXPECT_EQ(browser->GetDlgItemText(kControlPracticeRate), "0.00");
    // No frame is drawn before the next check: leaving the field has to change the practice
    // itself, with 9999 cut to the upper limit of 5.
    Enter(kControlPracticeScale, "9999");  // kept inside the spinner's range
    EXPECT_FLOAT_EQ(browser->GetChosen()->GetScale(), 5.0f);

    browser->OnCommand(kControlStopPractice);
    Draw(1300.0f);
    EXPECT_EQ(Selected()->GetPracticeCount(), 0);
    // -1 means that no practice is chosen. The fields must then be emptied and disabled, so that
    // nothing typed is meant for a stopped practice.
    EXPECT_EQ(browser->GetChosenPractice(), -1);
    EXPECT_EQ(browser->GetDlgItemText(kControlPracticeSkill), "");
    EXPECT_FALSE(browser->GetDlgItem(kControlPracticeScale)->IsEnabled());
    EXPECT_EQ(browser->GetSelectedItem(kControlPracticeRepeat), -1);
    browser->OnCommand(kControlStopPractice);  // nothing left to stop
}

TEST_F(AnimationBrowserTest, TheSelectedCharacterHasTheFullLightAndTheOthersThreeQuarters) {
    // Full light ignores the level, giving 1.0 and 0.75; otherwise the level is the selected
    // character's light, 0.4, and the others get 0.4 * 0.75 = 0.3.
    const struct {
        bool fullLight;
        float level;
        bool selected;
        float intensity;
    } cases[] = {
        {true, 0.4f, true, 1.0f}, {true, 0.4f, false, 0.75f}, {false, 0.4f, true, 0.4f}, {false, 0.4f, false, 0.3f}};
    for (const auto& c : cases) {
        AnimationPreviewContext context;
        context.fullLight = c.fullLight;
        context.lightLevel = c.level;
        EXPECT_FLOAT_EQ(PreviewLightIntensity(context, c.selected), c.intensity);
    }
    // The rig keeps the last character's light: another's, then (selected) its own.
    auto* rig = new LightingRig();
    // The test holds its own reference while frames use the rig, and gives it up with Release at
    // the end.
    rig->AddRef();
    const int32_t last = browser->GetCharacterCount() - 1;
    Draw(1100.0f, rig, false, 0.8f);
    // With a single character the last one drawn is also the selected one, at 0.8; with more it is
    // another, at 0.8 * 0.75 = 0.6.
    EXPECT_FLOAT_EQ(rig->GetIntensity(), last == 0 ? 0.8f : 0.6f);
    browser->SelectItem(kControlSkeletonList, last);
    // The row was set from code, so the browser is told of the selection by a direct call.
    browser->OnListSelection(kControlSkeletonList);
    EXPECT_EQ(browser->GetSelectedCharacter(), last);
    Draw(1200.0f, rig, false, 0.8f);
    EXPECT_FLOAT_EQ(rig->GetIntensity(), 0.8f);
    rig->Release();
}

TEST_F(AnimationBrowserTest, TheSoundEventOfASkillIsHeardInTheMixer) {
    // The working directory belongs to the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(TOVIS_CONTENT_DIR);
    host::sound::Reset();
    host::sound::RecordMix(true);
    Skills()->ClickItem(SkillRow("test-events"), 0);
    // Read before the frames, to show afterwards that drawing the preview left the receiver as it
    // was.
    const PracticeEventCallback game = GetPracticeEventCallback();
    // At most 100 ms into the skill, the event at 300 ms is still ahead; the frame at 1500 comes
    // 400 ms later and passes it.
    Draw(1100.0f);
    EXPECT_TRUE(host::sound::Voices().empty());
    Draw(1500.0f);                                // the "sound" event lies 300 ms into the skill
    EXPECT_EQ(GetPracticeEventCallback(), game);  // the game's receiver is back
    const std::vector<host::sound::VoiceState> voices = host::sound::Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].playing);
    EXPECT_EQ(voices[0].bytes, 26460u);  // 0.6 s of 22050 16-bit frames
    // A voice marked as playing could still be silent, so the mix is emptied, 100 ms are played
    // and the new bytes are searched for one that is not zero.
    host::sound::ClearMix();
    host::headless::AdvanceClock(100);
    bool heard = false;
    for (uint8_t b : host::sound::MixedBytes())
        heard = heard || b != 0;
    EXPECT_TRUE(heard);
    // A null name stops the current sound, which lasts 0.6 s and would otherwise still be playing
    // after those 100 ms.
    PlaySoundA(nullptr, nullptr, 0);
    host::sound::RecordMix(false);
    std::filesystem::current_path(before);
}

TEST_F(AnimationBrowserTest, TheFadeTimeSpinnerStepsByTenThenByAThousandAfterASecond) {
    Skills()->ClickItem(SkillRow("walk-loop"), 0);
    Draw(1100.0f);
    auto* spin = dynamic_cast<cJXSpinnerWindow*>(browser->GetDlgItem(kControlFadeTimeSpin));
    ASSERT_NE(spin, nullptr);
    const int32_t start = browser->GetChosen()->fadeDuration;
    spin->OnMouseDownL(3, 3, 0);  // the up arrow
    EXPECT_EQ(browser->GetChosen()->fadeDuration, start + 10);
    // One millisecond past the second after which a held button takes the larger step.
    host::headless::AdvanceClock(1001);
    // The held button repeats from the spinner's own Draw. This one call adds a single step of
    // 1000 to the first 10, hence 1010.
    spin->Draw(false);
    EXPECT_EQ(browser->GetChosen()->fadeDuration, start + 1010);
    // Letting go must add no step: the field still shows start + 1010.
    spin->OnMouseUpL(3, 3, 0);
    EXPECT_EQ(browser->GetDlgItemText(kControlPracticeFadeTime), std::to_string(start + 1010));
}

TEST_F(AnimationBrowserTest, ClosingDropsTheCharactersAndTheBrowser) {
    // The fixture's browser pointer is not used after this; TearDown only asks GetOpen, so closing
    // early does not disturb it.
    browser->OnCommand(IDCANCEL);
    EXPECT_EQ(CAnimationDialog::GetOpen(), nullptr);
}

}  // namespace
