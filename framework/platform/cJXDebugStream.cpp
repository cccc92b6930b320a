/*
 * Keeps the list of debug commands, runs the ones a typed line names, and hands out the stored
 * lines as a copy, a joined text or a file. Both << operators end in WriteText, which the derived
 * stream supplies and which fills mLines. A command line is cut at blanks, its first word picks
 * the commands, and these get the whole line, their own name included. The lines are copied under
 * the service's critical section, so a caller works on its copy with the lock released.
 */
#include "framework/platform/cJXDebugStream.h"

#include <algorithm>

#include "framework/platform/cQLFile.h"

bool cJXDebugStream::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXDebugStream)
        return Answer(out, static_cast<cIJXDebugStream*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

cIJXDebugStream& cJXDebugStream::operator<<(const cIJXString& text) {
    WriteString(text);
    return *this;
}

cIJXDebugStream& cJXDebugStream::operator<<(const char* text) {
    WriteText(text);
    return *this;
}

void cJXDebugStream::AddCommand(cIJXDebugCommand* command) {
    mCommands.push_back(command);
}

void cJXDebugStream::RemoveCommand(cIJXDebugCommand* command) {
    mCommands.erase(std::remove(mCommands.begin(), mCommands.end(), command), mCommands.end());
}

size_t cJXDebugStream::SplitWords(const cIJXString& line, std::vector<cQLString>& words) {
    cQLLock lock(GetCriticalSection());
    const char* text = line.GetCString();
    size_t count = 0;
    // Only the blank separates words: a tab stays inside its word, and a run of blanks gives no
    // empty word. "font  Arial 10" appends three words; words already in the vector stay and are
    // not counted.
    for (size_t i = 0; text[i] != '\0';) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = i;
        while (text[end] != '\0' && text[end] != ' ')
            ++end;
        words.emplace_back(std::string(text + i, end - i));
        ++count;
        i = end;
    }
    return count;
}

void cJXDebugStream::WriteHelp() {
    for (cIJXDebugCommand* command : mCommands) {
        cQLString name;
        cQLString usage;
        command->GetName(name);
        command->GetUsage(usage);
        WriteText(cQLString(name).Append(" ").Append(usage.GetCString()).Append("\n").GetCString());
    }
}

void cJXDebugStream::RunCommands(const cQLString& name, const char* line) {
    // A copy: a command may add or remove commands while it runs.
    const std::vector<cIJXDebugCommand*> commands = mCommands;
    // Commands that share a name run in the order they were added. The copy holds plain pointers,
    // so a command must stay alive until the loop ends.
    for (cIJXDebugCommand* command : commands) {
        cQLString commandName;
        command->GetName(commandName);
        if (commandName == name)
            command->Execute(line);
    }
}

void cJXDebugStream::ExecuteCommandLine(const cIJXString& line) {
    std::vector<cQLString> words;
    // An empty or all-blank line ends here, so words[0] exists below.
    if (SplitWords(line, words) == 0)
        return;
    // Only the first word is compared, so "help font" also prints the whole list.
    if (words[0] == "help" || words[0] == "Help")
        WriteHelp();
    else
        RunCommands(words[0], line.GetCString());
}

void cJXDebugStream::ListCommands(const char* filter) {
    // Held over the whole list so that lines of other threads do not fall between the entries.
    // WriteText may take the lock again, as it is recursive.
    cQLLock lock(GetCriticalSection());
    const bool all = filter == nullptr || filter[0] == '\0';
    if (all) {
        WriteText("\n***************************\n");
        WriteText("Current Commands:\n");
    }
    for (cIJXDebugCommand* command : mCommands) {
        cQLString name;
        cQLString usage;
        command->GetName(name);
        command->GetUsage(usage);
        if (all || name == filter)
            WriteString(cQLString().Sprintf("%s - usage: %s", name.GetCString(), usage.GetCString()));
    }
    if (all)
        WriteText("\n***************************\n");
}

bool cJXDebugStream::DumpToFile(const cIJXString& path) {
    cQLFile file{cQLString(path)};
    // Write access, created or emptied, others may read meanwhile. The file is emptied on purpose,
    // rather than written over from its start: an older, longer dump would leave its tail behind,
    // read as part of this run's output.
    if (!file.Open(2, 1, 1))
        return false;
    // A short write (a full disk) answers false rather than true: the caller learns that the file
    // holds only part of the lines.
    bool written = true;
    // The loop runs over a copy, so the lock is free during the slow file writes and other threads
    // can go on writing lines.
    for (const cQLString& line : GetLines()) {
        if (!file.WriteExact(line.data(), line.GetLength()) || !file.WriteExact("\n", 1)) {
            written = false;
            break;
        }
    }
    file.Close();
    return written;
}

std::vector<cQLString> cJXDebugStream::GetLines() {
    cQLLock lock(GetCriticalSection());
    return std::vector<cQLString>(mLines.begin(), mLines.end());
}

std::string cJXDebugStream::GetText() {
    cQLLock lock(GetCriticalSection());
    std::string text;
    for (const cQLString& line : mLines) {
        // Addresses are compared, not texts: only the first line goes without a separator, even if
        // later lines equal it. The lines "a" and "" give "a\n", just as written.
        if (&line != &mLines.front())
            text += '\n';
        text += line.GetCString();
    }
    return text;
}
