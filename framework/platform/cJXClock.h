// The game clock: a system service that runs a calendar against real time. A one-second callback
// timer counts the real milliseconds passed and, for every whole tick period, moves the date on by one
// day and tells the listeners: every day, on Mondays, on the first of a month, on 1 January, and the
// alarms on their own dates. 1440 ticks per 24 real hours (the default) is one day a real minute.
//
// The ticks and every listener run on the timer thread, holding the clock's critical section: a
// listener must not wait for a thread that may be waiting for the clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>

#include "framework/core/cJXSystemService.h"
#include "framework/core/cQLCallbackTimer.h"
#include "framework/platform/cQLDate.h"
#include "framework/platform/cQLDateTime.h"

constexpr int32_t kClockServiceId = 0;

// Listener kinds, and the kind of an alarm's event.
constexpr uint32_t kClockEveryDay = 1;
constexpr uint32_t kClockMonday = 2;
constexpr uint32_t kClockFirstOfMonth = 3;
constexpr uint32_t kClockFirstOfYear = 4;
constexpr uint32_t kClockAlarm = 5;

struct ClockEvent {
    uint32_t userData;
    uint32_t kind;
};

class cIJXClockListener {
public:
    // The first operation: listeners may be deleted through the interface. The clock never does.
    virtual ~cIJXClockListener() = default;
    virtual void OnClockEvent(const ClockEvent* event) = 0;
};

// A listener function gets the user data alone.
using ClockListenerFunction = void (*)(uint32_t userData);

class cIJXClock : public cIJXUnknown {
public:
    virtual bool GetDate(cQLDate& date) = 0;
    // Listeners are not told.
    virtual bool SetDate(const cQLDate& date) = 0;
    virtual bool GetTime(cQLDateTime& time) = 0;
    virtual bool SetTime(const cQLDateTime& time) = 0;
    virtual bool GetTicksPerDay(uint32_t& ticks) = 0;
    // Refused (false) for 0 and for more than a tick per millisecond.
    virtual bool SetTicksPerDay(uint32_t ticks) = 0;
    // Pauses nest; the real time up to the first Pause is kept, the paused time gives no ticks.
    virtual bool Pause() = 0;
    // False when the clock is not paused.
    virtual bool Resume() = 0;
    // Kinds kClockEveryDay to kClockFirstOfYear; false for any other.
    virtual bool AddListener(cIJXClockListener* listener, uint32_t kind, uint32_t userData) = 0;
    // Told once, on the date; false unless the date is after the clock's.
    virtual bool AddAlarm(cIJXClockListener* listener, const cQLDate& date, uint32_t userData) = 0;
    virtual bool AddListenerFunction(ClockListenerFunction function, uint32_t userData, uint32_t kind) = 0;
    virtual bool AddAlarmFunction(ClockListenerFunction function, uint32_t userData, const cQLDate& date) = 0;
    // Remove the first entry of the kind (or the first alarm of the date) registered with the pointer,
    // a listener or a function alike; false when there is none.
    virtual bool RemoveListener(cIJXClockListener* listener, uint32_t kind) = 0;
    virtual bool RemoveAlarm(cIJXClockListener* listener, const cQLDate& date) = 0;
    virtual bool RemoveListenerFunction(ClockListenerFunction function, uint32_t kind) = 0;
    virtual bool RemoveAlarmFunction(ClockListenerFunction function, const cQLDate& date) = 0;
    // One day on, and the listeners told.
    virtual bool Tick() = 0;

protected:
    ~cIJXClock() = default;
};

// The clock interface's Resume under another name, so that the service's Resume (which does not
// touch the clock) keeps its own meaning.
class cJXClockResume : public cIJXClock {
public:
    bool Resume() final { return ResumeClock(); }

protected:
    virtual bool ResumeClock() = 0;
};

class cJXClock : public cJXClockResume, public cJXSystemService {
public:
    static constexpr uint32_t kDefaultTicksPerDay = 1440;
    static constexpr uint32_t kTimerPeriodMs = 1000;
    static constexpr uint32_t kMsPerDay = 86400000;
    // Ticks one callback runs at most: a real day's worth at the default pace. What a machine that was
    // suspended for longer missed is dropped rather than run in one go.
    static constexpr uint32_t kMaxTicksPerCallback = 1440;

    cJXClock();
    // Stops the timer, waiting for a callback that is running.
    ~cJXClock() override;
    cJXClock(const cJXClock&) = delete;
    cJXClock& operator=(const cJXClock&) = delete;

    // 112 the clock, 108 the service, 1 the unknown.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // Held as a member by its owner: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }

    // The service: Init starts the timer; Shutdown stops it, waiting for a callback that is running, so
    // that no listener is told anything during the teardown.
    bool Init() override;
    bool Shutdown() override;

    bool GetDate(cQLDate& date) override;
    bool SetDate(const cQLDate& date) override;
    bool GetTime(cQLDateTime& time) override;
    bool SetTime(const cQLDateTime& time) override;
    bool GetTicksPerDay(uint32_t& ticks) override;
    bool SetTicksPerDay(uint32_t ticks) override;
    bool Pause() override;
    using cJXClockResume::Resume;
    bool AddListener(cIJXClockListener* listener, uint32_t kind, uint32_t userData) override;
    bool AddAlarm(cIJXClockListener* listener, const cQLDate& date, uint32_t userData) override;
    bool AddListenerFunction(ClockListenerFunction function, uint32_t userData, uint32_t kind) override;
    bool AddAlarmFunction(ClockListenerFunction function, uint32_t userData, const cQLDate& date) override;
    bool RemoveListener(cIJXClockListener* listener, uint32_t kind) override;
    bool RemoveAlarm(cIJXClockListener* listener, const cQLDate& date) override;
    bool RemoveListenerFunction(ClockListenerFunction function, uint32_t kind) override;
    bool RemoveAlarmFunction(ClockListenerFunction function, const cQLDate& date) override;
    bool Tick() override;

    // The timer's callback; the value names the clock (the timer's value is 32 bits wide).
    static uint32_t TimerCallback(uint32_t clockKey);

protected:
    bool ResumeClock() override;

private:
    struct Entry {
        cIJXClockListener* listener;
        ClockListenerFunction function;
        cQLDate date;
        uint32_t userData;
        bool isFunction;
        uint64_t serial;
        uintptr_t Pointer() const;
    };
    using EntryList = std::list<Entry>;

    // The list of a listener kind; null for any other kind.
    EntryList* ListOf(uint32_t kind);
    bool Add(EntryList* list, const Entry& entry);
    bool Remove(EntryList* list, uintptr_t pointer, const cQLDate* date);
    // Tells the entries of the list, or only those dated `due`, as they stand when each one's turn
    // comes: an entry removed by an earlier listener of the same tick is not told. Told alarms go.
    void Tell(EntryList& list, uint32_t kind, const cQLDate* due);
    void OnTimer();

    EntryList mDayListeners;
    EntryList mWeekListeners;
    EntryList mMonthListeners;
    EntryList mYearListeners;
    EntryList mAlarms;
    uint64_t mNextSerial = 1;
    cQLCallbackTimer mTimer;
    cQLDateTime mTime;
    cQLDate mDate;
    uint32_t mTicksPerDay = kDefaultTicksPerDay;
    std::atomic<int32_t> mPauseCount{0};
    uint32_t mLastTime;
    uint32_t mAccumulated = 0;
    uint32_t mMsPerTick = kMsPerDay / kDefaultTicksPerDay;
    uint32_t mKey;
};
