#include "framework/platform/cQLDateTime.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>

namespace {

constexpr uint32_t kSunday = 7;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

// The C library's local-time functions share one static buffer.
std::mutex& LocalTimeMutex() {
    static std::mutex mutex;
    return mutex;
}

int64_t SecondsSince1970(const std::tm& fields) {
    const int64_t days =
        static_cast<int64_t>(cQLDate::DayNumberOf(fields.tm_mon + 1, fields.tm_mday, fields.tm_year + 1900)) -
        cQLDate::DayNumberOf(1, 1, 1970);
    return days * kSecondsPerDay + fields.tm_hour * kSecondsPerHour + fields.tm_min * 60 + fields.tm_sec;
}

struct Zone {
    std::atomic<int32_t> secondsWest{0};
    std::atomic<bool> observesDaylightSaving{false};
};

// Offsets west of universal time at noon on 1 January and on 1 July of this year: a zone that observes
// daylight saving differs between the two, and its standard offset is the larger one (daylight time
// lies further east). The system's own rules are read only for this; the seasons are the US rules.
void ReadSystemZone(Zone& zone) {
    std::lock_guard<std::mutex> lock(LocalTimeMutex());
    const std::time_t now = std::time(nullptr);
    const uint32_t year = static_cast<uint32_t>(std::gmtime(&now)->tm_year + 1900);
    auto westOn = [year](uint32_t month) {
        const int64_t days =
            static_cast<int64_t>(cQLDate::DayNumberOf(month, 1, year)) - cQLDate::DayNumberOf(1, 1, 1970);
        const auto noon = static_cast<std::time_t>(days * kSecondsPerDay + 12 * kSecondsPerHour);
        return static_cast<int64_t>(noon) - SecondsSince1970(*std::localtime(&noon));
    };
    const int64_t january = westOn(1);
    const int64_t july = westOn(7);
    zone.secondsWest = static_cast<int32_t>(std::max(january, july));
    zone.observesDaylightSaving = january != july;
}

Zone& TheZone() {
    static Zone zone;
    static std::once_flag read;
    std::call_once(read, [] { ReadSystemZone(zone); });
    return zone;
}

}  // namespace

LocalClockReading ReadLocalClock() {
    std::lock_guard<std::mutex> lock(LocalTimeMutex());
    const std::time_t now = std::time(nullptr);
    const std::tm& local = *std::localtime(&now);
    return LocalClockReading{static_cast<uint32_t>(local.tm_year + 1900), static_cast<uint32_t>(local.tm_mon + 1),
                             static_cast<uint32_t>(local.tm_mday),        static_cast<uint32_t>(local.tm_hour),
                             static_cast<uint32_t>(local.tm_min),         static_cast<uint32_t>(local.tm_sec)};
}

cQLDateTime cQLDateTime::ConstructNow() {
    const LocalClockReading now = ReadLocalClock();
    return FromLocal(cQLDate::ConstructFromMDY(now.month, now.day, now.year), now.hour, now.minute, now.second);
}

cQLDateTime cQLDateTime::ConstructFromTime(uint32_t hour, uint32_t minute, uint32_t second) {
    return FromLocal(cQLDate(), hour, minute, second);
}

cQLDateTime cQLDateTime::FromLocal(const cQLDate& date, uint32_t hour, uint32_t minute, uint32_t second) {
    if (date.GetDayNumber() == 0)
        return cQLDateTime();
    // First read as daylight time (an hour behind standard time).
    int64_t v = ((static_cast<int64_t>(date.GetDayNumber()) * 24 + hour) * 60 + minute) * 60 + second -
                static_cast<int64_t>(kDayNumberOf1901) * kSecondsPerDay - kSecondsPerHour;
    if (v != 0)
        v += GetZoneOffset();
    if (cQLDateTime(v).IsDaylightSaving()) {
        // Still daylight saving as standard time: a daylight time. Otherwise the repeated hour at the
        // end, read as standard time.
        return cQLDateTime(v + kSecondsPerHour).IsDaylightSaving() ? cQLDateTime(v) : cQLDateTime(v + kSecondsPerHour);
    }
    // Daylight saving only as standard time: the hour skipped at the start, which no clock showed.
    return cQLDateTime(v + kSecondsPerHour).IsDaylightSaving() ? cQLDateTime() : cQLDateTime(v + kSecondsPerHour);
}

