#include "framework/platform/cJXClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "host/Headless.h"
#include "host/src/threads/TimerThread.h"

namespace {

// What the listeners were told, with the clock's date at the time.
struct Told {
    uint32_t kind;  // 0 for a listener function
    uint32_t userData;
    uint32_t dayNumber;
    bool operator==(const Told&) const = default;
};

std::mutex gToldMutex;
std::vector<Told> gTold;
cJXClock* gClock = nullptr;

uint32_t ClockDay() {
    cQLDate date(0);
    gClock->GetDate(date);
    return date.GetDayNumber();
}

void Record(const Told& told) {
    std::lock_guard<std::mutex> lock(gToldMutex);
    gTold.push_back(told);
}

std::vector<Told> TakeTold() {
    std::lock_guard<std::mutex> lock(gToldMutex);
    std::vector<Told> told;
    told.swap(gTold);
    return told;
}

class RecordingListener : public cIJXClockListener {
public:
    void OnClockEvent(const ClockEvent* event) override { Record(Told{event->kind, event->userData, ClockDay()}); }
};

void RecordFunction(uint32_t userData) {
    Record(Told{0, userData, ClockDay()});
}

// A listener that holds its tick until released, to catch the clock in the middle of one.
std::atomic<bool> gEntered{false};
std::atomic<bool> gRelease{true};
std::atomic<bool> gFinished{false};

void HoldingFunction(uint32_t) {
    gEntered = true;
    while (!gRelease)
        std::this_thread::yield();
    gFinished = true;
}

uint32_t Day(uint32_t month, uint32_t day, uint32_t year) {
    return cQLDate::DayNumberOf(month, day, year);
}

class cJXClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::headless::Reset();
        TakeTold();
        mClock = std::make_unique<cJXClock>();
        gClock = mClock.get();
    }
    void TearDown() override {
        mClock.reset();
        gClock = nullptr;
        host::headless::Reset();
    }
    // A clock of a day per second, started on the date.
    void StartDailyClock(uint32_t dayNumber) {
        ASSERT_TRUE(mClock->SetTicksPerDay(86400));
        ASSERT_TRUE(mClock->SetDate(cQLDate(dayNumber)));
        ASSERT_TRUE(mClock->Init());
    }
    // Advances the manual clock a second at a time, so that every callback sees one second.
    static void Seconds(int count) {
        for (int i = 0; i < count; ++i)
            host::headless::AdvanceClock(1000);
    }

    std::unique_ptr<cJXClock> mClock;
};

TEST_F(cJXClockTest, IsAServiceWithIdZeroAndAnswersItsInterfaces) {
    EXPECT_EQ(mClock->GetServiceID(), 0);
    for (uint32_t id : {kIID_cIJXClock, kIID_cIJXSystemService, kIID_cIJXUnknown}) {
        void* out = nullptr;
        EXPECT_TRUE(mClock->QueryInterface(id, &out)) << id;
        EXPECT_NE(out, nullptr);
        mClock->Release();
    }
    void* out = nullptr;
    EXPECT_FALSE(mClock->QueryInterface(kIID_cIJXWin, &out));
    uint32_t ticks = 0;
    EXPECT_TRUE(mClock->GetTicksPerDay(ticks));
    EXPECT_EQ(ticks, 1440u);
    EXPECT_FALSE(mClock->SetTicksPerDay(0));
    EXPECT_FALSE(mClock->SetTicksPerDay(86400001));
    mClock->GetTicksPerDay(ticks);
    EXPECT_EQ(ticks, 1440u) << "a refused pace changes nothing";
    cQLDate date(0);
    mClock->GetDate(date);
    EXPECT_EQ(date.GetDayNumber(), cQLDate().GetDayNumber()) << "starts on today's date";
    const cQLDateTime time(123456);
    cQLDateTime read;
    EXPECT_TRUE(mClock->SetTime(time));
    EXPECT_TRUE(mClock->GetTime(read));
    EXPECT_EQ(read.GetSeconds(), 123456);
}

