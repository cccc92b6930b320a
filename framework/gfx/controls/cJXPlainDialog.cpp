#include "framework/gfx/controls/cJXPlainDialog.h"

#include <algorithm>

#include "framework/core/cIJXFrameWork.h"
#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cIJXFontSys.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXLineInputWindow.h"
#include "framework/gfx/controls/cJXListBoxWindow.h"
#include "framework/gfx/controls/cJXTextEditWindow.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCheck.h"
#include "framework/gfx/controls/cJXWinCombo.h"
#include "host/VirtualKeys.h"

namespace {

constexpr int32_t kMinimumWidth = 120;
constexpr int32_t kMinimumHeight = 60;

cIJXFontSys* FontSystem() {
    cIJXFrameWork* frameWork = GetFrameWorkInterface();
    return frameWork != nullptr ? frameWork->GetFontSystem() : nullptr;
}

bool Inside(const JXRect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The greyed control a point falls on, walking down from `window` front first as the routing does;
// null when the point reaches an enabled window, or none.
cIJXWin* GreyedControlAt(const cJXWin* window, int32_t x, int32_t y) {
    for (cIJXWin* child : window->GetChildren()) {
        if (!child->IsVisible() || !child->HitTestGlobal(x, y))
            continue;
        if (!child->IsEnabled())
            return child;
        const auto* inner = dynamic_cast<const cJXWin*>(child);
        return inner != nullptr ? GreyedControlAt(inner, x, y) : nullptr;
    }
    return nullptr;
}

bool TakesTyping(const cIJXWin* child) {
    return dynamic_cast<const cJXLineInputWindow*>(child) != nullptr ||
           dynamic_cast<const cJXTextEditWindow*>(child) != nullptr;
}

// A control the keys can work besides a field: a button, a check box, a drop-down list or a list.
bool TakesKeys(const cIJXWin* child) {
    return dynamic_cast<const cJXWinBtn*>(child) != nullptr || dynamic_cast<const cJXWinCheck*>(child) != nullptr ||
           dynamic_cast<const cJXWinCombo*>(child) != nullptr ||
           dynamic_cast<const cJXListBoxWindow*>(child) != nullptr;
}

bool IsPress(const JXMessage& event) {
    return event.type == kJXEventMouseDownL || event.type == kJXEventMouseDownR;
}

}  // namespace

namespace jxplain {

uint32_t Grey(cIJXBuffer* buffer) {
    return buffer->MakeColor(192, 192, 192);
}

void DrawBevel(cIJXBuffer* buffer, const JXRect& r, bool sunken, bool fillFace) {
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    const uint32_t light = buffer->MakeColor(255, 255, 255);
    const uint32_t dark = buffer->MakeColor(128, 128, 128);
    const uint32_t topLeft = sunken ? dark : light;
    const uint32_t bottomRight = sunken ? light : dark;
    if (fillFace)
        buffer->FillRectCoords(Grey(buffer), r.left, r.top, r.right, r.bottom, nullptr);
    buffer->FillRectCoords(topLeft, r.left, r.top, r.right, r.top + 1, nullptr);
    buffer->FillRectCoords(topLeft, r.left, r.top, r.left + 1, r.bottom, nullptr);
    buffer->FillRectCoords(bottomRight, r.left, r.bottom - 1, r.right, r.bottom, nullptr);
    buffer->FillRectCoords(bottomRight, r.right - 1, r.top, r.right, r.bottom, nullptr);
}

void DrawCheckBox(cIJXBuffer* buffer, const JXRect& r, bool ticked, bool greyFace, bool enabled) {
    if (r.right - r.left < 4 || r.bottom - r.top < 4)
        return;
    const uint32_t white = buffer->MakeColor(255, 255, 255);
    const uint32_t dark = buffer->MakeColor(128, 128, 128);
    const uint32_t black = buffer->MakeColor(0, 0, 0);
    const uint32_t grey = Grey(buffer);
    buffer->FillRectCoords(greyFace || !enabled ? grey : white, r.left, r.top, r.right, r.bottom, nullptr);
    // Sunken twice: the outer edge dark over white, the inner black over grey.
    DrawBevel(buffer, r, true, false);
    const JXRect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    buffer->FillRectCoords(black, inner.left, inner.top, inner.right - 1, inner.top + 1, nullptr);
    buffer->FillRectCoords(black, inner.left, inner.top, inner.left + 1, inner.bottom - 1, nullptr);
    buffer->FillRectCoords(grey, inner.left, inner.bottom - 1, inner.right, inner.bottom, nullptr);
    buffer->FillRectCoords(grey, inner.right - 1, inner.top, inner.right, inner.bottom, nullptr);
    if (!ticked)
        return;
    // The tick: seven columns three pixels tall, down to the fourth and up again to the right.
    static constexpr int32_t kTickWidth = 7;
    static constexpr int32_t kTickTops[kTickWidth] = {2, 3, 4, 3, 2, 1, 0};
    static constexpr int32_t kStroke = 3;
    const int32_t left = r.left + (r.right - r.left - kTickWidth) / 2;
    const int32_t top = r.top + (r.bottom - r.top - kTickWidth) / 2;
    const uint32_t ink = enabled ? black : dark;
    for (int32_t x = 0; x < kTickWidth; ++x)
        buffer->FillRectCoords(ink, left + x, top + kTickTops[x], left + x + 1, top + kTickTops[x] + kStroke, nullptr);
}

}  // namespace jxplain

cJXPlainDialog::cJXPlainDialog(cIJXPlainDialogOwner* owner) : mOwner(owner) {
    SetFlag(kJXWinTakesMouse, true);
    // The font is there before the controls are made, so that they can share it.
    if (FontSystem() != nullptr)
        mFont = FontSystem()->GetFont(cJXPlainDialog::kPlainFontFace, cJXPlainDialog::kPlainFontSize, 0,
                                      MakeColor(0, 0, 0));
}

cJXPlainDialog::~cJXPlainDialog() {
    if (mFont != nullptr && FontSystem() != nullptr)
        FontSystem()->ReleaseFont(mFont);
    mFont = nullptr;
}

void cJXPlainDialog::SetClientSize(int32_t width, int32_t height) {
    SetSize(width + 2 * kBorder, height + ClientTop() + kBorder);
}

JXRect cJXPlainDialog::CloseBoxRect() {
    const int32_t right = GetWidth() - kBorder - 2;
    const int32_t top = kBorder + (kCaptionHeight - kCloseBoxSize) / 2;
    return JXRect{right - kCloseBoxSize, top, right, top + kCloseBoxSize};
}

JXRect cJXPlainDialog::GripRect() {
    return JXRect{GetWidth() - kGripSize, GetHeight() - kGripSize, GetWidth(), GetHeight()};
}

bool cJXPlainDialog::ForwardToInitialFocus(const JXMessage& event) {
    // A modal run gives the focus to the dialog itself: its first key goes on to the control that
    // should have had it, which keeps it. The key is spent then: a key the control does not use it
    // passes back to this window, which has acted on it already (a Tab handled twice went two fields on).
    if (gWinMgr == nullptr || gWinMgr->GetFocusWindow() != this || !gWinMgr->IsLiveWindow(mInitialFocus) ||
        mInitialFocus->GetParent() != this)
        return false;
    gWinMgr->SetFocusWindow(mInitialFocus);
    mInitialFocus->GetMessageTarget()->DoMessage(event);
    return true;
}

bool cJXPlainDialog::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr || !buffer->LockColor(kJXLockFill))
        return true;
    const JXRect& draw = GetDrawRect();
    jxplain::DrawBevel(buffer, JXRect{draw.left, draw.top, draw.left + GetWidth(), draw.top + GetHeight()}, false,
                       true);
    // The caption band, dark blue with the title in white.
    const JXRect band{draw.left + kBorder, draw.top + kBorder, draw.left + GetWidth() - kBorder,
                      draw.top + kBorder + kCaptionHeight};
    buffer->FillRect(buffer->MakeColor(0, 0, 128), band, nullptr);
    JXRect box = CloseBoxRect();
    box = JXRect{box.left + draw.left, box.top + draw.top, box.right + draw.left, box.bottom + draw.top};
    jxplain::DrawBevel(buffer, box, mDrag == Drag::Close, true);
    // The cross of the close box.
    const uint32_t black = buffer->MakeColor(0, 0, 0);
    for (int32_t i = 3; i < kCloseBoxSize - 3; ++i) {
        buffer->FillRectCoords(black, box.left + i, box.top + i, box.left + i + 1, box.top + i + 1, nullptr);
        buffer->FillRectCoords(black, box.right - 1 - i, box.top + i, box.right - i, box.top + i + 1, nullptr);
    }
    if (mResizable) {
        // The grip: three diagonal strokes in the corner.
        const uint32_t dark = buffer->MakeColor(128, 128, 128);
        const int32_t right = draw.left + GetWidth() - 2;
        const int32_t bottom = draw.top + GetHeight() - 2;
        for (int32_t stroke = 3; stroke <= 9; stroke += 3) {
            for (int32_t i = 0; i < stroke; ++i)
                buffer->FillRectCoords(dark, right - stroke + i, bottom - i - 1, right - stroke + i + 1, bottom - i,
                                       nullptr);
        }
    }
    buffer->UnlockColor(kJXLockFill);
    const cQLString& caption = GetCaption();
    if (mFont != nullptr && caption.GetLength() > 0) {
        cJXFont* title = FontSystem() != nullptr
                             ? FontSystem()->GetFont(cJXPlainDialog::kPlainFontFace, cJXPlainDialog::kPlainFontSize, 0,
                                                     MakeColor(255, 255, 255))
                             : nullptr;
        if (title != nullptr) {
            title->DrawText(buffer, band.left + 4, band.top + (kCaptionHeight - title->GetLineHeight()) / 2,
                            caption.GetData(), static_cast<int32_t>(caption.GetLength()));
            FontSystem()->ReleaseFont(title);
        }
    }
    // The control Tab reached, framed just outside its edges (it draws over its own place).
    if (cIJXWin* tabbed = GetTabbedControl(); tabbed != nullptr && buffer->LockColor(kJXLockLine)) {
        constexpr int32_t kOut = 2;
        const JXRect frame{draw.left + tabbed->GetLeft() - kOut, draw.top + tabbed->GetTop() - kOut,
                           draw.left + tabbed->GetRight() + kOut, draw.top + tabbed->GetBottom() + kOut};
        buffer->FrameRect(frame, buffer->MakeColor(0, 0, 0), 1);
        buffer->UnlockColor(kJXLockLine);
    }
    return true;
}

