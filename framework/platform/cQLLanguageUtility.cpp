/*
 * Gives day and month names, formats times, dates, numbers and money, and classifies characters,
 * all by the language held in mLanguage. Names go through RowOf, which picks the language's row of
 * a table, and then Lookup, which picks the entry. Numbers and money share GroupDigits and differ
 * in where they put the sign and the currency symbol around its result. Character operations go
 * from the language to a code page and from there to that page's tables. The manager sets the
 * language before these calls, and the cIJXString forms of the get and format operations run the
 * cQLString forms through AssignWhenFound.
 */
#include "framework/platform/cQLLanguageUtility.h"

#include <cinttypes>
#include <cstdio>

#include "framework/core/InterfaceIds.h"
#include "framework/platform/CodePageTables.h"
#include "framework/platform/cQLLanguageManager.h"

namespace {

// Texts in the code page of their language: Windows-1252, the Hebrew ones in Windows-1255 (stored in
// visual order, last letter first), the Russian ones in Windows-1251. A row of null entries means the
// language has no entries.
// Indexed by language id; a null row has no entries.
const char* const kDayNames[16][7] = {
    {},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
    {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"},
    {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
    {"Luned\xEC", "Marted\xEC", "Mercoled\xEC", "Gioved\xEC", "Venerd\xEC", "Sabato", "Domenica"},
    {"lunes", "martes", "mi\xE9rcoles", "jueves", "viernes",
     "s\xE1"
     "bado",
     "domingo"},
    {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"},
    {"mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\xF8rdag", "s\xF8ndag"},
    {"m\xE5ndag", "tisdag", "onsdag", "torsdag", "fredag", "l\xF8rdag", "s\xF8ndag"},
    {"mandag", "tirsdag", "onsdag", "torsdag", "fredag", "l\xF8rdag", "s\xF8ntag"},
    {"Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai", "Lauantai", "Sunnuntai"},
    {"\xB4\xE1\xED\xE5\xE9", "\xB4\xE2\xED\xE5\xE9", "\xB4\xE3\xED\xE5\xE9", "\xB4\xE4\xED\xE5\xE9",
     "\xB4\xE5\xED\xE5\xE9", "\xFA\xE1\xF9", "\xB4\xE0\xED\xE5\xE9"},
    {"untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated"},
    {"Segunda",
     "Ter\xE7"
     "a",
     "Quarta", "Quinta", "Sexta",
     "S\xE1"
     "bado",
     "Domingo"},
    {"untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated"},
};
// Indexed by language id; a null row has no entries.
const char* const kDayAbbreviations[16][7] = {
    {},
    {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"},
    {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"},
    {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."},
    {"Mo.", "Di.", "Mittw.", "Do.", "Fr.", "Sa.", "So."},
    {"lun.", "mar.", "merc.", "giov.", "ven.", "sab.", "dom."},
    {"L", "M", "MR", "J", "V", "S", "D"},
    {},
    {},
    {},
    {},
    {"ma", "ti", "ke", "to", "pe", "la", "su"},
    {},
    {},
    {},
    {},
};
// Indexed by language id; a null row has no entries.
const char* const kMonthNames[16][12] = {
    {},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
     "December"},
    {"Janvier", "F\xE9vrier", "Mars", "Avril", "Mai", "Juin", "Juillet", "Ao\xFBt", "Septembre", "Octobre", "Novembre",
     "D\xE9"
     "cembre"},
    {"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
     "Dezember"},
    {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
     "novembre", "dicembre"},
    {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre",
     "diciembre"},
    {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober", "november",
     "december"},
    {"januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september", "oktober", "november",
     "december"},
    {"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september", "oktober", "november",
     "december"},
    {},
    {"tamikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kes\xE4kuu", "hein\xE4kuu", "elokuu", "syyskuu",
     "lokakuu", "marraskuu", "joulukuu"},
    {"\xE9\xEA\xF9\xFA", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated",
     "untranslated", "untranslated", "untranslated", "untranslated", "untranslated"},
    {"\xDF\xED\xE2\xE0\xF0\xFC", "\xD4\xE5\xE2\xF0\xE0\xEB\xFC", "\xCC\xE0\xF0\xF2", "untranslated", "untranslated",
     "untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated", "untranslated"},
    {"Janeiro", "Fevereiro", "Mar\xE7o", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro",
     "Dezembro"},
    {"1 (month symbol)", "2 (month symbol)", "3 (month symbol)", "4 (month symbol)", "5 (month symbol)",
     "6 (month symbol)", "7 (month symbol)", "8 (month symbol)", "9 (month symbol)", "10 (month symbol)",
     "11 (month symbol)", "12 (month symbol)"},
};
// Indexed by language id; a null row has no entries.
const char* const kMonthAbbreviations[16][12] = {
    {},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Janv", "F\xE9vr.", "Mars", "Avr.", "Mai", "Juin", "Juill.", "Ao\xFBt", "Sept.", "Oct.", "Nov.",
     "D\xE9"
     "c."},
    {"Jan.", "Feb.", "M\xE4rz", "April", "Mai", "Juni", "Juli", "Aug.", "Sept.", "Okt.", "Nov.", "Dez."},
    {"genn.", "feb.", "mar.", "apr.", "maggio", "giu.", "lug.", "aug.", "sett.", "ott.", "nov.", "dic."},
    {"ener.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "aug.", "sep.", "oct.", "nov.", "dic."},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
};

// How one language writes amounts. The pointers are null in row 0, so test the id with IsKnown
// before using them as text.
struct LanguageValues {
    const char* currencySymbol;
    // True puts the symbol before the digits, as in "$5"; false puts it behind, as in "5 DM".
    bool currencyFirst;
    // True puts a blank between symbol and digits. Some negative amounts in FormatMoney64 choose
    // their own spacing instead.
    bool currencySpaced;
    // Put between groups of three digits by GroupDigits; it may be a blank, as in French "1 234".
    const char* groupSeparator;
};

// Indexed by language id, so the order of the rows must follow the id constants. Row 0 holds the
// same two flags that IsCurrencySymbolFirst and IsCurrencySymbolSpaced answer for an unknown id.
constexpr LanguageValues kValues[16] = {
    {nullptr, true, false, nullptr},  // no language
    {"$", true, false, ","},          // English
    {"\xA3", true, false, ","},       // UK English: the pound sign
    {"F", false, true, " "},          // French
    {"DM", false, true, "."},         // German
    {"L.", true, true, "."},          // Italian
    {"Pts", true, true, "."},         // Spanish
    {"F", true, true, "."},           // Dutch
    {"kr", true, true, "."},          // Danish
    {"kr", false, true, " "},         // Swedish
    {"kr", true, false, " "},         // Norwegian
    {"mk", false, true, " "},         // Finnish
    {"NIS", true, false, ","},        // Hebrew
    {"py\xE1", true, true, "."},      // Russian, in Windows-1251
    {"Esc.", false, true, "."},       // Portuguese
    {"\xA5", true, false, ","},       // Japanese: the yen sign of Windows-1252
};

// The tables here have 16 rows, so ids 1 to 15 are valid indexes; 0 and kNoLanguage both fail this
// test.
bool IsKnown(uint32_t language) {
    return language >= kLanguageEnglish && language <= kLanguageJapanese;
}

// The language's row of a table, or null when it has none.
template <size_t N>
const char* const* RowOf(const char* const (&table)[16][N], uint32_t language) {
    // Only the first entry is tested, so a row has to be filled completely or left empty. The id
    // test must come first, since a large id would index past the table.
    if (!IsKnown(language) || table[language][0] == nullptr)
        return nullptr;
    return table[language];
}

}  // namespace

// Both accepted ids give the same pointer, stored as a cIJXUnknown pointer, so that is the type
// the caller has to read it back as. For other ids the caller's pointer is left untouched.
bool cQLLanguageUtility::QueryInterface(uint32_t id, void** out) {
    if (id != kIID_cIJXLanguageUtility && id != kIID_cIJXUnknown)
        return false;
    *out = static_cast<cIJXUnknown*>(this);
    return true;
}

// Picks entry `index`, counted from 1, out of a row of `count` texts. False means that the
// language has no row, not that the index was out of range: an index outside 1 to `count` returns
// true and leaves `out` as it was.
bool cQLLanguageUtility::Lookup(const char* const* row, uint32_t count, uint32_t index, cQLString& out) {
    if (row == nullptr) {
        out = kUntranslated;
        return false;
    }
    // Only the low byte counts: 0x101 selects entry 1, and 0x100 becomes 0 and selects nothing.
    index &= 0xFF;
    // The lower bound keeps index - 1 from wrapping around for 0.
    if (index >= 1 && index <= count)
        out = row[index - 1];
    return true;
}

// ---- names

bool cQLLanguageUtility::GetDayName(uint32_t weekday, cQLString& out) {
    // Weekdays run from 1 for Monday to 7 for Sunday. A true result can still carry the word
    // "untranslated", which fills the Russian and Japanese rows.
    return Lookup(RowOf(kDayNames, mLanguage), 7, weekday, out);
}

// English (both kinds), French, German, Italian, Spanish and Finnish have a row here. The other
// languages fail with the placeholder text even though GetDayName finds a name for them.
bool cQLLanguageUtility::GetDayAbbreviation(uint32_t weekday, cQLString& out) {
    return Lookup(RowOf(kDayAbbreviations, mLanguage), 7, weekday, out);
}

// Norwegian has no row and fails. Hebrew has a real entry for month 1 only, so month 2 succeeds
// with "untranslated".
bool cQLLanguageUtility::GetMonthName(uint32_t month, cQLString& out) {
    return Lookup(RowOf(kMonthNames, mLanguage), 12, month, out);
}

// Only ids 1 to 6 have a row, so a language can have full month names and still fail here, as
// Dutch does.
bool cQLLanguageUtility::GetMonthAbbreviation(uint32_t month, cQLString& out) {
    return Lookup(RowOf(kMonthAbbreviations, mLanguage), 12, month, out);
}

// Typing the lambda's text as cQLString selects the overload that does the look-up; with a
// cIJXString it would call this one again.
bool cQLLanguageUtility::GetDayName(uint32_t weekday, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetDayName(weekday, text); });
}

bool cQLLanguageUtility::GetDayAbbreviation(uint32_t weekday, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetDayAbbreviation(weekday, text); });
}

bool cQLLanguageUtility::GetMonthName(uint32_t month, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetMonthName(month, text); });
}

