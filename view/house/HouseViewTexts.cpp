/*
 * Renders each text into one scratch buffer at its top left corner, copies it from there to the
 * render surface without the cleared pixels, and wipes the buffer so that the next text starts on
 * an empty one. SetUp has to succeed before Draw shows anything; until then Draw answers an empty
 * rectangle. The frame rate takes a path of its own: MarkFrame queues the frame times, and
 * FrameRateText turns them into a string when an interval has passed.
 */
#include "view/house/HouseViewTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "XRD/device/AnimDevice.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cIJXGraphicSystem.h"
#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXBufferColorSurfaceW95DX.h"
#include "framework/gfx/cJXFont.h"

namespace {

constexpr int32_t kTextFace = 1;
constexpr int32_t kTextSize = 16;
constexpr uint32_t kFrameRateInterval = 1000;  // ms
// What the blit leaves out: the buffer's cleared pixels.
constexpr DWORD kTransparent = 0;

}  // namespace

HouseViewTexts::HouseViewTexts() {
    frameRateSteps_.SetStepLength(kFrameRateInterval);
}

HouseViewTexts::~HouseViewTexts() {
    buffer_.reset();
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    // The framework or its font system can be null by now, in which case the font is not handed
    // back.
    if (font_ != nullptr && frameWork != nullptr && frameWork->GetFontSystem() != nullptr) {
        font_ = frameWork->GetFontSystem()->ReleaseFont(font_);
    }
}

bool HouseViewTexts::SetUp() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    cIJXGraphicSystem* graphics = frameWork != nullptr ? frameWork->GetGraphicSystem() : nullptr;
    cIJXFontSys* fonts = frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
    if (graphics == nullptr || fonts == nullptr) {
        return false;
    }
    const uint16_t red = graphics->MakeColor(255, 0, 0);
    const uint16_t key = graphics->MakeColor(255, 0, 0);
    font_ = fonts->GetFont(kTextFace, kTextSize, 0, red);
    if (font_ == nullptr) {
        return false;
    }
    auto buffer = std::make_unique<cJXBuffer>();
    const int32_t width = kMaxTextLength * font_->MeasureText("W", 1);
    const int32_t height = font_->GetLineHeight();
    // A buffer the display cannot make leaves the view without texts, and only without texts.
    if (!buffer->Init(width, height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 1, false)) {
        // The font stays held on this path, so HasFont can be true while HasBuffer is false; Draw
        // needs both.
        return false;
    }
    buffer->SetColorKey(key);
    // The whole buffer is cleared once here, because Draw wipes only the part it has written.
    if (buffer->LockColor(kJXLockFill)) {
        buffer->FillAllUnclipped(kTransparent);
        buffer->UnlockColor(kJXLockFill);
    }
    buffer_ = std::move(buffer);
    return true;
}

JXRect HouseViewTexts::Draw(AnimDevice& device, const JXRect& viewport, int32_t x, int32_t y, const char* text) {
    const JXRect none{0, 0, 0, 0};
    // The centre point must lie inside the viewport, right and bottom edges excluded; a text
    // centred outside is dropped even if part of it would reach in.
    if (x < viewport.left || x >= viewport.right || y < viewport.top || y >= viewport.bottom || font_ == nullptr ||
        buffer_ == nullptr || text == nullptr || device.GetRenderSurface() == nullptr ||
        buffer_->GetColorSurface() == nullptr || buffer_->GetColorSurface()->GetSurface() == nullptr) {
        return none;
    }
    const auto length = static_cast<int32_t>(strnlen(text, kMaxTextLength));
    JXRect size{0, 0, 0, 0};
    font_->GetTextSize(text, length, &size);
    // The buffer holds 255 'W's; a text wider still is cut at its edge.
    const int32_t width = std::min(size.right - size.left, buffer_->GetWidth());
    const int32_t height = std::min(size.bottom - size.top, buffer_->GetHeight());
    if (width <= 0 || height <= 0) {
        return none;
    }
    font_->DrawText(buffer_.get(), 0, 0, text, length);
    int32_t left = x - width / 2;
    int32_t top = y - height / 2;
    // The right and bottom limits are applied last and win. In a viewport from 0 to 800, a text
    // 100 wide centred on 790 moves from 740 to 699; one 900 wide starts at -101, and the clip
    // below cuts its left side.
    left = std::max(left, viewport.left);
    top = std::max(top, viewport.top);
    left = std::min(left, viewport.right - 1 - width);
    top = std::min(top, viewport.bottom - 1 - height);
    JXRect drawn{left, top, left + width, top + height};
    ClipRectToRect(&drawn, viewport);
    JXRect result = none;
    if (drawn.right > drawn.left && drawn.bottom > drawn.top) {
        // The same rectangle in buffer coordinates: with left at -101 and drawn.left at 0, the
        // copy starts at buffer column 101.
        const JXRect from{drawn.left - left, drawn.top - top, drawn.right - left, drawn.bottom - top};
        DDBLTFX fx;
        fx.ddckSrcColorkey = DDCOLORKEY{kTransparent, kTransparent};
        if (device.BlitToRenderSurface(buffer_->GetColorSurface()->GetSurface(), from, POINT{drawn.left, drawn.top},
                                       &fx, DDBLT_KEYSRCOVERRIDE) == XRD_OK) {
            device.AddDamageRect(drawn);
            result = drawn;
        }
    }
    // The wipe runs even when nothing was copied, or this text would show through the next one.
    if (buffer_->LockColor(kJXLockFill)) {
        buffer_->FillRectUnclipped(kTransparent, JXRect{0, 0, width, height});
        buffer_->UnlockColor(kJXLockFill);
    }
    return result;
}

void HouseViewTexts::MarkFrame(uint32_t now) {
    frameTimes_.Push(now);
}

const std::string& HouseViewTexts::FrameRateText(uint32_t now) {
    frameRateSteps_.AddTime(now);
    bool stepped = false;
    // Every step owed is taken, so a long pause gives one new measurement instead of one in each
    // of the next calls.
    while (frameRateSteps_.TakeStep() != 0) {
        stepped = true;
    }
    if (stepped) {
        char text[64];
        std::snprintf(text, sizeof text, "FPS: %lf", frameTimes_.TakeFramesPerSecond());
        frameRateText_ = text;
    }
    // Between steps this is the previous text, and before the first step it is empty.
    return frameRateText_;
}
