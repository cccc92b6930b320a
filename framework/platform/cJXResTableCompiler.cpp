/*
 * Turns the text of a resource script into entries of a resource manager. CompileResourceTable
 * steps through the sentences in braces, takes the first token as the directive and hands the rest
 * to the method for that directive. These share one cursor, so tokens must be read in order, and
 * each GetToken refers to the latest NextToken. INCLUDE fills the symbol table that later
 * sentences use for type names and ids, so a header has to be included before its names appear. A
 * faulty sentence adds a message and the loop goes on with the next.
 */
#include "framework/platform/cJXResTableCompiler.h"

#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cQLFile.h"

namespace {

bool IsSentenceSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Strips spaces and tabs only; line ends stay. Text that is all blanks gives an empty string.
cQLString TrimSpaces(const cQLString& text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return cQLString(text.substr(start, end - start));
}

// False only when the file does not open. A file whose size or content cannot be read gives true
// with empty text, which the INCLUDE sentence then reports as an empty header.
bool ReadTextFile(const cQLString& path, cQLString* text) {
    cQLFile file(path);
    if (!file.Open(1, 2, 1))
        return false;
    const uint32_t size = file.GetSize();
    text->clear();
    if (size != 0xFFFFFFFF && size > 0) {
        text->resize(size);
        uint32_t count = size;
        if (!file.Read(text->data(), count))
            count = 0;
        text->resize(count);
    }
    file.Close();
    return true;
}

// A last line of comment, below the last sentence, that runs to the end without a line end: a script
// cut short inside a comment reads as whole, and the sentences it lost would go unsaid.
bool EndsInsideACommentLine(const cQLString& text) {
    if (text.empty() || text.back() == '\n')
        return false;
    // Text outside braces is comment. A last line that also holds a "}" is not reported, nor is a
    // text without any line end. For example, "{...}" followed by a line end and "abc" answers
    // true, but "{...} abc" on one line answers false.
    const size_t lineEnd = text.rfind('\n');
    const size_t close = text.rfind('}');
    if (lineEnd == std::string::npos || (close != std::string::npos && close > lineEnd))
        return false;
    for (size_t i = lineEnd + 1; i < text.size(); ++i) {
        if (!IsSentenceSpace(text[i]))
            return true;
    }
    return false;
}

cQLString Format(const char* format, const cQLString& value) {
    cQLString message;
    message.Sprintf(format, value.GetCString());
    return message;
}

}  // namespace

int32_t ParseResDecimal(const char* text, size_t length) {
    size_t i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n' || text[i] == '\v' ||
                          text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capped at each digit so that a long number cannot overflow 64 bits. The cap is one above
        // INT32_MAX so that -2147483648 can still be read; without a minus sign the same digits
        // end as 2147483647.
        if (value > INT64_C(0x80000000))
            value = INT64_C(0x80000000);
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        value = INT32_MAX;
    return static_cast<int32_t>(value);
}

// Resets the position and everything learned from the last script. The base directory and the
// manager stay as they were set.
void cJXResTableCompiler::SetText(const cQLString& text) {
    mText = text;
    // A new script starts with no names: one script's headers do not name another's ids.
    mSymbols.clear();
    mHeaders.clear();
    mPosition = 0;
    mCursor = 0;
    mRemaining = 0;
    mCutOff = false;
}

bool cJXResTableCompiler::NextSentence() {
    const size_t open = mText.find('{', mPosition);
    if (open == std::string::npos) {
        mPosition = mText.size();
        return false;
    }
    size_t body = open + 1;
    while (body < mText.size() && IsSentenceSpace(mText[body]))
        ++body;
    // The first "}" ends the sentence, even inside quotes, and a "{" in the body is plain text.
    // For "{ }" the body starts at the "}" itself: the result is true with nothing remaining,
    // which CompileResourceTable skips.
    const size_t close = mText.find('}', body);
    if (close == std::string::npos) {
        // A sentence cut off by the end of the text: nothing of it is compiled.
        mPosition = mText.size();
        mCutOff = true;
        return false;
    }
    mCursor = body;
    mRemaining = close - body;
    mPosition = close + 1;
    return true;
}

