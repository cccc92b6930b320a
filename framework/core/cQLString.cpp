/*
 * Puts a reference-counted interface with 32-bit lengths on top of std::string. Two views of the
 * text meet here: FromChars, IsEqual, StartsWith and EndsWith work on raw bytes and accept NULs
 * inside, while Mid, the formatting and the case conversions stop at the first NUL. SplitToken is
 * built on Left and Right, and those on Mid, so a change to Mid reaches all of them.
 */
#include "framework/core/cQLString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cQLException.h"

namespace {

// The interface measures lengths in 32 bits; 0xFFFFFFFF is reserved for "all".
void CheckLength(size_t length) {
    // A length equal to kAll is refused too, so no accepted length can be mistaken for "all".
    if (length >= cQLString::kAll)
        throw cQLException("Length exception occurred");
}

// Length of `text` up to n bytes, as AssignN and AppendN take it.
size_t ClippedLength(const char* text, uint32_t n) {
    // strlen runs to the NUL whatever n is, so `text` must be terminated even when n is small.
    return std::min<size_t>(n, std::strlen(text));
}

// Changes only A to Z, so the result does not depend on the C locale and bytes above 127 stay as
// they are.
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

cQLString::cQLString(const char* text) : std::string(text) {
    CheckLength(size());
}

cQLString::cQLString(const cQLString& source, uint32_t start, uint32_t count) {
    // A start equal to the size is allowed and gives an empty string; a count beyond the end is
    // clipped by assign.
    if (start > source.size())
        throw cQLException("Out of range exception occurred");
    assign(source, start, count);
}

cQLString::cQLString(const std::string& value) : std::string(value) {
    CheckLength(size());
}

cQLString::cQLString(std::string&& value) : std::string(std::move(value)) {
    CheckLength(size());
}

cQLString::cQLString(const cIJXString& other) {
    FromChars(other.GetData(), other.GetLength());
}

cQLString& cQLString::operator=(const cQLString& source) {
    // Only the text is taken over; the references counted on this object are its own and stay as
    // they are.
    std::string::operator=(source);
    return *this;
}

cQLString& cQLString::operator=(cQLString&& source) noexcept {
    std::string::operator=(std::move(source));
    return *this;
}

cQLString& cQLString::operator=(const std::string& value) {
    CheckLength(value.size());
    std::string::operator=(value);
    return *this;
}

cQLString& cQLString::operator=(const char* text) {
    return Assign(text);
}

bool cQLString::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXString)
        return false;
    *out = static_cast<cIJXString*>(this);
    AddRef();
    return true;
}

uint32_t cQLString::AddRef() {
    return static_cast<uint32_t>(++mRefCount);
}

uint32_t cQLString::Release() {
    int32_t count = --mRefCount;
    // Deletes only on reaching exactly 0: a Release at count 0 gives -1 and leaves the object in
    // place.
    if (count == 0)
        delete this;
    return static_cast<uint32_t>(count);
}

void cQLString::FromChars(const char* bytes, uint32_t length) {
    CheckLength(length);
    // With length 0 `bytes` is not read, so it may be null.
    if (length == 0) {
        clear();
    } else {
        assign(bytes, length);
    }
}

void cQLString::FromCString(const char* text) {
    Assign(text);
}

bool cQLString::IsEqual(const cIJXString& other) const {
    uint32_t length = other.GetLength();
    // Comparing the lengths first keeps memcmp inside both buffers.
    return length == GetLength() && (length == 0 || std::memcmp(data(), other.GetData(), length) == 0);
}

cQLString& cQLString::Sprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    SprintfVaList(format, args);
    va_end(args);
    return *this;
}

