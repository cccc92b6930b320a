// The debug stream's interface: lines of text from anywhere in the program, and commands.
#pragma once

#include "framework/core/cIJXString.h"
#include "framework/core/cIJXUnknown.h"

class cIJXDebugCommand;

class cIJXDebugStream : public cIJXUnknown {
public:
    virtual void WriteString(const cIJXString& text) = 0;
    // Appends the text to the lines: continued on the last line, a new line after every "\n".
    virtual void WriteText(const char* text) = 0;
    virtual cIJXDebugStream& operator<<(const cIJXString& text) = 0;
    virtual cIJXDebugStream& operator<<(const char* text) = 0;
    virtual void AddCommand(cIJXDebugCommand* command) = 0;
    virtual void RemoveCommand(cIJXDebugCommand* command) = 0;
    virtual void ExecuteCommandLine(const cIJXString& line) = 0;
    // Writes the lines to the file, replacing its content. False when the file cannot be opened or
    // written.
    virtual bool DumpToFile(const cIJXString& path) = 0;

protected:
    ~cIJXDebugStream() = default;
};
