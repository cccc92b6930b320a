/*
 * Keeps a calendar date as a single day number, so that comparing dates and stepping by days is
 * plain integer arithmetic. The constructing functions turn month, day and year, a day of the year
 * or a time into that number, and ToMonthDayYear turns it back for the accessors and Format. Day
 * number 0 stands for "no date": invalid input produces it, and it reads back as month, day and
 * year 0.
 */
#include "framework/platform/cQLDate.h"

#include "framework/core/cIJXString.h"
#include "framework/platform/cQLDateTime.h"
#include "framework/platform/cQLLanguageUtility.h"

namespace {

constexpr uint32_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Day of a common year on which each month begins.
constexpr uint32_t kMonthStarts[12] = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
// The day number of 1 March of year 0, where the March-based count starts.
constexpr uint32_t kMarchOfYearZero = 1721119;

// Years 0 to 99 mean 1900 to 1999; from 100 on a year stands for itself.
uint32_t FullYear(uint32_t year) {
    return year < 100 ? 1900 + year : year;
}

// Years counted from March, so that a leap day ends its year. Wide enough for any 32-bit year.
uint32_t DayNumberOfFullYear(uint32_t month, uint32_t day, uint32_t year) {
    uint64_t y = year;
    uint64_t m = month;
    // January and February become months 13 and 14 of the year before. The month term then gives
    // the days since 1 March: 0 for March, 31 for April, 61 for May. For 1 March 2000 the sum is 0
    // + 1 + 730485 + 0 + 1721119 = 2451605.
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    return static_cast<uint32_t>((153 * m - 457) / 5 + day + (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 +
                                 kMarchOfYearZero);
}

char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameFirstThreeLetters(const char* name, const char* month) {
    for (int i = 0; i < 3; ++i) {
        if (FoldCase(name[i]) != FoldCase(month[i]))
            return false;
        // Both strings end here, as the characters were equal; reading on would pass their ends.
        if (name[i] == '\0')
            return true;
    }
    return true;
}

}  // namespace

cQLDate::cQLDate() {
    const LocalClockReading now = ReadLocalClock();
    mDayNumber = DayNumberOf(now.month, now.day, now.year);
}

cQLDate cQLDate::ConstructFromMDY(uint32_t month, uint32_t day, uint32_t year) {
    return cQLDate(DayNumberOf(month, day, year));
}

// The day is not checked against the year's length, so day 366 of a common year is 1 January of
// the next. Year 0 is handled before FullYear could turn it into 1900.
cQLDate cQLDate::FromDayOfYear(uint32_t dayOfYear, uint32_t year) {
    if (year == 0)
        return cQLDate(kDayNumberOf1901 + dayOfYear);
    return cQLDate(DayNumberOfFullYear(12, 31, FullYear(year) - 1) + dayOfYear);
}

cQLDate cQLDate::FromMonthName(const char* name, uint32_t day, uint32_t year) {
    // A null name, or one that matches no month, leaves January.
    uint32_t month = 1;
    for (uint32_t i = 0; name != nullptr && i < 12; ++i) {
        if (SameFirstThreeLetters(name, kMonthAbbreviations[i]))
            month = i + 1;
    }
    return ConstructFromMDY(month, day, year);
}

cQLDate cQLDate::ConstructFromDateTime(const cQLDateTime& time) {
    if (time.GetSeconds() == 0)
        return cQLDate(0);
    const int64_t local = time.LocalSeconds();
    // Rounds down for times before the start of the count as well: one second before it is day -1,
    // where plain division would give 0.
    const int64_t days = local >= 0 ? local / kSecondsPerDay : -((-local + kSecondsPerDay - 1) / kSecondsPerDay);
    return cQLDate(static_cast<uint32_t>(kDayNumberOf1901 + days));
}

void cQLDate::ToMonthDayYear(uint32_t* month, uint32_t* day, uint32_t* year) const {
    if (mDayNumber == 0) {
        *month = *day = *year = 0;
        return;
    }
    // Undoes DayNumberOfFullYear, taking out centuries, then years, then months counted from March
    // as 0. For 2451605, c is 20 and both y and m come to 0, which gives 1 March 2000.
    uint32_t j = (mDayNumber - kMarchOfYearZero) * 4;
    const uint32_t c = (j - 1) / 146097;
    j = ((j - 1 - 146097 * c) / 4) * 4;
    uint32_t y = (j + 3) / 1461;
    j = ((j + 7 - 1461 * y) / 4) * 5;
    uint32_t m = (j - 3) / 153;
    *day = ((j - 3) % 153 + 5) / 5;
    y = 100 * c + y;
    // Months 10 and 11 of the March-based year are January and February of the next calendar year.
    if (m >= 10) {
        m -= 9;
        y += 1;
    } else {
        m += 3;
    }
    *month = m;
    *year = y;
}

uint32_t cQLDate::Month() const {
    uint32_t month, day, year;
    ToMonthDayYear(&month, &day, &year);
    return month;
}

uint32_t cQLDate::DayOfMonth() const {
    uint32_t month, day, year;
    ToMonthDayYear(&month, &day, &year);
    return day;
}

uint32_t cQLDate::Year() const {
    uint32_t month, day, year;
    ToMonthDayYear(&month, &day, &year);
    return year;
}

uint32_t cQLDate::DayOfYear() const {
    return mDayNumber - DayNumberOfFullYear(12, 31, Year() - 1);
}

uint32_t cQLDate::Weekday() const {
    // Monday is 1 and Sunday 7. Day number 2451605 gives 3, a Wednesday.
    return ((mDayNumber + 1) % 7 + 6) % 7 + 1;
}

cQLDate cQLDate::PreviousWeekday(uint32_t weekday) const {
    // Goes back 0 to 6 days, and stays on this date if it already falls on that weekday. From a
    // Wednesday (3) to Friday (5) it is (3 + 7 - 5) % 7 = 5 days.
    return cQLDate(mDayNumber - (Weekday() + 7 - weekday % 7) % 7);
}

uint32_t cQLDate::FirstDayOfMonth(uint32_t month) const {
    if (month < 1 || month > 12)
        return 0;
    return kMonthStarts[month - 1] + (month > 2 && IsLeapYear(Year()) ? 1 : 0);
}

int32_t cQLDate::Compare(const cQLDate& other) const {
    return mDayNumber < other.mDayNumber ? -1 : mDayNumber > other.mDayNumber ? 1 : 0;
}

cQLDate cQLDate::Max(const cQLDate& other) const {
    return Compare(other) >= 0 ? *this : other;
}

cQLDate cQLDate::Min(const cQLDate& other) const {
    return Compare(other) <= 0 ? *this : other;
}

uint32_t cQLDate::DayNumberOf(uint32_t month, uint32_t day, uint32_t year) {
    // Expanded before the check, so that the leap-year rule sees the full year: 29 February of
    // year 0 is tested against 1900, a common year, and gives 0.
    year = FullYear(year);
    if (!IsValidDate(month, day, year))
        return 0;
    return DayNumberOfFullYear(month, day, year);
}

bool cQLDate::IsValidDate(uint32_t month, uint32_t day, uint32_t year) {
    if (month < 1 || month > 12 || day < 1)
        return false;
    const uint32_t length = kMonthLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= length;
}

bool cQLDate::IsLeapYear(uint32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint32_t cQLDate::DaysInYear(uint32_t year) {
    return IsLeapYear(year) ? 366 : 365;
}

void cQLDate::Format(cIJXString& out, uint32_t language) const {
    uint32_t month, day, year;
    ToMonthDayYear(&month, &day, &year);
    FormatShortDate(out, month, day, year, language);
}