bool cQLLanguageUtility::GetMonthAbbreviation(uint32_t month, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetMonthAbbreviation(month, text); });
}

// ---- times and dates

bool cQLLanguageUtility::FormatTime(uint32_t hour, uint32_t minute, uint32_t, cQLString& out) {
    // Hour and minute are not checked, and the third argument plays no part. The hour is padded
    // with a blank and the minute with a zero.
    switch (mLanguage) {
        case kLanguageEnglish: {
            uint32_t shown = hour;
            // The twelve-hour clock has no hour 0: 0:05 prints as "12:05 am", 12:05 as "12:05 pm"
            // and 15:05 as " 3:05 pm". Hours above 23 are printed as they are, with "pm".
            if (shown == 0)
                shown = 12;
            else if (shown >= 13 && shown <= 23)
                shown -= 12;
            out.Sprintf("%2u:%.2u %s", shown, minute, hour < 12 ? "am" : "pm");
            break;
        }
        // These four write no separator between hour and minute: 14:30 prints as "1430" and 9:05
        // as " 905".
        case kLanguageItalian:
        case kLanguageDanish:
        case kLanguageSwedish:
        case kLanguageFinnish:
            out.Sprintf("%2u%.2u", hour, minute);
            break;
        // UK English lands here as well, so it uses the 24-hour clock, unlike English: 15:05
        // prints as "15:05".
        default:
            out.Sprintf("%2u:%.2u", hour, minute);
            break;
    }
    return true;
}

