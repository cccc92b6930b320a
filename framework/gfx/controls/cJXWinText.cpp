/*
 * Shows the window's caption in a font, on one line or wrapped, over a filled or see-through
 * background. Layout works out the text rectangle in the window's own coordinates, and Paint
 * shifts it to the draw rectangle and hands it to the font. A new caption, size, alignment or wrap
 * flag runs Layout again, while SetFont and SetMargins do not, so call those two before Create.
 * Input is not handled here: DoMessage either refuses it or passes it to the parent.
 */
#include "framework/gfx/controls/cJXWinText.h"

#include <algorithm>

#include "framework/gfx/cIJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/controls/JXControlInterfaceIds.h"

namespace {

constexpr int32_t kLastAlignment = 5;

bool IsMouseEvent(uint32_t type) {
    // Relies on the mouse events being numbered without a break between these two.
    return type >= kJXEventMouseDownL && type <= kJXEventMouseMove;
}

}  // namespace

cJXWinText::~cJXWinText() {
    Destroy();
}

bool cJXWinText::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXWinText) {
        *out = static_cast<cIJXWinText*>(this);
        AddRef();
        return true;
    }
    return cJXWin::QueryInterface(id, out);
}

JXRect cJXWinText::TextExtent() {
    if (mFont == nullptr)
        return JXRect{0, 0, 0, 0};
    const cQLString& caption = GetCaption();
    const auto length = static_cast<int32_t>(caption.GetLength());
    if ((mTextFlags & kJXTextWrap) != 0) {
        // Wrapped text takes all the width between the margins: 200 wide with margins of 8 wraps
        // at 184, and three lines of 16 make an extent of 184 by 48.
        const int32_t width = std::max(0, GetWidth() - 2 * mMarginX);
        const int32_t lines = length > 0 ? mFont->CountLines(caption.GetData(), length, width) : 0;
        return JXRect{0, 0, width, lines * mFont->GetLineHeight()};
    }
    JXRect size{0, 0, 0, 0};
    mFont->GetTextSize(caption.GetData(), length, &size);
    return size;
}

void cJXWinText::Layout() {
    if (GetCaption().GetLength() == 0)
        return;
    // An alignment packs two choices: the low bit centres the text vertically, and the value
    // halved is the horizontal alignment for the font. So 4 and 5 share horizontal alignment 2,
    // and only 5 is centred vertically.
    if ((mAlignment & 1) == 0) {
        mTextRect = JXRect{mMarginX, mMarginY, GetWidth() - mMarginX, GetHeight() - mMarginY};
        return;
    }
    const JXRect extent = TextExtent();
    const int32_t textHeight = extent.bottom - extent.top;
    // In a height of 40, text 16 high starts at 12. Text 60 high starts at -10 and sticks out
    // equally above and below.
    const int32_t top = (GetHeight() - textHeight) / 2;
    mTextRect = JXRect{mMarginX, top, GetWidth(), top + textHeight};
}

void cJXWinText::FitToText() {
    const JXRect extent = TextExtent();
    // With wrapping on, the extent already follows the present width, so a window wider than its
    // margins keeps that width and only its height changes.
    SetSize(extent.right - extent.left + 2 * mMarginX, extent.bottom - extent.top + 2 * mMarginY);
}

void cJXWinText::FitHeightToLines() {
    const int32_t line = mFont != nullptr ? mFont->GetLineHeight() : 0;
    // Rounds down to whole lines so that no line is cut: 50 with lines of 16 becomes 48. A height
    // of less than one line becomes 0.
    if (line > 0 && GetHeight() % line != 0)
        SetHeight(line * (GetHeight() / line));
    InvalidateWithAncestors();
}

void cJXWinText::SetFlag(int32_t bits, bool on) {
    mTextFlags = on ? (mTextFlags | bits) : (mTextFlags & ~bits);
    // Goes by the exact bit, so change one flag per call; combined bits are stored without a new
    // layout or repaint.
    if (bits == kJXTextWrap) {
        Layout();
        InvalidateWithAncestors();
    } else if (bits == kJXTextOpaque) {
        InvalidateWithAncestors();
    }
}

void cJXWinText::SetAuxValue(int32_t value) {
    mAuxValue = value;
    InvalidateWithAncestors();
}

void cJXWinText::SetOpaque(bool on) {
    SetFlag(kJXTextOpaque, on);
    if (cIJXBuffer* own = GetOwnBuffer()) {
        mKeyColor = MakeColor(255, 0, 255);
        own->SetColorKey(mKeyColor);
    }
}

