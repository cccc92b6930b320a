#include "framework/platform/cJXClock.h"

#include <map>
#include <mutex>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "host/Time.h"

namespace {

// The live clocks by key: the timer hands its callback a 32-bit value, too narrow for a pointer.
struct ClockTable {
    std::mutex mutex;
    std::map<uint32_t, cJXClock*> clocks;
    uint32_t nextKey = 1;
};

ClockTable& Clocks() {
    static ClockTable* table = new ClockTable;  // never destroyed: a clock may outlive static objects
    return *table;
}

// One callback at a time over the whole process: a callback that finds another still running leaves
// the time to it.
std::atomic<bool> gCallbackInProgress{false};

constexpr uint32_t kMonday = 1;

}  // namespace

uintptr_t cJXClock::Entry::Pointer() const {
    return isFunction ? reinterpret_cast<uintptr_t>(function) : reinterpret_cast<uintptr_t>(listener);
}

cJXClock::cJXClock() : cJXSystemService(kClockServiceId), mTime(cQLDateTime::ConstructNow()), mLastTime(timeGetTime()) {
    ClockTable& table = Clocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    mKey = table.nextKey++;
    table.clocks[mKey] = this;
}

cJXClock::~cJXClock() {
    // After Stop no callback runs or will run, so the clock can leave the table.
    mTimer.Stop();
    ClockTable& table = Clocks();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.clocks.erase(mKey);
}

bool cJXClock::QueryInterface(uint32_t id, void** out) {
    if (id == kIID_cIJXClock)
        return Answer(out, static_cast<cIJXClock*>(this));
    return cJXSystemService::QueryInterface(id, out);
}

bool cJXClock::Init() {
    mTimer.SetCallback(TimerCallback, mKey);
    mTimer.StartPeriodic(kTimerPeriodMs);
    return mTimer.IsRunning();
}

bool cJXClock::Shutdown() {
    // Without the clock's lock: the callback being waited for may need it to finish.
    mTimer.Stop();
    return true;
}

bool cJXClock::GetDate(cQLDate& date) {
    cQLLock lock(GetCriticalSection());
    date = mDate;
    return true;
}

bool cJXClock::SetDate(const cQLDate& date) {
    cQLLock lock(GetCriticalSection());
    mDate = cQLDate(date.GetDayNumber());
    return true;
}

bool cJXClock::GetTime(cQLDateTime& time) {
    cQLLock lock(GetCriticalSection());
    time = mTime;
    return true;
}

bool cJXClock::SetTime(const cQLDateTime& time) {
    cQLLock lock(GetCriticalSection());
    mTime = time;
    return true;
}

bool cJXClock::GetTicksPerDay(uint32_t& ticks) {
    cQLLock lock(GetCriticalSection());
    ticks = mTicksPerDay;
    return true;
}

bool cJXClock::SetTicksPerDay(uint32_t ticks) {
    // 0 would divide by zero, and a tick shorter than a millisecond would make the catch-up loop endless.
    if (ticks == 0 || ticks > kMsPerDay)
        return false;
    cQLLock lock(GetCriticalSection());
    mTicksPerDay = ticks;
    mMsPerTick = kMsPerDay / ticks;
    return true;
}

bool cJXClock::Pause() {
    cQLLock lock(GetCriticalSection());
    if (mPauseCount++ == 0)
        mAccumulated += timeGetTime() - mLastTime;
    return true;
}

bool cJXClock::ResumeClock() {
    cQLLock lock(GetCriticalSection());
    // A Resume with no Pause to undo is refused and leaves the count at 0: counted below 0, the clock
    // would stop ticking with nobody holding it, and the next Pause would not stop it.
    if (mPauseCount == 0)
        return false;
    if (--mPauseCount == 0)
        mLastTime = timeGetTime();
    return true;
}

cJXClock::EntryList* cJXClock::ListOf(uint32_t kind) {
    switch (kind) {
        case kClockEveryDay:
            return &mDayListeners;
        case kClockMonday:
            return &mWeekListeners;
        case kClockFirstOfMonth:
            return &mMonthListeners;
        case kClockFirstOfYear:
            return &mYearListeners;
        default:
            return nullptr;
    }
}

bool cJXClock::Add(EntryList* list, const Entry& entry) {
    if (list == nullptr)
        return false;
    list->push_back(entry);
    list->back().serial = mNextSerial++;
    return true;
}

bool cJXClock::AddListener(cIJXClockListener* listener, uint32_t kind, uint32_t userData) {
    cQLLock lock(GetCriticalSection());
    // Entries of the listener lists carry the date they were made on, which nothing reads.
    return Add(ListOf(kind), Entry{listener, nullptr, cQLDate(), userData, false, 0});
}

bool cJXClock::AddListenerFunction(ClockListenerFunction function, uint32_t userData, uint32_t kind) {
    cQLLock lock(GetCriticalSection());
    return Add(ListOf(kind), Entry{nullptr, function, cQLDate(), userData, true, 0});
}