bool cQLLanguageUtility::FormatDate(uint32_t month, uint32_t day, uint32_t year, cQLString& out) {
    // The language is passed on as it stands, so an id of 0 in the utility prints in the English
    // order.
    FormatShortDate(out, month, day, year, mLanguage);
    return true;
}

bool cQLLanguageUtility::FormatTime(uint32_t hour, uint32_t minute, uint32_t unused, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return FormatTime(hour, minute, unused, text); });
}

bool cQLLanguageUtility::FormatDate(uint32_t month, uint32_t day, uint32_t year, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return FormatDate(month, day, year, text); });
}

// Takes the language as an argument and reads no utility state, so a date can be printed for a
// language other than the current one. Here 0 selects the English order and is not resolved to the
// current language.
void FormatShortDate(cIJXString& out, uint32_t month, uint32_t day, uint32_t year, uint32_t language) {
    // Two digits of the year remain, and %2u pads with a blank, not a zero: 2005 prints as " 5".
    year %= 100;
    switch (language) {
        case 0:
        case kLanguageEnglish:
        case kNoLanguage:
            // Month first: 7 March 2005 prints as " 3/ 7/ 5".
            out.Sprintf("%2u/%2u/%2u", month, day, year);
            break;
        case kLanguageFrench:
        case kLanguageGerman:
        case kLanguageNorwegian:
        case kLanguageFinnish:
            // Day first with dots: 7 March 2005 prints as " 7. 3. 5".
            out.Sprintf("%2u.%2u.%2u", day, month, year);
            break;
        case kLanguageDutch:
        case kLanguageDanish:
        case kLanguagePortuguese:
            out.Sprintf("%2u-%2u-%2u", day, month, year);
            break;
        // The only order with the year in front: 7 March 2005 prints as " 5. 3. 7".
        case kLanguageSwedish:
            out.Sprintf("%2u.%2u.%2u", year, month, day);
            break;
        // Covers UK English, Italian, Spanish, Hebrew, Russian and Japanese, and also ids that
        // name no language, other than 0 and kNoLanguage.
        default:
            out.Sprintf("%2u/%2u/%2u", day, month, year);
            break;
    }
}

