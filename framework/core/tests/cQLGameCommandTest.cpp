/*
 * Tests the game command's queues and pair lists, and the chain of factories that commands are
 * dispatched to. Ints and values are popped destructively, while pairs are walked with a callback
 * and stay in place. Factories form a tree that is asked children first until one accepts. Both
 * kinds of object are reference counted, so several tests rely on the order of AddRef, Release and
 * hand-over to end without a leak.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cJXApp.h"
#include "framework/core/cQLGameCommand.h"
#include "framework/core/cQLGameCommandFactory.h"

namespace {

class TestCommand : public cQLGameCommand {
public:
    bool Execute() override { return true; }
};

std::vector<uint32_t> gVisited;
uint32_t Visit(uint32_t first, uint32_t second, uint32_t user) {
    // Each call appends three numbers, so the flat list shows both the order of the calls and the
    // user value passed through. Three pairs give nine entries.
    gVisited.insert(gVisited.end(), {first, second, user});
    return 0;
}

TEST(cQLGameCommandTest, ListsAreFirstInFirstOutAndIndependent) {
    TestCommand command;
    command.PushInt(1);
    command.PushInt(2);
    command.PushValue(7);
    EXPECT_EQ(command.GetIntCount(), 2u);
    EXPECT_EQ(command.GetValueCount(), 1u);
    uint32_t out = 0;
    EXPECT_TRUE(command.PopInt(out));
    EXPECT_EQ(out, 1u);
    EXPECT_TRUE(command.PopInt(out));
    EXPECT_EQ(out, 2u);
    // A marker value shows that a failed pop leaves the out parameter unwritten.
    out = 99;
    EXPECT_FALSE(command.PopInt(out));
    EXPECT_EQ(out, 99u);
    EXPECT_TRUE(command.PopValue(out));
    EXPECT_EQ(out, 7u);
    EXPECT_FALSE(command.PopValue(out));
}

TEST(cQLGameCommandTest, PairWalksVisitOldestFirstAndKeepThePairs) {
    TestCommand command;
    gVisited.clear();
    // A walk over an empty list answers false and never calls the visitor.
    EXPECT_FALSE(command.ForEachPair(Visit, 0));
    EXPECT_TRUE(gVisited.empty());
    for (uint32_t i = 1; i <= 3; ++i)
        command.PushPair(i, i * 10);
    command.PushSecondPair(5, 6);
    EXPECT_TRUE(command.ForEachPair(Visit, 9));
    EXPECT_EQ(gVisited, (std::vector<uint32_t>{1, 10, 9, 2, 20, 9, 3, 30, 9}));
    gVisited.clear();
    // The second walk finds the same three pairs, so walking does not consume them.
    EXPECT_TRUE(command.ForEachPair(Visit, 0));
    EXPECT_EQ(gVisited.size(), 9u);
    gVisited.clear();
    EXPECT_TRUE(command.ForEachSecondPair(Visit, 1));
    EXPECT_EQ(gVisited, (std::vector<uint32_t>{5, 6, 1}));
    EXPECT_EQ(command.GetIntCount(), 0u);
}

TEST(cQLGameCommandTest, ReleaseToZeroDeletesTheCommand) {
    auto* command = new TestCommand();
    void* out = nullptr;
    EXPECT_TRUE(command->QueryInterface(kIID_cIJXGameCommand, &out));
    EXPECT_EQ(out, static_cast<cIJXGameCommand*>(command));
    EXPECT_TRUE(command->QueryInterface(kIID_cIJXUnknown, &out));
    EXPECT_FALSE(command->QueryInterface(kIID_cIJXGameCommandFactory, &out));
    // The two granted queries made two references and the refused one added none.
    EXPECT_EQ(command->Release(), 1u);
    EXPECT_EQ(command->Release(), 0u);  // the sanitizers report a leak when this does not delete
}

// A factory that logs every command it is asked to handle and accepts one command value.
class LoggingFactory : public cQLGameCommandFactory {
public:
    LoggingFactory(std::string name, uint32_t accepts, std::vector<std::string>& log)
        : mName(std::move(name)), mAccepts(accepts), mLog(log) {}
    bool HandleCommand(uint32_t a, uint32_t, uint32_t) override {
        // Logged before the answer is decided, so factories that refuse show up in the log as
        // well.
        mLog.push_back(mName);
        return a == mAccepts;
    }

private:
    std::string mName;
    uint32_t mAccepts;
    std::vector<std::string>& mLog;
};

// Made with one reference, as the component host hands factories out.
LoggingFactory* Make(const char* name, uint32_t accepts, std::vector<std::string>& log) {
    auto* factory = new LoggingFactory(name, accepts, log);
    // This reference passes to the chain in AddFactory, so the tests do not release the factories
    // themselves.
    factory->AddRef();
    return factory;
}

TEST(cQLGameCommandFactoryTest, ChainsAreAskedDepthFirstAndTheFirstTrueAnswerWins) {
    struct Case {
        uint32_t command;
        bool handled;
        std::vector<std::string> asked;
    };
    // app -> [f1 -> [f11], f2]; each factory handles the command of its own number.
    const Case cases[] = {
        {11, true, {"f11"}},
        {1, true, {"f11", "f1"}},
        {2, true, {"f11", "f1", "f2"}},
        {3, false, {"f11", "f1", "f2"}},
    };
    // Declared before the application factory and therefore destroyed after it, because the
    // chained factories hold a reference to this log.
    std::vector<std::string> log;
    cJXApp::cDefaultGameCommandFactory app;
    LoggingFactory* f1 = Make("f1", 1, log);
    EXPECT_TRUE(f1->AddFactory(Make("f11", 11, log)));
    EXPECT_TRUE(app.AddFactory(f1));
    EXPECT_TRUE(app.AddFactory(Make("f2", 2, log)));
    EXPECT_FALSE(app.AddFactory(nullptr));
    EXPECT_EQ(app.GetFactoryCount(), 2u);
    for (const Case& test : cases) {
        log.clear();
        // Command 1 asks f11 before its parent f1, and f2 is never reached because f1 accepts.
        // Command 3 is refused by all three.
        EXPECT_EQ(app.Dispatch(test.command, 0, 0), test.handled) << test.command;
        EXPECT_EQ(log, test.asked) << test.command;
    }
    void* out = nullptr;
    EXPECT_TRUE(app.QueryInterface(kIID_cIJXGameCommandFactory, &out));
    EXPECT_EQ(out, static_cast<cIJXGameCommandFactory*>(&app));
    app.RemoveRef();
    // The chained factories are released with the application's factory (a leak otherwise).
}

}  // namespace
