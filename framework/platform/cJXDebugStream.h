// The platform-independent debug stream: the lines (at most DebugLineLimit, oldest first) and the
// registered commands.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/core/cIJXDebugStream.h"
#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLString.h"
#include "framework/platform/cQLDebugCommand.h"

constexpr int32_t kDebugStreamServiceId = 4000000;
constexpr size_t DebugLineLimit = 2500;

class cJXDebugStream : public cJXSystemService, public cIJXDebugStream {
public:
    cJXDebugStream() : cJXSystemService(kDebugStreamServiceId) {}

    // 109 the stream, 108 the service, 1 the unknown.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    uint32_t Release() override { return cJXSystemService::Release(); }

    void WriteString(const cIJXString& text) override { WriteText(text.GetCString()); }
    cIJXDebugStream& operator<<(const cIJXString& text) override;
    cIJXDebugStream& operator<<(const char* text) override;
    // A second registration makes a second entry. Commands are not owned.
    void AddCommand(cIJXDebugCommand* command) override;
    // Removes every entry of the command.
    void RemoveCommand(cIJXDebugCommand* command) override;
    void ExecuteCommandLine(const cIJXString& line) override;
    // Writes the lines, each ended by a line feed, over the file: false when it cannot be opened or a
    // write falls short (the dump then ends there).
    bool DumpToFile(const cIJXString& path) override;

    // With no filter or an empty one, the whole list between header and footer lines; otherwise the
    // entries whose name is the filter.
    void ListCommands(const char* filter);
    // Appends the blank-separated words of the line; returns their count.
    size_t SplitWords(const cIJXString& line, std::vector<cQLString>& words);

    // A copy of the lines, oldest first.
    std::vector<cQLString> GetLines();
    // The lines joined by line feeds: the text as written, while it is within the line limit.
    std::string GetText();

protected:
    // "name usage" then "\n" for every command (the console's and the command line's help).
    void WriteHelp();
    // Every command named `name` runs with the whole line.
    void RunCommands(const cQLString& name, const char* line);

    std::deque<cQLString> mLines;
    std::vector<cIJXDebugCommand*> mCommands;
};
