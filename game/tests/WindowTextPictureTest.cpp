// The whole drawing path of the running game, headless: the game's start-up compiles the data folder's
// resource tables, a window under the main window takes a font from the font service and bitmaps by id,
// draws a line of text and the keyed pictures into its buffer, and the presented frame is compared with
// the picture checked in under tests/data/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/cQLCmdLine.h"
#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/main/FrameworkMain.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "game/app/InterfaceBitmapIds.h"
#include "game/app/cTovisApp.h"
#include "game/tests/ControlProgramTest.h"
#include "game/tests/FramePicture.h"
#include "host/Display.h"

namespace {

constexpr const char* kText = "Tovis: text and pictures, caf\xE9 \x80 1.0";
constexpr JXRect kPanelRect{60, 40, 380, 140};

// A panel that fetches its font and its bitmaps the first time it is drawn and gives them back when it
// goes. The pictures are 24-bit (the button faces) and 8-bit (the check box), all keyed on magenta.
class PictureWin : public cJXWin {
public:
    ~PictureWin() override {
        if (mFont != nullptr)
            gFrameWork->GetFontSystem()->ReleaseFont(mFont);
    }

    bool Paint() override {
        cIJXBuffer* buffer = GetDrawBuffer();
        cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
        if (buffer == nullptr || !Load(graphics))
            return false;
        const JXRect& area = GetDrawRect();
        bool ok = buffer->FillRect(graphics->MakeColor(236, 232, 220), area, nullptr);
        ok = mFont->BeginDraw(buffer) && ok;
        ok =
            mFont->DrawText(buffer, area.left + 8, area.top + 6, kText, static_cast<int32_t>(std::strlen(kText))) && ok;
        ok = mFont->EndDraw(buffer) && ok;
        int32_t x = area.left + 8;
        const int32_t y = area.top + 8 + mFont->GetLineHeight();
        origins.clear();
        for (const std::unique_ptr<cJXBMP>& picture : mPictures) {
            const JXRect source{0, 0, picture->GetWidth(), picture->GetHeight()};
            ok = buffer->Blit(picture.get(), source, JXRect{x, y, x + source.right, y + source.bottom}, nullptr) && ok;
            origins.push_back(JXPoint{x, y});
            x += source.right + 8;
        }
        drawnOk = ok;
        ++paints;
        return ok;
    }

    cJXFont* Font() const { return mFont; }
    size_t PictureCount() const { return mPictures.size(); }

    bool drawnOk = false;
    int paints = 0;
    std::vector<JXPoint> origins;  // where each picture was drawn, in screen pixels

private:
    bool Load(cIJXGraphicSystem* graphics) {
        if (mFont != nullptr)
            return true;
        mFont = gFrameWork->GetFontSystem()->GetFont(1, 15, 0, graphics->MakeColor(24, 40, 96));
        if (mFont == nullptr)
            return false;
        JXColorFormat format;
        graphics->GetColorFormat(&format);
        // The default button is a reference, redirected by the overriding table.
        for (int32_t id : {kBmpButtonFace, kBmpDefaultButton, kBmpCheckBox}) {
            cJXBMP* raw = nullptr;
            if (!LoadBMPResource(id, &raw, format.code) || raw == nullptr)
                return false;
            raw->SetColorKey(graphics->MakeColor(255, 0, 255));
            mPictures.emplace_back(raw);
        }
        return true;
    }

