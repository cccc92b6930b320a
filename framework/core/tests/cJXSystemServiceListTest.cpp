/*
 * Tests a list that keeps services sorted by id and walks it to start, stop, tick or notify them.
 * Init, tick, install and suspend run from the highest id to the lowest, and shutdown and resume
 * the other way. Services with equal ids keep their adding order on the way up and are met in
 * reverse on the way down. The services log each call and give preset answers, so the tests can
 * compare the order of a walk and see how a failure affects its result and the running state.
 */
#include "framework/core/cJXSystemServiceList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/cJXSystemService.h"

namespace {

// A service that writes every call into a shared log and answers as it was told.
class LoggingService : public cJXSystemService {
public:
    LoggingService(int32_t id, std::string name, std::vector<std::string>& log)
        : cJXSystemService(id), mName(std::move(name)), mLog(log) {}
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return Record("Init", initResult); }
    bool Shutdown() override { return Record("Shutdown", shutdownResult); }
    bool Notify(uint32_t) override { return Record("Notify", notifyResult); }
    bool Suspend() override { return Record("Suspend", true); }
    bool Resume() override { return Record("Resume", true); }
    // Answers false, yet TickAll still reaches every service in the test of walking order.
    bool OnTick(uint32_t pass) override { return Record("Tick" + std::to_string(pass), false); }
    void Install() override { Record("Install", true); }
    // Changes the id behind the list's back, as the list is not told.
    void ChangeId(int32_t id) { mServiceId = id; }

    // The preset answers are read at the time of a call, so a test can change them between two
    // walks.
    bool initResult = true;
    bool shutdownResult = true;
    bool notifyResult = true;

private:
    // Logs before answering, so a call that fails is in the log as well.
    bool Record(const std::string& what, bool result) {
        mLog.push_back(mName + "." + what);
        return result;
    }
    std::string mName;
    std::vector<std::string>& mLog;
};

class ServiceListTest : public ::testing::Test {
protected:
    // The list gets a plain pointer while mServices owns the object. Each service has its own
    // allocation, so the returned reference stays valid when the vector grows.
    LoggingService& Make(int32_t id, const std::string& name) {
        mServices.push_back(std::make_unique<LoggingService>(id, name, log));
        mList.Add(mServices.back().get());
        return *mServices.back();
    }
    std::vector<std::string> log;
    cJXSystemServiceList mList;
    std::vector<std::unique_ptr<LoggingService>> mServices;
};

TEST_F(ServiceListTest, WalksRunInTheirDirectionWithEqualIdsInAddingOrder) {
    Make(0, "queue");
    Make(-2000000, "app");
    Make(2000000, "files");
    Make(0, "clock");  // same id as the queue manager, added after it

    mList.InitAll();
    EXPECT_EQ(log, (std::vector<std::string>{"files.Init", "clock.Init", "queue.Init", "app.Init"}));
    log.clear();
    // Stopping mirrors starting exactly, including the two services with id 0: the last one
    // started is the first one stopped.
    mList.ShutdownAll();
    EXPECT_EQ(log, (std::vector<std::string>{"app.Shutdown", "queue.Shutdown", "clock.Shutdown", "files.Shutdown"}));
    log.clear();
    mList.TickAll(7);
    EXPECT_EQ(log, (std::vector<std::string>{"files.Tick7", "clock.Tick7", "queue.Tick7", "app.Tick7"}));
    log.clear();
    // Resume climbs and suspend descends, so the service with the lowest id is both the first and
    // the last entry.
    mList.ResumeAll();
    mList.SuspendAll();
    EXPECT_EQ(log.front(), "app.Resume");
    EXPECT_EQ(log.back(), "app.Suspend");
}

// As the plug-in manager does: a starting service adds services above and below its own id. Each
// service starts once; only the one below is started by the same walk.
TEST_F(ServiceListTest, ServicesAddedWhileStartingAreStartedOnlyBelowTheAddingOne) {
    class AddingService : public LoggingService {
    public:
        AddingService(cJXSystemServiceList& list, LoggingService& above, LoggingService& below,
                      std::vector<std::string>& log)
            : LoggingService(5000000, "manager", log), mList(list), mAbove(above), mBelow(below) {}
        bool Init() override {
            // The walk is at 5000000 when this runs. An entry at 6000000 lies behind it and is
            // missed, while one at 100 is still ahead and is started before the queue at 0.
            mList.Add(&mAbove);
            mList.Add(&mBelow);
            return LoggingService::Init();
        }

    private:
        cJXSystemServiceList& mList;
        LoggingService& mAbove;
        LoggingService& mBelow;
    };
    LoggingService above(6000000, "above", log);
    LoggingService below(100, "below", log);
    Make(10000000, "host");
    AddingService manager(mList, above, below, log);
    mList.Add(&manager);
    Make(0, "queue");
    mList.InitAll();
    EXPECT_EQ(log, (std::vector<std::string>{"host.Init", "manager.Init", "below.Init", "queue.Init"}));
    EXPECT_FALSE(above.IsServiceRunning());
}