TEST_F(cJXClockTest, TellsEachKindOfListenerOnItsDays) {
    RecordingListener listener;
    // Sunday 29 December 1996: the next days are a Monday, New Year's Eve and New Year's Day.
    StartDailyClock(Day(12, 29, 1996));
    EXPECT_TRUE(mClock->AddListener(&listener, kClockEveryDay, 10));
    EXPECT_TRUE(mClock->AddListener(&listener, kClockMonday, 20));
    EXPECT_TRUE(mClock->AddListenerFunction(RecordFunction, 30, kClockFirstOfMonth));
    EXPECT_TRUE(mClock->AddListener(&listener, kClockFirstOfYear, 40));
    EXPECT_TRUE(mClock->AddAlarm(&listener, cQLDate(Day(1, 2, 1997)), 50));
    EXPECT_TRUE(mClock->AddAlarmFunction(RecordFunction, 60, cQLDate(Day(1, 3, 1997))));
    for (uint32_t kind : {0u, kClockAlarm}) {
        EXPECT_FALSE(mClock->AddListener(&listener, kind, 0)) << kind;
        EXPECT_FALSE(mClock->AddListenerFunction(RecordFunction, 0, kind)) << kind;
    }
    EXPECT_FALSE(mClock->AddAlarm(&listener, cQLDate(Day(12, 29, 1996)), 0)) << "today";
    EXPECT_FALSE(mClock->AddAlarmFunction(RecordFunction, 0, cQLDate(Day(12, 1, 1996)))) << "the past";
    Seconds(5);
    const std::vector<Told> expected = {
        {kClockEveryDay, 10, Day(12, 30, 1996)},
        {kClockMonday, 20, Day(12, 30, 1996)},
        {kClockEveryDay, 10, Day(12, 31, 1996)},
        {kClockEveryDay, 10, Day(1, 1, 1997)},
        {0, 30, Day(1, 1, 1997)},
        {kClockFirstOfYear, 40, Day(1, 1, 1997)},
        {kClockEveryDay, 10, Day(1, 2, 1997)},
        {kClockAlarm, 50, Day(1, 2, 1997)},
        {kClockEveryDay, 10, Day(1, 3, 1997)},
        {0, 60, Day(1, 3, 1997)},
    };
    EXPECT_EQ(TakeTold(), expected);
    // Told alarms are gone; the listeners stay until removed.
    EXPECT_FALSE(mClock->RemoveAlarm(&listener, cQLDate(Day(1, 2, 1997))));
    EXPECT_TRUE(mClock->RemoveListener(&listener, kClockEveryDay));
    EXPECT_FALSE(mClock->RemoveListener(&listener, kClockEveryDay));
    // Removal looks at the pointer and the kind only.
    EXPECT_TRUE(mClock->RemoveListenerFunction(RecordFunction, kClockFirstOfMonth));
    EXPECT_FALSE(mClock->RemoveListener(&listener, kClockAlarm));
    Seconds(1);
    EXPECT_TRUE(TakeTold().empty());
}

TEST_F(cJXClockTest, AnAlarmPassedOverBySetDateNeverFiresAndStays) {
    RecordingListener listener;
    StartDailyClock(Day(3, 1, 1997));
    ASSERT_TRUE(mClock->AddAlarm(&listener, cQLDate(Day(3, 3, 1997)), 7));
    ASSERT_TRUE(mClock->AddAlarm(&listener, cQLDate(Day(3, 9, 1997)), 8));
    EXPECT_TRUE(mClock->SetDate(cQLDate(Day(3, 5, 1997))));
    Seconds(4);
    EXPECT_EQ(TakeTold(), (std::vector<Told>{{kClockAlarm, 8, Day(3, 9, 1997)}}));
    EXPECT_TRUE(mClock->RemoveAlarm(&listener, cQLDate(Day(3, 3, 1997))));
}

// A listener that removes the other one in the same tick.
class RemovingListener : public cIJXClockListener {
public:
    cIJXClockListener* other = nullptr;
    void OnClockEvent(const ClockEvent* event) override {
        Record(Told{event->kind, event->userData, ClockDay()});
        gClock->RemoveListener(other, kClockEveryDay);
    }
};

