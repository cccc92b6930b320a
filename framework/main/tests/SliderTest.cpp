// Sliders and scroll bars: the value and its notification, the track and the thumb, the bitmap strips,
// mouse input with arrows, paging and auto-repeat, and the generic dialog's factories.
#include "framework/gfx/controls/cJXWinSlider.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinGenDlg.h"
#include "framework/gfx/controls/cJXWinScrollbar.h"
#include "framework/main/tests/ControlTestSupport.h"

namespace {

// A panel that keeps the value notifications it receives, and may set a value from inside one.
class ValuePanel : public cJXWin {
public:
    bool OnNotify(uintptr_t code, uintptr_t control) override {
        if (code == kJXNotifyValue) {
            auto* slider = static_cast<cJXWinSlider*>(reinterpret_cast<cIJXWin*>(control));
            values.push_back(slider->GetValue());
            if (setInside != 0)
                slider->SetValue(setInside);
        }
        return true;
    }
    std::vector<int32_t> values;
    int32_t setInside = 0;
};

class SliderTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = new ValuePanel();
        panel->SetRect(JXRect{0, 0, 640, 480});
        ASSERT_TRUE(root->AddChild(panel));
    }
    template <class Control>
    Control* Add(int32_t orientation, JXRect rect) {
        auto* control = new Control();
        control->SetOrientation(orientation);
        control->SetRect(rect);
        EXPECT_TRUE(panel->AddChild(control));
        return control;
    }
    static std::unique_ptr<cJXBuffer> Strip(int32_t width, int32_t height) {
        auto strip = std::make_unique<cJXBuffer>();
        strip->Init(width, height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        return strip;
    }

    ValuePanel* panel = nullptr;
};

TEST_F(SliderTest, SetValueClampsNotifiesOnceAndIgnoresValuesSetFromTheNotification) {
    const struct Case {
        int32_t minimum, maximum, set, value;
        bool notified;
    } cases[] = {
        {0, 32, 10, 10, true}, {0, 32, 0, 0, false},  // the current value again: nothing
        {0, 32, 99, 32, true}, {0, 32, -5, 0, true},  // compared before clamping: told, though unchanged
        {5, 1, 3, 5, true},                           // minimum above maximum: the minimum wins
    };
    for (const Case& c : cases) {
        auto* slider = Add<cJXWinSlider>(kJXVertical, JXRect{10, 10, 42, 106});
        slider->SetMin(c.minimum);
        slider->SetMax(c.maximum);
        panel->values.clear();
        slider->Invalidate();
        slider->SetValue(c.set);
        EXPECT_EQ(slider->GetValue(), c.value) << c.set;
        EXPECT_EQ(panel->values.size(), c.notified ? 1u : 0u) << c.set;
        gWinMgr->DestroyWindow(slider);
    }
    auto* slider = Add<cJXWinSlider>(kJXVertical, JXRect{10, 10, 42, 106});
    panel->values.clear();
    panel->setInside = 20;
    slider->SetValue(7);
    EXPECT_EQ(slider->GetValue(), 7);
    EXPECT_EQ(panel->values, std::vector<int32_t>{7});
}

TEST_F(SliderTest, TheThumbStandsWhereTheValueIsOnEachKindOfTrack) {
    const struct Case {
        bool scrollbar;
        int32_t orientation;
        JXRect rect;
        int32_t value;
        int32_t start, end, thumb;
    } cases[] = {
        // A vertical slider grows upwards, a vertical scroll bar downwards, past its arrows.
        {false, kJXVertical, {0, 0, 32, 96}, 0, 64, 0, 64},    {false, kJXVertical, {0, 0, 32, 96}, 32, 64, 0, 0},
        {false, kJXVertical, {0, 0, 32, 96}, 16, 64, 0, 32},   {false, kJXHorizontal, {0, 0, 120, 20}, 16, 0, 100, 50},
        {true, kJXVertical, {0, 0, 16, 100}, 0, 16, 68, 16},   {true, kJXVertical, {0, 0, 16, 100}, 32, 16, 68, 68},
        {true, kJXHorizontal, {0, 0, 100, 16}, 8, 16, 68, 29},
    };
    for (const Case& c : cases) {
        cJXWinSlider* control =
            c.scrollbar ? Add<cJXWinScrollbar>(c.orientation, c.rect) : Add<cJXWinSlider>(c.orientation, c.rect);
        control->SetValue(c.value);
        EXPECT_EQ(control->GetTrackStart(), c.start);
        EXPECT_EQ(control->GetTrackEnd(), c.end);
        EXPECT_EQ(control->GetThumbPosition(), c.thumb) << c.value;
        gWinMgr->DestroyWindow(control);
    }
    // With maximum = minimum the thumb stands at the track start.
    auto* slider = Add<cJXWinSlider>(kJXVertical, JXRect{0, 0, 32, 96});
    slider->SetMax(0);
    EXPECT_EQ(slider->GetThumbPosition(), 64);
}