cIJXWin* cJXPlainDialog::GetTabbedControl() const {
    if (mTabbed == nullptr || gWinMgr == nullptr || gWinMgr->GetFocusWindow() != this)
        return nullptr;
    for (cIJXWin* child : GetChildren())
        if (child == mTabbed)
            return child->IsVisible() && child->IsEnabled() ? child : nullptr;
    return nullptr;
}

bool cJXPlainDialog::FocusNextControl(bool backwards) {
    // Children are kept front first; the tab order is the order they were added, so back to front.
    std::vector<cIJXWin*> order(GetChildren().rbegin(), GetChildren().rend());
    std::vector<cIJXWin*> fields;
    for (cIJXWin* child : order) {
        if ((TakesTyping(child) || TakesKeys(child)) && child->IsVisible() && child->IsEnabled())
            fields.push_back(child);
    }
    if (fields.empty() || gWinMgr == nullptr)
        return false;
    cIJXWin* holder = GetTabbedControl();
    const auto current =
        std::find(fields.begin(), fields.end(), holder != nullptr ? holder : gWinMgr->GetFocusWindow());
    size_t next = 0;
    if (current != fields.end()) {
        const size_t at = static_cast<size_t>(current - fields.begin());
        next = backwards ? (at + fields.size() - 1) % fields.size() : (at + 1) % fields.size();
    }
    Invalidate();
    // Once Tab has moved on, the first key no longer goes to the control the dialog opened on.
    mInitialFocus = nullptr;
    if (!TakesTyping(fields[next])) {
        // Buttons and lists hand the focus to their dialog: it keeps the keys for them and frames them.
        mTabbed = fields[next];
        gWinMgr->SetFocusWindow(this);
        return true;
    }
    mTabbed = nullptr;
    gWinMgr->SetFocusWindow(fields[next]);
    // A line edit reached by the keys has its whole text selected, so that typing replaces the value;
    // a click into it places the caret instead.
    if (auto* line = dynamic_cast<cJXLineInputWindow*>(fields[next]))
        line->SelectAll();
    return true;
}