    cJXFont* mFont = nullptr;
    std::vector<std::unique_ptr<cJXBMP>> mPictures;
};

class WindowTextPictureTest : public ControlProgramTest {};

TEST_F(WindowTextPictureTest, AWindowDrawsTextAndKeyedBitmapsIntoThePresentedFrame) {
    PictureWin* panel = nullptr;
    Frame frame;
    bool fontShared = false;
    uint16_t ink = 0;
    uint16_t paper = 0;
    uint16_t key = 0;
    uint16_t raisedEdge = 0;
    uint16_t pressedEdge = 0;
    int paints = 0;
    bool drawnOk = false;
    std::vector<JXPoint> origins;
    const int exitCode = Run(4, [&](HookedApp& app) {
        app.onStart = [&] {
            cIJXWin* root = gWinMgr->GetRoot();
            ASSERT_NE(root, nullptr);
            panel = new PictureWin();
            panel->SetRect(kPanelRect);
            ASSERT_TRUE(root->AddChild(panel));
        };
        app.onExit = [&] {
            ASSERT_NE(panel, nullptr);
            const host::FrameBuffer* fb = host::CurrentFrameBuffer();
            ASSERT_NE(fb, nullptr);
            frame = Capture(*fb);
            cIJXGraphicSystem* graphics = gFrameWork->GetGraphicSystem();
            ink = graphics->MakeColor(24, 40, 96);
            paper = graphics->MakeColor(236, 232, 220);
            key = graphics->MakeColor(255, 0, 255);
            raisedEdge = graphics->MakeColor(255, 252, 240);
            pressedEdge = graphics->MakeColor(144, 140, 128);
            // The service hands every holder of the same face, size, style and colour the same font.
            cIJXFontSys* fonts = gFrameWork->GetFontSystem();
            cJXFont* again = fonts->GetFont(1, 15, 0, ink);
            fontShared = again != nullptr && again == panel->Font();
            fonts->ReleaseFont(again);
            if (const char* out = std::getenv("TOVIS_WRITE_FRAME")) {
                EXPECT_TRUE(host::WriteFrameBufferPng(out));
            }
            paints = panel->paints;
            drawnOk = panel->drawnOk;
            origins = panel->origins;
            gWinMgr->DestroyWindow(panel);
        };
    });
    EXPECT_EQ(exitCode, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(paints, 0);
    EXPECT_TRUE(drawnOk);
    EXPECT_TRUE(fontShared);
    ASSERT_EQ(frame.width, 800);  // the game's display mode
    ASSERT_EQ(frame.height, 600);

    // What must hold whatever the picture: the key colour never reaches the screen, the text is in the
    // font's colour on the panel, and the button face's keyed corner shows the panel through it.
    size_t keyed = 0;
    size_t inked = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            keyed += frame.At(x, y) == key ? 1 : 0;
            inked += frame.At(x, y) == ink ? 1 : 0;
        }
    }
    EXPECT_EQ(keyed, 0u);
    EXPECT_GT(inked, 200u);
    EXPECT_EQ(frame.At(kPanelRect.left, kPanelRect.top), paper);
    // The button faces: a keyed corner pixel, then the top edge, lit on the raised face and shaded on the
    // default button, which the overriding table sends to the pressed face.
    ASSERT_EQ(origins.size(), 3u);
    EXPECT_EQ(frame.At(origins[0].x, origins[0].y), paper);
    EXPECT_EQ(frame.At(origins[0].x + 3, origins[0].y), raisedEdge);
    EXPECT_EQ(frame.At(origins[1].x, origins[1].y), paper);
    EXPECT_EQ(frame.At(origins[1].x + 3, origins[1].y), pressedEdge);
    // The check box's key-colour margin.
    EXPECT_EQ(frame.At(origins[2].x, origins[2].y), paper);

    Frame expected;
    ASSERT_TRUE(ReadPng(std::string(TOVIS_GAME_TEST_DATA) + "WindowTextPicture.png", &expected));
    ASSERT_EQ(expected.width, frame.width);
    ASSERT_EQ(expected.height, frame.height);
    const FrameDifference difference = CompareFrames(frame, expected);
    EXPECT_EQ(difference.count, 0u) << "first at " << difference.firstX << "," << difference.firstY
                                    << " (set TOVIS_WRITE_FRAME=FILE.png to see the frame)";
}

}  // namespace
