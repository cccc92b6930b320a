// The main window in the running framework: scripted input from the host's queue reaches the
// windows through the window procedure and the window manager, and the window tree is drawn into the
// screen each frame.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/cJXApp.h"
#include "framework/core/cQLCmdLine.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/WindowRedraw.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXCloseRequestHandler.h"
#include "framework/gfx/cJXDesktopRoot.h"
#include "framework/gfx/cJXMainWindowW95.h"
#include "framework/gfx/tests/WinTestSupport.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Display.h"
#include "host/EditorDesktop.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"
#include "host/Windows.h"
#include "resfile/menus/CustomDrawMenu.h"

namespace {

using Log = std::vector<std::string>;

// Fills its draw rectangle with one colour.
class FillWin : public RecordingWin {
public:
    FillWin(const char* name, uint8_t r, uint8_t g, uint8_t b) : RecordingWin(name), red(r), green(g), blue(b) {}
    // Paint fills the part of the draw buffer that GetDrawRect gives, and returns false when the
    // window has no buffer to draw into or the fill fails.
    bool Paint() override {
        RecordingWin::Paint();
        cIJXBuffer* buffer = GetDrawBuffer();
        return buffer != nullptr && buffer->FillRect(MakeColor(red, green, blue), GetDrawRect(), nullptr);
    }
    uint8_t red, green, blue;
};

// The rectangle is relative to the parent. A failed AddChild is recorded without stopping, so the
// window is handed back in either case and stays usable as a pointer by the caller.
FillWin* MakeFill(cIJXWin* parent, const char* name, JXRect rect, uint8_t r, uint8_t g, uint8_t b) {
    auto* window = new FillWin(name, r, g, b);
    window->SetRect(rect);
    EXPECT_TRUE(parent->AddChild(window));
    return window;
}

// An app whose start-up and exit steps can be supplied by a test. PostStartUp runs once the window
// manager and main window exist, so tests build their windows there; Exit runs while the keyboard
// and screen can still be read, so tests collect results there.
class TestApp : public cJXApp {
public:
    TestApp() : cJXApp("Test.exe") {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool PostStartUp() override {
        // An empty std::function throws when called, so a hook that a test did not set has to be
        // skipped.
        if (onPostStartUp)
            onPostStartUp();
        return true;
    }
    bool Exit() override {
        if (onExit)
            onExit();
        return true;
    }
    std::function<void()> onPostStartUp;
    std::function<void()> onExit;
};

TestApp* gApp = nullptr;
// Called by the app factory on the new app before the framework receives it. A test must therefore
// set it before Run().
std::function<void(TestApp&)> gConfigure;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous test's lambda may still be stored here with references to locals that no
        // longer exist. Clearing it keeps a new run from calling it.
        gConfigure = nullptr;
        gAppFactoryHook = []() -> cJXApp* {
            gApp = new TestApp();
            if (gConfigure)
                gConfigure(*gApp);
            return gApp;
        };
        gAppDestroyHook = [](cJXApp* app) {
            // The cast holds because the factory hook creates nothing but TestApp objects. The app
            // is released here, so tests must not delete it themselves.
            delete static_cast<TestApp*>(app);
            gApp = nullptr;
        };
        gJXGraphicSettings = JXGraphicSettings{};
        WinLog().clear();
    }
    void TearDown() override {
        // A run can leave its framework behind. It is deleted while the app hooks are still set,
        // so that an app destroyed along with it would still go through the matching delete.
        if (gFrameWork != nullptr) {
            DeleteFrameWork(gFrameWork);
            gFrameWork = nullptr;
        }
        gAppFactoryHook = nullptr;
        gAppDestroyHook = nullptr;
        Restart(-1);
        gJXGraphicSettings = JXGraphicSettings{};
    }
    // Options are read at start, so changing the frame limit means stopping the host and starting
    // it again. The limit bounds a run that nobody quits, and the count of presented frames begins
    // anew.
    static void Restart(int64_t frameLimit) {
        host::Stop();
        host::Options options;
        options.headless = true;
        options.frameLimit = frameLimit;
        host::Start(options);
        host::headless::Reset();
    }
    // Blocks until the app quits or the frame limit is reached. Windows and hooks must therefore
    // be arranged through gConfigure beforehand, and results copied into locals for checking
    // afterwards.
    static int32_t Run() { return FrameworkMain(cQLCmdLine("")); }
};

