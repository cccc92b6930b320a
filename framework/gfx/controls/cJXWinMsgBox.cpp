/*
 * Builds, shows and answers a message box with one of six button sets. Run is the entry point: it
 * runs the box modally under the window manager, or asks through the host's own message box when
 * no created root window exists. Create lays out the labels and buttons and fixes the final size.
 * Each button carries its answer as its control id, so a click, Enter or Escape passes through
 * OnNotify, which posts that id as the modal result.
 */
#include "framework/gfx/controls/cJXWinMsgBox.h"

#include <algorithm>
#include <cstring>

#include "framework/gfx/cJXBuffer.h"
#include "framework/gfx/cJXFont.h"
#include "framework/gfx/cJXWinMgrW95.h"
#include "framework/gfx/controls/JXControlNotify.h"
#include "framework/gfx/controls/cJXWinBtn.h"
#include "framework/gfx/controls/cJXWinCtrlMgr.h"
#include "framework/gfx/controls/cJXWinText.h"
#include "host/MessageBox.h"
#include "host/VirtualKeys.h"

namespace {

constexpr uint8_t kDefaultGrey = 188;
constexpr int32_t kShade = 40;
// Only the low 16 bits select the set; 0x00010001, for instance, selects set 1.
constexpr uint32_t kSetMask = 0xFFFFu;
constexpr int32_t kButtonFrames = 4;
// The message gets wider by this step until it is less than half as high as wide.
constexpr int32_t kWidenStep = 16;
// Room below the labels for the button row.
constexpr int32_t kRowGap = 24;
// The text labels' margin on each side.
constexpr int32_t kLabelMargin = 2;

struct ButtonLook {
    const char* label;
    uint8_t red, green, blue;
};
// By answer - 1.
constexpr ButtonLook kButtons[] = {{"Abort", 192, 0, 0}, {"Cancel", 192, 0, 0}, {"Ignore", 192, 192, 0},
                                   {"No", 192, 0, 0},    {"Ok", 0, 192, 0},     {"Retry", 0, 192, 0},
                                   {"Yes", 0, 192, 0}};

// The buttons of each set, left to right.
struct ButtonSet {
    // Only the first count answers are meaningful; the remaining ones are zero.
    int32_t count;
    int32_t answers[3];
};
// Indexed by the button set number, as is kHostTypes below, so both tables must keep the same
// order.
constexpr ButtonSet kSets[] = {{1, {kMsgBoxOkAnswer}},
                               {2, {kMsgBoxOkAnswer, kMsgBoxCancel}},
                               {2, {kMsgBoxRetry, kMsgBoxCancel}},
                               {2, {kMsgBoxYes, kMsgBoxNo}},
                               {3, {kMsgBoxYes, kMsgBoxNo, kMsgBoxCancel}},
                               {3, {kMsgBoxAbort, kMsgBoxRetry, kMsgBoxIgnore}}};

// The host's box of the same buttons, for each set, and its answers as ours.
constexpr UINT kHostTypes[] = {MB_OK, MB_OKCANCEL, MB_RETRYCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_ABORTRETRYIGNORE};

int32_t AnswerOfHost(int hostAnswer) {
    switch (hostAnswer) {
        case IDABORT:
            return kMsgBoxAbort;
        case IDCANCEL:
            return kMsgBoxCancel;
        case IDIGNORE:
            return kMsgBoxIgnore;
        case IDNO:
            return kMsgBoxNo;
        case IDOK:
            return kMsgBoxOkAnswer;
        case IDRETRY:
            return kMsgBoxRetry;
        case IDYES:
            return kMsgBoxYes;
        default:
            // Also covers 0, which MessageBoxA returns when it fails.
            return kMsgBoxNoAnswer;
    }
}

uint32_t Channel(int32_t value) {
    // For a shade of 40, a channel of 188 gives 228 and 148, 240 lightens to 255 instead of 280,
    // and 20 darkens to 0 instead of -20.
    return static_cast<uint32_t>(std::clamp(value, 0, 255));
}

}  // namespace

cJXWinMsgBox::cJXWinMsgBox(const char* text, const char* caption, uint32_t buttonSet)
    : mText(text != nullptr ? text : ""), mButtonSet(buttonSet & kSetMask) {
    // An unknown set becomes the plain Ok box, so the stored value can index the tables without
    // another check.
    if (mButtonSet > kMsgBoxAbortRetryIgnore)
        mButtonSet = kMsgBoxOk;
    SetCaption(cQLString(caption != nullptr ? caption : ""));
    mTitleColor = MakeColor(kDefaultGrey, kDefaultGrey, kDefaultGrey);
    SetBaseColor(kDefaultGrey, kDefaultGrey, kDefaultGrey);
}

