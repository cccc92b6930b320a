/*
 * Turns a command line into arguments and looks up options among them. One constructor splits a
 * raw line and drops the quotes around a wholly quoted argument; the other two take ready
 * arguments and build the line from them through JoinArguments. The searches read only the
 * argument list, from front to back, so the first match wins.
 */
#include "framework/core/cQLCmdLine.h"

#include <cstring>

namespace {

bool IsOptionPrefix(char c) {
    // strchr also finds the terminating zero, so without the first test a null character would
    // count as a prefix.
    return c != '\0' && std::strchr(cQLCmdLine::kOptionPrefixes, c) != nullptr;
}

bool IsQuoteOrApostrophe(char c) {
    return c == '"' || c == '\'';
}

// An argument written as "..." loses its enclosing quotes.
cQLString Unquote(std::string argument) {
    // A lone quote is both front and back: pop_back empties it and the result is an empty
    // argument.
    if (!argument.empty() && argument.front() == '"' && argument.back() == '"') {
        argument.pop_back();
        if (!argument.empty())
            argument.erase(0, 1);
    }
    return cQLString(std::move(argument));
}

char OtherCase(char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return c;
}

}  // namespace

cQLCmdLine::cQLCmdLine(const char* commandLine) : mWholeLine(commandLine) {
    // Only blanks are trimmed here, and a line of nothing but blanks becomes empty. The whole line
    // keeps its quotes, unlike the arguments.
    size_t end = mWholeLine.find_last_not_of(' ');
    mWholeLine.erase(end == std::string::npos ? 0 : end + 1);
    mWholeLine.erase(0, mWholeLine.find_first_not_of(' '));

    // Separators inside double quotes belong to the argument. Any run of separators (tabs and line
    // feeds as well as blanks) parts two arguments, and a run at either end of the line parts
    // nothing: the skip below stops at the last character, so a trailing tab or line feed never
    // reads past the end.
    const std::string& line = mWholeLine;
    size_t start = 0;
    int quotes = 0;
    // `start` is where the current argument begins, and an odd `quotes` means the scan is inside a
    // quoted part. For -a "b c" the blank at 2 ends "-a" and sets `start` to 3; the blank at 5 is
    // skipped because one quote is open; the rest becomes "b c" without its quotes. An unclosed
    // quote takes in everything up to the end of the line.
    for (size_t i = 0; i < line.size(); ++i) {
        if (!IsSeparator(line[i])) {
            if (line[i] == '"')
                ++quotes;
            continue;
        }
        if (quotes % 2 != 0)
            continue;
        // False for a separator at the very start of the line, which would otherwise add an empty
        // argument.
        if (i > start)
            mArguments.push_back(Unquote(line.substr(start, i - start)));
        while (i + 1 < line.size() && IsSeparator(line[i + 1]))
            ++i;
        start = i + 1;
        quotes = 0;
    }
    // The last argument has no separator after it. After a trailing run `start` equals the size
    // and nothing is added.
    if (start < line.size())
        mArguments.push_back(Unquote(line.substr(start)));
}

cQLCmdLine::cQLCmdLine(int count, const char* const* arguments) {
    for (int i = 0; i < count; ++i)
        mArguments.emplace_back(arguments[i]);
    JoinArguments();
}

cQLCmdLine::cQLCmdLine(const std::vector<cQLString>& arguments) : mArguments(arguments) {
    JoinArguments();
}

void cQLCmdLine::JoinArguments() {
    mWholeLine.clear();
    for (size_t i = 0; i < mArguments.size(); ++i) {
        if (i > 0)
            mWholeLine += ' ';
        // Quotes are not put back, so an argument with a blank in it would split differently if
        // this line were parsed again.
        mWholeLine += mArguments[i];
    }
}

cQLString& cQLCmdLine::GetArgument(int index) {
    if (!IsValidIndex(index)) {
        // The caller gets a writable reference and may have changed the spare string since the
        // last call.
        mNoArgument.clear();
        return mNoArgument;
    }
    return mArguments[static_cast<size_t>(index)];
}

const char* cQLCmdLine::GetArgumentCString(int index) const {
    return IsValidIndex(index) ? mArguments[static_cast<size_t>(index)].GetCString() : "";
}

int cQLCmdLine::GetArgumentCount() const {
    return static_cast<int>(mArguments.size());
}

int cQLCmdLine::FindArgument(const cQLString& text) const {
    for (size_t i = 0; i < mArguments.size(); ++i) {
        if (mArguments[i].IsEqual(text))
            return static_cast<int>(i);
    }
    return -1;
}

int cQLCmdLine::FindArgumentContaining(const cQLString& text) const {
    if (text.empty())
        return -1;
    for (size_t i = 0; i < mArguments.size(); ++i) {
        if (mArguments[i].find(text) != std::string::npos)
            return static_cast<int>(i);
    }
    return -1;
}

bool cQLCmdLine::GetOptionByLetter(char letter, cQLString& value, bool stripQuotes) const {
    const char otherForm = OtherCase(letter);
    for (const cQLString& argument : mArguments) {
        if (argument.size() < 2 || !IsOptionPrefix(argument[0]))
            continue;
        // Only the second character is compared, so "-run" matches the letter r with the value
        // "un".
        if (argument[1] != letter && argument[1] != otherForm)
            continue;
        const size_t length = argument.size();
        // Quotes after the letter survive the split, since the argument does not begin with one:
        // -p"a b" gives "a b" here. The minimum of 4 keeps -p" from using one quote as both ends
        // and `length - 4` from wrapping.
        if (length == 2) {
            value.clear();
        } else if (stripQuotes && length >= 4 && argument[2] == '"' && argument[length - 1] == '"') {
            value = argument.substr(3, length - 4);
        } else {
            value = argument.substr(2);
        }
        return true;
    }
    return false;
}

bool cQLCmdLine::GetOptionByName(const cQLString& name, cQLString& value, bool stripQuotes) const {
    if (name.empty())
        return false;
    const size_t n = name.size();
    for (const cQLString& argument : mArguments) {
        // The shortest match is prefix, name, colon and one character, hence n + 3; this also
        // keeps index n + 1 in range. For "/l:french" n is 1, the colon is at 2 and the value
        // starts at 3.
        if (argument.size() < n + 3 || !IsOptionPrefix(argument[0]) || argument[n + 1] != ':')
            continue;
        // Case-sensitive, unlike the lookup by letter.
        if (argument.compare(1, n, name) != 0)
            continue;
        std::string text = argument.substr(n + 2);
        // A lone quote is not an enclosed value and stays as written.
        if (stripQuotes && text.size() >= 2 && IsQuoteOrApostrophe(text.front()) && IsQuoteOrApostrophe(text.back())) {
            text = text.substr(1, text.size() - 2);
        }
        value = text;
        return true;
    }
    return false;
}

bool cQLCmdLine::IsSeparator(char c) {
    return c == '\t' || c == '\n' || c == ' ';
}