TEST_F(MainWindowTest, ScriptedInputReachesTheWindowsAndTheTreeIsDrawnIntoTheScreen) {
    Restart(12);
    Log reached;
    std::vector<uint16_t> frame;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<uint16_t> expected;
    int32_t modalResult = 0;
    // Starts as true so that the check after the run fails if the exit step never got as far as
    // setting it.
    bool altHeldAtExit = true;
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            cIJXWin* root = gWinMgr->GetRoot();
            // An ASSERT inside a lambda returns from that lambda alone. The run goes on, and the
            // checks after Run() are still made.
            ASSERT_NE(root, nullptr);
            ASSERT_EQ(root, gFrameWork->GetGraphicSystem()->GetMainWindow());
            ASSERT_TRUE(root->IsVisible());
            FillWin* panel = MakeFill(root, "panel", {40, 30, 240, 190}, 255, 0, 0);
            // Relative to the panel: 40 + 20 and 30 + 20 put its corner at 60,50 on the screen, so
            // the pointer at 70,60 is reported to it as 10,10.
            MakeFill(panel, "button", {20, 20, 100, 60}, 0, 255, 0);
            FillWin* pane = MakeFill(root, "pane", {300, 100, 500, 300}, 0, 0, 255);
            pane->SetFlag(kJXWinWantsOwnBuffer, true);  // paints into a buffer of its own, blitted each frame
            FillWin* cell = MakeFill(pane, "cell", {10, 10, 60, 60}, 255, 255, 0);
            // The right button released on the cell opens a modal box over the pane; the box ends
            // itself after a few frames, which keep being drawn meanwhile.
            HWND hwnd = gMainWindowHandle;
            // The handler runs long after this start-up lambda has returned, so the local hwnd is
            // captured by value. modalResult belongs to the test body, which outlives the run, and
            // can be captured by reference.
            cell->onUpR = [&, hwnd] {
                FillWin* box = new FillWin("box", 255, 255, 255);
                // The box has no parent, so these are screen coordinates. The click at 450,250
                // becomes 130,130 inside it.
                box->SetRect({320, 120, 480, 280});
                box->onPaint = [box] {
                    // Asking for another paint during each paint keeps the count rising from frame
                    // to frame. Without it the count might never reach 3 and the modal loop would
                    // not end.
                    box->Invalidate();
                    if (box->paints == 3)
                        gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(box), 42);
                };
                // Both clicks are queued before RunModal because that call does not return until
                // the box has ended. They are therefore read by the modal loop and not by the main
                // one.
                host::headless::QueueClick(hwnd, 10, 10);    // outside the box: reaches nothing
                host::headless::QueueClick(hwnd, 450, 250);  // inside the box
                modalResult = gWinMgr->RunModal(nullptr, box);
                // RunModal returns the 42 posted with the end event but leaves the box alive, so
                // the code that opened it destroys it. The final picture accordingly has no box in
                // it.
                gWinMgr->DestroyWindow(box);
            };
            host::headless::QueueMouseMove(hwnd, 70, 60);
            host::headless::QueueClick(hwnd, 70, 60);
            host::headless::QueueInput(MSG{hwnd, WM_KEYDOWN, VK_SHIFT, 1, 0});
            host::headless::QueueKeyPress(hwnd, 'K');
            // In a WM_KEYUP message bits 30 and 31 say that the key was down and is now being
            // released; the low word is a repeat count of 1.
            host::headless::QueueInput(MSG{hwnd, WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC0000001), 0});
            host::headless::QueueKeyPress(hwnd, 'X', true);  // Alt+X: a system key, no framework event
            host::headless::QueueMouseMove(hwnd, 700, 900);  // clamped to the window's last pixel
            // The cell's corner is at 310,110 on the screen (300 + 10, 100 + 10), so this right
            // click arrives as 20,20. Its release is what starts the modal box.
            host::headless::QueueClick(hwnd, 330, 130, true);
            // Building the tree may already have logged something. The queued input has not been
            // handled yet, so clearing here loses none of the lines that are checked.
            WinLog().clear();
        };
        app.onExit = [&] {
            for (const std::string& line : WinLog()) {
                // Paint lines depend on how many frames were drawn and when, so they are left out
                // to keep the comparison about input alone.
                if (line.find(" paint") == std::string::npos)
                    reached.push_back(line);
            }
            // Alt+X sends system key messages that give the windows no event, yet their releases
            // must still reach the keyboard object, or the keys would seem held for good.
            altHeldAtExit = gKeyboard->IsKeyDown(VK_MENU) || gKeyboard->IsKeyDown('X');
            const host::FrameBuffer* fb = host::CurrentFrameBuffer();
            ASSERT_NE(fb, nullptr);
            frameWidth = fb->width;
            frameHeight = fb->height;
            for (int y = 0; y < fb->height; ++y) {
                // The pitch counts bytes and may exceed two bytes per visible pixel. The row
                // address is therefore worked out in bytes, and just the visible width is copied,
                // leaving out any padding.
                const auto* row = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(fb->pixels) +
                                                                    static_cast<ptrdiff_t>(y) * fb->pitchBytes);
                frame.insert(frame.end(), row, row + fb->width);
            }
            // The expected picture: the desktop, then each window's rectangle in drawing order.
            cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
            // The expected colours go through the same MakeColor conversion as the drawing, so the
            // pixels can be compared exactly whatever the 16-bit layout is.
            expected.assign(frame.size(), graphics->MakeColor(0x20, 0x30, 0x50));
            // Right and bottom are exclusive: 40,30 to 240,190 covers 200 by 160 pixels. Later
            // calls overwrite earlier ones, so the order has to be parent first, then child.
            const auto fill = [&](JXRect r, uint8_t red, uint8_t green, uint8_t blue) {
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        expected[static_cast<size_t>(y * frameWidth + x)] = graphics->MakeColor(red, green, blue);
            };
            fill({40, 30, 240, 190}, 255, 0, 0);
            fill({60, 50, 140, 90}, 0, 255, 0);
            fill({300, 100, 500, 300}, 0, 0, 255);
            // The cell at 10,10 to 60,60 in the pane, shifted by the pane's corner 300,100.
            fill({310, 110, 360, 160}, 255, 255, 0);
        };
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(modalResult, 42);
    EXPECT_FALSE(altHeldAtExit);
    // Mouse positions are local to the window named, and key lines give the key code and the
    // modifier mask, where 1 is shift. The move to 700,900 is clamped to 639,479; less the
    // button's corner 60,50 that gives the leave at 579,429.
    const Log wanted = {"button enter 10,10", "button move 10,10", "button focus-", "button focus+",
                        "button downL 10,10", "button upL 10,10", "button keydown 16/1", "button keydown 75/1",
                        "button char 75", "button keyup 75/1", "button keyup 16/0", "button leave 579,429",
                        // The right click on the cell inside the pane, which opens the box.
                        "button focus-", "cell focus+", "cell enter 20,20", "cell downR 20,20", "cell upR 20,20",
                        // Inside the modal loop the click outside the box is dropped; the box has the focus already.
                        "box focus-", "box focus+", "cell leave 140,140", "box enter 130,130", "box downL 130,130",
                        "box upL 130,130",
                        // The loop ends: the focus goes back to the cell.
                        "box focus-", "cell focus+"};
    EXPECT_EQ(reached, wanted);
    // These fixed sizes also catch an exit step that did not run: both pixel lists would then be
    // empty and would compare as equal.
    ASSERT_EQ(frameWidth, 640);
    ASSERT_EQ(frameHeight, 480);
    ASSERT_EQ(frame.size(), expected.size());
    // Differences are counted so that a wrong picture gives one failure with a number, not one for
    // each pixel.
    size_t differing = 0;
    for (size_t i = 0; i < frame.size(); ++i)
        differing += frame[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheGameThroughTheNormalShutDown) {
    // The limit is far above the five frames allowed below, so a low count shows that the close
    // message ended the run and not the limit.
    Restart(1000);
    gConfigure = [](TestApp& app) { app.onPostStartUp = [] { PostMessageA(gMainWindowHandle, WM_CLOSE, 0, 0); }; };
    EXPECT_EQ(Run(), 0);
    EXPECT_LT(host::FramesPresented(), 5u);
}

