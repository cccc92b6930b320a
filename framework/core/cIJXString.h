// The string interface: lets a framework string cross an interface boundary. Byte strings only,
// with no character-set conversion; the text may hold embedded NUL bytes.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "framework/core/cIJXUnknown.h"

class cQLString;

class cIJXString : public cIJXUnknown {
public:
    // The text becomes exactly these bytes; embedded NULs stay part of it.
    virtual void FromChars(const char* bytes, uint32_t length) = 0;
    virtual void FromCString(const char* text) = 0;
    // NUL-terminated form of the text. Valid until the string changes or is destroyed.
    virtual const char* GetCString() const = 0;
    // The bytes of the text (not NUL-terminated), or null when the text is empty.
    virtual const char* GetData() const = 0;
    virtual uint32_t GetLength() const = 0;
    // Same length and same bytes (case-sensitive).
    virtual bool IsEqual(const cIJXString& other) const = 0;
    virtual ~cIJXString() = default;

    virtual cIJXString& Sprintf(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual cIJXString& SprintfVaList(const char* format, va_list args) __attribute__((format(printf, 2, 0))) = 0;
    // Returns the text before the first `delimiter` and keeps only the text after it.
    virtual cQLString SplitToken(const char* delimiter) = 0;
    virtual cIJXString& Assign(const char* text) = 0;
    // The first min(n, strlen(text)) bytes; `text` must be NUL-terminated even when n is smaller.
    virtual cIJXString& AssignN(const char* text, uint32_t n) = 0;
    virtual cIJXString& Append(const char* text) = 0;
    virtual cIJXString& AppendN(const char* text, uint32_t n) = 0;
    // ASCII letters only; the text ends at its first NUL afterwards.
    virtual void ToLower() = 0;
    virtual void ToUpper() = 0;
    virtual cQLString Left(uint32_t n) const = 0;
    virtual cQLString Right(uint32_t n) const = 0;
    virtual cQLString Mid(uint32_t start, uint32_t count) const = 0;
    virtual bool StartsWith(const char* bytes, uint32_t n) const = 0;
    virtual bool EndsWith(const char* bytes, uint32_t n) const = 0;
};
