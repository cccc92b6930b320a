// The program's command line, kept both as its list of arguments and as one whole-line string.
// Options start with one of kOptionPrefixes: a letter with its value glued on ("-r1024x768") or a
// name with a colon ("/l:french").
#pragma once

#include <vector>

#include "framework/core/cQLString.h"

class cQLCmdLine {
public:
    static constexpr char kOptionPrefixes[] = "/-\\";

    // No arguments: the line a holder starts with before the real one is copied in.
    cQLCmdLine() = default;
    // Splits a whole command line into arguments. The program name is not part of it, on Linux as on
    // Windows: main() joins argv[1..] into the line WinMain receives, like Windows' lpCmdLine.
    explicit cQLCmdLine(const char* commandLine);
    // One argument per string, in order; the whole line joins them with one blank.
    cQLCmdLine(int count, const char* const* arguments);
    explicit cQLCmdLine(const std::vector<cQLString>& arguments);
    cQLCmdLine(const cQLCmdLine&) = default;
    cQLCmdLine& operator=(const cQLCmdLine&) = default;
    virtual ~cQLCmdLine() = default;

    // `index` should be below GetArgumentCount(); any other index gives an empty string (a spare
    // one, emptied on every such call) instead of reading outside the list.
    virtual cQLString& GetArgument(int index);
    virtual const char* GetArgumentCString(int index) const;
    virtual int GetArgumentCount() const;
    // Index of the first argument equal to `text` (case-sensitive), or -1.
    virtual int FindArgument(const cQLString& text) const;
    // Index of the first argument holding `text`, or -1. An empty text matches nothing.
    virtual int FindArgumentContaining(const cQLString& text) const;

    const cQLString& GetWholeLine() const { return mWholeLine; }

    // The first option whose second character is `letter` (either case for ASCII letters): `value`
    // becomes what follows the letter, without enclosing double quotes when `stripQuotes` is set.
    // False, with `value` untouched, when there is none.
    bool GetOptionByLetter(char letter, cQLString& value, bool stripQuotes) const;
    // The first option "<prefix><name>:<value>" with a non-empty value; with `stripQuotes`, a value
    // enclosed in double quotes or apostrophes loses them. False, with `value` untouched, when none.
    bool GetOptionByName(const cQLString& name, cQLString& value, bool stripQuotes) const;

    // Tab, line feed and blank.
    static bool IsSeparator(char c);

private:
    void JoinArguments();

    bool IsValidIndex(int index) const { return index >= 0 && static_cast<size_t>(index) < mArguments.size(); }

    std::vector<cQLString> mArguments;
    cQLString mWholeLine;
    cQLString mNoArgument;
};
