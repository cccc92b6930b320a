/*
 * Checks day-number arithmetic and local-time conversion against fixed expectations. Day numbers
 * are compared with a month-by-month reference table and with single chosen dates, from month, day
 * and year to a number and from the number back to its parts. Moments are compared with seconds
 * that the tests count themselves from a day number, an hour and the zone offset. The zone is a
 * static setting of cQLDateTime, so the date-time tests share a fixture that sets it beforehand
 * and puts it back afterwards. A day number of 0 or a seconds count of 0 stands for an invalid
 * result.
 */
#include "framework/platform/cQLDate.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "framework/core/cQLString.h"
#include "framework/platform/cQLDateTime.h"
#include "framework/platform/cQLLanguageManager.h"

namespace {

// One row of the reference table. Weekdays run from 1 for Monday to 7 for Sunday, and
// firstDayOfYear counts from 1, so February's is 32.
struct CalendarMonth {
    uint32_t year;
    uint32_t month;
    uint32_t firstDayNumber;
    uint32_t firstWeekday;
    uint32_t firstDayOfYear;
    uint32_t days;
};
// The days on which daylight saving starts and ends in one year. There is no end month because the
// test places every end in October.
struct DaylightSavingSeason {
    uint32_t year;
    uint32_t startMonth;
    uint32_t startDay;
    uint32_t endDay;
};
#include "framework/platform/tests/data/CalendarExpected.inc"

// Offsets are positive to the west: local standard time plus this value gives universal time.
constexpr int32_t kEasternStandard = 5 * kSecondsPerHour;

TEST(cQLDateTest, EveryDayFrom1901To2036MatchesTheReferenceCalendar) {
    // Starts one below the first day of the table, so the no-gap check also holds for the very
    // first row.
    uint32_t previous = kDayNumberOf1901 - 1;
    for (const CalendarMonth& m : kCalendarMonths) {
        // For February the table's own length decides, which makes the checks below independent of
        // IsLeapYear.
        const bool leap = m.month == 2 ? m.days == 29 : cQLDate::IsLeapYear(m.year);
        if (m.month == 2) {
            EXPECT_EQ(cQLDate::IsLeapYear(m.year), leap) << m.year;
            EXPECT_EQ(cQLDate::DaysInYear(m.year), leap ? 366u : 365u) << m.year;
        }
        for (uint32_t d = 1; d <= m.days; ++d) {
            const uint32_t expected = m.firstDayNumber + d - 1;
            ASSERT_EQ(cQLDate::DayNumberOf(m.month, d, m.year), expected) << m.month << "/" << d << "/" << m.year;
            // previous is carried over from month to month and year to year, so a missing or
            // doubled row in the table fails here too.
            ASSERT_EQ(expected, previous + 1) << "the days run on without a gap";
            previous = expected;
            const cQLDate date(expected);
            uint32_t month, day, year;
            date.ToMonthDayYear(&month, &day, &year);
            ASSERT_EQ(month, m.month) << expected;
            ASSERT_EQ(day, d) << expected;
            ASSERT_EQ(year, m.year) << expected;
            // Shifts to a zero base for the remainder and back to 1 to 7. With a month starting on
            // Tuesday (2), day 6 gives 6 % 7 + 1 = 7, Sunday, and day 7 gives 7 % 7 + 1 = 1,
            // Monday.
            ASSERT_EQ(date.Weekday(), (m.firstWeekday + d - 2) % 7 + 1) << expected;
            ASSERT_EQ(date.DayOfYear(), m.firstDayOfYear + d - 1) << expected;
            ASSERT_EQ(date.FirstDayOfMonth(m.month), m.firstDayOfYear) << expected;
            ASSERT_TRUE(cQLDate::IsValidDate(m.month, d, m.year));
        }
        // The day after a month's last is refused, not carried into the next month.
        EXPECT_FALSE(cQLDate::IsValidDate(m.month, m.days + 1, m.year)) << m.month << "/" << m.year;
        EXPECT_EQ(cQLDate::DayNumberOf(m.month, m.days + 1, m.year), 0u);
    }
}

TEST(cQLDateTest, DayNumbersOfNamedDates) {
    struct Case {
        uint32_t month, day, year, expected;
    };
    // The century years show the 400-year rule: 2000 and 2400 have a 29 February, 1900 and 2100 do
    // not. 29 February 2000 is 59 days after 1 January, 2451545 + 59 = 2451604. Months 0 and 13
    // and days 0 and 31 April give 0.
    const Case cases[] = {
        {1, 1, 1901, 2415386},
        {1, 1, 2000, 2451545},
        {2, 29, 2000, 2451604},
        {2, 29, 1900, 0},
        {2, 29, 2100, 0},
        {2, 29, 2400, cQLDate::DayNumberOf(3, 1, 2400) - 1},
        // Two-digit years are of the 1900s.
        {1, 1, 98, cQLDate::DayNumberOf(1, 1, 1998)},
        {0, 1, 1990, 0},
        {13, 1, 1990, 0},
        {4, 0, 1990, 0},
        {4, 31, 1990, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cQLDate::DayNumberOf(c.month, c.day, c.year), c.expected) << c.month << "/" << c.day << "/" << c.year;
    }
    // The table compares 2400 with another computed value, so this separately rules out that the
    // leap day was refused.
    EXPECT_NE(cQLDate::DayNumberOf(2, 29, 2400), 0u);
    EXPECT_EQ(cQLDate::ConstructFromMDY(1, 1, 1901).Weekday(), 2u) << "a Tuesday";
}

TEST(cQLDateTest, OtherWaysToNameADate) {
    EXPECT_EQ(cQLDate::FromDayOfYear(1, 1998).GetDayNumber(), cQLDate::DayNumberOf(1, 1, 1998));
    // Day 60 is 31 + 29 in a leap year, hence 29 February. In 1998 the first two months have 59
    // days, so the same number lands on 1 March.
    EXPECT_EQ(cQLDate::FromDayOfYear(60, 2000).GetDayNumber(), cQLDate::DayNumberOf(2, 29, 2000));
    EXPECT_EQ(cQLDate::FromDayOfYear(60, 98).GetDayNumber(), cQLDate::DayNumberOf(3, 1, 1998));
    // With year 0 the first argument is an offset from 1 January 1901, not a one-based day of the
    // year: 365 days later is 1 January 1902.
    EXPECT_EQ(cQLDate::FromDayOfYear(365, 0).GetDayNumber(), cQLDate::DayNumberOf(1, 1, 1902)) << "days after 1901";
    struct Case {
        const char* name;
        uint32_t month;
    };
    // Case does not matter and a three-letter abbreviation is enough. A name that matches no
    // month, such as Nox or the empty one, falls back to January.
    for (const Case& c : {Case{"Jan", 1}, Case{"february", 2}, Case{"MAR", 3}, Case{"sEpTember", 9}, Case{"Dec", 12},
                          Case{"Ja", 1}, Case{"Nox", 1}, Case{"", 1}}) {
        EXPECT_EQ(cQLDate::FromMonthName(c.name, 5, 1997).Month(), c.month) << c.name;
    }
    // The name is good but the day is still checked against the month, so the result is the
    // invalid date.
    EXPECT_EQ(cQLDate::FromMonthName("Feb", 30, 1997).GetDayNumber(), 0u);
}

TEST(cQLDateTest, WeekdaysMonthsAndOrder) {
    const cQLDate friday = cQLDate::ConstructFromMDY(3, 7, 1997);
    ASSERT_EQ(friday.Weekday(), 5u);
    // The search begins with the date itself, so asking a Friday for weekday 5 goes back zero
    // days, not seven. Saturday is then the farthest, six days back on 1 March.
    EXPECT_EQ(friday.PreviousWeekday(5).GetDayNumber(), friday.GetDayNumber());
    EXPECT_EQ(friday.PreviousWeekday(1).GetDayNumber(), cQLDate::DayNumberOf(3, 3, 1997));
    EXPECT_EQ(friday.PreviousWeekday(6).GetDayNumber(), cQLDate::DayNumberOf(3, 1, 1997));
    EXPECT_EQ(friday.PreviousWeekday(7).GetDayNumber(), cQLDate::DayNumberOf(3, 2, 1997));
    // Months outside 1 to 12 give 0, which cannot be mistaken for a day of the year because those
    // start at 1.
    EXPECT_EQ(friday.FirstDayOfMonth(0), 0u);
    EXPECT_EQ(friday.FirstDayOfMonth(13), 0u);
    const cQLDate leap = cQLDate::ConstructFromMDY(7, 4, 1996);
    // The result depends on the year of the date it is asked of: March begins on day 31 + 29 + 1 =
    // 61 in 1996 and on day 60 in 1997.
    EXPECT_EQ(leap.FirstDayOfMonth(2), 32u);
    EXPECT_EQ(leap.FirstDayOfMonth(3), 61u);
    EXPECT_EQ(friday.FirstDayOfMonth(3), 60u);
    EXPECT_EQ(friday.Compare(leap), 1);
    EXPECT_EQ(leap.Compare(friday), -1);
    EXPECT_EQ(friday.Compare(cQLDate(friday.GetDayNumber())), 0);
    EXPECT_EQ(friday.Max(leap).GetDayNumber(), friday.GetDayNumber());
    EXPECT_EQ(friday.Min(leap).GetDayNumber(), leap.GetDayNumber());
}

TEST(cQLDateTest, FormatsInTheShortFormOfEachLanguage) {
    const cQLDate date = cQLDate::ConstructFromMDY(1, 5, 1998);
    struct Case {
        uint32_t language;
        const char* text;
    };
    // Day and month are padded to two places with a space, not a zero. Language 0 and kNoLanguage
    // give the English form.
    const Case cases[] = {
        {kLanguageEnglish, " 1/ 5/98"},  {0, " 1/ 5/98"},
        {kNoLanguage, " 1/ 5/98"},       {kLanguageGerman, " 5. 1.98"},
        {kLanguageFrench, " 5. 1.98"},   {kLanguageFinnish, " 5. 1.98"},
        {kLanguageDutch, " 5- 1-98"},    {kLanguagePortuguese, " 5- 1-98"},
        {kLanguageSwedish, "98. 1. 5"},  {kLanguageUKEnglish, " 5/ 1/98"},
        {kLanguageJapanese, " 5/ 1/98"},
    };
    for (const Case& c : cases) {
        cQLString text;
        date.Format(text, c.language);
        EXPECT_EQ(std::string(text.GetCString()), c.text) << "language " << c.language;
    }
    cQLString late;
    cQLDate::ConstructFromMDY(12, 31, 2005).Format(late, kLanguageEnglish);
    // The year is cut to two digits and padded like the other fields, so 2005 appears as a space
    // and a 5.
    EXPECT_EQ(std::string(late.GetCString()), "12/31/ 5");
}

TEST(cQLDateTest, TodayIsOfThisCentury) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // tm_mon counts from 0 and tm_year from 1900, while DayNumberOf takes a month from 1 and the
    // full year.
    const uint32_t utcToday = cQLDate::DayNumberOf(utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900);
    const cQLDate today;
    // The local date is within a day of the universal one.
    EXPECT_LE(today.GetDayNumber(), utcToday + 1);
    // The 1 is added on this side because the day numbers are unsigned and a subtraction could
    // wrap.
    EXPECT_GE(today.GetDayNumber() + 1, utcToday);
    EXPECT_GE(today.Year(), 2024u);
    const cQLDate now1 = cQLDate::ConstructFromDateTime(cQLDateTime::ConstructNow());
    EXPECT_GE(now1.Year(), 2024u);
}