TEST_F(ServiceListTest, FailedInitStaysNotRunningAndTheWalkGoesOn) {
    LoggingService& high = Make(10, "high");
    LoggingService& failing = Make(5, "failing");
    LoggingService& low = Make(1, "low");
    // The failing service sits in the middle of the downward walk, so the start of low proves that
    // the walk went on. InitAll answers true all the same.
    failing.initResult = false;

    EXPECT_TRUE(mList.InitAll());
    EXPECT_TRUE(high.IsServiceRunning());
    EXPECT_FALSE(failing.IsServiceRunning());
    EXPECT_TRUE(low.IsServiceRunning());
}

TEST_F(ServiceListTest, FailedShutdownIsReportedAndLeavesThatServiceRunning) {
    LoggingService& a = Make(1, "a");
    LoggingService& b = Make(2, "b");
    LoggingService& c = Make(3, "c");
    mList.InitAll();
    // Set after InitAll, so b is running when its shutdown fails. The walk goes up through 1, 2
    // and 3, and c is still stopped after the failure.
    b.shutdownResult = false;

    EXPECT_FALSE(mList.ShutdownAll());
    EXPECT_FALSE(a.IsServiceRunning());
    EXPECT_TRUE(b.IsServiceRunning());
    EXPECT_FALSE(c.IsServiceRunning());
}

// One row of the table: the two flags for NotifyAll, the answer it must give and the calls it must
// make.
struct NotifyCase {
    const char* name;
    bool reverse;
    bool stop;
    bool expected;
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NotifyCase. It prints the name in place of the raw bytes.
void PrintTo(const NotifyCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so parameters are added through WithParamInterface rather
// than TestWithParam.
class NotifyWalkTest : public ServiceListTest, public ::testing::WithParamInterface<NotifyCase> {};

// Services 1, 2 and 3; service 2 fails its Notify.
TEST_P(NotifyWalkTest, StopsAndAnswersAsItsFlagsSay) {
    const NotifyCase& c = GetParam();
    Make(1, "s1");
    Make(2, "s2").notifyResult = false;
    Make(3, "s3");
    // NotifyAll takes stop before reverse, the opposite of the order of the fields in NotifyCase.
    EXPECT_EQ(mList.NotifyAll(9, c.stop, c.reverse), c.expected);
    EXPECT_EQ(log, c.calls);
}

// The flags mean different things in each direction. Going forward, stop decides whether s3 is
// still called after s2 fails, and the answer is false either way. In reverse, the failure ends
// the walk at s2 in both rows, and stop decides whether the answer is false or true.
INSTANTIATE_TEST_SUITE_P(
    Table, NotifyWalkTest,
    ::testing::Values(NotifyCase{"ForwardGoesOn", false, false, false, {"s1.Notify", "s2.Notify", "s3.Notify"}},
                      NotifyCase{"ForwardStops", false, true, false, {"s1.Notify", "s2.Notify"}},
                      NotifyCase{"ReverseEndsButAnswersTrue", true, false, true, {"s3.Notify", "s2.Notify"}},
                      NotifyCase{"ReverseEndsAndAnswersFalse", true, true, false, {"s3.Notify", "s2.Notify"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceListTest, EmptyListWalksSucceed) {
    EXPECT_TRUE(mList.InitAll());
    EXPECT_TRUE(mList.ShutdownAll());
    EXPECT_TRUE(mList.SuspendAll());
    EXPECT_TRUE(mList.ResumeAll());
    // With no service to fail, the answer is true in both directions, even with the stop flag set.
    EXPECT_TRUE(mList.NotifyAll(1, true, true));
    EXPECT_TRUE(mList.NotifyAll(1, true, false));
}

TEST_F(ServiceListTest, AddListKeepsOrderAndKeysAndIgnoresLaterIdChanges) {
    Make(0, "first");
    LoggingService& moved = Make(0, "second");
    moved.ChangeId(100);  // stays under its old key

    cJXSystemServiceList copy(mList);
    // Both entries share key 0, so the downward walk meets the later one first. That order shows
    // that the copy kept the adding order.
    copy.InstallAll();
    EXPECT_EQ(log, (std::vector<std::string>{"second.Install", "first.Install"}));
    EXPECT_EQ(copy.GetCount(), 2u);
}

}  // namespace
