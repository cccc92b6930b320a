// Check boxes and push buttons show their state in pixels, in each look the program gives them: a check
// box in the game's six-frame strip and in the plain look of the editor's dialogs shows whether it is
// checked, clicked on and off and set by its owner; a plain button that takes no clicks is drawn grey, a
// picture button in its disabled frame.
#include <gtest/gtest.h>

#include <functional>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/main/tests/ControlTestSupport.h"

namespace {

constexpr int32_t kBox = 13;
constexpr JXRect kCheckRect{10, 10, 150, 30};

class CheckBoxLookTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        panel = MakeChild(root, "panel", JXRect{0, 0, 200, 100});
        ASSERT_TRUE(panel->UseOwnBuffer(true));
    }
    // The pixel at a point of the panel after a frame.
    uint32_t PixelAt(int32_t x, int32_t y) {
        root->Draw(false);
        cIJXBuffer* buffer = panel->GetOwnBuffer();
        EXPECT_TRUE(buffer->LockColor(kJXLockPixels));
        const uint32_t pixel = buffer->GetPixel(x, y);
        buffer->UnlockColor(kJXLockPixels);
        return pixel;
    }
    struct Inks {
        int32_t black = 0;
        int32_t grey = 0;
        int32_t white = 0;
        bool operator==(const Inks&) const = default;
    };
    // The black, dark grey and white pixels inside `rect` of the panel after a frame.
    Inks InksIn(const JXRect& rect) {
        root->Draw(false);
        Inks inks;
        cIJXBuffer* buffer = panel->GetOwnBuffer();
        EXPECT_TRUE(buffer->LockColor(kJXLockPixels));
        for (int32_t y = rect.top; y < rect.bottom; ++y) {
            for (int32_t x = rect.left; x < rect.right; ++x) {
                const uint32_t pixel = buffer->GetPixel(x, y);
                inks.black += pixel == panel->MakeColor(0, 0, 0) ? 1 : 0;
                inks.grey += pixel == panel->MakeColor(128, 128, 128) ? 1 : 0;
                inks.white += pixel == panel->MakeColor(255, 255, 255) ? 1 : 0;
            }
        }
        buffer->UnlockColor(kJXLockPixels);
        return inks;
    }
    static void Click(int32_t x, int32_t y) {
        Mouse(kJXEventMouseDownL, x, y);
        Mouse(kJXEventMouseUpL, x, y);
        gWinMgr->DeliverPostedMessages();
    }

    RecordingWin* panel = nullptr;
};