class cQLDateTimeTest : public ::testing::Test {
protected:
    // Saves the zone before changing it, since the setting outlives the test object.
    void SetUp() override {
        mWest = cQLDateTime::GetZoneOffset();
        mDaylight = cQLDateTime::ZoneObservesDaylightSaving();
        cQLDateTime::SetTimeZone(kEasternStandard, true);
    }
    void TearDown() override { cQLDateTime::SetTimeZone(mWest, mDaylight); }

    // Universal seconds of a standard-time hour, counted here from the day number.
    static int64_t StandardSeconds(uint32_t month, uint32_t day, uint32_t year, int64_t hour) {
        // The widening cast comes before the multiplication, so dates past 2037 do not overflow 32
        // bits. Hour 0 of 1 January 1901 gives 0 + 0 + 18000, because midnight in this zone is
        // 05:00 universal.
        return (static_cast<int64_t>(cQLDate::DayNumberOf(month, day, year)) - kDayNumberOf1901) * kSecondsPerDay +
               hour * kSecondsPerHour + kEasternStandard;
    }

private:
    int32_t mWest = 0;
    bool mDaylight = false;
};

TEST_F(cQLDateTimeTest, DaylightSavingFollowsTheRulesOfTheEra) {
    for (const DaylightSavingSeason& s : kDaylightSavingSeasons) {
        const int64_t start = StandardSeconds(s.startMonth, s.startDay, s.year, 2);
        // The season ends at 2:00 daylight time, which is 1:00 standard time, the scale
        // StandardSeconds counts in.
        const int64_t end = StandardSeconds(10, s.endDay, s.year, 1);
        EXPECT_EQ(cQLDateTime::DaylightSavingStart(s.year).GetSeconds(), start) << s.year;
        EXPECT_EQ(cQLDateTime::DaylightSavingEnd(s.year).GetSeconds(), end) << s.year;
        // The season includes its first second and excludes its end, so the four checks sit one
        // second either side of both limits.
        EXPECT_FALSE(cQLDateTime(start - 1).IsDaylightSaving()) << s.year;
        EXPECT_TRUE(cQLDateTime(start).IsDaylightSaving()) << s.year;
        EXPECT_TRUE(cQLDateTime(end - 1).IsDaylightSaving()) << s.year;
        EXPECT_FALSE(cQLDateTime(end).IsDaylightSaving()) << s.year;
    }
    // 8 April 1990 was a Sunday, and the season began on it rather than a week before.
    EXPECT_EQ(cQLDateTime::DaylightSavingStart(1990).GetSeconds(), StandardSeconds(4, 8, 1990, 2));
    EXPECT_EQ(cQLDateTime::DaylightSavingStart(1991).GetSeconds(), StandardSeconds(4, 7, 1991, 2));
    // The same zone without daylight saving: even a July noon is then standard time. TearDown
    // restores the setting.
    cQLDateTime::SetTimeZone(kEasternStandard, false);
    EXPECT_FALSE(cQLDateTime(StandardSeconds(7, 4, 1997, 12)).IsDaylightSaving());
}