TEST_F(MainWindowTest, ACloseRequestGoesToTheInstalledHandlerWhichDecidesWhetherToQuit) {
    // Quits at the second request only.
    class SecondTimeQuits final : public cIJXCloseRequestHandler {
    public:
        void OnCloseRequest() override {
            // With a handler installed, a close request does not quit by itself. After one request
            // the run lasts its whole budget; the second calls Quit.
            if (++requests == 2)
                gFrameWork->Quit(0);
        }
        int requests = 0;
    };
    struct Case {
        int closes;
        bool quitsEarly;
    };
    constexpr int64_t kBudget = 30;
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.closes);
        // Restarted for each case because the frame count is compared. Otherwise the 30 frames of
        // the first case would still be counted in the second, which must stay below 5.
        Restart(kBudget);
        SecondTimeQuits handler;
        cJXMainWindowW95* installedIn = nullptr;
        gConfigure = [&](TestApp& app) {
            app.onPostStartUp = [&] {
                installedIn = gFrameWork->GetGraphicSystemObject().GetMainWindow();
                installedIn->SetCloseRequestHandler(&handler);
                for (int i = 0; i < c.closes; ++i)
                    PostMessageA(gMainWindowHandle, WM_CLOSE, 0, 0);
            };
            // The window works with a pointer to the handler, which is a local of this loop round.
            // It is taken out again before that local goes out of scope.
            app.onExit = [&] { installedIn->SetCloseRequestHandler(nullptr); };
        };
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(handler.requests, c.closes);
        if (c.quitsEarly)
            EXPECT_LT(host::FramesPresented(), 5u);
        else
            EXPECT_EQ(host::FramesPresented(), static_cast<uint64_t>(kBudget));
    }
}

