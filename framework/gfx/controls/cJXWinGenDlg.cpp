/*
 * Runs a framed dialog from creation to painting, dragging and notification. Create gathers the
 * frame bitmap and fonts, borrowing some from the control manager, and ownership flags tell
 * Destroy and the setters which of them to free. Factories build a control, give it a fresh id and
 * add it as a child. Its notifications come back through OnNotify, which either ends the modal run
 * or calls the registered callback.
 */
#include "framework/gfx/controls/cJXWinGenDlg.h"

#include "framework/core/InterfaceIds.h"
#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/graphs/cJXBarGraph.h"
#include "framework/gfx/controls/graphs/cJXLineGraph.h"
#include "framework/gfx/controls/graphs/cJXScatterGraph.h"

namespace {

constexpr int32_t kDialogFontFace = 1;
constexpr int32_t kDialogFontSize = 16;

cIJXFontSys* FontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

}  // namespace

cJXWinGenDlg::cJXWinGenDlg(int32_t frameStyle) : mFrameStyle(frameStyle) {}

cJXWinGenDlg::~cJXWinGenDlg() {
    // Destroy returns early for a dialog that is not created, so the steps after it free what is
    // left. After a full Destroy the pointers are already null and nothing is freed twice.
    Destroy();
    // A dialog that never came to be created may still hold what it was given or made.
    if (mFrameBitmapOwned)
        delete mFrameBitmap;
    mFrameBitmap = nullptr;
    SetDialogFont(nullptr, false);
}

bool cJXWinGenDlg::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXWinGenDlg && id != kIID_cIJXUnknown)
        return false;
    *out = static_cast<cIJXWinGenDlg*>(this);
    AddRef();
    return true;
}

// Takes ownership of the bitmap: it is deleted when another replaces it, in Destroy or in the
// destructor. Passing the bitmap already held does not delete it.
bool cJXWinGenDlg::SetFrameBitmap(cIJXBuffer* bitmap) {
    if (mFrameBitmapOwned && mFrameBitmap != nullptr && mFrameBitmap != bitmap)
        delete mFrameBitmap;
    mFrameBitmap = bitmap;
    mFrameBitmapOwned = true;
    return true;
}

void cJXWinGenDlg::SetNotifyCallback(JXWinGenDlgNotifyFn callback, uintptr_t data) {
    mNotifyCallback = callback;
    mCallbackData = data;
}