bool cJXClock::AddAlarm(cIJXClockListener* listener, const cQLDate& date, uint32_t userData) {
    cQLLock lock(GetCriticalSection());
    if (date.GetDayNumber() <= mDate.GetDayNumber())
        return false;
    return Add(&mAlarms, Entry{listener, nullptr, cQLDate(date.GetDayNumber()), userData, false, 0});
}

bool cJXClock::AddAlarmFunction(ClockListenerFunction function, uint32_t userData, const cQLDate& date) {
    cQLLock lock(GetCriticalSection());
    if (date.GetDayNumber() <= mDate.GetDayNumber())
        return false;
    return Add(&mAlarms, Entry{nullptr, function, cQLDate(date.GetDayNumber()), userData, true, 0});
}

bool cJXClock::Remove(EntryList* list, uintptr_t pointer, const cQLDate* date) {
    if (list == nullptr)
        return false;
    for (auto it = list->begin(); it != list->end(); ++it) {
        if (it->Pointer() == pointer && (date == nullptr || it->date.GetDayNumber() == date->GetDayNumber())) {
            list->erase(it);
            return true;
        }
    }
    return false;
}

bool cJXClock::RemoveListener(cIJXClockListener* listener, uint32_t kind) {
    cQLLock lock(GetCriticalSection());
    return Remove(ListOf(kind), reinterpret_cast<uintptr_t>(listener), nullptr);
}

bool cJXClock::RemoveListenerFunction(ClockListenerFunction function, uint32_t kind) {
    cQLLock lock(GetCriticalSection());
    return Remove(ListOf(kind), reinterpret_cast<uintptr_t>(function), nullptr);
}

bool cJXClock::RemoveAlarm(cIJXClockListener* listener, const cQLDate& date) {
    cQLLock lock(GetCriticalSection());
    return Remove(&mAlarms, reinterpret_cast<uintptr_t>(listener), &date);
}

bool cJXClock::RemoveAlarmFunction(ClockListenerFunction function, const cQLDate& date) {
    cQLLock lock(GetCriticalSection());
    return Remove(&mAlarms, reinterpret_cast<uintptr_t>(function), &date);
}

void cJXClock::Tell(EntryList& list, uint32_t kind, const cQLDate* due) {
    // Listeners may add and remove entries while they are told (the lock is recursive).
    std::vector<uint64_t> serials;
    for (const Entry& entry : list) {
        if (due == nullptr || entry.date.GetDayNumber() == due->GetDayNumber())
            serials.push_back(entry.serial);
    }
    for (uint64_t serial : serials) {
        auto it = list.begin();
        while (it != list.end() && it->serial != serial)
            ++it;
        if (it == list.end())
            continue;
        const Entry entry = *it;
        if (due != nullptr)
            list.erase(it);
        if (entry.isFunction) {
            entry.function(entry.userData);
        } else {
            const ClockEvent event{entry.userData, kind};
            entry.listener->OnClockEvent(&event);
        }
    }
}

bool cJXClock::Tick() {
    cQLLock lock(GetCriticalSection());
    mDate = cQLDate(mDate.GetDayNumber() + 1);
    const cQLDate today = mDate;
    Tell(mDayListeners, kClockEveryDay, nullptr);
    if (today.Weekday() == kMonday)
        Tell(mWeekListeners, kClockMonday, nullptr);
    if (today.DayOfMonth() == 1)
        Tell(mMonthListeners, kClockFirstOfMonth, nullptr);
    if (today.DayOfYear() == 1)
        Tell(mYearListeners, kClockFirstOfYear, nullptr);
    Tell(mAlarms, kClockAlarm, &today);
    return true;
}

uint32_t cJXClock::TimerCallback(uint32_t clockKey) {
    cJXClock* clock = nullptr;
    {
        ClockTable& table = Clocks();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto it = table.clocks.find(clockKey);
        if (it != table.clocks.end())
            clock = it->second;
    }
    if (clock != nullptr)
        clock->OnTimer();
    return 0;
}

void cJXClock::OnTimer() {
    if (mPauseCount != 0)
        return;
    if (gCallbackInProgress.exchange(true))
        return;
    {
        cQLLock lock(GetCriticalSection());
        // Paused between the first look and the lock: the time up to the pause is counted already.
        if (mPauseCount == 0) {
            const uint32_t now = timeGetTime();
            mAccumulated += now - mLastTime;
            mLastTime = now;
            uint32_t ticks = 0;
            while (mAccumulated >= mMsPerTick && ticks < kMaxTicksPerCallback) {
                Tick();
                mAccumulated -= mMsPerTick;
                ++ticks;
            }
            // Whole periods beyond the cap are dropped; the part of a period carries over.
            mAccumulated %= mMsPerTick;
        }
        gCallbackInProgress = false;
    }
}