TEST_F(CheckBoxLookTest, EveryLookShowsWhetherTheBoxIsChecked) {
    // The game's strip: frame n filled with grey 40 n, so that the frame drawn tells the state.
    auto* strip = new cJXBuffer();
    strip->Init(6 * kBox, kBox, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
    ASSERT_TRUE(strip->LockColor(kJXLockFill));
    for (int32_t frame = 0; frame < 6; ++frame) {
        const auto grey = static_cast<uint8_t>(40 * frame);
        strip->FillRectCoords(strip->MakeColor(grey, grey, grey), frame * kBox, 0, (frame + 1) * kBox, kBox, nullptr);
    }
    strip->UnlockColor(kJXLockFill);
    look->SetBitmap(kLookBitmapCheckBox, strip, false);
    const uint32_t black = panel->MakeColor(0, 0, 0);
    const uint32_t white = panel->MakeColor(255, 255, 255);
    struct Style {
        const char* name;
        std::function<void(cJXWinCheck*)> dress;  // after the check box is in the panel
        uint32_t checked;                         // the box's centre while checked, and while not
        uint32_t unchecked;
    };
    const Style styles[] = {
        {"the game's strip", [](cJXWinCheck*) {}, panel->MakeColor(80, 80, 80), panel->MakeColor(40, 40, 40)},
        {"the editor's plain look",
         [](cJXWinCheck* check) {
             // As the editor's dialogs lay their check boxes out: the template's place, a small square.
             check->SetRect(kCheckRect);
             cJXWinTogglePushBtn* box = check->GetButton();
             box->SetBitmap(nullptr);
             box->SetPlainLook(true);
             box->SetCheckMarkLook(true);
             box->SetRect(JXRect{0, 3, kBox, 3 + kBox});
         },
         black, white},
    };
    for (const Style& style : styles) {
        SCOPED_TRACE(style.name);
        auto* check = static_cast<cJXWinCheck*>(look->CreateCheck(1, cQLString("Looped")));
        check->SetRect(kCheckRect);
        ASSERT_TRUE(panel->AddChild(check));
        style.dress(check);
        cIJXWin* box = check->GetButton();
        const int32_t x = check->GetLeft() + box->GetLeft() + kBox / 2;
        const int32_t y = check->GetTop() + box->GetTop() + kBox / 2;
        struct Step {
            const char* what;
            std::function<void()> act;
            bool checked;
        };
        const Step steps[] = {
            {"made unchecked", [] {}, false},
            {"clicked on", [&] { Click(x, y); }, true},
            {"clicked off", [&] { Click(x, y); }, false},
            {"checked by its owner", [&] { check->SetChecked(true); }, true},
            {"clicked off after the owner", [&] { Click(x, y); }, false},
        };
        for (const Step& step : steps) {
            step.act();
            EXPECT_EQ(check->IsChecked(), step.checked) << step.what;
            EXPECT_EQ(PixelAt(x, y), step.checked ? style.checked : style.unchecked) << step.what;
        }
        gWinMgr->DestroyWindow(check);
    }
}

TEST_F(CheckBoxLookTest, APlainButtonThatTakesNoClicksIsDrawnGrey) {
    // A caption of one wide letter, so that its ink is at the middle.
    auto* button = static_cast<cJXWinPushBtn*>(look->CreatePushButton(2, cQLString("W")));
    button->SetBitmap(nullptr);
    button->SetPlainLook(true);
    button->SetRect(JXRect{10, 10, 90, 40});
    ASSERT_TRUE(panel->AddChild(button));
    const JXRect inside{12, 12, 88, 38};
    const Inks enabled = InksIn(inside);
    EXPECT_GT(enabled.black, 0);
    EXPECT_EQ(enabled.grey, 0);
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"disabled", [&](bool on) { button->SetFlag(kJXWinEnabled, on); }},
        {"not active", [&](bool on) { button->SetActive(on); }},
    };
    for (const Case& c : cases) {
        c.set(false);
        const Inks greyed = InksIn(inside);
        EXPECT_EQ(greyed.black, 0) << c.what;
        EXPECT_GT(greyed.grey, 0) << c.what;
        c.set(true);
        EXPECT_EQ(InksIn(inside), enabled) << c.what;
    }
}