void cJXWinGenDlg::SetDialogFont(cJXFont* font, bool shared) {
    // The old font's own shared flag decides whether it is released, so this test must come before
    // both members are overwritten. Setting the same font again releases nothing.
    if (mDialogFont != nullptr && !mFontShared && mDialogFont != font && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(mDialogFont);
    mDialogFont = font;
    mFontShared = shared;
}

uint32_t cJXWinGenDlg::NewControlId() {
    // A control's own address does not fit a 32-bit id; a count from the top half of the ids never
    // meets the small ids panels give their own controls.
    static uint32_t next = 0x80000000u;
    // After 0xFFFFFFFF is handed out the counter wraps to 0 and is put back to 0x80000000. An id
    // of 0 must not be given here, because OnNotify takes a click from such a child as the end of
    // the dialog.
    const uint32_t id = next++;
    if (next == 0)
        next = 0x80000000u;
    return id;
}

cIJXWin* cJXWinGenDlg::Place(cIJXWin* control, const JXRect& rect) {
    if (control == nullptr)
        return nullptr;
    // Replaces whatever id the control was made with. The factories pass 0 to the control manager,
    // and without this step a click on their buttons would close the dialog instead of reaching
    // the callback.
    control->SetID(NewControlId());
    control->SetRect(rect);
    AddChild(control);
    return control;
}

cIJXWin* cJXWinGenDlg::CreatePushButton(const JXRect& rect, const cIJXString& caption) {
    return Place(GetWinCtrlMgr()->CreatePushButton(0, caption), rect);
}

cIJXWin* cJXWinGenDlg::CreateCheck(const JXRect& rect, const cIJXString& caption) {
    return Place(GetWinCtrlMgr()->CreateCheck(0, caption), rect);
}

// ---- graph factories

cIJXWin* cJXWinGenDlg::CreateLineGraph(const JXRect& rect) {
    return Place(new cJXLineGraph(), rect);
}

cIJXWin* cJXWinGenDlg::CreateBarGraph(const JXRect& rect) {
    return Place(new cJXBarGraph(), rect);
}

cIJXWin* cJXWinGenDlg::CreateScatterGraph(const JXRect& rect) {
    return Place(new cJXScatterGraph(), rect);
}

// ---- window

bool cJXWinGenDlg::Create() {
    if (IsCreated())
        return cJXWin::Create();
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    if (mFrameStyle == kFrameNine) {
        if (mFrameBitmap == nullptr) {
            mFrameBitmap = look->GetBitmap(kLookBitmapDialogFrame);
            // The look's bitmap is borrowed, so the flag is cleared to keep Destroy from deleting
            // it.
            mFrameBitmapOwned = false;
            UseOwnBuffer(true);
        }
        mMargins = kDefaultMargins;
    }
    if (mFrameBitmap == nullptr && mFrameStyle != kFramePlain)
        return false;
    if (mDialogFont == nullptr && FontSystem() != nullptr) {
        // A font fetched here is marked unshared, so Destroy or SetDialogFont hands it back to the
        // font system. A font set beforehand is kept with its own flag.
        mDialogFont = FontSystem()->GetFont(kDialogFontFace, kDialogFontSize, 0, MakeColor(255, 255, 255));
        mFontShared = false;
    }
    mCaptionFont = look->GetFont(kLookFontCaption);
    if (mCaptionFont == nullptr)
        return false;
    return cJXWin::Create();
}

bool cJXWinGenDlg::Destroy() {
    if (!IsCreated())
        return true;
    if (mFrameStyle == kFrameNine)
        UseOwnBuffer(false);
    if (mFrameBitmapOwned && mFrameBitmap != nullptr)
        delete mFrameBitmap;
    mFrameBitmap = nullptr;
    // Back to the initial state of no bitmap and the owned flag set, so a later Create can borrow
    // the look's bitmap again.
    mFrameBitmapOwned = true;
    if (mDialogFont != nullptr && !mFontShared && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(mDialogFont);
    mDialogFont = nullptr;
    SetFlag(kJXWinVisible, false);
    return cJXWin::Destroy();
}

bool cJXWinGenDlg::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& draw = GetDrawRect();
    // Each branch takes the lock as its last condition, so a refused lock skips both the drawing
    // and the unlock. The later branches test for other styles and cannot draw in its place.
    if (mFrameStyle == kFrameNine && mFrameBitmap != nullptr && buffer->LockColor(kJXLockBlit)) {
        buffer->FrameBlit(mFrameBitmap, kFrameCell, draw, false);
        buffer->UnlockColor(kJXLockBlit);
    } else if (mFrameStyle == kFrameWhole && mFrameBitmap != nullptr && buffer->LockColor(kJXLockBlit)) {
        buffer->Blit(mFrameBitmap, *mFrameBitmap->GetBoundsRef(), draw, nullptr);
        buffer->UnlockColor(kJXLockBlit);
    } else if (mFrameStyle == kFramePlain && buffer->LockColor(kJXLockFill)) {
        buffer->FillRect(GetUserValue(), draw, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    const cQLString& caption = GetCaption();
    if (mFrameStyle != kFrameNine || caption.GetLength() == 0 || mCaptionFont == nullptr)
        return true;
    // The band of the default top margin, centred on it; placed by the draw rectangle, so that a
    // dialog drawing into an ancestor's buffer puts it on itself.
    const int32_t band = kDefaultMargins.top;
    // With a line height of 4 the text starts (6 - 4) / 2 = 1 pixel below the dialog's top. A line
    // higher than the band gives a negative offset and starts above it.
    const int32_t top = draw.top + (band - mCaptionFont->GetLineHeight()) / 2;
    const JXRect rect{draw.left, top, draw.left + GetWidth(), draw.top + band};
    return mCaptionFont->DrawTextAligned(buffer, rect, caption.GetData(), static_cast<int32_t>(caption.GetLength()),
                                         kJXAlignCentre);
}

bool cJXWinGenDlg::PassToParent(uint32_t type, int32_t x, int32_t y, uint32_t flags) {
    cIJXWin* parent = GetParent();
    MapPointTo(parent, &x, &y);
    if (gWinMgr == nullptr || !gWinMgr->IsLiveWindow(parent))
        return false;
    // Coordinates are cut to 16 bits, so -3 travels as 65533.
    const JXMessage event{type, static_cast<uint16_t>(x), static_cast<uint16_t>(y), flags};
    return parent->GetMessageTarget()->DoMessage(event);
}

bool cJXWinGenDlg::OnMouseDownL(int32_t x, int32_t y, uint32_t flags) {
    if (!TestFlag(kJXWinTakesMouse))
        return PassToParent(kJXEventMouseDownL, x, y, flags);
    // The press point is the reference for the whole drag: OnMouseMove moves the window by the
    // pointer's distance from it. Capture is taken even when the dialog is not movable, and
    // OnMouseUpL gives it back.
    SetDragOrigin(x, y);
    if (TestFlag(kJXWinMovable))
        SetFlag(kJXWinDragging, true);
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    return true;
}

bool cJXWinGenDlg::OnMouseUpL(int32_t x, int32_t y, uint32_t flags) {
    if (!TestFlag(kJXWinTakesMouse))
        return PassToParent(kJXEventMouseUpL, x, y, flags);
    if (TestFlag(kJXWinDragging))
        SetFlag(kJXWinDragging, false);
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    return true;
}

bool cJXWinGenDlg::OnMouseMove(int32_t x, int32_t y, uint32_t flags) {
    if (!TestFlag(kJXWinTakesMouse) || !TestFlag(kJXWinMovable))
        return PassToParent(kJXEventMouseMove, x, y, flags);
    if (TestFlag(kJXWinDragging)) {
        int32_t originX = 0;
        int32_t originY = 0;
        GetDragOrigin(&originX, &originY);
        // With an origin of (10, 10) and the pointer at (14, 9) the dialog moves by (4, -1). The
        // origin itself is not changed here.
        MoveBy(x - originX, y - originY);
    }
    return true;
}

bool cJXWinGenDlg::OnNotify(uintptr_t code, uintptr_t control) {
    auto* window = reinterpret_cast<cIJXWin*>(control);
    if (code == kJXNotifyClicked) {
        // The value is only an address until IsChild confirms it, so this test has to precede
        // GetID. Clicks from windows that are not direct children are dropped; other codes skip
        // the test and go to the callback as they are.
        if (!IsChild(window))
            return false;
        if (window->GetID() == 0) {
            if (gWinMgr != nullptr)
                gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(this)), 0);
            return false;
        }
    }
    if (mNotifyCallback != nullptr)
        mNotifyCallback(static_cast<int32_t>(code), control, mCallbackData);
    return false;
}
