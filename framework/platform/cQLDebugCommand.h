// Commands of the debug stream: an object with a name and a usage text, run by the stream when a
// command line starts with its name.
#pragma once

#include "framework/core/cQLString.h"

class cIJXDebugCommand {
public:
    virtual void GetName(cIJXString& out) = 0;
    virtual void GetUsage(cIJXString& out) = 0;
    // The whole command line.
    virtual void Execute(const char* line) = 0;

protected:
    ~cIJXDebugCommand() = default;
};

class cQLDebugCommand : public cIJXDebugCommand {
public:
    cQLDebugCommand(const cQLString& name, const cQLString& usage) : mName(name), mUsage(usage) {}
    virtual ~cQLDebugCommand() = default;

    void GetName(cIJXString& out) override { out.FromChars(mName.data(), mName.GetLength()); }
    void GetUsage(cIJXString& out) override { out.FromChars(mUsage.data(), mUsage.GetLength()); }
    void Execute(const char* line) override {}

protected:
    cQLString mName;
    cQLString mUsage;
};

class cJXDebugStreamW95;

// "font [size] [name]": sets the console's font; "font size" alone returns to the default font.
class cChangeFontDebugCommand : public cQLDebugCommand {
public:
    cChangeFontDebugCommand() : cQLDebugCommand("font", " [size] [name]") {}

    void SetStream(cJXDebugStreamW95* stream) { mStream = stream; }
    void Execute(const char* line) override;

private:
    cJXDebugStreamW95* mStream = nullptr;
};
