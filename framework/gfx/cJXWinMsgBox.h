// The framework's modal message box: a caption, a message and one of six button sets; the modal run
// ends with the id of the button pressed.
// Stand-in: the box is shown through the host's message box (the headless host records it and answers
// from its script); the game's own box, drawn by the window manager with its controls, replaces it.
#pragma once

#include <cstdint>
#include <string>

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

class cJXWinMsgBox {
public:
    cJXWinMsgBox(const char* text, const char* caption, uint32_t buttonSet);
    cJXWinMsgBox(const char* text, uint32_t buttonSet);

    // Base colour of the box; the edges take it 40 lighter and 40 darker per channel (clamped).
    void SetBaseColor(uint8_t red, uint8_t green, uint8_t blue);
    // Runs the box modally; the answer (a JXMsgBoxAnswer). Sets without buttons (6 and above) cannot be
    // answered and give 0 at once.
    int32_t DoModal();
    int32_t Run() { return DoModal(); }

    const std::string& GetText() const { return text_; }
    const std::string& GetCaption() const { return caption_; }
    uint32_t GetButtonSet() const { return buttonSet_ & 0xFFFFu; }
    // Colours as 0x00RRGGBB.
    uint32_t GetBaseColor() const { return baseColor_; }
    uint32_t GetLightColor() const { return lightColor_; }
    uint32_t GetDarkColor() const { return darkColor_; }
    uint32_t GetTitleColor() const { return titleColor_; }
    // The label of an answer ("Ok", "Yes", ...), null outside 1-7.
    static const char* GetButtonLabel(int32_t answer);

private:
    std::string text_;
    std::string caption_;
    uint32_t buttonSet_;
    uint32_t titleColor_ = 0;
    uint32_t baseColor_ = 0;
    uint32_t lightColor_ = 0;
    uint32_t darkColor_ = 0;
};
