/*
 * Shows a modal box through the host's MessageBoxA and translates between the framework's numbers
 * and the host's. DoModal turns the button set into a host box type, waits until the box closes
 * and maps the host's button id to a framework answer. The four colours are derived from one base
 * colour and only stored for the getters; the host call takes none of them.
 */
#include "framework/gfx/cJXWinMsgBox.h"

#include "host/MessageBox.h"

namespace {

constexpr uint8_t kDefaultGrey = 188;
constexpr int32_t kShade = 40;

uint32_t Pack(int32_t red, int32_t green, int32_t blue) {
    // Clamped before the shifts so that a channel out of range cannot spill into its neighbour:
    // 240 + 40 = 280 becomes 255, 20 - 40 becomes 0.
    const auto clamp = [](int32_t v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return (clamp(red) << 16) | (clamp(green) << 8) | clamp(blue);
}

// The host's box of the same buttons, for each set.
constexpr UINT kHostTypes[] = {MB_OK, MB_OKCANCEL, MB_RETRYCANCEL, MB_YESNO, MB_YESNOCANCEL, MB_ABORTRETRYIGNORE};

int32_t AnswerOf(int hostAnswer) {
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
            return kMsgBoxNoAnswer;
    }
}

}  // namespace

cJXWinMsgBox::cJXWinMsgBox(const char* text, const char* caption, uint32_t buttonSet)
    : text_(text != nullptr ? text : ""), caption_(caption != nullptr ? caption : ""), buttonSet_(buttonSet) {
    SetBaseColor(kDefaultGrey, kDefaultGrey, kDefaultGrey);
}

cJXWinMsgBox::cJXWinMsgBox(const char* text, uint32_t buttonSet) : cJXWinMsgBox(text, "", buttonSet) {}

void cJXWinMsgBox::SetBaseColor(uint8_t red, uint8_t green, uint8_t blue) {
    baseColor_ = Pack(red, green, blue);
    lightColor_ = Pack(red + kShade, green + kShade, blue + kShade);
    darkColor_ = Pack(red - kShade, green - kShade, blue - kShade);
    titleColor_ = baseColor_;
}

int32_t cJXWinMsgBox::DoModal() {
    const uint32_t set = GetButtonSet();
    // The set is an index into kHostTypes, so the table must keep the order of JXMsgBoxButtons: 3
    // picks MB_YESNO.
    if (set >= sizeof kHostTypes / sizeof kHostTypes[0]) {
        return kMsgBoxNoAnswer;
    }
    return AnswerOf(MessageBoxA(nullptr, text_.c_str(), caption_.c_str(), kHostTypes[set]));
}

const char* cJXWinMsgBox::GetButtonLabel(int32_t answer) {
    static const char* const kLabels[] = {"Abort", "Cancel", "Ignore", "No", "Ok", "Retry", "Yes"};
    return answer >= 1 && answer <= 7 ? kLabels[answer - 1] : nullptr;
}
