// A calendar date held as a Julian day number (Gregorian calendar); 0 means no date.
#pragma once

#include <cstdint>

class cIJXString;
class cQLDateTime;

// 1 January 1901, the day that date-times count from.
constexpr uint32_t kDayNumberOf1901 = 2415386;

// The months' English three-letter names, January first.
inline constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

class cQLDate {
public:
    // Today, by the system's local time.
    cQLDate();
    explicit cQLDate(uint32_t dayNumber) : mDayNumber(dayNumber) {}
    cQLDate(const cQLDate&) = default;
    cQLDate& operator=(const cQLDate&) = default;
    virtual ~cQLDate() = default;

    // A year below 100 is taken as 1900 + year. No date (0) when the date does not exist.
    static cQLDate ConstructFromMDY(uint32_t month, uint32_t day, uint32_t year);
    // The day of the year counted from 1 January; year 0 counts days after 1 January 1901 instead.
    static cQLDate FromDayOfYear(uint32_t dayOfYear, uint32_t year);
    // The month is the last of "Jan" ... "Dec" whose three letters begin the name, in any case;
    // January when none does.
    static cQLDate FromMonthName(const char* name, uint32_t day, uint32_t year);
    // The local date of a moment; no date for no time.
    static cQLDate ConstructFromDateTime(const cQLDateTime& time);

    uint32_t GetDayNumber() const { return mDayNumber; }
    void ToMonthDayYear(uint32_t* month, uint32_t* day, uint32_t* year) const;
    uint32_t Month() const;
    uint32_t DayOfMonth() const;
    uint32_t Year() const;
    // 1 for 1 January.
    uint32_t DayOfYear() const;
    // 1 Monday ... 7 Sunday.
    uint32_t Weekday() const;
    // The latest date on or before this one that falls on the weekday.
    cQLDate PreviousWeekday(uint32_t weekday) const;
    // The day of this date's year on which the month begins; 0 for a month outside 1 to 12.
    uint32_t FirstDayOfMonth(uint32_t month) const;
    // -1, 0 or 1 as this date is before, on or after the other.
    int32_t Compare(const cQLDate& other) const;
    cQLDate Max(const cQLDate& other) const;
    cQLDate Min(const cQLDate& other) const;

    // The day number of a date, 0 when it does not exist; a year below 100 is taken as 1900 + year.
    static uint32_t DayNumberOf(uint32_t month, uint32_t day, uint32_t year);
    static bool IsValidDate(uint32_t month, uint32_t day, uint32_t year);
    static bool IsLeapYear(uint32_t year);
    static uint32_t DaysInYear(uint32_t year);

    // The short numeric form of the language (0 is taken as English), each field two characters wide
    // and the year as its last two digits: " 1/ 5/98" in English, " 5. 1.98" in German.
    virtual void Format(cIJXString& out, uint32_t language) const;

private:
    uint32_t mDayNumber = 0;
};
