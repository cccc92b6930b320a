// The control manager keeps the interface look by id: lookups never register an id, registrations
// replace, and a bitmap or font once handed to controls is never freed under them.
#include "framework/gfx/controls/cJXWinCtrlMgr.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXFontSys.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/tests/GfxTestSupport.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/sound/cJXSndSys.h"
#include "framework/sound/testing/PlayRecordingSound.h"

namespace {

// A buffer that tells when it is deleted.
class WatchedBuffer : public cJXBuffer {
public:
    explicit WatchedBuffer(bool* deleted) : mDeleted(deleted) {}
    ~WatchedBuffer() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

// Fonts are drawn into buffers: the drawing-buffer fixture gives them a display.
class WinCtrlMgrTest : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        gFrameWork = CreateFrameWork();
        ASSERT_NE(gFrameWork, nullptr);
        look = GetWinCtrlMgr();
        look->Init();
    }
    void TearDown() override {
        look->Shutdown();
        DeleteFrameWork(gFrameWork);
        gFrameWork = nullptr;
        GfxTest::TearDown();
    }

    cJXWinCtrlMgr* look = nullptr;
};

TEST_F(WinCtrlMgrTest, ALookupOfAMissingIdNeitherRegistersItNorPinsIt) {
    EXPECT_EQ(look->GetColor(7), 0u);
    EXPECT_EQ(look->GetSound(7), 0u);
    EXPECT_EQ(look->GetFont(7), nullptr);
    EXPECT_EQ(look->GetBitmap(7), nullptr);
    EXPECT_FALSE(look->IsBitmapKeyed(7));
    uint32_t found = 0;
    EXPECT_FALSE(look->FindColor(7, &found));
    EXPECT_EQ(look->GetColorCount() + look->GetSoundCount() + look->GetFontCount() + look->GetBitmapCount(), 0u);

    // What the game registers after an early lookup is what later lookups answer, and a second
    // registration replaces the first.
    struct Case {
        uint32_t first;
        uint32_t second;
    } cases[] = {{0x1234, 0x5678}, {0, 0xF81F}, {0xFFFF, 0}};
    for (const Case& c : cases) {
        look->SetColor(7, c.first);
        look->SetSound(7, c.first);
        EXPECT_EQ(look->GetColor(7), c.first);
        EXPECT_EQ(look->GetSound(7), c.first);
        look->SetColor(7, c.second);
        look->SetSound(7, c.second);
        EXPECT_EQ(look->GetColor(7), c.second);
        EXPECT_EQ(look->GetSound(7), c.second);
    }
}

TEST_F(WinCtrlMgrTest, TheWindowsTransparentColourIsLookColourZeroWheneverItIsRegistered) {
    // Magenta until the look has a colour 0.
    EXPECT_EQ(cJXWin::TransparentColor(), gFrameWork->GetGraphicSystem()->MakeColor(255, 0, 255));
    look->SetColor(kLookColorTransparent, 0x07E0);
    EXPECT_EQ(cJXWin::TransparentColor(), 0x07E0);
    look->SetColor(kLookColorTransparent, 0x001F);
    EXPECT_EQ(cJXWin::TransparentColor(), 0x001F);
}

TEST_F(WinCtrlMgrTest, ABitmapIsReplacedUntilItIsHandedOutAndDeletedOnceAtShutdown) {
    bool firstGone = false;
    bool secondGone = false;
    bool thirdGone = false;
    auto* second = new WatchedBuffer(&secondGone);
    EXPECT_TRUE(look->SetBitmap(kLookBitmapDialogFrame, new WatchedBuffer(&firstGone), false));
    EXPECT_TRUE(look->SetBitmap(kLookBitmapDialogFrame, second, true));
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(look->IsBitmapKeyed(kLookBitmapDialogFrame));

    // A dialog borrows it: replacing it now would leave the dialog drawing a deleted bitmap.
    EXPECT_EQ(look->GetBitmap(kLookBitmapDialogFrame), second);
    auto third = std::make_unique<WatchedBuffer>(&thirdGone);
    EXPECT_FALSE(look->SetBitmap(kLookBitmapDialogFrame, third.get(), false));
    EXPECT_EQ(look->GetBitmap(kLookBitmapDialogFrame), second);
    EXPECT_TRUE(look->IsBitmapKeyed(kLookBitmapDialogFrame));
    EXPECT_FALSE(secondGone);

    // The same bitmap under a second id is deleted once.
    EXPECT_TRUE(look->SetBitmap(kLookBitmapPieCentre, second, false));
    look->Shutdown();
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(thirdGone);
    EXPECT_EQ(look->GetBitmapCount(), 0u);
}

TEST_F(WinCtrlMgrTest, FontsKeepTheirReferenceUntilReplacedBeforeUseOrShutDown) {
    cIJXFontSys* fonts = gFrameWork->GetFontSystem();
    fonts->Init();
    cJXFont* plain = fonts->GetFont(1, 15, 0, 0);
    cJXFont* bold = fonts->GetFont(1, 15, 17, 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(bold, nullptr);
    plain->AddRef();  // the test's own, to watch the count
    bold->AddRef();
    EXPECT_TRUE(look->SetFont(kLookFontControl, plain));
    EXPECT_TRUE(look->SetFont(kLookFontControl, bold));
    EXPECT_EQ(plain->GetRefCount(), 1u);  // the manager's reference went back
    EXPECT_EQ(look->GetFont(kLookFontControl), bold);
    cJXFont* other = fonts->GetFont(2, 15, 0, 0);
    EXPECT_FALSE(look->SetFont(kLookFontControl, other));  // a button draws with it now
    fonts->ReleaseFont(other);
    EXPECT_EQ(bold->GetRefCount(), 2u);
    look->Shutdown();
    EXPECT_EQ(bold->GetRefCount(), 1u);
    fonts->ReleaseFont(plain);
    fonts->ReleaseFont(bold);
    fonts->Shutdown();
}

TEST_F(WinCtrlMgrTest, ShutdownRemovesEverySoundAndOnlyAfterInit) {
    cJXSndSys* sound = gFrameWork->GetSoundSystem();
    bool downDeleted = false;
    bool upDeleted = false;
    auto* down = new PlayRecordingSound(&downDeleted);
    auto* up = new PlayRecordingSound(&upDeleted);
    down->AddRef();
    up->AddRef();
    ASSERT_TRUE(sound->AddSound(down));
    ASSERT_TRUE(sound->AddSound(up));
    look->SetSound(kLookSoundButtonDown, down->GetKey());
    look->SetSound(kLookSoundButtonUp, up->GetKey());
    look->Init();  // a second Init changes nothing
    EXPECT_EQ(look->GetSoundSystem(), sound);
    look->Shutdown();
    // Both removed from the sound system and released.
    EXPECT_EQ(sound->GetSoundCount(), 0u);
    EXPECT_TRUE(downDeleted);
    EXPECT_TRUE(upDeleted);
    EXPECT_FALSE(look->IsInitialised());
    look->SetColor(3, 9);
    look->Shutdown();  // not initialised: nothing is touched
    EXPECT_EQ(look->GetColor(3), 9u);
    look->Init();
}

}  // namespace
