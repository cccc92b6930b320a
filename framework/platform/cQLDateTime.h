// A moment held as seconds since 1 January 1901 00:00 universal time; 0 means no time. Local times
// apply the zone's offset and the United States daylight-saving rules of the late twentieth century.
//
// The count is 64 bits wide, so moments after 5 February 2037 (where 32 bits of seconds end) convert
// like any other. Where a file or an id keeps a moment in 32 bits, it keeps the count's low 32 bits.
#pragma once

#include <cstdint>

#include "framework/platform/cQLDate.h"

// Seconds in a day and in an hour of the clock.
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;

// The fields of the system's local clock.
struct LocalClockReading {
    uint32_t year;
    uint32_t month;
    uint32_t day;
    uint32_t hour;
    uint32_t minute;
    uint32_t second;
};
LocalClockReading ReadLocalClock();

class cQLDateTime {
public:
    cQLDateTime() = default;
    explicit cQLDateTime(int64_t seconds) : mSeconds(seconds) {}

    // The system's local date and time of day, read as FromLocal does.
    static cQLDateTime ConstructNow();
    // FromLocal on today's date.
    static cQLDateTime ConstructFromTime(uint32_t hour, uint32_t minute, uint32_t second);
    // A local time. In the hour skipped when daylight saving starts there is no such time (0); the hour
    // repeated when it ends is read as standard time. No date gives no time.
    static cQLDateTime FromLocal(const cQLDate& date, uint32_t hour, uint32_t minute, uint32_t second);
    // An hour of standard time on the date, whatever the season.
    static cQLDateTime FromStandardHour(const cQLDate& date, uint32_t hour);
    // 2:00 standard time on the Sunday on or before 8 April (6 January in 1974, 23 February in 1975),
    // and 1:00 standard time on the Sunday on or before 31 October.
    static cQLDateTime DaylightSavingStart(uint32_t year);
    static cQLDateTime DaylightSavingEnd(uint32_t year);

    int64_t GetSeconds() const { return mSeconds; }
    // Seconds since 1 January 1901 00:00 on the local clock.
    int64_t LocalSeconds() const;
    bool IsDaylightSaving() const;
    // Of the universal time.
    uint32_t Hour() const;
    uint32_t Minute() const;
    uint32_t Second() const;
    // Of the local time.
    uint32_t LocalHour() const;
    uint32_t LocalMinute() const;
    int32_t Compare(const cQLDateTime& other) const;
    cQLDateTime Max(const cQLDateTime& other) const;
    cQLDateTime Min(const cQLDateTime& other) const;

    // The zone: its standard offset in seconds west of universal time and whether it observes daylight
    // saving. Read from the system when first needed; tests set their own.
    static void SetTimeZone(int32_t secondsWest, bool observesDaylightSaving);
    static int32_t GetZoneOffset();
    static bool ZoneObservesDaylightSaving();

private:
    int64_t mSeconds = 0;
};