TEST_F(SliderTest, StripsGiveTheirFrameThicknessAndTheRectangleKeepsIt) {
    const std::unique_ptr<cJXBuffer> horizontal = Strip(4 * 10, 12);
    const std::unique_ptr<cJXBuffer> vertical = Strip(10, 4 * 12);
    const std::unique_ptr<cJXBuffer> bars = Strip(12 * 16, 16);
    auto* h = Add<cJXWinSlider>(kJXHorizontal, JXRect{0, 0, 100, 40});
    EXPECT_TRUE(h->SetBitmap(horizontal.get(), false));
    EXPECT_EQ(h->GetHeight(), 12);
    h->SetRect(JXRect{5, 5, 205, 100});
    EXPECT_EQ(h->GetHeight(), 12);
    EXPECT_EQ(h->GetWidth(), 200);
    EXPECT_EQ(h->GetTrackEnd(), 200 - 12);
    auto* v = Add<cJXWinSlider>(kJXVertical, JXRect{0, 0, 40, 100});
    EXPECT_TRUE(v->SetBitmap(vertical.get(), false));
    EXPECT_EQ(v->GetWidth(), 10);
    auto* bar = Add<cJXWinScrollbar>(kJXVertical, JXRect{0, 0, 40, 100});
    EXPECT_TRUE(bar->SetBitmap(bars.get(), false));
    EXPECT_EQ(bar->GetWidth(), 16);
    EXPECT_EQ(bar->GetTrackStart(), 16);
    // Null keeps the plain look; an unknown orientation keeps the bitmap but sizes nothing.
    EXPECT_FALSE(v->SetBitmap(nullptr, false));
    EXPECT_EQ(v->GetBitmap(), nullptr);
    auto* odd = Add<cJXWinSlider>(3, JXRect{0, 0, 40, 100});
    EXPECT_FALSE(odd->SetBitmap(vertical.get(), false));
    EXPECT_EQ(odd->GetWidth(), 40);
    // Painted with and without a strip inside a buffer of its own.
    for (cJXWinSlider* control : {h, v, static_cast<cJXWinSlider*>(bar)}) {
        ASSERT_TRUE(control->UseOwnBuffer(true));
        EXPECT_TRUE(control->Paint());
    }
}

TEST_F(SliderTest, ASliderFollowsThePressedMouseAndLetsGoOnRelease) {
    auto* slider = Add<cJXWinSlider>(kJXHorizontal, JXRect{100, 100, 220, 120});  // track 0 to 100
    const struct Step {
        uint32_t type;
        int32_t x;
        int32_t value;
        bool capture;
    } steps[] = {
        {kJXEventMouseDownL, 100 + 10 + 50, 16, true},  // the thumb's centre goes under the pointer
        {kJXEventMouseMove, 100 + 10 + 100, 32, true}, {kJXEventMouseMove, 100 - 40, 0, true},  // clamped to the track
        {kJXEventMouseUpL, 100 + 10 + 25, 8, false},   {kJXEventMouseMove, 100 + 10 + 100, 8, false},  // no longer held
    };
    for (const Step& s : steps) {
        Mouse(s.type, s.x, 110);
        EXPECT_EQ(slider->GetValue(), s.value) << s.type << " " << s.x;
        EXPECT_EQ(gWinMgr->GetCaptureWindow() == slider, s.capture);
    }
    EXPECT_EQ(panel->values, (std::vector<int32_t>{16, 32, 0, 8}));
}

