#include "framework/platform/cJXDebugStreamW95.h"

#include <cstdio>
#include <cstring>

#include "host/Host.h"

bool cJXDebugStreamW95::Init() {
    cQLLock lock(GetCriticalSection());
    mFontCommand.SetStream(this);
    AddCommand(&mFontCommand);
    return true;
}

bool cJXDebugStreamW95::Shutdown() {
    cQLLock lock(GetCriticalSection());
    mFaceName.clear();
    mFontPoints = 0;
    return true;
}

void cJXDebugStreamW95::WriteText(const char* text) {
    if (text == nullptr)
        return;
    cQLLock lock(GetCriticalSection());
    if (host::CurrentOptions().log)
        std::fputs(text, stderr);
    KeepText(text);
}

void cJXDebugStreamW95::KeepText(const char* text) {
    if (text == nullptr)
        return;
    cQLLock lock(GetCriticalSection());
    cQLString current;
    if (!mLines.empty()) {
        current = std::move(mLines.back());
        mLines.pop_back();
    }
    auto store = [&](cQLString&& line) {
        mLines.push_back(std::move(line));
        while (mLines.size() > DebugLineLimit)
            mLines.pop_front();
    };
    for (const char* rest = text;;) {
        const char* end = std::strchr(rest, '\n');
        if (end == nullptr) {
            current.append(rest);
            store(std::move(current));
            break;
        }
        current.append(rest, static_cast<size_t>(end - rest));
        store(std::move(current));
        current = cQLString();
        rest = end + 1;
    }
}

bool cJXDebugStreamW95::SetFont(const cQLString& faceName, int points) {
    if (!mHasWindow)
        return false;
    mFaceName.clear();
    mFontPoints = 0;
    if (faceName.empty())
        return false;
    mFaceName = faceName;
    mFontPoints = points;
    return true;
}

void cJXDebugStreamW95::SetInputText(const char* text) {
    mInput = text != nullptr ? text : "";
    OnInputChanged();
}

void cJXDebugStreamW95::OnInputChanged() {
    cQLLock lock(GetCriticalSection());
    // The first line, as the edit control hands it out into a 256-byte buffer.
    const size_t lineEnd = mInput.find_first_of("\r\n");
    if (lineEnd == std::string::npos)
        return;
    cQLString command(mInput.substr(0, std::min<size_t>(lineEnd, 255)));
    std::vector<cQLString> words;
    SplitWords(command, words);
    WriteText(cQLString(">").Append(command.GetCString()).Append("\n").GetCString());
    mInput.clear();
    if (words.empty())
        return;
    // The console compares the whole text with "help", unlike ExecuteCommandLine.
    if (command == "help" || command == "Help")
        WriteHelp();
    else
        RunCommands(words[0], command.GetCString());
}
