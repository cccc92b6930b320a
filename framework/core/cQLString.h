// The framework string: a byte string that is at once a value (copied, assigned, passed by value)
// and a reference-counted object behind cIJXString. The text lives in the std::string base, so
// the pointers handed out by GetCString and GetData follow c_str()'s lifetime: valid until the
// string changes or is destroyed.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

#include "framework/core/cIJXString.h"

class cQLString : public cIJXString, public std::string {
public:
    // "All the rest" as a count; also the first length the 32-bit interface cannot express.
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    cQLString() = default;
    cQLString(const char* text);
    // A whole-string copy. The object reference count is never copied: it starts at 0.
    cQLString(const cQLString& source) : cIJXString(), std::string(source) {}
    cQLString(cQLString&& source) noexcept : cIJXString(), std::string(std::move(source)) {}
    // Up to `count` bytes from `start`; throws cQLException when `start` is beyond the source.
    cQLString(const cQLString& source, uint32_t start, uint32_t count = kAll);
    cQLString(const std::string& value);
    cQLString(std::string&& value);
    // Any other implementation of the interface: copies its GetLength bytes from GetData.
    explicit cQLString(const cIJXString& other);
    ~cQLString() override = default;

    // Assignment changes the text only; the object reference count stays.
    cQLString& operator=(const cQLString& source);
    cQLString& operator=(cQLString&& source) noexcept;
    cQLString& operator=(const std::string& value);
    cQLString& operator=(const char* text);

    // cIJXUnknown. Answers kIID_cIJXString (105) only, not even kIID_cIJXUnknown.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override;
    // Deletes the object when the count reaches 0: only for strings made with new.
    uint32_t Release() override;
    int32_t GetRefCount() const { return mRefCount; }

    // cIJXString.
    void FromChars(const char* bytes, uint32_t length) override;
    void FromCString(const char* text) override;
    const char* GetCString() const override { return c_str(); }
    const char* GetData() const override { return empty() ? nullptr : data(); }
    uint32_t GetLength() const override { return static_cast<uint32_t>(size()); }
    bool IsEqual(const cIJXString& other) const override;

    cQLString& Sprintf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    cQLString& SprintfVaList(const char* format, va_list args) override __attribute__((format(printf, 2, 0)));
    cQLString SplitToken(const char* delimiter) override;
    cQLString& Assign(const char* text) override;
    cQLString& AssignN(const char* text, uint32_t n) override;
    cQLString& Append(const char* text) override;
    cQLString& AppendN(const char* text, uint32_t n) override;
    void ToLower() override;
    void ToUpper() override;
    // Left and Right of more than the length give the whole string, embedded NULs included;
    // otherwise they are a Mid.
    cQLString Left(uint32_t n) const override;
    cQLString Right(uint32_t n) const override;
    // Empty when `start` is beyond the length; `count` is clipped to the rest. The result ends at
    // the first NUL inside the range.
    cQLString Mid(uint32_t start, uint32_t count) const override;
    bool StartsWith(const char* bytes, uint32_t n) const override;
    bool EndsWith(const char* bytes, uint32_t n) const override;

private:
    int32_t mRefCount = 0;
};
