// The editor started inside the game: its desktop is a second top-level window of 1024 x 768; starting
// again keeps it; closing its window or stopping ends it, and nothing else.
#include "editor/app/EditorInGame.h"

#include <gtest/gtest.h>

#include "editor/app/COrvexApp.h"
#include "editor/base/ScreenRect.h"
#include "framework/gfx/cJXDesktopRoot.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "host/EditorDesktop.h"
#include "host/Headless.h"
#include "host/Messages.h"
#include "host/Windows.h"

namespace {

class EditorInGameTest : public ::testing::Test {
protected:
    void SetUp() override { host::headless::Reset(); }
    void TearDown() override {
        StopEditorInGame();
        host::headless::Reset();
    }
};

TEST_F(EditorInGameTest, StartingOpensTheDesktopOnceAndStoppingClosesIt) {
    EXPECT_FALSE(IsEditorInGameRunning());
    ASSERT_EQ(StartEditorInGame(), 0);
    EXPECT_TRUE(IsEditorInGameRunning());
    const HWND desktop = host::EditorDesktopWindow();
    ASSERT_NE(desktop, nullptr);
    const host::FrameBuffer* frame = host::EditorDesktopFrameBuffer();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 1024);
    EXPECT_EQ(frame->height, 768);
    ASSERT_EQ(StartEditorInGame(), 0);
    EXPECT_EQ(host::EditorDesktopWindow(), desktop);

    StopEditorInGame();
    EXPECT_FALSE(IsEditorInGameRunning());
    EXPECT_FALSE(IsWindow(desktop));
    StopEditorInGame();
    EXPECT_FALSE(IsEditorInGameRunning());
}

TEST_F(EditorInGameTest, AStartThatCannotMakeItsWindowsAnswersMinusOneAndLeavesNothingOpen) {
    // Without the window manager there is nowhere to put the editor's windows.
    cJXWinMgrW95* manager = gWinMgr;
    gWinMgr = nullptr;
    const int result = StartEditorInGame();
    gWinMgr = manager;
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(IsEditorInGameRunning());
    EXPECT_EQ(host::EditorDesktopWindow(), nullptr);
    EXPECT_EQ(gEditorApp, nullptr);
    EXPECT_EQ(StartEditorInGame(), 0);
}

TEST_F(EditorInGameTest, ClosingTheDesktopsWindowStopsTheEditorAndPostsNoQuit) {
    ASSERT_EQ(StartEditorInGame(), 0);
    SendMessageA(host::EditorDesktopWindow(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsEditorInGameRunning());
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        EXPECT_NE(msg.message, WM_QUIT);
    }
    // It opens again afterwards.
    EXPECT_EQ(StartEditorInGame(), 0);
}

}  // namespace

namespace {

TEST_F(EditorInGameTest, TheScreenIsTheDesktopAndFollowsItsSize) {
    ASSERT_EQ(StartEditorInGame(), 0);
    const JXRect screen = GetScreenRect();
    EXPECT_EQ(screen.right, 1024);
    EXPECT_EQ(screen.bottom, 768);
    // The user makes the window smaller: the desktop and its root follow.
    SendMessageA(host::EditorDesktopWindow(), WM_SIZE, 0, static_cast<LPARAM>((600 << 16) | 800));
    EXPECT_EQ(GetScreenRect().right, 800);
    EXPECT_EQ(GetScreenRect().bottom, 600);
    ASSERT_NE(EditorDesktopRoot(), nullptr);
    EXPECT_EQ(EditorDesktopRoot()->GetWidth(), 800);
    EXPECT_EQ(EditorDesktopRoot()->GetHeight(), 600);
}

}  // namespace
