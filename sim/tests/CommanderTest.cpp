/*
 * Checks how commands reach live Commander objects while handlers create and destroy them
 * mid-walk. Each Probe appends its name and the code to a shared log, then runs an optional
 * callback, so the log string shows the exact delivery order. Delivery runs from newest to oldest,
 * which makes construction order part of every expected string.
 */
#include <gtest/gtest.h>

#include "sim/tree/Commander.h"

#include <functional>
#include <memory>
#include <string>

namespace {

class Probe : public Commander {
public:
    Probe(std::string name, std::string* log, int32_t kind = 0) : name_(std::move(name)), log_(log) { SetKind(kind); }
    int16_t DoCommand(int16_t code, int32_t argument) override {
        *log_ += name_ + ":" + std::to_string(code) + " ";
        // The handler may destroy this commander: touch no member after it.
        const int16_t result = handles ? 1 : 0;
        // Runs a copy, because a callback that deletes this probe also destroys onCommand while it
        // is still executing.
        if (std::function<void()> handler = onCommand) {
            handler();
        }
        return result;
    }
    std::function<void()> onCommand;
    bool handles = false;

private:
    std::string name_;
    std::string* log_;
};

TEST(CommanderTest, DeliversNewestFirstAndSurvivesRemovalOfAnyCommander) {
    EXPECT_EQ(Commander::Broadcast(130, 0), 0);
    std::string log;
    auto a = std::make_unique<Probe>("a", &log);
    auto b = std::make_unique<Probe>("b", &log);
    auto c = std::make_unique<Probe>("c", &log);
    auto d = std::make_unique<Probe>("d", &log);
    EXPECT_LT(a->GetSerial(), d->GetSerial());
    std::unique_ptr<Probe> created;
    // d deletes itself and c (the next one, already read as the walk's next link), b creates one.
    d->onCommand = [&] {
        c.reset();
        d.reset();
    };
    b->onCommand = [&] {
        // The second broadcast reaches b again; without this check it would replace the probe made
        // during the first.
        if (!created) {
            created = std::make_unique<Probe>("new", &log);
        }
    };
    a->handles = true;
    EXPECT_EQ(Commander::Broadcast(131, 7), 1);
    // The probe b created is newer than b, so this walk has already passed its place; only the
    // next broadcast reaches it.
    EXPECT_EQ(log, "d:131 b:131 a:131 ");
    log.clear();
    EXPECT_EQ(Commander::Broadcast(132, 7), 1);
    EXPECT_EQ(log, "new:132 b:132 a:132 ");
}

TEST(CommanderTest, NestedBroadcastsAndRemovalInsideThem) {
    std::string log;
    auto a = std::make_unique<Probe>("a", &log);
    auto b = std::make_unique<Probe>("b", &log);
    auto c = std::make_unique<Probe>("c", &log);
    // c broadcasts again; inside it b deletes a, which both walks were about to reach.
    bool nested = false;
    c->onCommand = [&] {
        // Delivery of code 2 re-enters this callback, which would otherwise broadcast without end.
        if (!nested) {
            nested = true;
            Commander::Broadcast(2, 0);
        }
    };
    b->onCommand = [&] { a.reset(); };
    EXPECT_EQ(Commander::Broadcast(1, 0), 0);
    // The inner walk finishes c:2 b:2 before the outer one resumes at b; a is gone by then, and
    // resetting it again does nothing.
    EXPECT_EQ(log, "c:1 c:2 b:2 b:1 ");
}

TEST(CommanderTest, BroadcastToKindStopsAtFirstHandler) {
    std::string log;
    Probe a("a", &log, 5);
    Probe b("b", &log, 0);
    Probe c("c", &log, 5);
    a.handles = true;
    c.handles = true;
    EXPECT_EQ(Commander::BroadcastToKind(5, 9, 0, true), 1);
    EXPECT_EQ(log, "c:9 ");
    log.clear();
    // Both probes of kind 5 handle the command, yet the result is 1, not a count.
    EXPECT_EQ(Commander::BroadcastToKind(5, 9, 0, false), 1);
    EXPECT_EQ(log, "c:9 a:9 ");
    EXPECT_EQ(Commander::BroadcastToKind(3, 9, 0, false), 0);
}

}  // namespace
