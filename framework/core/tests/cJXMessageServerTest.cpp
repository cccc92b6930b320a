/*
 * Tests a server that passes messages to the targets registered for their type. SendMessage
 * delivers during the call, while PostMessage queues the message until PumpMessages runs. The
 * targets write to one shared log, so a single comparison checks who was called, with what and in
 * which order. A target can also run an action that calls back into the server, which is how the
 * tests change registrations or post more messages in the middle of a delivery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/core/cJXMessageServer.h"

namespace {

// Records what it receives in a shared log, and runs an action on each message.
class RecordingTarget : public cIJXMessageTarget {
public:
    // Keeps a reference to the log, not a copy, so the log must outlive the target.
    RecordingTarget(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    bool DoMessage(const JXMessage& message) override {
        // The entry is written before the action runs, so deliveries that the action causes come
        // later in the log. "a:1/4" means target a, type 1, param1 4.
        mLog.push_back(mName + ":" + std::to_string(message.type) + "/" + std::to_string(message.param1));
        if (action)
            action(message);
        return true;
    }
    std::function<void(const JXMessage&)> action;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

JXMessage Message(uint32_t type, uintptr_t param = 0) {
    return JXMessage{type, param, 0, 0};
}

class cJXMessageServerTest : public testing::Test {
protected:
    // Declared before the targets that refer to it: members are built in this order and destroyed
    // in reverse.
    std::vector<std::string> log;
    RecordingTarget a{"a", log};
    RecordingTarget b{"b", log};
    RecordingTarget c{"c", log};
    cJXMessageServer server;
    using Log = std::vector<std::string>;
};

TEST_F(cJXMessageServerTest, SendReachesTheTypesTargetsOnceEachInOrderOfRegistration) {
    server.AddTarget(&b, 2);
    server.AddTarget(&a, 2);
    // A repeated registration adds no second delivery and does not move b behind a.
    server.AddTarget(&b, 2);
    server.AddTarget(&a, 3);
    // A target registered for type 0 is still not called when a message of type 0 is sent: the
    // expected log has no entry for c.
    server.AddTarget(&c, 0);
    const JXMessage two = Message(2), three = Message(3), none = Message(0), other = Message(4);
    for (const JXMessage* message : {&two, &three, &none, &other})
        EXPECT_TRUE(server.SendMessage(message));
    EXPECT_EQ(log, (Log{"b:2/0", "a:2/0", "a:3/0"}));

    log.clear();
    // Answers true although a was not registered for type 7.
    EXPECT_TRUE(server.RemoveTarget(&a, 7));
    server.RemoveTarget(&a, 3);
    server.SendMessage(&three);
    EXPECT_TRUE(log.empty());
    // Types 2 and 0 still have a target; type 3 went with its last one.
    EXPECT_EQ(server.GetTypeCount(), 2u);
}

TEST_F(cJXMessageServerTest, PostsWaitForThePumpAndAFrontPostGoesFirst) {
    server.AddTarget(&a, 1);
    const JXMessage first = Message(1, 1), second = Message(1, 2), urgent = Message(1, 3);
    server.PostMessage(&first, true);
    server.PostMessage(&second, true);
    // Posting with false puts the message at the front, so parameter 3 is delivered ahead of 1 and
    // 2.
    server.PostMessage(&urgent, false);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(server.PumpMessages(0));
    EXPECT_EQ(log, (Log{"a:1/3", "a:1/1", "a:1/2"}));
    log.clear();
    EXPECT_TRUE(server.PumpMessages(0));
    EXPECT_TRUE(log.empty());
}

TEST_F(cJXMessageServerTest, PostsMadeDuringAPumpAreDeliveredByTheSamePump) {
    server.AddTarget(&a, 1);
    server.AddTarget(&b, 2);
    // Handling parameter 4 posts a type 2 message with 4 * 10 = 40. The pump must look at the
    // queue again after each delivery to reach it in the same call.
    a.action = [&](const JXMessage& message) {
        const JXMessage later = Message(2, message.param1 * 10);
        server.PostMessage(&later, true);
    };
    const JXMessage start = Message(1, 4);
    server.PostMessage(&start, true);
    server.PumpMessages(0);
    EXPECT_EQ(log, (Log{"a:1/4", "b:2/40"}));
}

// Registration changes made by a target take effect at once and never disturb the delivery under way.
TEST_F(cJXMessageServerTest, TargetsChangedDuringDeliveryAreSkippedOrReachedAtOnce) {
    // Each case gets a fresh server.
    std::unique_ptr<cJXMessageServer> current;
    struct Case {
        const char* name;
        // Runs after a, b and c are registered for type 5 on the new server, because some cases
        // call the server here.
        std::function<void()> arrange;
        Log expected;
    };
    // The lambdas capture the pointer by reference, so each one works on the server of the case
    // being run, although none exists yet when the table is built.
    const Case cases[] = {
        {"a removes itself",
         [&] { a.action = [&](const JXMessage&) { current->RemoveTarget(&a, 5); }; },
         {"a:5/0", "b:5/0", "c:5/0"}},
        {"a removes b before its turn",
         [&] { a.action = [&](const JXMessage&) { current->RemoveTarget(&b, 5); }; },
         {"a:5/0", "c:5/0"}},
        {"b removes every target",
         [&] {
             // Here b removes itself while it is being called. By then a has had its turn, and c
             // must be skipped although the delivery had started with it registered.
             b.action = [&](const JXMessage&) {
                 for (cIJXMessageTarget* t : {static_cast<cIJXMessageTarget*>(&a), static_cast<cIJXMessageTarget*>(&b),
                                              static_cast<cIJXMessageTarget*>(&c)})
                     current->RemoveTarget(t, 5);
             };
         },
         {"a:5/0", "b:5/0"}},
        {"a removes and adds c again",
         [&] {
             a.action = [&](const JXMessage&) {
                 // Leaving and coming back before its turn must neither lose the message for c nor
                 // deliver it twice.
                 current->RemoveTarget(&c, 5);
                 current->AddTarget(&c, 5);
             };
         },
         {"a:5/0", "b:5/0", "c:5/0"}},
        {"c sends type 6 and adds a target for it",
         [&] {
             // Type 6 starts with a alone. While handling type 5, c adds b and sends a 6, so a
             // nested delivery for another type runs inside the first, and b already receives it.
             current->AddTarget(&a, 6);
             c.action = [&](const JXMessage& message) {
                 if (message.type == 5) {
                     current->AddTarget(&b, 6);
                     const JXMessage six = Message(6);
                     current->SendMessage(&six);
                 }
             };
         },
         {"a:5/0", "b:5/0", "c:5/0", "a:6/0", "b:6/0"}},
    };
    for (const Case& test : cases) {
        log.clear();
        // Actions from the case before would otherwise run in this one, since the targets are
        // shared by all cases.
        a.action = b.action = c.action = nullptr;
        current = std::make_unique<cJXMessageServer>();
        current->AddTarget(&a, 5);
        current->AddTarget(&b, 5);
        current->AddTarget(&c, 5);
        test.arrange();
        const JXMessage five = Message(5);
        current->SendMessage(&five);
        EXPECT_EQ(log, test.expected) << test.name;
    }
    // After "c sends...": the registrations that remain still work.
    log.clear();
    c.action = nullptr;
    const JXMessage six = Message(6);
    // The registration of b was made in the middle of a delivery, and this send shows that it
    // lasted.
    current->SendMessage(&six);
    EXPECT_EQ(log, (Log{"a:6/0", "b:6/0"}));
}

TEST_F(cJXMessageServerTest, RemovingTheLastTargetDuringDeliveryDropsTheType) {
    server.AddTarget(&a, 5);
    a.action = [&](const JXMessage&) { server.RemoveTarget(&a, 5); };
    const JXMessage five = Message(5);
    server.SendMessage(&five);
    EXPECT_EQ(server.GetTypeCount(), 0u);
    // With the type dropped, a second send finds no target, so the log keeps its single entry.
    server.SendMessage(&five);
    EXPECT_EQ(log, (Log{"a:5/0"}));
}

TEST_F(cJXMessageServerTest, AnswersItsIdsWithoutCounting) {
    for (uint32_t id : {kIID_cIJXMessageServer, kIID_cIJXUnknown}) {
        void* out = nullptr;
        EXPECT_TRUE(server.QueryInterface(id, &out));
        // The result is a bare void pointer that callers cast to the interface, so it must be the
        // address of exactly that base, for both ids.
        EXPECT_EQ(out, static_cast<cIJXMessageServer*>(&server));
    }
    void* out = nullptr;
    EXPECT_FALSE(server.QueryInterface(kIID_cIJXSystemService, &out));
    // Both calls answer 0: references do not keep the server alive, so its lifetime is up to its
    // owner.
    EXPECT_EQ(server.AddRef(), 0u);
    EXPECT_EQ(server.Release(), 0u);
}

}  // namespace