TEST_F(CheckBoxLookTest, APictureButtonThatTakesNoClicksShowsItsDisabledFrame) {
    // Strips whose frame n is filled with grey 40 n, so that the frame drawn tells the look.
    const auto makeStrip = [](int32_t frames) {
        auto* strip = new cJXBuffer();
        strip->Init(frames * kBox, kBox, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
        EXPECT_TRUE(strip->LockColor(kJXLockFill));
        for (int32_t frame = 0; frame < frames; ++frame) {
            const auto grey = static_cast<uint8_t>(40 * frame);
            strip->FillRectCoords(strip->MakeColor(grey, grey, grey), frame * kBox, 0, (frame + 1) * kBox, kBox,
                                  nullptr);
        }
        strip->UnlockColor(kJXLockFill);
        return strip;
    };
    auto* push = new cJXWinPushBtn();
    push->SetBitmap(makeStrip(4));
    push->SetBitmapOwned(true);
    push->SetRect(JXRect{10, 10, 10 + kBox, 10 + kBox});
    auto* toggle = new cJXWinTogglePushBtn();
    toggle->SetBitmap(makeStrip(6));
    toggle->SetBitmapOwned(true);
    toggle->SetRect(JXRect{40, 10, 40 + kBox, 10 + kBox});
    ASSERT_TRUE(panel->AddChild(push));
    ASSERT_TRUE(panel->AddChild(toggle));
    struct Case {
        const char* what;
        cJXWinBtn* button;
        int32_t toggleState;  // for the toggle
        bool enabled;
        bool active;
        int32_t frame;
    };
    const Case cases[] = {
        {"push, usable", push, 0, true, true, 1},
        {"push, disabled", push, 0, false, true, 0},
        {"push, not active", push, 0, true, false, 0},
        {"toggle up, usable", toggle, cJXWinTogglePushBtn::kUp, true, true, 1},
        {"toggle down, usable", toggle, cJXWinTogglePushBtn::kDown, true, true, 2},
        {"toggle up, disabled", toggle, cJXWinTogglePushBtn::kUp, false, true, 0},
        {"toggle down, disabled", toggle, cJXWinTogglePushBtn::kDown, false, true, 5},
        {"toggle down, not active", toggle, cJXWinTogglePushBtn::kDown, true, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.button == toggle)
            toggle->SetToggleState(c.toggleState);
        c.button->SetFlag(kJXWinEnabled, c.enabled);
        c.button->SetActive(c.active);
        c.button->Invalidate();
        const auto grey = static_cast<uint8_t>(40 * c.frame);
        EXPECT_EQ(PixelAt(c.button->GetLeft() + kBox / 2, c.button->GetTop() + kBox / 2),
                  panel->MakeColor(grey, grey, grey));
    }
    gWinMgr->DestroyWindow(push);
    gWinMgr->DestroyWindow(toggle);
}

TEST_F(CheckBoxLookTest, AToolbarGlyphOfACommandNotOfferedIsEtchedGrey) {
    // A strip of two 16 x 15 glyphs on the see-through key: the second holds a black 6 x 6 square with a
    // white and a face-grey row below it, which stay out of the etching.
    auto* strip = new cJXBuffer();
    strip->Init(32, 15, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0, false);
    ASSERT_TRUE(strip->LockColor(kJXLockFill));
    strip->FillRectCoords(strip->MakeColor(255, 0, 255), 0, 0, 32, 15, nullptr);
    strip->FillRectCoords(strip->MakeColor(0, 0, 0), 21, 4, 27, 10, nullptr);
    strip->FillRectCoords(strip->MakeColor(255, 255, 255), 21, 11, 27, 12, nullptr);
    strip->FillRectCoords(strip->MakeColor(192, 192, 192), 21, 12, 27, 13, nullptr);
    strip->UnlockColor(kJXLockFill);
    strip->SetColorKey(strip->MakeColor(255, 0, 255));
    auto* button = static_cast<cJXWinPushBtn*>(look->CreatePushButton(57635, cQLString("")));
    button->SetBitmap(nullptr);
    button->SetPlainLook(true);
    button->SetPlainGlyph(strip, JXRect{16, 0, 32, 15});
    button->SetRect(JXRect{10, 10, 33, 32});
    ASSERT_TRUE(panel->AddChild(button));
    // The glyph is centred: its cell's (0, 0) at (13, 13), the square at (18, 17) to (24, 23).
    const JXRect square{18, 17, 24, 23};
    const JXRect face{12, 12, 31, 30};
    const Inks offered = InksIn(face);
    EXPECT_EQ(offered.black, 36);
    EXPECT_EQ(InksIn(square).black, 36);
    EXPECT_EQ(offered.white, 6) << "the glyph's white row as it stands";
    for (const bool set : {false, true, false}) {
        button->SetFlag(kJXWinEnabled, set);
        const Inks shown = InksIn(face);
        if (set) {
            EXPECT_EQ(shown, offered);
            continue;
        }
        EXPECT_EQ(shown.black, 0);
        EXPECT_EQ(InksIn(square).grey, 36) << "the square in dark grey";
        // Its white shadow shows a pixel right and down: one row and one column of it; the glyph's own
        // white and grey rows are not drawn.
        EXPECT_EQ(shown.white, 11);
        EXPECT_EQ(shown.grey, 36);
    }
    gWinMgr->DestroyWindow(button);
    delete strip;
}

}  // namespace
