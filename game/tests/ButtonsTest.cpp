// The buttons and the check box in the running game, driven by scripted mouse input: what each shows
// while pressed, dragged out and back and released, what it tells its owner (never during the mouse
// event, at the next frame update) and which interface sounds it plays.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "game/tests/ControlProgramTest.h"

namespace {

constexpr JXRect kPanelRect{40, 40, 560, 280};
constexpr uint32_t kHoldId = 77;

// The panel's controls and what the script reads of them.
struct Buttons {
    cJXWinPushBtn* push = nullptr;
    cJXWinPushBtn* pushOnPress = nullptr;
    cJXWinPushBtn* pushInactive = nullptr;
    cJXWinTogglePushBtn* toggle = nullptr;
    cJXWinHoldPushBtn* hold = nullptr;
    cJXWinNicePushBtn* nice = nullptr;
    cJXWinNicePushBtn* niceInactive = nullptr;
    cJXWinCheck* check = nullptr;

    std::string NameOf(const ControlPanel::Note& note) const {
        if (note.code == 2)
            return std::to_string(note.parameter);
        const std::map<cIJXWin*, std::string> names = {
            {push, "push"},     {pushOnPress, "pushOnPress"},
            {toggle, "toggle"}, {hold, "hold"},
            {nice, "nice"},     {check != nullptr ? check->GetButton() : nullptr, "check"}};
        const auto it = names.find(reinterpret_cast<cIJXWin*>(note.parameter));
        return it != names.end() ? it->second : "?";
    }
};

// Centres in root coordinates.
struct Point {
    int x, y;
};
constexpr Point kPush{90, 62}, kPushOnPress{180, 62}, kPushInactive{270, 62}, kToggle{58, 98}, kHold{88, 98},
    kNice{90, 132}, kNiceInactive{180, 132}, kCheck{58, 168}, kAway{400, 250};

enum Action { kMove, kPress, kDrag, kRelease };

struct Step {
    int wait;  // frames after the previous step
    Action action;
    Point at;
    // What shows at the frame after the input.
    int push, toggle, hold, niceDown, niceColumn;
    bool checked;
    const char* notes;   // "code:sender" of every notification that arrived since the previous step
    const char* sounds;  // the sounds played
};

struct Observed {
    int push, toggle, hold, niceDown, niceColumn;
    bool checked;
    std::string notes;
    std::string sounds;
    // Notifications that arrived while the step's input was being handled.
    size_t notesDuringInput;
    int firstNoteFrame;  // -1 without notes
    int panelPresses;
};

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : " ") + part;
    return text;
}

class ButtonsTest : public ControlProgramTest {};