// ---- currency and numbers

bool cQLLanguageUtility::GetCurrencySymbol(cQLString& out) {
    // The test guards the table index. On failure the placeholder is written into `out`, and
    // FormatMoney64 then prints it as the symbol.
    if (!IsKnown(mLanguage)) {
        out = kUntranslated;
        return false;
    }
    out = kValues[mLanguage].currencySymbol;
    return true;
}

bool cQLLanguageUtility::GetThousandsSeparator(cQLString& out) {
    // Writes the placeholder on failure, so a caller that wants a default separator has to look at
    // the result.
    if (!IsKnown(mLanguage)) {
        out = kUntranslated;
        return false;
    }
    out = kValues[mLanguage].groupSeparator;
    return true;
}

bool cQLLanguageUtility::GetCurrencySymbol(cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetCurrencySymbol(text); });
}

bool cQLLanguageUtility::GetThousandsSeparator(cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetThousandsSeparator(text); });
}

// For an unknown id the first test decides, and the table is not read. Such amounts are written
// with the symbol in front and no blank.
bool cQLLanguageUtility::IsCurrencySymbolFirst() {
    return !IsKnown(mLanguage) || kValues[mLanguage].currencyFirst;
}

bool cQLLanguageUtility::IsCurrencySymbolSpaced() {
    return IsKnown(mLanguage) && kValues[mLanguage].currencySpaced;
}

// Writes the number in decimal with the language's separator between groups of three, counted from
// the right. It takes a magnitude because the place of the sign depends on the language and is
// left to the callers.
cQLString cQLLanguageUtility::GroupDigits(uint64_t magnitude) {
    // The largest 64-bit value has 20 digits, so it fits together with the closing NUL.
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%" PRIu64, magnitude);
    // A language without a separator of its own groups with the lookup's failure text.
    cQLString separator(",");
    GetThousandsSeparator(separator);
    // Up to three digits form a single group, so no separator is needed.
    if (length <= 3)
        return cQLString(digits);
    cQLString grouped;
    // The first group takes what is left over after whole groups of three, or three digits when
    // nothing is left over: seven digits start with one, as in 1,234,567, and six start with
    // three, as in 123,456.
    int first = length % 3 == 0 ? 3 : length % 3;
    grouped.AppendN(digits, static_cast<uint32_t>(first));
    // The digits after the first group are a multiple of three, so each step has a full group to
    // copy and the loop ends exactly at `length`.
    for (int at = first; at < length; at += 3) {
        grouped.Append(separator.GetCString());
        grouped.AppendN(digits + at, 3);
    }
    return grouped;
}

