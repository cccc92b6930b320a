// The "Get String" dialog: one line of text under a prompt. The text goes in before the run and comes
// out after OK; Cancel leaves it as it went in.
#pragma once

#include <cstdint>
#include <string>

#include "editor/base/CDialog.h"

class CGetString : public CDialog {
public:
    // The most characters the prompt and the text hold.
    static constexpr size_t kMaxChars = 255;

    CGetString();
    // Both cut to kMaxChars.
    void SetPrompt(const std::string& prompt);
    void SetText(const std::string& text);
    const std::string& GetText() const { return mText; }
    // Whether OK cut a longer text to kMaxChars (the caller says so).
    bool WasCut() const { return mCut; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string mPrompt;
    std::string mText;
    bool mCut = false;
};

// Asks for a line of text: `text` (length-prefixed) goes in and holds the answer after OK, cut to
// `maxLength` characters (Cancel leaves it as it was, cut the same way). The last argument is not used.
// Answers 1 for OK, 2 for Cancel.
int16_t GetStringFromUser(const uint8_t* prompt, uint8_t* text, int16_t maxLength, int32_t unused);
