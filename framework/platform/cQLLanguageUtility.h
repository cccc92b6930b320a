// The locale texts of one language: weekday and month names, the currency symbol and its place, the
// digit-group separator, the written form of times, dates, numbers and money, the code page and the
// character classes. Its texts are constants of the program, in the code page of their language.
//
// Texts come in two forms. The cQLString form writes into the string and returns the result flag (a
// failed lookup leaves "untranslated" in it); the cIJXString form changes the caller's string only
// when the flag is true.
#pragma once

#include <cstdint>

#include "framework/core/cIJXUnknown.h"
#include "framework/core/cQLString.h"

// What a failed lookup writes into a cQLString.
constexpr const char* kUntranslated = "untranslated";

// How the cIJXString forms run their cQLString form: on a copy of the caller's text, which the
// caller's string takes only when the form succeeded.
template <typename StringForm>
bool AssignWhenFound(cIJXString& out, StringForm form) {
    cQLString text(out);
    if (!form(text))
        return false;
    out.FromChars(text.data(), text.GetLength());
    return true;
}

class cQLLanguageUtility : public cIJXUnknown {
public:
    virtual ~cQLLanguageUtility() = default;

    // Answers kIID_cIJXLanguageUtility and kIID_cIJXUnknown. Not counted: it lives in the manager.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }

    // Weekday 1 is Monday, month 1 January; only the low 8 bits of the index count. An index out of
    // range returns true and leaves the string as it was.
    virtual bool GetDayName(uint32_t weekday, cIJXString& out);
    virtual bool GetDayAbbreviation(uint32_t weekday, cIJXString& out);
    virtual bool GetMonthName(uint32_t month, cIJXString& out);
    virtual bool GetMonthAbbreviation(uint32_t month, cIJXString& out);
    // The third value is not used. Always true.
    virtual bool FormatTime(uint32_t hour, uint32_t minute, uint32_t unused, cIJXString& out);
    // The year is written as its last two digits. Always true.
    virtual bool FormatDate(uint32_t month, uint32_t day, uint32_t year, cIJXString& out);
    virtual bool GetCurrencySymbol(cIJXString& out);
    virtual bool IsCurrencySymbolFirst();
    virtual bool IsCurrencySymbolSpaced();
    virtual bool GetThousandsSeparator(cIJXString& out);
    // The 64-bit forms take the value as its low and high 32-bit words. Always true.
    virtual bool FormatMoney(uint32_t low, uint32_t high, cIJXString& out);
    virtual bool FormatMoney(int32_t amount, cIJXString& out);
    virtual bool FormatNumber(uint32_t low, uint32_t high, cIJXString& out);
    virtual bool FormatNumber(int32_t value, cIJXString& out);
    // Case and classes from the tables of the language's code page.
    virtual char ToLower(const char* c);
    virtual void MakeLower(cIJXString& text);
    virtual char ToUpper(const char* c);
    virtual void MakeUpper(cIJXString& text);
    virtual int IsLower(const char* c);
    virtual int IsUpper(const char* c);
    virtual int IsAlpha(const char* c);
    virtual int IsDigit(const char* c);
    virtual int IsAlphaOrDigit(const char* c);
    virtual int IsPrintable(const char* c);
    virtual bool AcceptsCharacter1(const char*) { return true; }
    virtual bool AcceptsCharacter2(const char*) { return true; }
    virtual int IsPunctuation(const char* c);
    virtual uint32_t GetCodePage();
    virtual bool IsWesternLanguage();
    virtual bool IsCentralEuropeanLanguage() { return false; }
    virtual bool IsNeitherUKEnglishNorJapanese();
    virtual bool IsNotUSEnglish();
    // Stores any value without checking it.
    virtual void SetLanguage(uint32_t language) { mLanguage = language; }

    virtual bool GetDayName(uint32_t weekday, cQLString& out);
    virtual bool GetDayAbbreviation(uint32_t weekday, cQLString& out);
    virtual bool GetMonthName(uint32_t month, cQLString& out);
    virtual bool GetMonthAbbreviation(uint32_t month, cQLString& out);
    virtual bool FormatTime(uint32_t hour, uint32_t minute, uint32_t unused, cQLString& out);
    virtual bool FormatDate(uint32_t month, uint32_t day, uint32_t year, cQLString& out);
    virtual bool GetCurrencySymbol(cQLString& out);
    virtual bool GetThousandsSeparator(cQLString& out);
    virtual bool FormatMoney(uint32_t low, uint32_t high, cQLString& out);
    virtual bool FormatMoney(int32_t amount, cQLString& out);
    virtual bool FormatNumber(uint32_t low, uint32_t high, cQLString& out);
    virtual bool FormatNumber(int32_t value, cQLString& out);
    virtual void MakeLower(cQLString& text);
    virtual void MakeUpper(cQLString& text);

    uint32_t GetLanguage() const { return mLanguage; }

private:
    // `row` is the language's entries (null when it has none), `count` of them.
    static bool Lookup(const char* const* row, uint32_t count, uint32_t index, cQLString& out);
    // The magnitude of a 64-bit value with the language's digit groups.
    cQLString GroupDigits(uint64_t magnitude);
    bool FormatNumber64(int64_t value, cQLString& out);
    bool FormatMoney64(int64_t amount, cQLString& out);
    uint8_t ClassOf(const char* c);

    uint32_t mLanguage = 1;
};

// The short date of a language: "%2u/%2u/%2u" month, day, year for ids 0, 1 and 0xFFFFFFFF, the
// others in their own order and separator (year mod 100).
void FormatShortDate(cIJXString& out, uint32_t month, uint32_t day, uint32_t year, uint32_t language);