TEST_F(MainWindowTest, TranslatesWindowMessagesIntoFrameworkEvents) {
    // One frame is enough, since the checks call the translation directly or use SendMessage,
    // which returns after the window procedure has handled the message.
    Restart(1);
    gConfigure = [](TestApp& app) {
        app.onPostStartUp = [] {
            auto* main = static_cast<cJXMainWindowW95*>(gWinMgr->GetRoot());
            ASSERT_NE(main, nullptr);
            EXPECT_EQ(main->GetStyleFlags(), 27);
            EXPECT_EQ(main->ComputeWin32Style(), 0x80CA0000u);
            struct Case {
                UINT message;
                WPARAM wParam;
                LPARAM lParam;
                // Listed as type, param1, param2, param3. Mouse events carry x, y and a mask; key
                // events carry the key code and then the modifier mask.
                JXMessage event;
                bool translated;
            };
            // The coordinates travel as 16-bit words and must be read as signed. -20 then clamps
            // to 0; read as unsigned it would be 65516 and clamp to 639. 5000 clamps to 479.
            const LPARAM far = MAKELPARAM(static_cast<WORD>(-20), static_cast<WORD>(5000));
            // In the mouse mask 1 is shift, 2 control, 16 the left button and 32 the right, so
            // left with shift gives 17. Some of the custom messages drop parameters: 0x800 and
            // 0x802 keep the first, 0x801 keeps neither. Messages that are not translated leave
            // the event zeroed.
            const Case cases[] = {
                {WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20), {11, 10, 20, 16 | 1}, true},
                {WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(1, 2), {7, 1, 2, 16 | 2}, true},
                {WM_RBUTTONUP, 0, far, {10, 0, 479, 0}, true},  // clamped to the window
                {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(639, 479), {8, 639, 479, 32}, true},
                {WM_LBUTTONUP, 0, MAKELPARAM(5, 5), {9, 5, 5, 0}, true},
                {WM_KEYDOWN, 'Q', 1, {5, 'Q', 0, 0}, true},
                {WM_KEYUP, 'Q', 1, {6, 'Q', 0, 0}, true},
                {WM_CHAR, 0xE9, 1, {4, 0xE9, 0, 0}, true},
                {0x500, 3, 4, {3, 3, 4, 0}, true},
                {0x600, 8, 9, {1, 8, 9, 0}, true},
                {0x601, 8, 9, {2, 8, 9, 0}, true},
                {0x700, 8, -1, {12, 8, static_cast<uintptr_t>(-1), 0}, true},
                {0x800, 8, 9, {13, 8, 0, 0}, true},
                {0x801, 8, 9, {14, 0, 0, 0}, true},
                {0x802, 8, 9, {15, 8, 0, 0}, true},
                {0x900, 8, 9, {0, 0, 0, 0}, false},
                {WM_LBUTTONDBLCLK, 0, 0, {0, 0, 0, 0}, false},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.message);
                // A new event for each case, so that values from the case before cannot make an
                // untranslated message look filled in.
                JXMessage event;
                EXPECT_EQ(TranslateInputMessage(main, &event, c.message, c.wParam, c.lParam), c.translated);
                EXPECT_EQ(event.type, c.event.type);
                EXPECT_EQ(event.param1, c.event.param1);
                EXPECT_EQ(event.param2, c.event.param2);
                EXPECT_EQ(event.param3, c.event.param3);
            }
            // The modifier mask and the alt flag come from the key state of the message being handled.
            host::headless::QueueInput(MSG{gMainWindowHandle, WM_KEYDOWN, VK_CONTROL, 1, 0});
            // Bit 29 of lParam is the context code, which Windows sets while Alt is held.
            host::headless::QueueInput(MSG{gMainWindowHandle, WM_SYSKEYDOWN, VK_MENU, 1 << 29, 0});
            MSG msg;
            // Taking a message off the queue is what updates the key state, so the loop needs no
            // body. Nothing is dispatched, and the window procedure does not see these two keys.
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            }
            JXMessage key;
            TranslateInputMessage(main, &key, WM_KEYDOWN, 'S', 1);
            // Control and Alt are both down, but a key event's mask reports just the control bit,
            // 2.
            EXPECT_EQ(key.param2, 2u);
            JXMessage move;
            TranslateInputMessage(main, &move, WM_MOUSEMOVE, 0, 0);
            // For a mouse move, shift and control come from wParam, which is 0 here, so the held
            // control key does not show. Alt has no bit in wParam and is taken from the key state
            // as 4.
            EXPECT_EQ(move.param3, 4u);

            // Screen saver and monitor power-down are refused; the keyboard follows system keys.
            EXPECT_EQ(SendMessageA(gMainWindowHandle, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
            // Windows uses the low four bits of this wParam internally, so the command must be
            // recognised even with one of them set.
            EXPECT_EQ(SendMessageA(gMainWindowHandle, WM_SYSCOMMAND, SC_MONITORPOWER | 2, 0), 0);
            // A nonzero answer tells Windows that the cursor has been dealt with and stops further
            // processing.
            EXPECT_EQ(SendMessageA(gMainWindowHandle, WM_SETCURSOR, 0, 0), 1);
            // Menu items the program draws are measured through the window procedure.
            CustomDrawMenu drawn(nullptr);
            drawn.AppendCustomItem();
            // itemData carries the address of the menu object, which is how the window procedure
            // finds the menu that must do the measuring. Width and height start at 0, so the 20
            // read below was written by that menu.
            MEASUREITEMSTRUCT measure{ODT_MENU, 0, 1, 0, 0, reinterpret_cast<ULONG_PTR>(&drawn)};
            EXPECT_EQ(SendMessageA(gMainWindowHandle, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
            EXPECT_EQ(measure.itemHeight, 20u);
            SendMessageA(gMainWindowHandle, WM_SYSKEYDOWN, VK_MENU, 0);
            EXPECT_TRUE(gKeyboard->IsKeyDown(VK_MENU));
            SendMessageA(gMainWindowHandle, WM_SYSKEYUP, VK_MENU, 0);
            EXPECT_FALSE(gKeyboard->IsKeyDown(VK_MENU));
            // wParam says whether the program is being activated, and gApplicationActive follows
            // it. It is set back to 1 so the run continues as active.
            SendMessageA(gMainWindowHandle, WM_ACTIVATEAPP, 0, 0);
            EXPECT_EQ(gApplicationActive, 0);
            SendMessageA(gMainWindowHandle, WM_ACTIVATEAPP, 1, 0);
            EXPECT_EQ(gApplicationActive, 1);
            // An empty caption leaves the title as it is.
            main->SetCaption("Tovis");
            main->SetCaption("");
            char title[32] = {};
            GetWindowTextA(gMainWindowHandle, title, sizeof title);
            EXPECT_STREQ(title, "Tovis");
        };
    };
    EXPECT_EQ(Run(), 0);
}

TEST_F(MainWindowTest, OwnBuffersFollowVisibilityAndSizeAndGiveThePixelHitTest) {
    Restart(2);
    gConfigure = [](TestApp& app) {
        app.onPostStartUp = [] {
            cIJXWin* root = gWinMgr->GetRoot();
            FillWin* pane = MakeFill(root, "pane", {100, 100, 200, 150}, 0, 0, 255);
            // The buffer is created as soon as the flag is set, without waiting for a paint, and
            // has the pane's size: 200 - 100 gives a width of 100.
            pane->SetFlag(kJXWinWantsOwnBuffer, true);
            ASSERT_NE(pane->GetOwnBuffer(), nullptr);
            EXPECT_EQ(pane->GetOwnBuffer()->GetWidth(), 100);
            FillWin* inner = MakeFill(pane, "inner", {10, 10, 30, 30}, 255, 255, 0);
            // A child without a buffer of its own draws into that of the nearest ancestor that has
            // one.
            EXPECT_EQ(inner->GetDrawBuffer(), pane->GetOwnBuffer());
            EXPECT_EQ(inner->GetDrawRect().left, 10);  // in the pane's buffer, not on the screen
            EXPECT_EQ(pane->GetBlitRect().left, 100);

            pane->Hide();
            EXPECT_EQ(pane->GetOwnBuffer(), nullptr);
            // Hiding gives up the pane's buffer, so the child's drawing falls back to the root's.
            // A buffer pointer must not be kept across Hide, Show or a change of size.
            EXPECT_EQ(inner->GetDrawBuffer(), root->GetOwnBuffer());
            pane->Show();
            ASSERT_NE(pane->GetOwnBuffer(), nullptr);
            pane->SetSize(60, 40);
            EXPECT_EQ(pane->GetOwnBuffer()->GetWidth(), 60);
            pane->MoveTo(300, 200);
            EXPECT_EQ(pane->GetBlitRect().left, 300);

            // Pixel hit test: a point on the transparent colour falls through to what is below.
            RecordingWin* below = MakeChild(root, "below", {0, 0, 640, 480});
            // This window covers the whole screen, so it goes to the back; otherwise it would be
            // hit before the pane and prove nothing about falling through.
            root->SendChildToBack(below);
            pane->SetFlag(kJXWinPixelHitTest, true);
            // Painted first, so that the buffer holds the pane's blue and the child's yellow
            // before the corner is made transparent. A later paint would cover the corner again.
            EXPECT_TRUE(pane->Draw(true));
            cIJXBuffer* own = pane->GetOwnBuffer();
            own->FillRect(cJXWin::TransparentColor(), JXRect{0, 0, 5, 5}, nullptr);
            // With the pane at 300,200 this is buffer pixel 2,2, inside the transparent 5 by 5
            // corner. The next point is 20,2, which is blue, and the last is 15,15, which lies in
            // the child.
            EXPECT_EQ(gWinMgr->WindowFromPoint(302, 202), below);
            EXPECT_EQ(gWinMgr->WindowFromPoint(320, 202), pane);
            EXPECT_EQ(gWinMgr->WindowFromPoint(315, 215), inner);

            // A window of no width can have no buffer: it paints nothing of its own.
            pane->SetWidth(0);
            EXPECT_FALSE(pane->UseOwnBuffer(true));
        };
    };
    EXPECT_EQ(Run(), 0);
}

}  // namespace

