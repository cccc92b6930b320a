/*
 * Starts the graphic system of a fresh framework with various command lines and checks the mode,
 * the size and the frames that result. Each test calls Start, which installs the command line
 * before Init reads it, and then looks at the system's getters, the global settings and the
 * headless host's frame buffer. The host and the settings are shared by the whole process, so the
 * fixture resets both before and after each test. The last test also follows who holds the
 * DirectDraw object, by its reference count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/cQLCmdLine.h"
#include "framework/core/cQLString.h"
#include "framework/gfx/JXGraphicSettings.h"
#include "framework/gfx/cJXGraphicSystemW95.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "host/Display.h"
#include "host/Headless.h"

namespace {

// The graphic system of a framework object made for the test, started with a command line.
class GraphicSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        gJXGraphicSettings = JXGraphicSettings{};
        gFrameWork = CreateFrameWork();
        ASSERT_NE(gFrameWork, nullptr);
    }
    void TearDown() override {
        // The graphic system belongs to the framework, so it is shut down before the framework is
        // deleted. One test has already shut it down by then, so a second call must do no harm.
        Graphics().Shutdown();
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        gJXGraphicSettings = JXGraphicSettings{};
        host::headless::Reset();
    }

    static cJXGraphicSystemW95& Graphics() { return gFrameWork->GetGraphicSystemObject(); }

    // Answers what Init answers. Tests assert it, because the later checks mean nothing without a
    // running system.
    static bool Start(const char* commandLine) {
        gFrameWork->InstallCmdLine(cQLCmdLine(commandLine));
        return Graphics().Init();
    }
};

TEST_F(GraphicSystemTest, StartsWindowedAtTheRequestedSize) {
    ASSERT_TRUE(Start(""));
    EXPECT_EQ(Graphics().GetState(), cJXGraphicSystem::kRunning);
    EXPECT_FALSE(Graphics().IsFullScreen());
    JXRect screen;
    Graphics().GetScreenRect(&screen);
    EXPECT_EQ(screen.right, 640);
    EXPECT_EQ(screen.bottom, 480);
    EXPECT_NE(GetDirectDraw(), nullptr);
    EXPECT_TRUE(Graphics().IsPrimaryDriver());
    EXPECT_TRUE(Graphics().UsesSystemCursor());
    // In 5-6-5 format red 255 becomes 31 in the top five bits, 0xF800, and blue 255 becomes 31 in
    // the lowest five, 0x001F; together they make 0xF81F.
    EXPECT_EQ(Graphics().MakeColor(255, 0, 255), 0xF81F);
    EXPECT_EQ(Graphics().GetVideoMemory(3, true), 0u);
    EXPECT_GT(Graphics().GetTotalVideoMemory(0), 0u);
    ASSERT_NE(host::CurrentFrameBuffer(), nullptr);
    EXPECT_EQ(host::CurrentFrameBuffer()->width, 640);
}

TEST_F(GraphicSystemTest, CommandLineOptionsChooseSizeMemoryAndMode) {
    // Options may begin with either a hyphen or a slash, and both are mixed here on purpose of one
    // run.
    ASSERT_TRUE(Start("-r1024x768 -vsysram /f /w -cursor:bmp"));
    JXDisplayMode mode;
    Graphics().GetDisplayMode(&mode);
    EXPECT_EQ(mode.width, 1024u);
    EXPECT_EQ(mode.height, 768u);
    EXPECT_EQ(mode.bitsPerPixel, 16u);
    EXPECT_FALSE(gJXGraphicSettings.systemMemorySurfaces);  // "sysram" is not "SysRAM"
    EXPECT_FALSE(Graphics().IsFullScreen());                // w wins over f
    EXPECT_FALSE(Graphics().UsesSystemCursor());
}

TEST_F(GraphicSystemTest, ZeroSizeIsIgnored) {
    ASSERT_TRUE(Start("-r0x600"));
    JXDisplayMode mode;
    Graphics().GetDisplayMode(&mode);
    // One zero drops the whole request: the height of 600 is not taken either, and both defaults
    // stay.
    EXPECT_EQ(mode.width, 640u);
    EXPECT_EQ(mode.height, 480u);
}

TEST_F(GraphicSystemTest, ALargerRequestGoesFullScreenAndBack) {
    // Headless the desktop is 1024 x 768: 1280 x 1024 does not fit a window and has a mode.
    ASSERT_TRUE(Start("-r1280x1024 -vSysRAM"));
    EXPECT_TRUE(gJXGraphicSettings.systemMemorySurfaces);
    EXPECT_TRUE(Graphics().IsFullScreen());
    EXPECT_TRUE(host::IsDisplayFullScreen());
    EXPECT_TRUE(Graphics().GetScreenBuffer()->IsUsingFlipChain());
    // A frame is presented in each mode, here through the flip chain and below without one.
    ASSERT_TRUE(Graphics().Update());
    Graphics().SetFullScreen(false);
    EXPECT_FALSE(host::IsDisplayFullScreen());
    EXPECT_FALSE(Graphics().GetScreenBuffer()->IsUsingFlipChain());
    ASSERT_TRUE(Graphics().Update());
}

TEST_F(GraphicSystemTest, UpdatePresentsUnlessDrawingIsSuspended) {
    ASSERT_TRUE(Start("/r800x600"));
    // Taken as a baseline, so that frames presented during the start do not matter.
    const uint64_t before = host::FramesPresented();
    ASSERT_TRUE(Graphics().Update());
    EXPECT_EQ(host::FramesPresented(), before + 1);
    const host::FrameBuffer* frame = host::CurrentFrameBuffer();
    // The pitch is in bytes and a pixel takes two, hence the halving. Row 599 and column 799 name
    // the bottom right pixel of 800 x 600, which shows that the background reaches the far corner.
    EXPECT_EQ(frame->pixels[599 * (frame->pitchBytes / 2) + 799], Graphics().MakeColor(0x20, 0x30, 0x50));

    // Suspend and resume answer the number of suspensions still open. Update keeps succeeding in
    // between but presents nothing, so the count stands still until the resume.
    EXPECT_EQ(Graphics().SuspendDrawing(), 1);
    ASSERT_TRUE(Graphics().Update());
    EXPECT_EQ(host::FramesPresented(), before + 1);
    EXPECT_EQ(Graphics().ResumeDrawing(), 0);
    ASSERT_TRUE(Graphics().Update());
    EXPECT_EQ(host::FramesPresented(), before + 2);
}

TEST_F(GraphicSystemTest, OverlayIsDrawnOverTheFrame) {
    ASSERT_TRUE(Start(""));
    std::unique_ptr<cIJXBuffer> cursor(Graphics().CreateBuffer());
    ASSERT_TRUE(cursor->Init(4, 4, JXColorFormat{}, nullptr, JXDepthFormat{}, 0, false));
    cursor->FillAll(0xFFFF, nullptr);
    Graphics().SetOverlay(cursor.get());
    Graphics().SetOverlayPosition(10, 20);
    ASSERT_TRUE(Graphics().Update());
    const host::FrameBuffer* frame = host::CurrentFrameBuffer();
    // Four pixels from (10, 20) cover columns 10 to 13 and rows 20 to 23, so (13, 23) is the
    // overlay's last pixel and row 24 is already outside it.
    EXPECT_EQ(frame->pixels[23 * (frame->pitchBytes / 2) + 13], 0xFFFF);
    EXPECT_NE(frame->pixels[24 * (frame->pitchBytes / 2) + 13], 0xFFFF);
    // The test owns the buffer and the graphic system outlives this function, so the pointer is
    // withdrawn before the buffer is deleted.
    Graphics().SetOverlay(nullptr);
}

// The process-wide DirectDraw object is let go only by the graphic system that made it: a framework
// whose graphics never started leaves someone else's object alone, and a started one releases its own.
TEST_F(GraphicSystemTest, ReleasesOnlyTheDirectDrawObjectItMade) {
    IDirectDraw* other = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &other, nullptr), DD_OK);
    SetDirectDraw(other);
    // This framework was made by SetUp and never started, so deleting it must leave the installed
    // object's reference alone.
    DeleteFrameWork(gFrameWork);
    gFrameWork = CreateFrameWork();
    EXPECT_EQ(GetDirectDraw(), other);
    EXPECT_EQ(other->AddRef(), 2u);  // still alive with its one reference
    other->Release();

    // Starting puts the system's own object in place of the installed one. The test still holds
    // the reference to the old one and gives it back at the end, where 0 shows that nobody else
    // had kept or dropped one.
    ASSERT_TRUE(Start(""));
    EXPECT_NE(GetDirectDraw(), other);
    Graphics().Shutdown();
    EXPECT_EQ(GetDirectDraw(), nullptr);
    EXPECT_EQ(other->Release(), 0u);
}

}  // namespace
