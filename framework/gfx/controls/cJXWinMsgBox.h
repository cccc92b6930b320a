// The game-drawn message box: a caption, a wrapped message and one of six button sets, centred on the
// screen; its modal run ends with the id of the pressed button. Enter presses the leftmost button,
// Escape the rightmost; a press on the box's background drags it.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "framework/gfx/controls/cJXWinDlg.h"

class cJXWinPushBtn;
class cJXWinText;

// Button sets.
enum JXMsgBoxButtons : uint32_t {
    kMsgBoxOk = 0,
    kMsgBoxOkCancel = 1,
    kMsgBoxRetryCancel = 2,
    kMsgBoxYesNo = 3,
    kMsgBoxYesNoCancel = 4,
    kMsgBoxAbortRetryIgnore = 5,
};

// Answers (button ids), in the alphabetical order of their labels; 0 when no button closed the box.
enum JXMsgBoxAnswer : int32_t {
    kMsgBoxNoAnswer = 0,
    kMsgBoxAbort = 1,
    kMsgBoxCancel = 2,
    kMsgBoxIgnore = 3,
    kMsgBoxNo = 4,
    kMsgBoxOkAnswer = 5,
    kMsgBoxRetry = 6,
    kMsgBoxYes = 7,
};

class cJXWinMsgBox : public cJXWinDlg {
public:
    // Room around and between the parts, and the least width of the box's inside.
    static constexpr int32_t kGap = 8;
    static constexpr int32_t kLeastWidth = 200;

    // Only the low 16 bits of the set count. A set without buttons (6 and above) could never be
    // answered: it shows the Ok button instead.
    cJXWinMsgBox(const char* text, const char* caption, uint32_t buttonSet);
    cJXWinMsgBox(const char* text, uint32_t buttonSet);
    ~cJXWinMsgBox() override;

    // The box's background; the edges take each channel 40 lighter and 40 darker (clamped), the caption
    // band the same colour. Before Create.
    void SetBaseColor(uint8_t red, uint8_t green, uint8_t blue);
    // The label of the answer's button in this box instead of its own ("Yes", "No", ...); an empty or null
    // label keeps the own one. Before Create.
    void SetButtonLabel(int32_t answer, const char* label);

    // Lays out the caption, the message and the buttons, and centres the box on the root window.
    bool Create() override;
    bool Destroy() override;
    bool Paint() override;
    // Enter and Escape press the default and the cancel button; every other key is swallowed.
    bool OnKeyDown(uint32_t key, uint32_t modifiers) override;
    bool OnMouseDownL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseUpL(int32_t x, int32_t y, uint32_t flags) override;
    bool OnMouseMove(int32_t x, int32_t y, uint32_t flags) override;
    // A click of one of its buttons ends the modal run with the button's id.
    bool OnNotify(uintptr_t code, uintptr_t control) override;

    // A button of the answer's label (this box's, when set) and colour; null outside 1 to 7.
    cJXWinPushBtn* MakeButton(int32_t answer);

    // Runs a box made with new modally over the root window, destroys it and answers the pressed button's
    // id (0 when a quit request ended the run). While no window tree is up (before the windows exist, or
    // in a program without them) the host's box with no owner asks instead.
    static int32_t Run(cJXWinMsgBox* box);

    const cQLString& GetText() const { return mText; }
    uint32_t GetButtonSet() const { return mButtonSet; }
    uint32_t GetBaseColor() const { return mBaseColor; }
    uint32_t GetLightColor() const { return mLightColor; }
    uint32_t GetDarkColor() const { return mDarkColor; }
    uint32_t GetTitleColor() const { return mTitleColor; }
    cJXWinPushBtn* GetDefaultButton() const { return mDefaultButton; }
    cJXWinPushBtn* GetCancelButton() const { return mCancelButton; }
    cJXWinText* GetCaptionLabel() const { return mCaptionLabel; }
    cJXWinText* GetMessageLabel() const { return mMessageLabel; }
    // The label of an answer ("Ok", "Yes", ...), null outside 1 to 7.
    static const char* GetButtonLabel(int32_t answer);
    // The answers of a set's buttons, left to right; the count.
    static int32_t GetSetAnswers(uint32_t buttonSet, int32_t answers[3]);

    // The host's box with no owner and the same buttons, for boxes shown before the windows exist; the
    // answer as the drawn box's.
    static int32_t AskHost(const char* text, const char* caption, uint32_t buttonSet);

private:
    cQLString mText;
    uint32_t mButtonSet;
    cQLString mLabels[kMsgBoxYes];  // by answer - 1; empty: the answer's own label
    uint32_t mTitleColor = 0;
    uint32_t mBaseColor = 0;
    uint32_t mLightColor = 0;
    uint32_t mDarkColor = 0;
    cJXWinPushBtn* mDefaultButton = nullptr;
    cJXWinPushBtn* mCancelButton = nullptr;
    cJXWinText* mCaptionLabel = nullptr;
    cJXWinText* mMessageLabel = nullptr;
};