cQLString& cQLString::SprintfVaList(const char* format, va_list args) {
    // Measure first, then format into a buffer of exactly that size: no estimate can fall short.
    va_list measureArgs;
    // A va_list can be walked only once, so each of the two passes works on its own copy.
    va_copy(measureArgs, args);
    int length = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);
    if (length <= 0) {
        // An empty result, or a conversion the C library could not encode.
        clear();
        return *this;
    }
    CheckLength(static_cast<size_t>(length));
    std::string buffer(static_cast<size_t>(length), '\0');
    va_list formatArgs;
    va_copy(formatArgs, args);
    // The size passed includes the terminating NUL: for "%d" with 42, length is 2, the buffer
    // holds 2 characters and 3 is passed.
    std::vsnprintf(buffer.data(), buffer.size() + 1, format, formatArgs);
    va_end(formatArgs);
    // The text is taken as NUL-terminated (a %c of 0 ends it), as any formatted C string reads.
    buffer.resize(std::strlen(buffer.c_str()));
    // The old text is replaced only after formatting, so an argument may point into this very
    // string.
    std::string::operator=(std::move(buffer));
    return *this;
}

// Cuts the text before the first delimiter off the front: "a,b,c" split at "," returns "a" and
// keeps "b,c". Without a delimiter in the text it returns an empty string and keeps the text, so a
// loop must take the last piece from the string itself. A null or empty delimiter returns a copy
// of the whole and also changes nothing.
cQLString cQLString::SplitToken(const char* delimiter) {
    if (delimiter == nullptr || *delimiter == '\0')
        return *this;
    size_t delimiterLength = std::strlen(delimiter);
    size_t position = find(delimiter, 0, delimiterLength);
    if (position == npos)
        return cQLString();
    cQLString token = Left(static_cast<uint32_t>(position));
    *this = Right(static_cast<uint32_t>(size() - position - delimiterLength));
    return token;
}

cQLString& cQLString::Assign(const char* text) {
    size_t length = std::strlen(text);
    CheckLength(length);
    assign(text, length);
    return *this;
}

cQLString& cQLString::AssignN(const char* text, uint32_t n) {
    assign(text, ClippedLength(text, n));
    return *this;
}

cQLString& cQLString::Append(const char* text) {
    size_t length = std::strlen(text);
    // The combined length is checked before appending, so a throw leaves the text as it was.
    CheckLength(size() + length);
    append(text, length);
    return *this;
}

cQLString& cQLString::AppendN(const char* text, uint32_t n) {
    size_t length = ClippedLength(text, n);
    CheckLength(size() + length);
    append(text, length);
    return *this;
}

void cQLString::ToLower() {
    // Cuts the string at its first NUL before converting, so the size can shrink as well.
    resize(std::strlen(c_str()));
    for (char& c : *this)
        c = AsciiLower(c);
}

void cQLString::ToUpper() {
    resize(std::strlen(c_str()));
    for (char& c : *this)
        c = AsciiUpper(c);
}

cQLString cQLString::Left(uint32_t n) const {
    if (n > size())
        return *this;
    return Mid(0, n);
}

cQLString cQLString::Right(uint32_t n) const {
    if (n > size())
        return *this;
    // For "hello" and n = 3 this is Mid(2, 3), which gives "llo".
    return Mid(static_cast<uint32_t>(size() - n), n);
}

cQLString cQLString::Mid(uint32_t start, uint32_t count) const {
    // A start past the end gives an empty string here, whereas the substring constructor throws.
    // The test also keeps the subtraction below from wrapping.
    if (start > size())
        return cQLString();
    const char* from = data() + start;
    size_t length = std::min<size_t>(count, size() - start);
    // The range is read as NUL-terminated text: it ends at its first NUL.
    if (const void* nul = std::memchr(from, '\0', length))
        length = static_cast<const char*>(nul) - from;
    return cQLString(std::string(from, length));
}

bool cQLString::StartsWith(const char* bytes, uint32_t n) const {
    if (n > size())
        return false;
    // An empty prefix matches without `bytes` being read.
    return n == 0 || std::memcmp(data(), bytes, n) == 0;
}

bool cQLString::EndsWith(const char* bytes, uint32_t n) const {
    if (n > size())
        return false;
    // The size test above keeps this offset from going below the start: for "abcdef" and n = 2 the
    // comparison begins at offset 4.
    return n == 0 || std::memcmp(data() + size() - n, bytes, n) == 0;
}