void cJXWinText::SetFont(cJXFont* font) {
    mFont = font;
    InvalidateWithAncestors();
}

void cJXWinText::SetAlignment(int32_t alignment) {
    if (alignment == mAlignment || alignment < 0 || alignment > kLastAlignment)
        return;
    mAlignment = alignment;
    mHorizontalAlignment = alignment / 2;
    Layout();
    InvalidateWithAncestors();
}

void cJXWinText::SetMargins(int32_t horizontal, int32_t vertical) {
    // Only stored; they count from the next Layout on.
    mMarginX = horizontal;
    mMarginY = vertical;
}

bool cJXWinText::DoMessage(const JXMessage& message) {
    if ((mTextFlags & kJXTextPassInput) == 0)
        return false;
    cIJXWin* parent = GetParent();
    if (parent == nullptr)
        return false;
    JXMessage passed = message;
    if (IsMouseEvent(message.type)) {
        int32_t x = JXMessageX(message);
        int32_t y = JXMessageY(message);
        // The parent expects mouse points in its own coordinates, so they are mapped in a copy of
        // the message; other messages pass unchanged.
        MapPointTo(parent, &x, &y);
        passed.param1 = static_cast<uint32_t>(x);
        passed.param2 = static_cast<uint32_t>(y);
    }
    return parent->GetMessageTarget()->DoMessage(passed);
}

bool cJXWinText::Create() {
    if (IsCreated())
        return cJXWin::Create();
    Layout();
    return cJXWin::Create();
}

bool cJXWinText::Destroy() {
    return cJXWin::Destroy();
}

void cJXWinText::SetCaption(const cQLString& caption) {
    // Stored first because Layout measures the stored caption. An empty one leaves the text
    // rectangle as it was.
    cJXWin::SetCaption(caption);
    Layout();
    Invalidate();
}

void cJXWinText::SetCaptionChars(const char* chars) {
    SetCaption(cQLString(chars != nullptr ? chars : ""));
}

void cJXWinText::SetRectCoords(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // The old size has to be read before the base call replaces it. A mere move needs no layout,
    // as the text rectangle is relative to the window.
    const bool resized = right - left != GetWidth() || bottom - top != GetHeight();
    cJXWin::SetRectCoords(left, top, right, bottom);
    if (resized)
        Layout();
}

bool cJXWinText::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (mFont == nullptr || buffer == nullptr)
        return false;
    const JXRect& draw = GetDrawRect();
    const bool opaque = (mTextFlags & kJXTextOpaque) != 0;
    if ((opaque || GetOwnBuffer() != nullptr) && buffer->LockColor(kJXLockFill)) {
        // A see-through text with a buffer of its own is cleared to the key colour, which the
        // buffer leaves out when it is copied. Without either, nothing is filled and the text goes
        // straight over what is there.
        buffer->FillRect(opaque ? GetUserValue() : mKeyColor, draw, nullptr);
        buffer->UnlockColor(kJXLockFill);
    }
    const cQLString& caption = GetCaption();
    const JXRect text{mTextRect.left + draw.left, mTextRect.top + draw.top, mTextRect.right + draw.left,
                      mTextRect.bottom + draw.top};
    mFont->DrawTextAligned(buffer, text, caption.GetData(), static_cast<int32_t>(caption.GetLength()),
                           mHorizontalAlignment);
    return true;
}

void cJXWinText::SetUserValue(uint32_t value) {
    cJXWin::SetUserValue(value);
    InvalidateWithAncestors();
}

bool cJXWinText::UseOwnBuffer(bool on) {
    // An opaque text needs no key colour, so the plain window's handling is enough for it.
    if (!on || (mTextFlags & kJXTextOpaque) != 0)
        return cJXWin::UseOwnBuffer(on);
    if (mFont == nullptr)
        return false;
    JXRect size{0, 0, 0, 0};
    mFont->GetStringRect(&size, GetCaption());
    // The height grows to hold the text before the buffer is made; it never shrinks here.
    if (size.bottom - size.top > GetHeight())
        SetHeight(size.bottom - size.top);
    if (!cJXWin::UseOwnBuffer(true))
        return false;
    mKeyColor = MakeColor(255, 0, 255);
    if (cIJXBuffer* own = GetOwnBuffer())
        own->SetColorKey(mKeyColor);
    return true;
}
