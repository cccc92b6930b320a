// The three-answer alert ("Hey, you!"): each button stores its number (1, 2 or 3) as the result and
// closes with OK. The second button carries the Cancel id, so Escape and the close box answer 2.
#pragma once

#include <cstdint>

#include "editor/base/CDialog.h"

class Alert3Dialog : public CDialog {
public:
    Alert3Dialog(const char* message, const char* first, const char* second, const char* third);
    bool OnInitDialog() override;
    bool OnCommand(uint32_t id) override;
    void OnCancel() override;
    int32_t GetResult() const { return mResult; }

private:
    const char* mMessage;
    const char* mCaptions[3];
    int32_t mResult = 0;
};