// The magnitude of the most negative value is taken as unsigned, so it is written exactly too.
static uint64_t Magnitude(int64_t value) {
    // The cast comes before the subtraction because negating the most negative value as signed
    // would overflow. Unsigned arithmetic wraps: -5 becomes 2^64 - 5, and 0 minus that is 5.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Finnish puts the minus behind the digits: -1234 prints as "1 234-" there and as "-1,234" in
// English. Zero counts as positive and gets no sign.
bool cQLLanguageUtility::FormatNumber64(int64_t value, cQLString& out) {
    const cQLString digits = GroupDigits(Magnitude(value));
    if (value >= 0) {
        out = digits;
    } else if (mLanguage == kLanguageFinnish) {
        out = digits;
        out.Append("-");
    } else {
        // Every other language, and ids of none, write the sign first: a negative number is never
        // reported as written while the string keeps its old text.
        out = "-";
        out.Append(digits.GetCString());
    }
    return true;
}

// Builds the amount without a sign first, then places the minus by language. 1234 gives "$1,234"
// in English and "1.234 DM" in German.
bool cQLLanguageUtility::FormatMoney64(int64_t amount, cQLString& out) {
    const cQLString digits = GroupDigits(Magnitude(amount));
    cQLString symbol;
    // The result is not needed: for an unknown id the symbol holds the placeholder text, and the
    // amount is still written.
    GetCurrencySymbol(symbol);
    const char* blank = IsCurrencySymbolSpaced() ? " " : "";
    cQLString body;
    if (IsCurrencySymbolFirst())
        body.Append(symbol.GetCString()).Append(blank).Append(digits.GetCString());
    else
        body.Append(digits.GetCString()).Append(blank).Append(symbol.GetCString());
    if (amount >= 0) {
        out = body;
        return true;
    }
    switch (mLanguage) {
        // The minus goes behind the whole amount: -1234 prints as "F 1.234-".
        case kLanguageDutch:
            out = body;
            out.Append("-");
            break;
        // The minus stands between symbol and digits, so this is put together again without
        // `body`. The blank is fixed here: Hebrew writes 1234 as "NIS1,234" but -1234 as "NIS
        // -1,234".
        case kLanguageDanish:
        case kLanguageHebrew:
            out = symbol;
            out.Append(" -").Append(digits.GetCString());
            break;
        // As above but without a blank: -1234 prints as "kr-1 234".
        case kLanguageNorwegian:
            out = symbol;
            out.Append("-").Append(digits.GetCString());
            break;
        // The minus leads the whole amount: "-$1,234" in English and "-1.234 DM" in German.
        // Finnish lands here too, so its money has the sign in front although its plain numbers
        // have it behind.
        default:
            out = "-";
            out.Append(body.GetCString());
            break;
    }
    return true;
}

// Joins the two halves of a signed 64-bit value. The high half is widened before the shift, since
// shifting a 32-bit value by 32 is undefined. Halves of 0 and 1 give 4294967296, and both halves
// 0xFFFFFFFF give -1.
static int64_t FromWords(uint32_t low, uint32_t high) {
    return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

// The high word carries the sign. A negative 32-bit value passed as `low` with a `high` of 0 would
// print as a large positive number; the int32_t overload is the one for such values.
bool cQLLanguageUtility::FormatNumber(uint32_t low, uint32_t high, cQLString& out) {
    return FormatNumber64(FromWords(low, high), out);
}

// Widening to 64 bits keeps the sign, so -1 stays -1.
bool cQLLanguageUtility::FormatNumber(int32_t value, cQLString& out) {
    return FormatNumber64(value, out);
}

// Takes the same two halves as FormatNumber, low word first; the amount is printed whole, with no
// decimal places.
bool cQLLanguageUtility::FormatMoney(uint32_t low, uint32_t high, cQLString& out) {
    return FormatMoney64(FromWords(low, high), out);
}

bool cQLLanguageUtility::FormatMoney(int32_t amount, cQLString& out) {
    return FormatMoney64(amount, out);
}

bool cQLLanguageUtility::FormatNumber(uint32_t low, uint32_t high, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return FormatNumber(low, high, text); });
}

bool cQLLanguageUtility::FormatNumber(int32_t value, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return FormatNumber(value, text); });
}