// Sets the token's start and length, then moves the cursor past the separators to the next token.
// From `REF,100, 200` it yields "REF", "100" and "200".
bool cJXResTableCompiler::NextToken() {
    if (mRemaining == 0)
        return false;
    const size_t end = mCursor + mRemaining;
    size_t next = 0;
    if (mText[mCursor] == '"') {
        mTokenStart = mCursor + 1;
        size_t quote = mTokenStart;
        while (quote < end && mText[quote] != '"')
            ++quote;
        // A missing closing quote takes the rest of the sentence.
        mTokenLength = quote - mTokenStart;
        next = quote < end ? quote + 1 : end;
    } else {
        mTokenStart = mCursor;
        size_t stop = mCursor;
        // Spaces and tabs do not end an unquoted token, so blanks before a comma remain part of
        // it. Ids are trimmed later, but directives and type names are compared as they stand.
        while (stop < end && mText[stop] != ',' && mText[stop] != '\r' && mText[stop] != '\n')
            ++stop;
        mTokenLength = stop - mTokenStart;
        next = stop;
    }
    // A run of commas and white space counts as one separator, so ",," does not make an empty
    // token. An empty location or attribute has to be written as "".
    while (next < end && (IsSentenceSpace(mText[next]) || mText[next] == ','))
        ++next;
    mRemaining = end - next;
    mCursor = next;
    return true;
}

cQLString cJXResTableCompiler::GetToken() const {
    return cQLString(mText.substr(mTokenStart, mTokenLength));
}

bool cJXResTableCompiler::LookupSymbol(const cQLString& name, int32_t* value) const {
    auto found = mSymbols.find(name);
    if (found == mSymbols.end())
        return false;
    *value = found->second;
    return true;
}

// Searches for the declaration text and takes the name up to "=" and the value up to ";". Values
// are read as plain decimals, so "0x10" is stored as 0. A name declared again takes the new value,
// and a last declaration without ";" still counts.
size_t cJXResTableCompiler::AddHeaderSymbols(const cQLString& header) {
    static const char kDeclaration[] = "const Sint32 ";
    size_t position = 0;
    size_t count = 0;
    for (;;) {
        const size_t declaration = header.find(kDeclaration, position);
        if (declaration == std::string::npos)
            return count;
        const size_t nameStart = declaration + sizeof(kDeclaration) - 1;
        const size_t equals = header.find('=', nameStart);
        if (equals == std::string::npos)
            return count;
        const size_t semicolon = header.find(';', equals);
        const size_t valueEnd = semicolon == std::string::npos ? header.size() : semicolon;
        const cQLString name = TrimSpaces(cQLString(header.substr(nameStart, equals - nameStart)));
        mSymbols[name] = ParseResDecimal(header.data() + equals + 1, valueEnd - equals - 1);
        ++count;
        if (semicolon == std::string::npos)
            return count;
        position = semicolon + 1;
    }
}

bool cJXResTableCompiler::EvaluatePart(const cQLString& part, int32_t* value, cQLString* trimmed) const {
    *trimmed = TrimSpaces(part);
    // Names come first, and a name whose value is 0 is accepted; only literals are held to the
    // rule below.
    if (LookupSymbol(*trimmed, value))
        return true;
    // A literal 0 is refused: it is what a misspelt name reads as.
    *value = ParseResDecimal(trimmed->data(), trimmed->size());
    return *value != 0;
}

// With BASE declared as 1000, "BASE + 12" splits into "BASE " and " 12", which are trimmed and add
// up to 1012. The sum is unsigned, so an overflow wraps around. `value` is written only on
// success.
bool cJXResTableCompiler::EvaluateId(const cQLString& expression, int32_t* value, cQLString* badPart) const {
    uint32_t sum = 0;
    cQLString rest = expression;
    // Cuts off the text before the next "+" and leaves the remainder in `rest`. An empty result
    // means there is no "+" left, or that `rest` began with one; either way the loop stops and
    // `rest` is evaluated as the last part.
    auto split = [&rest]() {
        const size_t plus = rest.find('+');
        if (plus == std::string::npos)
            return cQLString();
        cQLString head(rest.substr(0, plus));
        rest = cQLString(rest.substr(plus + 1));
        return head;
    };
    int32_t partValue = 0;
    for (cQLString head = split(); !head.empty(); head = split()) {
        if (!EvaluatePart(head, &partValue, badPart))
            return false;
        sum += static_cast<uint32_t>(partValue);
    }
    if (!EvaluatePart(rest, &partValue, badPart))
        return false;
    sum += static_cast<uint32_t>(partValue);
    *value = static_cast<int32_t>(sum);
    return true;
}

