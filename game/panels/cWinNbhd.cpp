#include "game/panels/cWinNbhd.h"

#include <algorithm>

#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cQLCursor.h"
#include "game/app/cTovisApp.h"
#include "game/panels/PanelSupport.h"
#include "game/panels/cWinNbhdPopup.h"
#include "host/VirtualKeys.h"

namespace {

// The highlight is placed from its region's first point, less this, and never nearer the edge than kMargin.
constexpr int32_t kHighlightShiftX = 112;
constexpr int32_t kHighlightShiftY = 84;
constexpr int32_t kMargin = 2;
// What the window shows where the picture does not reach.
constexpr uint8_t kFillRed = 0;
constexpr uint8_t kFillGreen = 50;
constexpr uint8_t kFillBlue = 0;
// Alt's bit in a key's modifiers. The framework's key events carry only Shift and Ctrl, so Alt+F4 never
// reaches the window this way: closing the main window is the application's close request instead.
constexpr uint32_t kAltModifier = 4;
constexpr uint32_t kF4 = 115;

}  // namespace

cWinNbhd::cWinNbhd(cTovisApp* app) : mApp(app) {}

cWinNbhd::~cWinNbhd() {
    Destroy();
}

bool cWinNbhd::Create() {
    if (IsCreated())
        return cJXWin::Create();
    UseOwnBuffer(true);
    if (mBackground == nullptr)
        mBackground = panels::LoadPanelBitmap(nbhd::kBackgroundBitmap, false);
    if (!mImagesLoaded) {
        for (int32_t region = 0; region < nbhd::kRegionCount; ++region) {
            const nbhd::Region& r = nbhd::kRegions[region];
            if (r.firstImage != 0)
                mImages[region][0] = panels::LoadPanelBitmap(r.firstImage, true);
            if (r.secondImage != 0)
                mImages[region][1] = panels::LoadPanelBitmap(r.secondImage, true);
        }
        mImagesLoaded = true;
    }
    mHovered = -1;
    return cJXWin::Create();
}

bool cWinNbhd::Destroy() {
    if (!IsCreated())
        return cJXWin::Destroy();
    Hide();
    DropPopup();
    panels::ReleasePanelBuffer(*this);
    for (auto& images : mImages) {
        for (cJXBMP*& image : images) {
            delete image;
            image = nullptr;
        }
    }
    delete mBackground;
    mBackground = nullptr;
    return cJXWin::Destroy();
}

void cWinNbhd::UpdateCentring() {
    const int32_t width = mBackground != nullptr ? mBackground->GetWidth() : 0;
    const int32_t height = mBackground != nullptr ? mBackground->GetHeight() : 0;
    mCentringX = GetWidth() > width ? (GetWidth() - width) / 2 : 0;
    mCentringY = GetHeight() > height ? (GetHeight() - height) / 2 : 0;
}

bool cWinNbhd::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    UpdateCentring();
    if (buffer == nullptr)
        return true;
    const uint16_t fill = MakeColor(kFillRed, kFillGreen, kFillBlue);
    const JXRect& draw = GetDrawRect();
    if ((mCentringX > 0 || mCentringY > 0) && buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(fill, draw, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    if (mBackground != nullptr && buffer->LockColor(kJXLockBlit)) {
        const int32_t left = draw.left + mCentringX;
        const int32_t top = draw.top + mCentringY;
        buffer->Blit(mBackground, *mBackground->GetBoundsRef(),
                     JXRect{left, top, left + mBackground->GetWidth(), top + mBackground->GetHeight()}, nullptr);
        buffer->UnlockColor(kJXLockBlit);
    }
    return true;
}

bool cWinNbhd::UsesSecondImage(int32_t region) {
    const nbhd::Region& r = nbhd::kRegions[region];
    return kLevel > r.minimumLevel && r.secondImage != 0;
}

int32_t cWinNbhd::HighlightOf(int32_t region) {
    return UsesSecondImage(region) ? nbhd::kRegions[region].secondImage : nbhd::kRegions[region].firstImage;
}

JXPoint cWinNbhd::HighlightPlace(int32_t region, int32_t centringX, int32_t centringY) {
    const nbhd::Region& r = nbhd::kRegions[region];
    return JXPoint{std::max(kMargin, r.points[0].x + r.offsetX - kHighlightShiftX + centringX),
                   std::max(kMargin, r.points[0].y + r.offsetY - kHighlightShiftY + centringY)};
}

void cWinNbhd::DropPopup() {
    panels::Discard(this, mPopup);
    mPopup = nullptr;
}

bool cWinNbhd::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    HoverAt(x, y);
    return cJXWin::OnMouseMove(x, y, flags);
}

void cWinNbhd::HoverAt(int32_t x, int32_t y) {
    UpdateCentring();
    const int32_t u = x - mCentringX;
    const int32_t v = y - mCentringY;
    if (mHovered >= 0 && nbhd::PointInConvexPolygon(nbhd::kRegions[mHovered], u, v))
        return;
    if (mHovered >= 0) {
        // The old highlight goes before a new one comes.
        DropPopup();
        Invalidate();
        SetCursor(kCursorArrow, true);
        mHovered = -1;
    }
    for (int32_t region = 0; region < nbhd::kRegionCount; ++region) {
        if (!nbhd::PointInConvexPolygon(nbhd::kRegions[region], u, v))
            continue;
        mHovered = region;
        const bool available = IsAvailable(region);
        if (available)
            SetCursor(kCursorFinger, true);
        cJXBMP* image = mImages[region][UsesSecondImage(region) ? 1 : 0];
        if (image != nullptr) {
            mPopup = new cWinNbhdPopup();
            mPopup->SetImage(image);
            const JXPoint place = HighlightPlace(region, mCentringX, mCentringY);
            mPopup->MoveTo(place.x, place.y);
            if (available)
                mPopup->SetCursor(kCursorFinger, false);
            if (!AddChild(mPopup))
                DropPopup();
        }
        break;
    }
}

bool cWinNbhd::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    // The press's own point picks: the pointer may not have moved since the window came up.
    HoverAt(x, y);
    if (mHovered >= 0 && IsAvailable(mHovered))
        Choose(nbhd::kRegions[mHovered].number);
    return cJXWin::OnMouseDownL(x, y, flags);
}

bool cWinNbhd::OnKeyDown(uint32_t key, uint32_t modifiers) {
    if (key == VK_ESCAPE) {
        Choose(0);
        return true;
    }
    if (key >= '1' && key <= '9') {
        Choose(static_cast<int32_t>(key - '0'));
        return true;
    }
    if ((key == 'Q' && (modifiers & kJXModControl) != 0) || (key == kF4 && (modifiers & kAltModifier) != 0)) {
        Choose(nbhd::kQuitCommand);
        return true;
    }
    return false;
}

bool cWinNbhd::Choose(int32_t number) {
    if (number > 0) {
        // A number that is no lot of the picture and has no house file (a key from 5 to 9) is nothing to
        // enter: the player stays here, with nothing said. A house that cannot be loaded has said so; the
        // player stays here to pick another.
        const bool drawn = std::any_of(std::begin(nbhd::kRegions), std::end(nbhd::kRegions),
                                       [number](const nbhd::Region& r) { return r.number == number; });
        if (mApp == nullptr || (!drawn && !mApp->HasHouse(number)) || !mApp->EnterHouse(number))
            return false;
    } else if (number == nbhd::kQuitCommand) {
        if (mApp == nullptr || !mApp->Quit(true))
            return false;
    }
    panels::EndPanelModal(this, number > 0 ? number : kLeft - number);
    return true;
}
