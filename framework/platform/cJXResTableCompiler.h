// The compiler of one resource-table script: sentences in braces that add resources and references
// to a resource manager, with ids and types written as numbers or as names from header files.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/core/cQLString.h"

class cJXResMgr;

class cJXResTableCompiler {
public:
    explicit cJXResTableCompiler(cJXResMgr* manager) : mManager(manager) {}

    void SetText(const cQLString& text);
    void SetTablePath(const cQLString& path) { mTablePath = path; }
    void SetBaseDirectory(const cQLString& directory) { mBaseDirectory = directory; }

    // Compiles the whole text; every error adds one message and compilation goes on. True.
    bool CompileResourceTable(std::vector<cQLString>* errors);

    // Moves to the next sentence with a body. False at the end of the text, and for a "{" with no "}"
    // after it (IsCutOff then answers true).
    bool NextSentence();
    bool IsCutOff() const { return mCutOff; }
    // Reads the next token of the current sentence; false when the sentence has nothing left.
    bool NextToken();
    cQLString GetToken() const;
    bool LookupSymbol(const cQLString& name, int32_t* value) const;
    // Adds the "const Sint32 NAME = VALUE;" declarations of a header's text to the symbol table;
    // answers how many it read.
    size_t AddHeaderSymbols(const cQLString& header);
    // The full paths of the headers the INCLUDE sentences named so far, read or not, in order.
    const std::vector<cQLString>& GetHeaders() const { return mHeaders; }

    bool CompileResourceSentence(std::vector<cQLString>* errors);
    bool CompileReferenceSentence(std::vector<cQLString>* errors);
    bool CompileIncludeSentence(std::vector<cQLString>* errors);

private:
    // Sums the "+"-joined parts of an id expression. On a bad part, false with that part (trimmed)
    // in `badPart`.
    bool EvaluateId(const cQLString& expression, int32_t* value, cQLString* badPart) const;
    bool EvaluatePart(const cQLString& part, int32_t* value, cQLString* trimmed) const;

    cQLString mText;
    size_t mPosition = 0;
    size_t mCursor = 0;
    size_t mRemaining = 0;
    size_t mTokenStart = 0;
    size_t mTokenLength = 0;
    bool mCutOff = false;
    cQLString mTablePath;
    cQLString mBaseDirectory;
    cJXResMgr* mManager;
    std::map<cQLString, int32_t> mSymbols;
    std::vector<cQLString> mHeaders;
};

// The decimal value at the start of `text`: white space, an optional sign and digits; 0 when there
// are no digits. Values beyond 32 bits are clamped.
int32_t ParseResDecimal(const char* text, size_t length);