bool cJXPlainDialog::KeyForTabbedControl(uint32_t key, uint32_t modifiers) {
    cIJXWin* control = GetTabbedControl();
    if (control == nullptr)
        return false;
    if (key == VK_SPACE &&
        (dynamic_cast<cJXWinBtn*>(control) != nullptr || dynamic_cast<cJXWinCheck*>(control) != nullptr)) {
        // Pressed as a click in its middle presses it, with the notices a click sends.
        auto* window = dynamic_cast<cJXWin*>(control);
        if (window == nullptr)
            return false;
        const int32_t x = window->GetWidth() / 2;
        const int32_t y = window->GetHeight() / 2;
        window->OnMouseDownL(x, y, 0);
        window->OnMouseUpL(x, y, 0);
        if (gWinMgr != nullptr && gWinMgr->GetCaptureWindow() == control)
            gWinMgr->ReleaseCaptureWindow(control);
        return true;
    }
    if ((key == VK_UP || key == VK_DOWN) &&
        (dynamic_cast<cJXWinCombo*>(control) != nullptr || dynamic_cast<cJXListBoxWindow*>(control) != nullptr)) {
        control->GetMessageTarget()->DoMessage(JXMessage{kJXEventKeyDown, key, modifiers, 0});
        return true;
    }
    return false;
}

