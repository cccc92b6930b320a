#include "game/panels/PanelSupport.h"

#include <string>

#include "framework/gfx/JXBMPResource.h"
#include "framework/gfx/cIJXFont.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXBMP.h"
#include "framework/gfx/cJXWin.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/main/cJXFrameWorkW95.h"
#include "framework/platform/LoadProblem.h"
#include "game/panels/PanelBitmapIds.h"

namespace panels {

namespace {

bool DrawsFullScreen() {
    return gFrameWork != nullptr && gFrameWork->GetGraphicSystemObject().IsFullScreen();
}

// Grey, the colour of a panel without its art.
constexpr uint8_t kMissingGrey = 128;

}  // namespace

void PreparePanel(cJXWin& panel) {
    if (DrawsFullScreen())
        panel.UseOwnBuffer(true);
    panel.SetFlag(kJXWinRaisable | kJXWinMovable, false);
}

void ReleasePanelBuffer(cJXWin& panel) {
    // Asks the panel rather than the display, so the buffer is given back even if the display has
    // left full screen since PreparePanel.
    if (panel.GetOwnBuffer() != nullptr)
        panel.UseOwnBuffer(false);
}

cJXBMP* LoadPanelBitmap(int32_t id, bool keyed) {
    if (gFrameWork == nullptr)
        return nullptr;
    cJXGraphicSystemW95& graphics = gFrameWork->GetGraphicSystemObject();
    JXColorFormat format;
    graphics.GetColorFormat(&format);
    cJXBMP* bitmap = nullptr;
    const bool listed = LoadBMPResource(id, &bitmap, format.code);
    if (!listed || bitmap == nullptr) {
        // Covers a load that reported failure yet filled the pointer; deleting null does nothing.
        delete bitmap;
        // Named with its table entry and why, as the interface's and the view's pictures are.
        ReportLoadProblem(BMPResourceProblem("Panel bitmap", id, listed));
        // SizeOf writes only on a match, so an unknown id keeps 1 x 1, while id 70, a tab, becomes
        // 300 x 50.
        panelbmp::Size size{id, 1, 1, 1};
        panelbmp::SizeOf(id, &size);
        bitmap = new cJXBMP();
        if (!bitmap->Init(size.width, size.height, JXColorFormat{kJXColorDisplay, 16}, nullptr, JXDepthFormat{}, 0,
                          false)) {
            delete bitmap;
            return nullptr;
        }
        bitmap->FillAllUnclipped(graphics.MakeColor(kMissingGrey, kMissingGrey, kMissingGrey));
        return bitmap;
    }
    if (keyed)
        bitmap->SetColorKey(graphics.MakeColor(255, 0, 255));
    return bitmap;
}

cJXFont* GetPanelFont(int32_t face, int32_t size, bool bold, uint8_t red, uint8_t green, uint8_t blue) {
    if (gFrameWork == nullptr || gFrameWork->GetFontSystem() == nullptr)
        return nullptr;
    const uint32_t color = gFrameWork->GetGraphicSystemObject().MakeColor(red, green, blue);
    return gFrameWork->GetFontSystem()->GetFont(face, size, bold ? kJXFontBold : 0, color);
}

void ReleasePanelFont(cJXFont*& font) {
    if (font != nullptr && gFrameWork != nullptr && gFrameWork->GetFontSystem() != nullptr)
        gFrameWork->GetFontSystem()->ReleaseFont(font);
    // Cleared even when no font system is left, so a second release does nothing.
    font = nullptr;
}

bool EndPanelModal(cIJXWin* window, int32_t result) {
    return gWinMgr != nullptr &&
           gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(window), static_cast<LPARAM>(result));
}

void SetAttached(cIJXWin* parent, cIJXWin* child, bool attached) {
    if (parent == nullptr || child == nullptr)
        return;
    const bool isChild = parent->IsChild(child);
    // A repeated call stops here, so the child is not added twice and the parent is not redrawn
    // for nothing.
    if (attached == isChild)
        return;
    if (attached)
        parent->AddChild(child);
    else
        parent->RemoveChild(child);
    // What the child covered, or what it now covers, is drawn again with the parent.
    parent->Invalidate();
}

}  // namespace panels