// Paints only its left strip, as the game's view paints only the house (or says it painted the whole
// of itself while `whole` is set), every frame; `before` runs before it paints and `after` after.
class StripPainter : public RecordingWin {
public:
    StripPainter() : RecordingWin("strip") {}
    static constexpr JXRect kStrip{0, 0, 200, 480};
    bool Paint() override {
        // Asks for the next frame's paint at once, so the hooks below run every frame.
        Invalidate();
        // Must come before the fill, which would otherwise wipe out the mark in the strip before
        // it could be examined.
        before();
        cIJXBuffer* buffer = GetDrawBuffer();
        const bool filled = buffer != nullptr && buffer->FillRect(MakeColor(0, 80, 0), kStrip, nullptr);
        // Runs before the painted area is decided, so a change of whole made in this hook already
        // counts for the current frame. The child panes are drawn after this method returns.
        after();
        if (!whole)
            SetPaintedArea(this, kStrip);
        return filled;
    }
    // Both are called without a check for emptiness, so they must be set before the first paint.
    std::function<void()> before, after;
    bool whole = false;
};

TEST_F(MainWindowTest, AWindowsOwnBufferIsCopiedAgainOnlyWhereItOrWhatLiesUnderItWasDrawn) {
    // A mark is put on the screen under each pane every frame once its parent has painted: under the
    // left pane, under the right pane, and under the right pane's cell. A mark is still there a frame
    // later unless that part of its pane was copied over it.
    constexpr uint16_t kMark = 0x1234;
    struct Frame {
        const char* what;
        std::function<void()> act;
        std::array<bool, 3> copied;
    };
    StripPainter* strip = nullptr;
    FillWin* right = nullptr;
    FillWin* cell = nullptr;
    // One mark in the left pane, one in the right pane clear of its cell, and one in the cell,
    // which spans 310,110 to 360,160. They stay inside these areas when the right pane moves by 4.
    const JXPoint marks[3] = {{30, 100}, {450, 250}, {330, 130}};
    // The left pane lies within the 200 pixels of the painted strip and so has to be copied every
    // frame. The right pane starts at 300 and is copied only when something of its own, or the
    // whole screen, calls for it.
    const std::vector<Frame> frames = {
        {"the first frame", [] {}, {true, true, true}},
        {"nothing drawn: only the pane over the painted strip", [] {}, {true, false, false}},
        {"a child of the right pane painted: only the child's part", [&] { cell->Invalidate(); }, {true, false, true}},
        {"nothing drawn again", [] {}, {true, false, false}},
        {"the right pane painted itself", [&] { right->Invalidate(); }, {true, true, true}},
        {"the right pane moved", [&] { right->MoveBy(4, 0); }, {true, true, true}},
        {"the screen's pixels were lost", [] { BlitAllWindowsAgain(); }, {true, true, true}},
        {"the parent painted the whole of itself", [&] { strip->whole = true; }, {true, true, true}},
        {"nothing drawn at last", [&] { strip->whole = false; }, {true, false, false}},
    };
    // The result of each step is seen one paint later, so 9 steps need at least 10 paints; the
    // limit of 12 leaves some to spare.
    Restart(static_cast<int64_t>(frames.size()) + 3);
    std::vector<std::string> wrong;
    size_t frame = 0;
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            cIJXWin* root = gWinMgr->GetRoot();
            strip = new StripPainter();
            strip->SetRect(JXRect{0, 0, 640, 480});
            ASSERT_TRUE(root->AddChild(strip));
            FillWin* left = MakeFill(strip, "left", {20, 20, 120, 120}, 0, 0, 255);
            right = MakeFill(strip, "right", {300, 100, 500, 300}, 255, 0, 0);
            for (FillWin* pane : {left, right})
                pane->SetFlag(kJXWinWantsOwnBuffer, true);
            cell = MakeFill(right, "cell", {10, 10, 60, 60}, 255, 255, 0);
            strip->before = [&] {
                // On the first paint there is no earlier step to judge. On the second, frame is 1
                // and step 0 is checked; on the tenth, frame is 9 and the last step is checked.
                // After that nothing is left.
                if (frame == 0 || frame > frames.size())
                    return;
                cIJXBuffer* screen = strip->GetDrawBuffer();
                ASSERT_TRUE(screen->LockColor(kJXLockPixels));
                const Frame& last = frames[frame - 1];
                for (size_t i = 0; i < 3; ++i) {
                    // A changed pixel means the pane was copied over the mark. This works because
                    // none of the windows fills with the value of kMark.
                    if ((screen->GetPixel(marks[i].x, marks[i].y) != kMark) != last.copied[i])
                        wrong.push_back(std::string(last.what) + ", mark " + std::to_string(i));
                }
                screen->UnlockColor(kJXLockPixels);
            };
            strip->after = [&] {
                cIJXBuffer* screen = strip->GetDrawBuffer();
                ASSERT_TRUE(screen->LockColor(kJXLockPixels));
                for (const JXPoint& mark : marks)
                    screen->PutPixel(mark.x, mark.y, kMark);
                screen->UnlockColor(kJXLockPixels);
                // The step acts after the parent has painted and before the panes are drawn, so
                // its effect belongs to this same frame.
                if (frame < frames.size())
                    frames[frame].act();
                ++frame;
            };
        };
    };
    EXPECT_EQ(Run(), 0);
    // Shows that the paint which checks the last step really took place; an empty list of errors
    // alone would not.
    EXPECT_GT(frame, frames.size());
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The desktop of a second top-level window: a mark put on its framebuffer stays there while nothing
// over it was drawn, and is copied over once a window there paints.
TEST_F(MainWindowTest, TheDesktopIsCopiedOnlyWhereItsWindowsDrew) {
    constexpr uint16_t kMark = 0x1234;
    struct Frame {
        const char* what;
        std::function<void()> act;
        std::array<bool, 2> copied;  // the mark inside the pane, the mark outside it
    };
    cJXDesktopRoot* desktop = nullptr;
    FillWin* pane = nullptr;
    const std::vector<Frame> frames = {
        {"the first frame", [] {}, {true, true}},
        {"nothing drawn", [] {}, {false, false}},
        {"the pane painted", [&] { pane->Invalidate(); }, {true, false}},
        {"the desktop painted", [&] { desktop->Invalidate(); }, {true, true}},
    };
    // 30,30 lies in the pane, which spans 10,10 to 60,60; 150,80 lies on the bare desktop.
    const JXPoint marks[2] = {{30, 30}, {150, 80}};
    std::vector<std::string> wrong;
    Restart(4);
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "DesktopTest";
            RegisterClassA(&wc);
            HWND window = CreateWindowExA(0, "DesktopTest", "desktop", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                          nullptr, nullptr, nullptr, nullptr);
            host::FrameBuffer* frame = host::OpenEditorDesktop(window, 200, 100);
            ASSERT_NE(frame, nullptr);
            desktop = new cJXDesktopRoot();
            ASSERT_TRUE(desktop->Attach(window));
            pane = MakeFill(desktop, "pane", {10, 10, 60, 60}, 0, 0, 255);
            // Each round acts, draws, checks and then marks again, all within start-up, so the
            // outcome does not depend on the framework's frames. In the first round no mark has
            // been placed yet.
            for (const Frame& f : frames) {
                f.act();
                desktop->Draw(false);
                for (size_t i = 0; i < 2; ++i) {
                    // The pixels are 16 bits wide, so the byte pitch is halved to step in pixels.
                    // With a pitch of 400 bytes, the mark at 30,30 is element 30 * 400 / 2 + 30 =
                    // 6030.
                    uint16_t& pixel = frame->pixels[marks[i].y * frame->pitchBytes / 2 + marks[i].x];
                    if ((pixel != kMark) != f.copied[i])
                        wrong.push_back(std::string(f.what) + ", mark " + std::to_string(i));
                    pixel = kMark;
                }
            }
            // Taken down in reverse order of creation: the desktop that draws, then its
            // framebuffer, then the window.
            delete desktop;
            host::CloseEditorDesktop();
            DestroyWindow(window);
        };
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST_F(MainWindowTest, TheWindowIsCentredInTheWorkAreaWithItsClientAreaOnScreen) {
    Restart(1);
    struct Placement {
        RECT rect;
        DWORD style;
    };
    std::vector<Placement> placements;
    gConfigure = [&](TestApp& app) {
        app.onPostStartUp = [&] {
            auto record = [&] {
                Placement p{};
                GetWindowRect(gMainWindowHandle, &p.rect);
                p.style = static_cast<DWORD>(GetWindowLongPtrA(gMainWindowHandle, GWL_STYLE));
                placements.push_back(p);
            };
            record();  // as created
            cJXMainWindowW95* main = gFrameWork->GetGraphicSystemObject().GetMainWindow();
            // Larger than the work area: the client area's corner is kept on screen.
            MoveWindow(gMainWindowHandle, 5, 5, 1200, 900, FALSE);
            // The window is wider than the work area, so plain centring would give a negative
            // offset: in a width of 1024, (1024 - 1200) / 2 = -88. The corner is held at the work
            // area's edge instead.
            main->Center(nullptr);
            record();
            // The windowed style puts back the window's own size, centred.
            main->SetWindowedStyle();
            record();
        };
    };
    EXPECT_EQ(Run(), 0);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const int width = gJXGraphicSettings.displayMode.width;
    const int height = gJXGraphicSettings.displayMode.height;
    // Just left and top are used. A 640 wide window in a work area 1024 wide would start at (1024
    // - 640) / 2 = 192 from its left edge.
    const RECT centred{work.left + (work.right - work.left - width) / 2,
                       work.top + (work.bottom - work.top - height) / 2, 0, 0};
    // Stops here if a placement was not recorded or there are too many, since the loop below
    // indexes the three expected entries by the same number.
    ASSERT_EQ(placements.size(), 3u);
    struct Expected {
        RECT rect;
        DWORD style;
    };
    // Moving and centring leave the style as created; SetWindowedStyle changes the style along
    // with the size.
    const Expected expected[] = {
        {{centred.left, centred.top, centred.left + width, centred.top + height}, 0x80CA0000},
        {{work.left, work.top, work.left + 1200, work.top + 900}, 0x80CA0000},
        {{centred.left, centred.top, centred.left + width, centred.top + height}, 0x90C80000},
    };
    for (size_t i = 0; i < placements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placements[i].rect.left, expected[i].rect.left);
        EXPECT_EQ(placements[i].rect.top, expected[i].rect.top);
        EXPECT_EQ(placements[i].rect.right, expected[i].rect.right);
        EXPECT_EQ(placements[i].rect.bottom, expected[i].rect.bottom);
        EXPECT_EQ(placements[i].style, expected[i].style);
    }
}
