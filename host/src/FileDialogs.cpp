/*
 * Answers the open and save dialogs without drawing one itself. Both calls run through Show, which
 * gets a path from Answer, tests it against the dialog's flags and copies it into the caller's
 * buffer. The script, the records and the last error share one static state, while the chooser is
 * kept apart and survives ResetFileDialogs.
 */
#include "host/FileDialogs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/Files.h"
#include "host/HeadlessFileDialogs.h"
#include "host/Host.h"

namespace host::detail {
namespace {

struct FileDialogState {
    std::deque<std::string> script;
    std::vector<headless::RecordedFileDialog> records;
    DWORD lastError = 0;
};

host::IFileChooser*& Chooser() {
    static host::IFileChooser* chooser = nullptr;
    return chooser;
}

FileDialogState& State() {
    static FileDialogState state;
    return state;
}

// The answer of the command line, of a test's script or of the user; "" when cancelled.
std::string Answer(bool save, const OPENFILENAMEA& dialog) {
    FileDialogState& state = State();
    std::string answer = save ? CurrentOptions().saveFilePath : CurrentOptions().openFilePath;
    // The script serves headless runs only, and an entry is used up even when it is "": that
    // cancels the dialog without asking the chooser.
    if (answer.empty() && IsHeadless() && !state.script.empty()) {
        answer = state.script.front();
        state.script.pop_front();
    } else if (answer.empty() && Chooser() != nullptr) {
        answer = Chooser()->ChooseFile(save, dialog);
    }
    if (IsHeadless()) {
        // Recorded before the answer is checked, so cancelled and refused answers appear too.
        state.records.push_back({save, dialog.lpstrTitle != nullptr ? dialog.lpstrTitle : "", dialog.Flags, answer});
    }
    return answer;
}

bool Acceptable(bool save, const std::string& path, DWORD flags) {
    if (!save && (flags & OFN_FILEMUSTEXIST) != 0) {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    if ((flags & OFN_PATHMUSTEXIST) != 0) {
        // The separator stays on the directory, so "\save.dat" asks about "\" rather than about
        // nothing; a bare name counts as being in the current directory and passes.
        const size_t last = path.find_last_of("\\/");
        if (last == std::string::npos) {
            return true;
        }
        const DWORD attributes = GetFileAttributesA(path.substr(0, last + 1).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    return true;
}

BOOL Show(bool save, OPENFILENAMEA* dialog) {
    FileDialogState& state = State();
    // Zero with a FALSE result means cancelled; a path that fails the flags is reported the same
    // way.
    state.lastError = 0;
    const std::string answer = Answer(save, *dialog);
    if (answer.empty() || !Acceptable(save, answer, dialog->Flags)) {
        return FALSE;
    }
    if (dialog->lpstrFile == nullptr || answer.size() + 1 > dialog->nMaxFile) {
        state.lastError = FNERR_BUFFERTOOSMALL;
        // The size the path needs, in the first two bytes, so that the asker can say it.
        if (dialog->lpstrFile != nullptr && dialog->nMaxFile >= 2) {
            // A path of 300 characters needs 301 bytes, 0x012D: 0x2D goes first, then 0x01.
            const size_t needed = std::min<size_t>(answer.size() + 1, 0xFFFF);
            dialog->lpstrFile[0] = static_cast<char>(needed & 0xFF);
            dialog->lpstrFile[1] = static_cast<char>(needed >> 8);
        }
        return FALSE;
    }
    std::memcpy(dialog->lpstrFile, answer.c_str(), answer.size() + 1);
    return TRUE;
}

}  // namespace
}  // namespace host::detail

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) {
    return host::detail::Show(false, dialog);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) {
    return host::detail::Show(true, dialog);
}

DWORD CommDlgExtendedError() {
    return host::detail::State().lastError;
}

namespace host {

// The pointer is kept, not owned: the chooser must outlive its installation, and null takes it
// out.
void InstallFileChooser(IFileChooser* chooser) {
    detail::Chooser() = chooser;
}

}  // namespace host

namespace host::headless {

void ScriptFileDialogAnswers(std::deque<std::string> answers) {
    detail::State().script = std::move(answers);
}

const std::vector<RecordedFileDialog>& FileDialogs() {
    return detail::State().records;
}

void ResetFileDialogs() {
    detail::State() = detail::FileDialogState{};
}

}  // namespace host::headless