TEST_F(SliderTest, ScrollBarArrowsStepByLinesTheTrackPagesAndTheThumbDrags) {
    // Vertical, 16 wide: arrows 0-16 and 84-100, track 16 to 68 for the thumb's top.
    const struct Case {
        uint32_t lines, pages;
        int32_t start;
        int32_t y;  // pressed and released there
        int32_t value;
    } cases[] = {
        {0, 0, 10, 5, 9},                       // back arrow: one line of 32 / 32
        {0, 0, 10, 95, 11},                     // forward arrow
        {4, 2, 10, 95, 18},                     // a line is 32 / 4
        {4, 2, 10, 5, 2},   {4, 2, 10, 20, 0},  // before the thumb: a page of 33 / 2 back, down to the minimum
        {4, 2, 10, 80, 26},                     // after the thumb: a page forward
        {0, 0, 32, 95, 32},                     // at the maximum the forward arrow does nothing
        {0, 0, 10, 41, 10},                     // the thumb: released with its centre under the pointer
    };
    for (const Case& c : cases) {
        auto* bar = Add<cJXWinScrollbar>(kJXVertical, JXRect{300, 0, 316, 100});
        bar->SetSteps(c.lines, c.pages);
        bar->SetValue(c.start);
        Mouse(kJXEventMouseDownL, 308, c.y);
        EXPECT_EQ(gWinMgr->GetCaptureWindow(), bar);
        Mouse(kJXEventMouseUpL, 308, c.y);
        EXPECT_EQ(bar->GetValue(), c.value) << c.lines << " " << c.y;
        EXPECT_EQ(bar->GetPressedPart(), 0);
        EXPECT_EQ(gWinMgr->GetCaptureWindow(), nullptr);
        gWinMgr->DestroyWindow(bar);
    }
    // The thumb follows the pointer once it moves.
    auto* bar = Add<cJXWinScrollbar>(kJXVertical, JXRect{300, 0, 316, 100});
    Mouse(kJXEventMouseDownL, 308, 30);  // the thumb stands at 16 with value 0
    EXPECT_EQ(bar->GetPressedPart(), cJXWinScrollbar::kThumb);
    EXPECT_EQ(bar->GetValue(), 0);  // pressing it moves nothing
    Mouse(kJXEventMouseMove, 308, 68 + 8);
    EXPECT_EQ(bar->GetValue(), 32);
    Mouse(kJXEventMouseUpL, 308, 16 + 8 + 26);
    EXPECT_EQ(bar->GetValue(), 16);
}

TEST_F(SliderTest, AHeldArrowRepeatsEvery200MsFromThePaintWhileThePointerStaysOnIt) {
    auto* bar = Add<cJXWinScrollbar>(kJXVertical, JXRect{300, 0, 316, 100});
    Mouse(kJXEventMouseDownL, 308, 95);
    EXPECT_EQ(bar->GetValue(), 1);  // at once
    const struct Step {
        double advanceMs;
        int32_t moveToY;  // 0: no move
        int32_t value;
    } steps[] = {
        {150, 0, 1},  {60, 0, 2},   // 210 ms after the press
        {100, 0, 2},  {110, 0, 3},  // the next one 200 ms later
        {250, 50, 3},               // slid off the arrow: no repeat, the capture kept
        {10, 95, 4},                // back on it: the next paint repeats
    };
    for (const Step& s : steps) {
        host::headless::AdvanceClock(s.advanceMs);
        if (s.moveToY != 0)
            Mouse(kJXEventMouseMove, 308, s.moveToY);
        // The move marks nothing for redraw: back on the arrow, the repeat waits for the bar's next paint.
        if (s.moveToY == 95)
            bar->Invalidate();
        bar->Draw(false);
        EXPECT_EQ(bar->GetValue(), s.value) << s.advanceMs;
        EXPECT_EQ(gWinMgr->GetCaptureWindow(), bar);
    }
    Mouse(kJXEventMouseUpL, 308, 95);
    host::headless::AdvanceClock(500);
    bar->Draw(true);
    EXPECT_EQ(bar->GetValue(), 4);
}