bool cQLLanguageUtility::FormatMoney(uint32_t low, uint32_t high, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return FormatMoney(low, high, text); });
}

bool cQLLanguageUtility::FormatMoney(int32_t amount, cIJXString& out) {
    return AssignWhenFound(out, [&](cQLString& text) { return FormatMoney(amount, text); });
}

// ---- characters

uint32_t cQLLanguageUtility::GetCodePage() {
    // The western languages all share 1252, so the switch below has to name only the ones with a
    // page of their own.
    if (IsWesternLanguage())
        return 1252;
    switch (mLanguage) {
        case kLanguageHebrew:
            return 1255;
        case kLanguageRussian:
            return 1251;
        case kLanguageJapanese:
            return 932;
        // Reached only when the id names no language.
        default:
            return 1252;
    }
}

// Ids 1 to 11 are tested as a range, which relies on the order of the constants; Portuguese lies
// outside it as 14.
bool cQLLanguageUtility::IsWesternLanguage() {
    return (mLanguage >= kLanguageEnglish && mLanguage <= kLanguageFinnish) || mLanguage == kLanguagePortuguese;
}

bool cQLLanguageUtility::IsNeitherUKEnglishNorJapanese() {
    return mLanguage != kLanguageUKEnglish && mLanguage != kLanguageJapanese;
}

// True for UK English too, and for ids that name no language.
bool cQLLanguageUtility::IsNotUSEnglish() {
    return mLanguage != kLanguageEnglish;
}

// Returns the class bits of one byte in the current language's code page, so the same byte can be
// a letter in one language and not in another. The cast matters where char is signed: '\xE9' would
// otherwise be a negative index.
uint8_t cQLLanguageUtility::ClassOf(const char* c) {
    return GetCodePageTable(GetCodePage()).classes[static_cast<uint8_t>(*c)];
}

// Reads one byte and leaves it unchanged; the lowered byte is the result. It follows the current
// language's code page and not the C library's locale.
char cQLLanguageUtility::ToLower(const char* c) {
    return static_cast<char>(GetCodePageTable(GetCodePage()).lower[static_cast<uint8_t>(*c)]);
}

char cQLLanguageUtility::ToUpper(const char* c) {
    return static_cast<char>(GetCodePageTable(GetCodePage()).upper[static_cast<uint8_t>(*c)]);
}

int cQLLanguageUtility::IsLower(const char* c) {
    return (ClassOf(c) & kCharLower) != 0;
}

int cQLLanguageUtility::IsUpper(const char* c) {
    return (ClassOf(c) & kCharUpper) != 0;
}

int cQLLanguageUtility::IsAlpha(const char* c) {
    return (ClassOf(c) & kCharAlpha) != 0;
}

int cQLLanguageUtility::IsDigit(const char* c) {
    return (ClassOf(c) & kCharDigit) != 0;
}

// Either bit is enough, so this is true exactly when IsAlpha or IsDigit is.
int cQLLanguageUtility::IsAlphaOrDigit(const char* c) {
    return (ClassOf(c) & (kCharAlpha | kCharDigit)) != 0;
}

int cQLLanguageUtility::IsPrintable(const char* c) {
    return (ClassOf(c) & kCharPrint) != 0;
}

int cQLLanguageUtility::IsPunctuation(const char* c) {
    return (ClassOf(c) & kCharPunct) != 0;
}

// Works in place, one byte for one byte, so the length stays the same. The language must be the
// one the text was written in, or bytes above 0x7F may be looked up in the wrong page.
void cQLLanguageUtility::MakeLower(cQLString& text) {
    for (char& c : text)
        c = ToLower(&c);
}

void cQLLanguageUtility::MakeUpper(cQLString& text) {
    for (char& c : text)
        c = ToUpper(&c);
}

void cQLLanguageUtility::MakeLower(cIJXString& text) {
    cQLString copy(text);
    // The copy is a cQLString, so this picks the in-place overload and not this function again.
    MakeLower(copy);
    text.FromChars(copy.data(), copy.GetLength());
}

void cQLLanguageUtility::MakeUpper(cIJXString& text) {
    cQLString copy(text);
    MakeUpper(copy);
    // The length is handed over with the bytes, taken from the converted copy.
    text.FromChars(copy.data(), copy.GetLength());
}