TEST_F(ButtonsTest, EachKindFollowsTheMouseNotifiesAtTheNextFrameAndPlaysItsSounds) {
    // Push states: 0 up, 3 pressed inside, 4 pressed outside. Toggle: 1 up, 2 down, 3 and 4 pressed
    // from up and from down. The nice button latches (behaviour 1); its cells: 0 up, 1 down, 2 hover
    // up, 3 hover down.
    const Step steps[] = {
        // A push button: pressed, dragged out and back, released over itself: one click.
        {2, kMove, kPush, 0, 1, 1, 0, 0, false, "", ""},
        {2, kPress, kPush, 3, 1, 1, 0, 0, false, "", "BtnDown.WAV"},
        {2, kDrag, kAway, 4, 1, 1, 0, 0, false, "", ""},
        {2, kDrag, kPush, 3, 1, 1, 0, 0, false, "", ""},
        {2, kRelease, kPush, 0, 1, 1, 0, 0, false, "1:push", ""},
        // Released outside: nothing.
        {2, kPress, kPush, 3, 1, 1, 0, 0, false, "", "BtnDown.WAV"},
        {2, kDrag, kAway, 4, 1, 1, 0, 0, false, "", ""},
        {2, kRelease, kAway, 0, 1, 1, 0, 0, false, "", ""},
        // Told at the press, and not again at the release.
        {2, kPress, kPushOnPress, 0, 1, 1, 0, 0, false, "1:pushOnPress", "BtnDown.WAV"},
        {2, kRelease, kPushOnPress, 0, 1, 1, 0, 0, false, "", ""},
        // Not active: the press goes to the panel.
        {2, kPress, kPushInactive, 0, 1, 1, 0, 0, false, "", ""},
        {2, kRelease, kPushInactive, 0, 1, 1, 0, 0, false, "", ""},
        // A toggle goes down, then comes up; dragged out it keeps its state.
        {2, kPress, kToggle, 0, 3, 1, 0, 0, false, "", "BtnDown.WAV"},
        {2, kRelease, kToggle, 0, 2, 1, 0, 0, false, "1:toggle", ""},
        {2, kPress, kToggle, 0, 4, 1, 0, 0, false, "", "BtnDown.WAV"},
        {2, kDrag, kAway, 0, 2, 1, 0, 0, false, "", ""},
        {2, kRelease, kAway, 0, 2, 1, 0, 0, false, "", ""},
        {2, kPress, kToggle, 0, 4, 1, 0, 0, false, "", "BtnDown.WAV"},
        {2, kRelease, kToggle, 0, 1, 1, 0, 0, false, "1:toggle", ""},
        // A hold button released after 300 ms only clicks; held 600 ms it tells the hold (its id)
        // before the release, every time it is held.
        {2, kPress, kHold, 0, 1, 3, 0, 0, false, "", "BtnDown.WAV"},
        {18, kRelease, kHold, 0, 1, 2, 0, 0, false, "1:hold", ""},
        {2, kPress, kHold, 0, 1, 4, 0, 0, false, "", "BtnDown.WAV"},
        {36, kRelease, kHold, 0, 1, 1, 0, 0, false, "2:77 1:hold", ""},
        {2, kPress, kHold, 0, 1, 3, 0, 0, false, "", "BtnDown.WAV"},
        {36, kRelease, kHold, 0, 1, 2, 0, 0, false, "2:77 1:hold", ""},
        // A latching nice button: hover, down while pressed over it, up outside, left down when released
        // over it.
        {2, kMove, kNice, 0, 1, 2, 0, 2, false, "", ""},
        {2, kPress, kNice, 0, 1, 2, 1, 3, false, "", "BtnDown.WAV"},
        {2, kDrag, kAway, 0, 1, 2, 0, 0, false, "", "BtnDown.WAV"},
        {2, kDrag, kNice, 0, 1, 2, 1, 3, false, "", "BtnDown.WAV"},
        {2, kRelease, kNice, 0, 1, 2, 1, 3, false, "1:nice", "BtnUp.WAV"},
        // Not active: the error sound, nothing else.
        {2, kPress, kNiceInactive, 0, 1, 2, 1, 1, false, "", "Error.WAV"},
        {2, kRelease, kNiceInactive, 0, 1, 2, 1, 1, false, "", ""},
        // The check box flips with its button's click and passes the click on.
        {2, kPress, kCheck, 0, 1, 2, 1, 1, false, "", "BtnDown.WAV"},
        {2, kRelease, kCheck, 0, 1, 2, 1, 1, true, "1:check", ""},
    };
    constexpr size_t kSteps = std::size(steps);

    std::vector<ScriptStep> input;
    for (const Step& s : steps) {
        const UINT message = s.action == kPress ? WM_LBUTTONDOWN : s.action == kRelease ? WM_LBUTTONUP : WM_MOUSEMOVE;
        input.push_back(ScriptStep{s.wait, message, s.at.x, s.at.y, s.action == kPress || s.action == kDrag});
    }
    InputScript script(input);
    Buttons b;
    ControlPanel* panel = nullptr;
    std::vector<Observed> observed;
    size_t notesSeen = 0;
    size_t markerNotes = 0;
    size_t notesAtInput = 0;
    const int frames = script.FramesNeeded();
    ASSERT_EQ(
        Run(frames,
            [&](HookedApp& app) {
                app.onStart = [&] {
                    cJXWinCtrlMgr* look = GetWinCtrlMgr();
                    panel = new ControlPanel();
                    panel->SetRect(kPanelRect);
                    ASSERT_TRUE(gWinMgr->GetRoot()->AddChild(panel));
                    auto place = [&](cIJXWin* control, int32_t x, int32_t y) {
                        control->MoveTo(x, y);
                        EXPECT_TRUE(panel->AddChild(control));
                    };
                    b.push = static_cast<cJXWinPushBtn*>(look->CreatePushButton(0, cQLString("Push")));
                    b.pushOnPress = static_cast<cJXWinPushBtn*>(look->CreatePushButton(0, cQLString("Now")));
                    b.pushOnPress->SetNotifyOnPress(1);
                    b.pushInactive = static_cast<cJXWinPushBtn*>(look->CreatePushButton(0, cQLString("Off")));
                    b.pushInactive->SetActive(false);
                    place(b.push, 10, 10);
                    place(b.pushOnPress, 100, 10);
                    place(b.pushInactive, 190, 10);
                    b.toggle = new cJXWinTogglePushBtn();
                    b.toggle->SetBitmap(look->GetBitmap(kLookBitmapCheckBox));
                    place(b.toggle, 10, 50);
                    b.hold = new cJXWinHoldPushBtn();
                    b.hold->SetBitmap(look->GetBitmap(kLookBitmapCheckBox));
                    b.hold->SetID(kHoldId);
                    place(b.hold, 40, 50);
                    b.nice = new cJXWinNicePushBtn();
                    b.nice->SetBitmapGrid(look->GetBitmap(kLookBitmapPushButton), 4, 1);
                    b.nice->SetBehavior(cJXWinNicePushBtn::kLatch);
                    place(b.nice, 10, 80);
                    b.niceInactive = new cJXWinNicePushBtn();
                    b.niceInactive->SetBitmapGrid(look->GetBitmap(kLookBitmapPushButton), 4, 1);
                    b.niceInactive->SetActive(false);
                    b.niceInactive->SetDown(1);
                    place(b.niceInactive, 100, 80);
                    b.check = static_cast<cJXWinCheck*>(look->CreateCheck(0, cQLString("Check me")));
                    place(b.check, 10, 120);
                    TakeSounds();
                    script.beforeInput = [&](size_t) { notesAtInput = panel->notes.size(); };
                    script.observe = [&](size_t) {
                        std::vector<std::string> notes;
                        for (size_t i = notesSeen; i < panel->notes.size(); ++i)
                            notes.push_back(std::to_string(panel->notes[i].code) + ":" + b.NameOf(panel->notes[i]));
                        b.nice->UpdateCell();  // as its next paint will
                        observed.push_back(
                            Observed{b.push->GetVisualState(), b.toggle->GetToggleState(), b.hold->GetToggleState(),
                                     b.nice->GetDown(), b.nice->GetCurrentColumn(), b.check->IsChecked(), Join(notes),
                                     Join(TakeSounds()), markerNotes - notesAtInput,
                                     notes.empty() ? -1 : panel->notes[notesSeen].frame, panel->presses});
                        notesSeen = panel->notes.size();
                    };
                    panel->onFrame = [&](int frame) { script.OnFrame(frame); };
                };
                app.onMessage = [&](const MSG& msg) {
                    if (msg.message == WM_NULL && panel != nullptr)
                        markerNotes = panel->notes.size();
                };
                app.onExit = [&] { gWinMgr->DestroyWindow(panel); };
            }),
        0);
    ASSERT_EQ(observed.size(), kSteps);
    const std::vector<int>& stepFrames = script.StepFrames();
    for (size_t i = 0; i < kSteps; ++i) {
        const Step& s = steps[i];
        const Observed& o = observed[i];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(o.push, s.push);
        EXPECT_EQ(o.toggle, s.toggle);
        EXPECT_EQ(o.hold, s.hold);
        EXPECT_EQ(o.niceDown, s.niceDown);
        EXPECT_EQ(o.niceColumn, s.niceColumn);
        EXPECT_EQ(o.checked, s.checked);
        EXPECT_EQ(o.notes, s.notes);
        EXPECT_EQ(o.sounds, s.sounds);
        EXPECT_EQ(o.notesDuringInput, 0u) << "a notification arrived during the mouse event";
    }
    // The hold arrived 500 ms (30 frames) after the press, before the release.
    EXPECT_EQ(observed[22].firstNoteFrame, stepFrames[21] + 30);
    EXPECT_EQ(observed[24].firstNoteFrame, stepFrames[23] + 30);
    // Only the press on the inactive push button reached the panel.
    EXPECT_EQ(observed[9].panelPresses, 0);
    EXPECT_EQ(observed.back().panelPresses, 1);
}

}  // namespace