cJXWinMsgBox::cJXWinMsgBox(const char* text, uint32_t buttonSet) : cJXWinMsgBox(text, "", buttonSet) {}

cJXWinMsgBox::~cJXWinMsgBox() {
    Destroy();
}

void cJXWinMsgBox::SetBaseColor(uint8_t red, uint8_t green, uint8_t blue) {
    mBaseColor = MakeColor(red, green, blue);
    mLightColor = MakeColor(Channel(red + kShade), Channel(green + kShade), Channel(blue + kShade));
    mDarkColor = MakeColor(Channel(red - kShade), Channel(green - kShade), Channel(blue - kShade));
    // The title colour follows the base, so a different title colour has to be set after this
    // call.
    mTitleColor = mBaseColor;
}

void cJXWinMsgBox::SetButtonLabel(int32_t answer, const char* label) {
    // Takes effect when Create makes the buttons; one already made keeps its caption. An empty or
    // null label brings back the built-in text, and answers out of range are ignored.
    if (answer >= 1 && answer <= kMsgBoxYes)
        mLabels[answer - 1] = cQLString(label != nullptr ? label : "");
}

const char* cJXWinMsgBox::GetButtonLabel(int32_t answer) {
    // Gives the built-in label, not one set with SetButtonLabel.
    return answer >= 1 && answer <= 7 ? kButtons[answer - 1].label : nullptr;
}

int32_t cJXWinMsgBox::GetSetAnswers(uint32_t buttonSet, int32_t answers[3]) {
    const ButtonSet& set = kSets[buttonSet <= kMsgBoxAbortRetryIgnore ? buttonSet : kMsgBoxOk];
    // Copies count entries and leaves the rest of the array untouched, which is why Create zeroes
    // its array first.
    std::copy_n(set.answers, set.count, answers);
    return set.count;
}

cJXWinPushBtn* cJXWinMsgBox::MakeButton(int32_t answer) {
    const char* label = GetButtonLabel(answer);
    if (label == nullptr)
        return nullptr;
    // The answer becomes the control id, and OnNotify later reads it back as the result of the
    // box.
    auto* button =
        static_cast<cJXWinPushBtn*>(GetWinCtrlMgr()->CreatePushButton(static_cast<uint32_t>(answer), cQLString()));
    const ButtonLook& look = kButtons[answer - 1];
    const cQLString& own = mLabels[answer - 1];
    button->SetCaption(own.GetLength() > 0 ? own : cQLString(label));
    button->SetUserValue(MakeColor(look.red, look.green, look.blue));
    return button;
}