TEST_F(SliderTest, CountsOfZeroAndTracksWithoutLengthNeverDivideByZero) {
    auto* bar = Add<cJXWinScrollbar>(kJXVertical, JXRect{300, 0, 316, 100});
    bar->SetMax(0);
    bar->SetSteps(0, 0);
    EXPECT_EQ(bar->GetLineCount(), 1u);
    EXPECT_EQ(bar->GetPageCount(), 1u);
    bar->LineForward();
    bar->PageBack();
    EXPECT_EQ(bar->GetLineIndex(), 0u);
    EXPECT_EQ(bar->GetPageIndex(), 0u);
    EXPECT_EQ(bar->LineIndexToValue(3), 0);
    // A slider as thick as it is long: its track has no length.
    auto* slider = Add<cJXWinSlider>(kJXHorizontal, JXRect{0, 200, 20, 220});
    int32_t value = -1;
    EXPECT_TRUE(slider->ValueFromPoint(&value, 15, 10));
    EXPECT_EQ(value, 0);
    // A range of 0 to 32 with the default counts steps by 1 and pages by 1.
    auto* plain = Add<cJXWinScrollbar>(kJXHorizontal, JXRect{0, 300, 100, 316});
    plain->LineForward();
    plain->PageForward();
    EXPECT_EQ(plain->GetValue(), 2);
    EXPECT_EQ(plain->GetLineIndex(), 1u);
    EXPECT_EQ(plain->LineIndexToValue(15), 15);
    EXPECT_EQ(plain->LineIndexToValue(31), 32);
}

std::vector<std::pair<int32_t, uintptr_t>> gCalls;
int32_t Record(int32_t code, uintptr_t control, uintptr_t) {
    gCalls.emplace_back(code, control);
    return 0;
}

TEST_F(SliderTest, TheDialogsFactoriesPlaceNamedSlidersAndScrollBarsThatReachItsCallback) {
    auto* dialog = new cJXWinGenDlg(cJXWinGenDlg::kFramePlain);
    dialog->SetRect(JXRect{0, 0, 400, 300});
    ASSERT_TRUE(root->AddChild(dialog));
    dialog->SetNotifyCallback(&Record, 9);
    gCalls.clear();
    const struct Case {
        bool scrollbar;
        int32_t orientation;
        const char* name;
        bool vertical;
    } cases[] = {
        {false, kJXVertical, "Vertical Slider", true},
        {false, kJXHorizontal, "Horizontal Slider", false},
        {false, 7, "Horizontal Slider", false},
        {true, kJXVertical, "Vertical Scrollbar", true},
        {true, kJXHorizontal, "Horizontal Scrollbar", false},
    };
    for (const Case& c : cases) {
        const JXRect rect{10, 10, 40, 200};
        cIJXWin* made = c.scrollbar ? dialog->CreateScrollbar(rect, 2, 40, 50, c.orientation)
                                    : dialog->CreateSlider(rect, 2, 40, 50, c.orientation);
        auto* slider = static_cast<cJXWinSlider*>(made);
        EXPECT_STREQ(slider->GetCaption().GetCString(), c.name);
        EXPECT_EQ(slider->GetOrientation(), c.vertical ? kJXVertical : kJXHorizontal);
        EXPECT_NE(slider->GetID(), 0u);
        EXPECT_EQ(slider->GetParent(), dialog);
        EXPECT_EQ(slider->GetMin(), 2);
        EXPECT_EQ(slider->GetMax(), 40);
        EXPECT_EQ(slider->GetValue(), 40);  // clamped
        gCalls.clear();
        slider->SetValue(3);
        ASSERT_EQ(gCalls.size(), 1u);
        EXPECT_EQ(gCalls[0].first, static_cast<int32_t>(kJXNotifyValue));
        EXPECT_EQ(gCalls[0].second, reinterpret_cast<uintptr_t>(made));
    }
    cIJXWin* tweak =
        dialog->CreateSliderControl(JXRect{50, 10, 80, 200}, 0, 10, 5, kJXVertical, 4242, cQLString("Sun angle"));
    EXPECT_EQ(tweak->GetID(), 4242u);
    EXPECT_STREQ(tweak->GetCaption().GetCString(), "Sun angle");
}

}  // namespace