bool cJXPlainDialog::OnKeyDown(uint32_t key, uint32_t modifiers) {
    if (KeyForTabbedControl(key, modifiers))
        return true;
    if (key != VK_RETURN && key != VK_ESCAPE && ForwardToInitialFocus(JXMessage{kJXEventKeyDown, key, modifiers, 0}))
        return true;
    switch (key) {
        case VK_RETURN:
        case VK_ESCAPE:
            if (mOwner != nullptr)
                mOwner->OnDialogKey(key);
            return true;
        case VK_TAB:
            FocusNextControl((modifiers & kJXModShift) != 0);
            return true;
        default:
            return false;
    }
}

bool cJXPlainDialog::OnChar(uint32_t character) {
    // The character of a key a button or list took (Space) types nothing elsewhere.
    if (GetTabbedControl() != nullptr)
        return true;
    if (ForwardToInitialFocus(JXMessage{kJXEventChar, character, 0, 0}))
        return true;
    // Characters a control did not take stop here: the desktop behind has no use for them.
    return true;
}

bool cJXPlainDialog::RouteInputEvent(JXMessage* event) {
    if (!IsVisible() || !IsEnabled() || GreyedControlAt(this, JXMessageX(*event), JXMessageY(*event)) == nullptr)
        return cJXWin::RouteInputEvent(event);
    // A greyed control takes no input, and it hides what lies under it: passed on, a press would reach
    // a window behind the controls (the tracer's backdrop), raise it over every control and take the
    // keys. It only brings the window to the front, as a press on its face does.
    if (gWinMgr != nullptr) {
        if (IsPress(*event)) {
            BringToFront();
            // The keys stay with the control of this window that has them.
            cIJXWin* focus = gWinMgr->GetFocusWindow();
            if (focus != this && !IsAncestorOf(focus))
                gWinMgr->SetFocusWindow(this);
        }
        gWinMgr->UpdateMouseOver(this, *event);
    }
    if (event->type == kJXEventMouseMove)
        ApplyCursor();
    return true;
}

bool cJXPlainDialog::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    if (gWinMgr == nullptr)
        return true;
    BringToFront();
    gWinMgr->SetFocusWindow(this);
    if (Inside(CloseBoxRect(), x, y))
        mDrag = Drag::Close;
    else if (mResizable && Inside(GripRect(), x, y))
        mDrag = Drag::Resize;
    else if (y < ClientTop())
        mDrag = Drag::Move;
    else
        return true;
    mDragX = mDrag == Drag::Resize ? GetWidth() - x : x;
    mDragY = mDrag == Drag::Resize ? GetHeight() - y : y;
    gWinMgr->SetCaptureWindow(this);
    Invalidate();
    return true;
}

bool cJXPlainDialog::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    if (mDrag == Drag::Move) {
        MoveBy(x - mDragX, y - mDragY);
        InvalidateWithAncestors();
    } else if (mDrag == Drag::Resize) {
        SetSize(std::max(kMinimumWidth, x + mDragX), std::max(kMinimumHeight, y + mDragY));
        InvalidateWithAncestors();
        if (mOwner != nullptr)
            mOwner->OnResized();
    }
    return true;
}

bool cJXPlainDialog::OnMouseUpL(int32_t x, int32_t y, uint32_t) {
    const Drag drag = mDrag;
    mDrag = Drag::None;
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    Invalidate();
    if (drag == Drag::Close && Inside(CloseBoxRect(), x, y) && mOwner != nullptr)
        mOwner->OnCloseBox();
    return true;
}

bool cJXPlainDialog::OnNotify(uintptr_t code, uintptr_t parameter) {
    if (mOwner == nullptr)
        return true;
    if (code == kJXNotifyMenuCommand) {
        mOwner->OnMenuCommand(static_cast<uint32_t>(parameter));
        return true;
    }
    if (code == kJXNotifyMenuOpening) {
        mOwner->OnMenuOpening();
        return true;
    }
    if (code == kJXNotifyEnter) {
        mOwner->OnDialogKey(VK_RETURN);
        return true;
    }
    auto* control = reinterpret_cast<cIJXWin*>(parameter);
    if (gWinMgr == nullptr || !gWinMgr->IsLiveWindow(control))
        control = nullptr;
    // A control made of parts (a check box's button) tells through its part: the control is the part's
    // child of this dialog.
    while (control != nullptr && control->GetParent() != nullptr && control->GetParent() != this)
        control = control->GetParent();
    mOwner->OnControlNotice(control, static_cast<uint32_t>(code));
    return true;
}