TEST_F(cQLDateTimeTest, LocalTimesAroundTheChanges) {
    struct Case {
        const char* what;
        uint32_t month, day, year, hour, minute;
        int64_t expected;  // 0: no such time
    };
    // Daylight times are written one standard hour earlier, so noon on 4 July is hour 11. On 28
    // October 1990, 0:30 daylight is 23:30 standard on the 27th, while 1:30 occurs twice and is
    // taken as the later, standard one.
    const Case cases[] = {
        {"winter, standard", 1, 15, 1997, 9, 30, StandardSeconds(1, 15, 1997, 9) + 1800},
        {"summer, daylight", 7, 4, 1997, 12, 0, StandardSeconds(7, 4, 1997, 11)},
        {"before the jump", 4, 8, 1990, 1, 30, StandardSeconds(4, 8, 1990, 1) + 1800},
        {"the skipped hour", 4, 8, 1990, 2, 30, 0},
        {"after the jump", 4, 8, 1990, 3, 30, StandardSeconds(4, 8, 1990, 2) + 1800},
        {"the repeated hour, as standard", 10, 28, 1990, 1, 30, StandardSeconds(10, 28, 1990, 1) + 1800},
        {"before the repeat", 10, 28, 1990, 0, 30, StandardSeconds(10, 27, 1990, 23) + 1800},
        {"beyond 2037", 7, 4, 2040, 12, 0, StandardSeconds(7, 4, 2040, 11)},
        {"beyond 2037, winter", 1, 1, 2100, 0, 0, StandardSeconds(1, 1, 2100, 0)},
    };
    for (const Case& c : cases) {
        const cQLDateTime time =
            cQLDateTime::FromLocal(cQLDate::ConstructFromMDY(c.month, c.day, c.year), c.hour, c.minute, 0);
        EXPECT_EQ(time.GetSeconds(), c.expected) << c.what;
        // A skipped local time has no moment behind it, so there are no parts to read back.
        if (c.expected == 0)
            continue;
        EXPECT_EQ(time.LocalHour(), c.hour) << c.what;
        EXPECT_EQ(time.LocalMinute(), c.minute) << c.what;
        // The date is taken in local time, so it must match the input even where the universal
        // date is already the next one.
        const cQLDate date = cQLDate::ConstructFromDateTime(time);
        EXPECT_EQ(date.GetDayNumber(), cQLDate::DayNumberOf(c.month, c.day, c.year)) << c.what;
    }
    // Invalidity passes both ways: date 0 gives a moment of 0 seconds, and a default moment gives
    // date 0.
    EXPECT_EQ(cQLDateTime::FromLocal(cQLDate(0), 12, 0, 0).GetSeconds(), 0);
    EXPECT_EQ(cQLDate::ConstructFromDateTime(cQLDateTime()).GetDayNumber(), 0u);
}