bool cJXWinMsgBox::Create() {
    if (IsCreated())
        return true;
    cJXWinCtrlMgr* look = GetWinCtrlMgr();
    int32_t answers[3] = {0, 0, 0};
    const int32_t count = GetSetAnswers(mButtonSet, answers);
    // One frame of the push buttons' strip.
    cIJXBuffer* strip = look->GetBitmap(kLookBitmapPushButton);
    // The strip holds four frames side by side, so a strip 320 wide gives buttons 80 wide. Without
    // a strip the width counts as 0 and kLeastWidth or the texts decide the size.
    const int32_t buttonWidth = strip != nullptr ? strip->GetWidth() / kButtonFrames : 0;
    const int32_t row = count * buttonWidth + (count - 1) * kGap;
    int32_t width = std::max(row, kLeastWidth);

    const bool captioned = GetCaption().GetLength() > 0;
    if (captioned) {
        mCaptionLabel = static_cast<cJXWinText*>(look->CreateText(0, GetCaption()));
        mCaptionLabel->SetOpaque(true);
        mCaptionLabel->SetUserValue(mTitleColor);
        mCaptionLabel->SetFlag(kJXTextPassInput, true);
        AddChild(mCaptionLabel);
        // Fitted first so that its natural width can widen the box; the final width and position
        // come after the buttons are laid out.
        mCaptionLabel->FitToText();
        width = std::max(width, mCaptionLabel->GetWidth() + 2 * kGap);
    }
    mMessageLabel = static_cast<cJXWinText*>(look->CreateText(0, mText));
    mMessageLabel->SetAlignment(kJXTextAlignCentreMiddle);
    mMessageLabel->SetFlag(kJXTextWrap, true);
    AddChild(mMessageLabel);
    // A message of several lines keeps them as they are written: the box is at least as wide as the
    // widest line with the label's own margins and the room the label loses when the box is laid out
    // (the layout below narrows it by a gap), so that no written line wraps.
    if (cJXFont* font = mMessageLabel->GetFont(); font != nullptr && mText.GetLength() > 0) {
        const char* chars = mText.GetData();
        const auto length = static_cast<int32_t>(mText.GetLength());
        int32_t widest = 0;
        // Each pass measures one written line. For "ab\ncd" the lines start at 0 and 3, and the
        // next start, 6, ends the loop; the newline itself is not measured.
        for (int32_t start = 0; start < length;) {
            int32_t end = start;
            while (end < length && chars[end] != '\n')
                ++end;
            widest = std::max(widest, font->MeasureText(chars + start, end - start));
            start = end + 1;
        }
        // A text without a newline does not widen the box here, so a long single line may wrap.
        if (std::memchr(chars, '\n', static_cast<size_t>(length)) != nullptr)
            width = std::max(width, widest + 2 * kLabelMargin + kGap);
    }
    mMessageLabel->SetWidth(width);
    mMessageLabel->FitToText();
    // At width 200 a height of 104 gives 208, so the box widens to 216 and the text is fitted
    // again; if the height falls to 88, 176 is below 216 and the loop stops. The width grows on
    // every pass, so the condition is eventually met as long as wrapping does not add height.
    while (mMessageLabel->GetHeight() * 2 >= width) {
        width += kWidenStep;
        mMessageLabel->SetWidth(width);
        mMessageLabel->FitToText();
    }

    int32_t top = mMessageLabel->GetHeight() + kRowGap + (captioned ? mCaptionLabel->GetHeight() : 0);
    // Half of the spare width goes to the left of the row: with width 300 and a row of 200 the
    // first button starts at 50 plus the gap.
    int32_t x = (width - row) / 2 + kGap;
    cJXWinPushBtn* last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        cJXWinPushBtn* button = MakeButton(answers[i]);
        button->MoveTo(x, top);
        AddChild(button);
        x += button->GetWidth() + kGap;
        // The first button answers Enter and the last answers Escape. In a Yes/No box these are
        // Yes and No; with a single button both keys give the same answer.
        if (i == 0)
            mDefaultButton = button;
        last = button;
    }
    mCancelButton = last;
    if (last != nullptr) {
        top += last->GetHeight();
        // The row was shifted by a gap, so its right edge can pass the width computed so far; the
        // box grows to hold it.
        width = std::max(width, last->GetRight());
    }

    SetRectCoords(0, 0, width + kGap, top + kGap);
    // The box is width + kGap wide, so a gap on each side leaves the labels width - kGap.
    const int32_t labelWidth = GetWidth() - 2 * kGap;
    if (captioned) {
        mCaptionLabel->SetWidth(labelWidth);
        mCaptionLabel->MoveTo(kGap, kGap);
    }
    mMessageLabel->SetWidth(labelWidth);
    mMessageLabel->MoveTo(kGap, captioned ? mCaptionLabel->GetBottom() + kGap : kGap);

    // The buffer is requested once the rectangle has its final size. Centring afterwards only
    // changes the position.
    UseOwnBuffer(true);
    if (gWinMgr != nullptr && gWinMgr->GetRoot() != nullptr) {
        JXRect screen;
        gWinMgr->GetRoot()->GetRect(&screen);
        CenterInRect(screen);
    }
    SetUserValue(mBaseColor);
    NoteDrawnMessageBox(mText.GetCString(), GetCaption().GetCString());
    return cJXWin::Create();
}

bool cJXWinMsgBox::Destroy() {
    // The created flag makes repeated calls harmless, including the one from the destructor after
    // an explicit Destroy. The base class's Destroy is not called here.
    if (IsCreated()) {
        Hide();
        UseOwnBuffer(false);
        SetCreated(false);
    }
    return true;
}

