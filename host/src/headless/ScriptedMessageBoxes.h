// The headless message box: every box is recorded and answered from a script, or with the first
// button of its type when the script has run out.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/Headless.h"

namespace host::detail {

class ScriptedMessageBoxes {
public:
    static ScriptedMessageBoxes& Instance();

    int Answer(const std::string& text, const std::string& caption, UINT type);

    void Script(std::deque<int> answers) { script_ = std::move(answers); }
    const std::vector<headless::RecordedMessageBox>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    void Reset();

private:
    std::deque<int> script_;
    std::vector<headless::RecordedMessageBox> records_;
};

}  // namespace host::detail
