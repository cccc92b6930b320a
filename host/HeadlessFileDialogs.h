// Controls of the headless back end's file dialogs, for tests and scripted runs: the answers of the
// next dialogs and a record of every dialog shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "host/Win32Types.h"

namespace host::headless {

struct RecordedFileDialog {
    bool save;
    std::string title;
    DWORD flags;
    std::string answer;  // "" when cancelled
};

// Answers for the next dialogs, in order; "" cancels. When the script is empty a dialog is cancelled.
void ScriptFileDialogAnswers(std::deque<std::string> answers);
const std::vector<RecordedFileDialog>& FileDialogs();
// Forgets the script and the records.
void ResetFileDialogs();

}  // namespace host::headless