cQLDateTime cQLDateTime::FromStandardHour(const cQLDate& date, uint32_t hour) {
    return cQLDateTime((static_cast<int64_t>(date.GetDayNumber()) - kDayNumberOf1901) * kSecondsPerDay +
                       hour * kSecondsPerHour + GetZoneOffset());
}

cQLDateTime cQLDateTime::DaylightSavingStart(uint32_t year) {
    cQLDate start;
    if (year == 1974)
        start = cQLDate::ConstructFromMDY(1, 6, 1974);
    else if (year == 1975)
        start = cQLDate::ConstructFromMDY(2, 23, 1975);
    else
        // The Sunday on or before 8 April: a week late in the years when 8 April is a Sunday.
        start = cQLDate::ConstructFromMDY(4, 8, year).PreviousWeekday(kSunday);
    return FromStandardHour(start, 2);
}

cQLDateTime cQLDateTime::DaylightSavingEnd(uint32_t year) {
    return FromStandardHour(cQLDate::ConstructFromMDY(10, 31, year).PreviousWeekday(kSunday), 1);
}

int64_t cQLDateTime::LocalSeconds() const {
    return mSeconds - GetZoneOffset() + (IsDaylightSaving() ? kSecondsPerHour : 0);
}

bool cQLDateTime::IsDaylightSaving() const {
    if (!ZoneObservesDaylightSaving())
        return false;
    const uint32_t year = cQLDate(static_cast<uint32_t>(kDayNumberOf1901 + FloorDiv(mSeconds, kSecondsPerDay))).Year();
    return DaylightSavingStart(year).mSeconds <= mSeconds && mSeconds < DaylightSavingEnd(year).mSeconds;
}

uint32_t cQLDateTime::Hour() const {
    return static_cast<uint32_t>(FloorMod(mSeconds, kSecondsPerDay) / kSecondsPerHour);
}

uint32_t cQLDateTime::Minute() const {
    return static_cast<uint32_t>(FloorMod(mSeconds, kSecondsPerHour) / 60);
}

uint32_t cQLDateTime::Second() const {
    return static_cast<uint32_t>(FloorMod(mSeconds, 60));
}

uint32_t cQLDateTime::LocalHour() const {
    return static_cast<uint32_t>(FloorMod(LocalSeconds(), kSecondsPerDay) / kSecondsPerHour);
}

uint32_t cQLDateTime::LocalMinute() const {
    return static_cast<uint32_t>(FloorMod(LocalSeconds(), kSecondsPerHour) / 60);
}

int32_t cQLDateTime::Compare(const cQLDateTime& other) const {
    return mSeconds < other.mSeconds ? -1 : mSeconds > other.mSeconds ? 1 : 0;
}

cQLDateTime cQLDateTime::Max(const cQLDateTime& other) const {
    return Compare(other) >= 0 ? *this : other;
}

cQLDateTime cQLDateTime::Min(const cQLDateTime& other) const {
    return Compare(other) <= 0 ? *this : other;
}

void cQLDateTime::SetTimeZone(int32_t secondsWest, bool observesDaylightSaving) {
    Zone& zone = TheZone();
    zone.secondsWest = secondsWest;
    zone.observesDaylightSaving = observesDaylightSaving;
}

int32_t cQLDateTime::GetZoneOffset() {
    return TheZone().secondsWest;
}

bool cQLDateTime::ZoneObservesDaylightSaving() {
    return TheZone().observesDaylightSaving;
}