TEST_F(cQLDateTimeTest, PartsAndOrderOfMoments) {
    const cQLDateTime morning = cQLDateTime::FromLocal(cQLDate::ConstructFromMDY(1, 15, 1997), 9, 41, 7);
    // Hour is universal, unlike LocalHour: 9:41:07 in January, five hours west, is 14:41:07.
    EXPECT_EQ(morning.Hour(), 14u);
    EXPECT_EQ(morning.Minute(), 41u);
    EXPECT_EQ(morning.Second(), 7u);
    // 139 years apart: more than a 32-bit difference of seconds can order.
    const cQLDateTime early = cQLDateTime::FromLocal(cQLDate::ConstructFromMDY(1, 2, 1901), 0, 0, 0);
    const cQLDateTime late = cQLDateTime::FromLocal(cQLDate::ConstructFromMDY(1, 2, 2040), 0, 0, 0);
    // Confirms that the later moment really lies beyond 32 bits, without which the comparisons
    // below would prove less.
    EXPECT_GT(late.GetSeconds(), int64_t{0xFFFFFFFF});
    EXPECT_EQ(early.Compare(late), -1);
    EXPECT_EQ(late.Compare(early), 1);
    EXPECT_EQ(late.Compare(cQLDateTime(late.GetSeconds())), 0);
    EXPECT_EQ(early.Max(late).GetSeconds(), late.GetSeconds());
    EXPECT_EQ(late.Min(early).GetSeconds(), early.GetSeconds());
    EXPECT_EQ(cQLDate::ConstructFromDateTime(late).GetDayNumber(), cQLDate::DayNumberOf(1, 2, 2040));
}

TEST_F(cQLDateTimeTest, WithoutDaylightSavingLocalTimeIsStandardAllYear) {
    // A negative offset lies east of Greenwich, so local noon is 11:00 universal.
    cQLDateTime::SetTimeZone(-kSecondsPerHour, false);
    const cQLDateTime summer = cQLDateTime::FromLocal(cQLDate::ConstructFromMDY(7, 4, 1997), 12, 0, 0);
    EXPECT_EQ(summer.Hour(), 11u);
    EXPECT_EQ(summer.LocalHour(), 12u);
    EXPECT_FALSE(summer.IsDaylightSaving());
}

}  // namespace