bool cJXWinMsgBox::Paint() {
    cIJXBuffer* buffer = GetDrawBuffer();
    if (buffer == nullptr)
        return true;
    const JXRect& r = GetDrawRect();
    if (buffer->LockColor(kJXLockBlit)) {
        buffer->FillRect(GetUserValue(), r, nullptr);
        buffer->UnlockColor(kJXLockBlit);
    }
    // DrawLine is reached through cJXBuffer, so any other kind of buffer gets the fill without the
    // edges.
    auto* lines = dynamic_cast<cJXBuffer*>(buffer);
    if (lines != nullptr && buffer->LockColor(kJXLockLine)) {
        lines->DrawLine(r.left, r.top, r.right - 1, r.top, mLightColor, 1);
        lines->DrawLine(r.left, r.top, r.left, r.bottom - 1, mLightColor, 1);
        // Right and bottom lie just outside the rectangle: for one from 0 to 100 the last column
        // is 99. Light top and left edges with dark right and bottom ones make the box look
        // raised.
        lines->DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1, mDarkColor, 1);
        lines->DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, mDarkColor, 1);
        buffer->UnlockColor(kJXLockLine);
    }
    return true;
}

bool cJXWinMsgBox::OnKeyDown(uint32_t key, uint32_t) {
    const auto control = [](cJXWinPushBtn* button) {
        // Converted to cIJXWin before it becomes an integer, because OnNotify casts the integer
        // straight back to that type and a base pointer may differ from the button's address. A
        // null button stays null and OnNotify rejects it.
        return reinterpret_cast<uintptr_t>(static_cast<cIJXWin*>(button));
    };
    if (key == VK_RETURN)
        return OnNotify(kJXNotifyClicked, control(mDefaultButton));
    if (key == VK_ESCAPE)
        return OnNotify(kJXNotifyClicked, control(mCancelButton));
    // Other keys are reported as handled and do nothing.
    return true;
}

bool cJXWinMsgBox::OnNotify(uintptr_t code, uintptr_t control) {
    auto* window = reinterpret_cast<cIJXWin*>(control);
    // IsChild must accept the pointer before GetID is called on it. Without a window manager there
    // is nowhere to post the result.
    if (code != kJXNotifyClicked || window == nullptr || !IsChild(window) || gWinMgr == nullptr)
        return false;
    gWinMgr->PostEvent(kJXEventEndModal, reinterpret_cast<WPARAM>(static_cast<cIJXWin*>(this)),
                       static_cast<LPARAM>(window->GetID()));
    return true;
}

bool cJXWinMsgBox::OnMouseDownL(int32_t x, int32_t y, uint32_t) {
    SetDragOrigin(x, y);
    // Every left press that reaches the box starts a drag; unlike the generic dialog, no movable
    // flag is asked for.
    SetFlag(kJXWinDragging, true);
    if (gWinMgr != nullptr)
        gWinMgr->SetCaptureWindow(this);
    return true;
}

bool cJXWinMsgBox::OnMouseMove(int32_t x, int32_t y, uint32_t) {
    if (!TestFlag(kJXWinDragging))
        return false;
    int32_t originX = 0;
    int32_t originY = 0;
    GetDragOrigin(&originX, &originY);
    MoveBy(x - originX, y - originY);
    return true;
}

bool cJXWinMsgBox::OnMouseUpL(int32_t, int32_t, uint32_t) {
    if (!TestFlag(kJXWinDragging))
        return false;
    if (gWinMgr != nullptr)
        gWinMgr->ReleaseCaptureWindow(this);
    SetFlag(kJXWinDragging, false);
    return true;
}

int32_t cJXWinMsgBox::AskHost(const char* text, const char* caption, uint32_t buttonSet) {
    // Repeats the constructor's normalising, because this function takes the set straight from its
    // caller and indexes kHostTypes with it.
    buttonSet &= kSetMask;
    if (buttonSet > kMsgBoxAbortRetryIgnore)
        buttonSet = kMsgBoxOk;
    return AnswerOfHost(MessageBoxA(nullptr, text, caption, kHostTypes[buttonSet]));
}

// Takes over the box, which must come from new: it is deleted on the host path and handed to
// DestroyWindow on the other. Callers must not use the pointer afterwards.
int32_t cJXWinMsgBox::Run(cJXWinMsgBox* box) {
    cIJXWin* root = gWinMgr != nullptr ? gWinMgr->GetRoot() : nullptr;
    if (root == nullptr || !root->TestFlag(kJXWinCreated)) {
        // The text and caption pointers belong to the box, so it is deleted only after the host
        // has returned.
        const int32_t answer = AskHost(box->mText.GetCString(), box->GetCaption().GetCString(), box->mButtonSet);
        delete box;
        return answer;
    }
    const int32_t answer = gWinMgr->RunModal(nullptr, box);
    gWinMgr->DestroyWindow(box);
    // A negative modal result means that no button was chosen.
    return answer < 0 ? kMsgBoxNoAnswer : answer;
}