TEST_F(cJXClockTest, AListenerRemovedDuringATickIsNotToldAnyMore) {
    RecordingListener removed;
    RemovingListener remover;
    remover.other = &removed;
    StartDailyClock(Day(6, 1, 1997));
    mClock->AddListener(&remover, kClockEveryDay, 1);
    mClock->AddListener(&removed, kClockEveryDay, 2);
    Seconds(2);
    EXPECT_EQ(TakeTold(),
              (std::vector<Told>{{kClockEveryDay, 1, Day(6, 2, 1997)}, {kClockEveryDay, 1, Day(6, 3, 1997)}}));
}

TEST_F(cJXClockTest, PausesNestAndKeepTheTimeUpToTheFirstPause) {
    StartDailyClock(Day(1, 1, 1997));
    host::headless::AdvanceClock(600);
    EXPECT_TRUE(mClock->Pause());
    EXPECT_TRUE(mClock->Pause());
    Seconds(5);
    EXPECT_TRUE(mClock->Resume());
    Seconds(3);
    EXPECT_EQ(ClockDay(), Day(1, 1, 1997)) << "still paused";
    EXPECT_TRUE(mClock->Resume());
    // Kept: a Resume on a running clock is refused and changes nothing, so that the clock runs on and
    // the next Pause stops it.
    EXPECT_FALSE(mClock->Resume()) << "not paused";
    // 600 ms before the pause and 400 after it make one day.
    host::headless::AdvanceClock(400);
    EXPECT_EQ(ClockDay(), Day(1, 2, 1997));
    // The service's own Resume is not the clock's.
    mClock->Pause();
    cIJXSystemService* service = mClock.get();
    EXPECT_TRUE(service->Resume());
    Seconds(2);
    EXPECT_EQ(ClockDay(), Day(1, 2, 1997));
    EXPECT_TRUE(mClock->Resume());
    Seconds(2);
    EXPECT_EQ(ClockDay(), Day(1, 4, 1997));
}

TEST_F(cJXClockTest, CatchesUpAfterADelayUpToTheCap) {
    StartDailyClock(Day(1, 1, 1997));
    // The timer thread was held up: the next callback finds five periods passed.
    host::headless::AdvanceClock(5000);
    EXPECT_EQ(ClockDay(), Day(1, 6, 1997));
    // A tick a millisecond: a second is a thousand ticks, within the cap.
    ASSERT_TRUE(mClock->SetTicksPerDay(86400000));
    uint32_t start = ClockDay();
    Seconds(1);
    EXPECT_EQ(ClockDay() - start, 1000u);
    // A machine suspended for ten seconds: the cap, and the rest dropped rather than carried.
    start = ClockDay();
    host::headless::AdvanceClock(10000);
    EXPECT_EQ(ClockDay() - start, cJXClock::kMaxTicksPerCallback);
    start = ClockDay();
    Seconds(1);
    EXPECT_EQ(ClockDay() - start, 1000u);
}

TEST_F(cJXClockTest, ShutdownStopsTheTimerAndWaitsForARunningCallback) {
    StartDailyClock(Day(1, 1, 1997));
    ASSERT_TRUE(mClock->AddListenerFunction(HoldingFunction, 0, kClockEveryDay));
    ASSERT_TRUE(mClock->AddListenerFunction(RecordFunction, 1, kClockEveryDay));
    gEntered = false;
    gFinished = false;
    gRelease = false;
    std::thread advancer([] { host::headless::AdvanceClock(1000); });
    while (!gEntered)
        std::this_thread::yield();
    std::atomic<bool> shutDown{false};
    bool finishedAtShutdown = false;
    std::thread stopper([&] {
        EXPECT_TRUE(mClock->Shutdown());
        finishedAtShutdown = gFinished;
        shutDown = true;
    });
    while (host::detail::TimerKillsWaiting() != 1 && !shutDown)
        std::this_thread::yield();
    EXPECT_FALSE(shutDown) << "Shutdown waits for the tick";
    gRelease = true;
    stopper.join();
    advancer.join();
    EXPECT_TRUE(finishedAtShutdown);
    EXPECT_EQ(TakeTold(), (std::vector<Told>{{0, 1, Day(1, 2, 1997)}}));
    Seconds(5);
    EXPECT_TRUE(TakeTold().empty()) << "no listener is told after Shutdown";
    EXPECT_EQ(ClockDay(), Day(1, 2, 1997));
}

}  // namespace
