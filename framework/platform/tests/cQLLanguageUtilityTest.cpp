/*
 * Checks what the language utility gives for each language: day and month names, times, dates,
 * numbers, money, letter case, character classes and code pages. Most tests walk a table of cases,
 * build a utility set to the row's language and compare the bytes it writes. Two of the tables
 * come from a generated-style include and use the structs declared ahead of it. The plain string
 * overloads and the interface overloads behave differently when a lookup fails, so they are tested
 * apart.
 */
#include "framework/platform/cQLLanguageUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/core/InterfaceIds.h"
#include "framework/platform/cQLLanguageManager.h"

namespace {

// Row of the name table in the include below, which needs this type declared first. A nonzero
// isMonth sends the index to the month lookup, zero to the day lookup.
struct ExpectedName {
    uint32_t language;
    uint32_t index;
    int isMonth;
    const char* bytes;
};
// Row of the digit grouping table. The value is unsigned and 64 bits wide, so it also covers
// numbers the 32-bit overload can't take.
struct ExpectedGrouping {
    uint64_t value;
    const char* text;
};
#include "framework/platform/tests/data/LocaleExpected.inc"

std::string Text(const cQLString& s) {
    return std::string(s.data(), s.size());
}

// Gives a fresh utility set to the id. The id is passed on unchecked, which lets tests ask for ids
// of no language, such as 42 or 99.
cQLLanguageUtility In(uint32_t language) {
    cQLLanguageUtility utility;
    utility.SetLanguage(language);
    return utility;
}

TEST(cQLLanguageUtilityTest, DayAndMonthNamesAreTheCodePageBytesOfTheWords) {
    for (const ExpectedName& e : kExpectedNames) {
        cQLLanguageUtility utility = In(e.language);
        cQLString name;
        const bool found = e.isMonth ? utility.GetMonthName(e.index, name) : utility.GetDayName(e.index, name);
        EXPECT_TRUE(found);
        EXPECT_EQ(Text(name), e.bytes) << "language " << e.language << " index " << e.index;
    }
    // UK English shares the English lists.
    cQLString day;
    // Days count from 1 for Monday, so 4 is Thursday and 7 is Sunday.
    In(kLanguageUKEnglish).GetDayName(4, day);
    EXPECT_EQ(Text(day), "Thursday");
}

TEST(cQLLanguageUtilityTest, NameLookupsFollowTheirEdgeCases) {
    struct Case {
        uint32_t language;
        char kind;  // d day, a day abbreviation, m month, b month abbreviation
        uint32_t index;
        bool result;
        const char* text;  // "(old)" when the string keeps its text
    };
    // The result and the text vary independently. Italian days 0 and 8 return true yet leave the
    // string alone. Day 257 gives the same name as day 1, as when only the low eight bits count:
    // 257 - 256 = 1. A language without a list returns false and writes "untranslated", while
    // Russian month 5 has that same word as its entry and returns true.
    const Case cases[] = {
        {kLanguageItalian, 'd', 1, true, "Luned\xEC"},
        {kLanguageItalian, 'd', 8, true, "(old)"},
        {kLanguageItalian, 'd', 257, true, "Luned\xEC"},
        {kLanguageItalian, 'd', 0, true, "(old)"},
        {kLanguageDutch, 'a', 1, false, "untranslated"},
        {kLanguageRussian, 'm', 5, true, "untranslated"},
        {kLanguageJapanese, 'm', 10, true, "10 (month symbol)"},
        {kLanguageNorwegian, 'm', 1, false, "untranslated"},
        {kLanguageEnglish, 'a', 4, true, "Thur"},
        {kLanguageFrench, 'b', 1, true, "Janv"},
        {kLanguageSpanish, 'a', 3, true, "MR"},
        {kLanguageHebrew, 'm', 1, true, "\xE9\xEA\xF9\xFA"},
        {kLanguageHebrew, 'd', 6, true, "\xFA\xE1\xF9"},
        {kLanguageGerman, 'b', 13, true, "(old)"},
        {0, 'd', 1, false, "untranslated"},
        {16, 'm', 1, false, "untranslated"},
    };
    for (const Case& c : cases) {
        cQLLanguageUtility utility = In(c.language);
        // The seed makes an untouched string visible as "(old)".
        cQLString text("(old)");
        bool result = false;
        switch (c.kind) {
            case 'd':
                result = utility.GetDayName(c.index, text);
                break;
            case 'a':
                result = utility.GetDayAbbreviation(c.index, text);
                break;
            case 'm':
                result = utility.GetMonthName(c.index, text);
                break;
            // Takes the remaining kind, 'b'.
            default:
                result = utility.GetMonthAbbreviation(c.index, text);
                break;
        }
        EXPECT_EQ(result, c.result) << c.language << c.kind << c.index;
        EXPECT_EQ(Text(text), c.text) << c.language << c.kind << c.index;
    }
}

TEST(cQLLanguageUtilityTest, TheInterfaceFormKeepsTheCallersTextWhenALookupFails) {
    cQLLanguageUtility dutch = In(kLanguageDutch);
    cQLString text("kept");
    // The cast selects the interface overload. The plain overload, given the same Dutch
    // abbreviation in the test above, writes "untranslated" over the text.
    EXPECT_FALSE(dutch.GetDayAbbreviation(1, static_cast<cIJXString&>(text)));
    EXPECT_EQ(Text(text), "kept");
    // A successful lookup through the interface does replace the text, so the failure checks
    // around it are not passing merely because nothing is ever written.
    EXPECT_TRUE(dutch.GetDayName(7, static_cast<cIJXString&>(text)));
    EXPECT_EQ(Text(text), "Zondag");
    cQLLanguageUtility none = In(42);
    EXPECT_FALSE(none.GetCurrencySymbol(static_cast<cIJXString&>(text)));
    EXPECT_EQ(Text(text), "Zondag");
}

TEST(cQLLanguageUtilityTest, TimesAndDatesTakeTheFormOfTheLanguage) {
    struct Case {
        uint32_t language;
        uint32_t hour, minute;
        const char* time;
    };
    // Hours are padded with a space to two places, and minutes with a zero. English uses a 12-hour
    // clock: hour 0 becomes 12 am, 12 stays 12 pm, and 13:07 becomes " 1:07 pm" because 13 - 12 =
    // 1. Swedish and Italian put nothing between hour and minute, so 9:05 is " 905". Id 0 falls
    // back to a 24-hour form with a colon.
    const Case times[] = {
        {kLanguageEnglish, 23, 59, "11:59 pm"},
        {kLanguageSwedish, 23, 59, "2359"},
        {kLanguageGerman, 23, 59, "23:59"},
        {kLanguageEnglish, 0, 5, "12:05 am"},
        {kLanguageEnglish, 12, 0, "12:00 pm"},
        {kLanguageEnglish, 13, 7, " 1:07 pm"},
        {kLanguageItalian, 9, 5, " 905"},
        {kLanguageUKEnglish, 9, 5, " 9:05"},
        {0, 7, 30, " 7:30"},
    };
    for (const Case& c : times) {
        cQLString text;
        EXPECT_TRUE(In(c.language).FormatTime(c.hour, c.minute, 0, text));
        EXPECT_EQ(Text(text), c.time) << c.language << " " << c.hour << ":" << c.minute;
    }
    struct DateCase {
        uint32_t language;
        const char* date;
    };
    // The arguments are month, day, year, whatever order the language prints. The year keeps its
    // last two digits, 1998 giving 98, and one-digit months are padded with a space. English puts
    // the month first, Swedish the year, the others the day.
    const DateCase dates[] = {{kLanguageEnglish, " 3/14/98"},
                              {kLanguageGerman, "14. 3.98"},
                              {kLanguageSwedish, "98. 3.14"},
                              {kLanguageDanish, "14- 3-98"},
                              {kLanguageUKEnglish, "14/ 3/98"}};
    for (const DateCase& c : dates) {
        cQLString text;
        EXPECT_TRUE(In(c.language).FormatDate(3, 14, 1998, text));
        EXPECT_EQ(Text(text), c.date) << c.language;
    }
}

TEST(cQLLanguageUtilityTest, DigitGroupsMatchPythonsThousandsFormat) {
    cQLLanguageUtility english = In(kLanguageEnglish);
    for (const ExpectedGrouping& e : kExpectedGroupings) {
        cQLString text;
        // The 64-bit value goes in as its low half and then its high half. For example 4294967301,
        // which is 2^32 + 5, is passed as 5 and 1.
        EXPECT_TRUE(english.FormatNumber(static_cast<uint32_t>(e.value), static_cast<uint32_t>(e.value >> 32), text));
        EXPECT_EQ(Text(text), e.text) << e.value;
        // The short overload takes a signed 32-bit number. Above 0x7FFFFFFF the cast would turn
        // the value negative, so larger rows are left to the two-part form.
        if (e.value <= 0x7FFFFFFF) {
            cQLString small;
            english.FormatNumber(static_cast<int32_t>(e.value), small);
            EXPECT_EQ(Text(small), e.text) << e.value;
        }
    }
}

TEST(cQLLanguageUtilityTest, NumbersAndMoneyInEachLanguage) {
    struct Case {
        uint32_t language;
        bool money;
        int64_t value;
        const char* text;
    };
    // The sign's place depends on the language and on whether the value is money. English puts it
    // before the symbol, Danish between symbol and digits, and Dutch after the digits. Finnish
    // numbers also end with it. INT64_MIN is the edge of the range: its magnitude, 2^63, doesn't
    // fit in int64_t, so simply negating the signed value would overflow.
    const Case cases[] = {
        {kLanguageEnglish, true, 1234567, "$1,234,567"},
        {kLanguageEnglish, true, -5, "-$5"},
        {kLanguageFrench, true, 1234, "1 234 F"},
        {kLanguageGerman, true, -1234, "-1.234 DM"},
        {kLanguageDutch, true, -1234, "F 1.234-"},
        {kLanguageDanish, true, -1234, "kr -1.234"},
        {kLanguageHebrew, true, -1234, "NIS -1,234"},
        {kLanguageNorwegian, true, 1234, "kr1 234"},
        {kLanguageNorwegian, true, -1234, "kr-1 234"},
        {kLanguageUKEnglish, true, 20,
         "\xA3"
         "20"},
        {kLanguageFinnish, false, -1234567, "1 234 567-"},
        {kLanguageGerman, false, -1234567, "-1.234.567"},
        // Portuguese writes its negative numbers and amounts with the sign first.
        {kLanguagePortuguese, false, -1234, "-1.234"},
        {kLanguagePortuguese, true, -1234, "-1.234 Esc."},
        // So does an id of no language, with the lookups' failure texts in its groups and symbol.
        {0, false, -5, "-5"},
        {99, true, -5, "-untranslated5"},
        {99, false, -1234, "-1untranslated234"},
        {kLanguageEnglish, false, INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        cQLLanguageUtility utility = In(c.language);
        cQLString text("(old)");
        // Going through uint64_t keeps the two's complement bits and makes the shift below well
        // defined. -5 becomes 0xFFFFFFFB in the low half and 0xFFFFFFFF in the high half.
        const uint32_t low = static_cast<uint32_t>(static_cast<uint64_t>(c.value));
        const uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(c.value) >> 32);
        EXPECT_TRUE(c.money ? utility.FormatMoney(low, high, text) : utility.FormatNumber(low, high, text));
        EXPECT_EQ(Text(text), c.text) << c.language << " " << c.value;
        // Values that fit are formatted again through the 32-bit overload, which must agree with
        // the two-part form. INT64_MIN is the one case here that is skipped.
        if (c.value >= INT32_MIN && c.value <= INT32_MAX) {
            cQLString small("(old)");
            const int32_t value = static_cast<int32_t>(c.value);
            c.money ? utility.FormatMoney(value, small) : utility.FormatNumber(value, small);
            EXPECT_EQ(Text(small), c.text) << c.language << " " << c.value;
        }
    }
    // 999 is the largest number that needs no group separator, so it reads the same in every
    // language id from 1 up.
    for (uint32_t language = 1; language <= kLanguageCount; ++language) {
        cQLString text;
        In(language).FormatNumber(999, text);
        EXPECT_EQ(Text(text), "999") << language;
    }
}

TEST(cQLLanguageUtilityTest, CaseAndClassesComeFromTheLanguagesCodePage) {
    cQLLanguageUtility english = In(kLanguageEnglish);
    cQLString name("english-uk");
    english.MakeUpper(name);
    EXPECT_EQ(Text(name), "ENGLISH-UK");
    cQLString accented("\xC9T\xC9 \xFF");  // ÉTÉ ÿ
    english.MakeLower(accented);
    EXPECT_EQ(Text(accented), "\xE9t\xE9 \xFF");
    // Subtracting 0x20 works for 0xE9 but would turn 0xFF into 0xDF, the sharp s. The capital of ÿ
    // therefore has to come from the code page's own mapping.
    english.MakeUpper(accented);
    EXPECT_EQ(Text(accented), "\xC9T\xC9 \x9F");  // ÿ has its capital Ÿ at 0x9F
    // Windows-1252 has no single-byte capital for the sharp s, so ToUpper gives it back unchanged
    // and it still counts as lower case.
    const char sharpS = '\xDF';
    EXPECT_EQ(english.ToUpper(&sharpS), sharpS);
    EXPECT_EQ(english.IsLower(&sharpS), 1);

    struct Case {
        uint32_t language;
        char c;
        int upper, lower, alpha, digit, punct, print;
    };
    // The expected flags depend on the code page as well as the byte. 0xE0 is a letter without
    // case in Hebrew, but in code page 932 it is the first half of a two-byte character and
    // belongs to no class by itself. 0xB2, a superscript two, is printable without being a digit
    // or punctuation.
    const Case cases[] = {
        {kLanguageEnglish, 'A', 1, 0, 1, 0, 0, 1},    {kLanguageEnglish, '7', 0, 0, 0, 1, 0, 1},
        {kLanguageEnglish, '.', 0, 0, 0, 0, 1, 1},    {kLanguageEnglish, ' ', 0, 0, 0, 0, 0, 1},
        {kLanguageEnglish, '\n', 0, 0, 0, 0, 0, 0},   {kLanguageFrench, '\xE7', 0, 1, 1, 0, 0, 1},
        {kLanguageFrench, '\xA3', 0, 0, 0, 0, 1, 1},  {kLanguageFrench, '\xB2', 0, 0, 0, 0, 0, 1},
        {kLanguageRussian, '\xDF', 1, 0, 1, 0, 0, 1}, {kLanguageRussian, '\xFF', 0, 1, 1, 0, 0, 1},
        {kLanguageHebrew, '\xE0', 0, 0, 1, 0, 0, 1},  {kLanguageJapanese, '\xE0', 0, 0, 0, 0, 0, 0},
        {kLanguageJapanese, 'a', 0, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        cQLLanguageUtility utility = In(c.language);
        // The cast avoids a negative number where char is signed: 0xE7 reads as 231 and not as
        // -25.
        const std::string where = std::to_string(c.language) + " byte " + std::to_string(uint8_t(c.c));
        EXPECT_EQ(utility.IsUpper(&c.c), c.upper) << where;
        EXPECT_EQ(utility.IsLower(&c.c), c.lower) << where;
        EXPECT_EQ(utility.IsAlpha(&c.c), c.alpha) << where;
        EXPECT_EQ(utility.IsDigit(&c.c), c.digit) << where;
        // The flags are 0 or 1, so a bitwise or gives the value expected of the combined test.
        EXPECT_EQ(utility.IsAlphaOrDigit(&c.c), c.alpha | c.digit) << where;
        EXPECT_EQ(utility.IsPunctuation(&c.c), c.punct) << where;
        EXPECT_EQ(utility.IsPrintable(&c.c), c.print) << where;
    }
    // Cyrillic case pairs: Я and я.
    cQLLanguageUtility russian = In(kLanguageRussian);
    const char ya = '\xDF';
    EXPECT_EQ(russian.ToLower(&ya), '\xFF');
    // The same byte is a Latin sharp s in Windows-1252.
    EXPECT_EQ(english.ToLower(&ya), ya);
}

TEST(cQLLanguageUtilityTest, CodePagesFlagsAndInterface) {
    struct Case {
        uint32_t language;
        uint32_t codePage;
        bool western, neitherUKNorJapanese, notUS;
    };
    // The western flag can't be derived from the code page: id 0 reports 1252 like English and is
    // still not western.
    const Case cases[] = {
        {kLanguageEnglish, 1252, true, true, false},
        {kLanguageUKEnglish, 1252, true, false, true},
        {kLanguagePortuguese, 1252, true, true, true},
        {kLanguageHebrew, 1255, false, true, true},
        {kLanguageRussian, 1251, false, true, true},
        {kLanguageJapanese, 932, false, false, true},
        {0, 1252, false, true, true},
        {kLanguageFinnish, 1252, true, true, true},
    };
    for (const Case& c : cases) {
        cQLLanguageUtility utility = In(c.language);
        EXPECT_EQ(utility.GetCodePage(), c.codePage) << c.language;
        EXPECT_EQ(utility.IsWesternLanguage(), c.western) << c.language;
        EXPECT_FALSE(utility.IsCentralEuropeanLanguage());
        EXPECT_EQ(utility.IsNeitherUKEnglishNorJapanese(), c.neitherUKNorJapanese) << c.language;
        EXPECT_EQ(utility.IsNotUSEnglish(), c.notUS) << c.language;
    }
    cQLLanguageUtility utility;
    void* out = nullptr;
    EXPECT_TRUE(utility.QueryInterface(kIID_cIJXLanguageUtility, &out));
    // The pointer comes back as void*, so it has to match the address of the cIJXUnknown base, the
    // type a caller would cast it to.
    EXPECT_EQ(out, static_cast<cIJXUnknown*>(&utility));
    EXPECT_TRUE(utility.QueryInterface(kIID_cIJXUnknown, &out));
    EXPECT_FALSE(utility.QueryInterface(kIID_cIJXString, &out));
    // Both calls return 0 and keep no count that decides the object's lifetime. It lives on the
    // stack here and must still answer after Release, as the next check shows.
    EXPECT_EQ(utility.AddRef(), 0u);
    EXPECT_EQ(utility.Release(), 0u);
    EXPECT_EQ(utility.GetLanguage(), kLanguageEnglish);
}

}  // namespace