bool cJXResTableCompiler::CompileResourceTable(std::vector<cQLString>* errors) {
    // The results of the sentence methods are not needed here, since each failure has already
    // added its message. IGNORE is a known directive that does nothing.
    while (mPosition <= mText.size()) {
        if (!NextSentence()) {
            if (mCutOff)
                errors->push_back(cQLString("End of file in sentance"));
            else if (EndsInsideACommentLine(mText))
                errors->push_back(
                    cQLString("The script ends inside a line of comment, as a copy cut short does: "
                              "any sentences that followed are missing"));
            break;
        }
        if (mRemaining == 0 || !NextToken())
            continue;
        const cQLString directive = GetToken();
        if (directive == "RESOURCE")
            CompileResourceSentence(errors);
        else if (directive == "REF")
            CompileReferenceSentence(errors);
        else if (directive == "INCLUDE")
            CompileIncludeSentence(errors);
        else if (directive != "IGNORE")
            errors->push_back(cQLString("Unknown Directive in Sentance"));
    }
    return true;
}

// Reads type, id, location and attribute in that order. The entry is stored only after all four
// are found, so an incomplete sentence leaves the table unchanged. The type must be a declared
// name; unlike the id, it cannot be a number.
bool cJXResTableCompiler::CompileResourceSentence(std::vector<cQLString>* errors) {
    cJXResEntry entry;
    if (!NextToken()) {
        errors->push_back(cQLString("Resource Sentance without TypeID token"));
        return false;
    }
    const cQLString typeName = GetToken();
    if (!LookupSymbol(typeName, &entry.type)) {
        errors->push_back(Format("TypeID:%s has no known value in Resource Sentance", typeName));
        return false;
    }
    if (!NextToken()) {
        errors->push_back(cQLString("No ResID Token in Resource Sentance"));
        return false;
    }
    cQLString badPart;
    if (!EvaluateId(GetToken(), &entry.id, &badPart)) {
        errors->push_back(Format("ResID:%s has no known value in Resource Sentance", badPart));
        return false;
    }
    if (!NextToken()) {
        errors->push_back(cQLString("No Location String in Resource Sentance"));
        return false;
    }
    const cQLString location = GetToken();
    // The directory is joined as it is, so it has to end with its own separator. An empty location
    // stays empty and does not become the bare directory.
    if (!location.empty())
        entry.location = cQLString(mBaseDirectory + location);
    if (!NextToken()) {
        errors->push_back(cQLString("No Attribute String in Resource Sentance"));
        return false;
    }
    entry.attribute = GetToken();
    mManager->StoreEntry(entry.id, entry);
    return true;
}

// The first id becomes the key and the second goes into the entry: `REF,100,200` stores under 100
// an entry with id 200. The target need not exist yet, since it is looked up only on use. The
// attribute stays empty, and that is what GetAttribute gives for the key.
bool cJXResTableCompiler::CompileReferenceSentence(std::vector<cQLString>* errors) {
    if (!NextToken()) {
        errors->push_back(cQLString("No ResID found in Reference Sentance"));
        return false;
    }
    int32_t key = 0;
    cQLString badPart;
    if (!EvaluateId(GetToken(), &key, &badPart)) {
        errors->push_back(Format("ResID:%s has no known value in Reference Sentance", badPart));
        return false;
    }
    if (!NextToken()) {
        errors->push_back(cQLString("No Referenced ResID found in Reference Sentance"));
        return false;
    }
    cJXResEntry entry;
    entry.type = kResRefType;
    if (!EvaluateId(GetToken(), &entry.id, &badPart)) {
        errors->push_back(Format("Referenced ResID:%s has no known value in Reference Sentance", badPart));
        return false;
    }
    mManager->StoreEntry(key, entry);
    return true;
}

bool cJXResTableCompiler::CompileIncludeSentence(std::vector<cQLString>* errors) {
    if (!NextToken()) {
        errors->push_back(cQLString("No Header Token found in Header Sentance"));
        return false;
    }
    const cQLString path(mBaseDirectory + "h\\" + GetToken());
    // Recorded before the file is opened, so that the list also names headers that could not be
    // read.
    mHeaders.push_back(path);
    cQLString header;
    if (!ReadTextFile(path, &header)) {
        errors->push_back(Format("Could not open header '%s' not found in Header Sentance", path));
        return false;
    }
    // A damaged header reads without a fault of its own, and each sentence that uses one of its lost
    // names would only say the name: the header itself is named once, with what is wrong with it.
    if (AddHeaderSymbols(header) == 0) {
        errors->push_back(Format(header.empty() ? "Header '%s' is empty: it declares no names"
                                                : "Header '%s' declares no names (no \"const Sint32 NAME = VALUE;\" "
                                                  "in it): it is damaged or not a header",
                                 path));
    } else if (header.back() != '\n') {
        errors->push_back(
            Format("Header '%s' ends inside a line, as a copy cut short does: the names declared after "
                   "the cut are missing",
                   path));
    }
    // A header that declares nothing or ends early still counts as compiled: the names it did give
    // stay usable, and the message tells of the damage.
    return true;
}
