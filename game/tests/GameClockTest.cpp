// The application holds the game clock and runs it as one of its services.
#include <gtest/gtest.h>

#include "framework/platform/cJXClock.h"
#include "game/app/cTovisApp.h"
#include "host/Headless.h"

namespace {

TEST(GameClockTest, TheApplicationRunsTheClockAsAServiceAndStopsItAtShutDown) {
    host::headless::Reset();
    {
        cTovisApp app("Tovis.exe");
        app.AddAppServices();
        cJXClock* clock = app.GetClock();
        int listed = 0;
        for (const auto& [id, service] : app.GetServiceList()->Entries()) {
            if (service == static_cast<cIJXSystemService*>(clock)) {
                ++listed;
                EXPECT_EQ(id, kClockServiceId);
            }
        }
        ASSERT_EQ(listed, 1);
        ASSERT_TRUE(clock->SetTicksPerDay(86400));
        const cQLDate start(cQLDate::DayNumberOf(5, 1, 1997));
        clock->SetDate(start);
        app.GetServiceList()->InitAll();
        EXPECT_TRUE(clock->IsServiceRunning());
        host::headless::AdvanceClock(2000);
        cQLDate date(0);
        clock->GetDate(date);
        EXPECT_EQ(date.GetDayNumber(), start.GetDayNumber() + 2);
        app.GetServiceList()->ShutdownAll();
        // The timer is stopped with the services: the days stand still through the rest of the teardown.
        host::headless::AdvanceClock(5000);
        clock->GetDate(date);
        EXPECT_EQ(date.GetDayNumber(), start.GetDayNumber() + 2);
    }
    host::headless::Reset();
}

}  // namespace
