// The cheat-code registry: a line beginning with a registered code, exactly, reaches that code's
// targets and the targets of every code (id 0), with the typed line in the message.
#include "framework/gfx/cJXCheatCodeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/InterfaceIds.h"
#include "framework/gfx/cIJXMessageTarget.h"

namespace {

// Records "name:line" for every cheat message.
class LineTarget : public cIJXMessageTarget {
public:
    // The log is borrowed, not owned. The fixture hands one vector to its three targets, so the
    // entries also show the order in which the targets were reached.
    LineTarget(std::vector<std::string>* log, std::string name) : mLog(log), mName(std::move(name)) {}
    bool DoMessage(const JXMessage& message) override {
        EXPECT_EQ(message.type, kJXMsgCheatCode);
        EXPECT_EQ(message.param2, 0u);
        // param1 holds the address of a string as an integer. The characters are copied out by
        // length into the log entry.
        const auto* line = reinterpret_cast<const cIJXString*>(message.param1);
        mLog->push_back(mName + ":" + std::string(line->GetData(), line->GetLength()));
        return true;
    }

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

class CheatCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "rosebud" begins "rosebud!", so one line can match two codes. Id 9 gets no target of its
        // own here, which leaves "klapaucius" to the target under id 0.
        ASSERT_TRUE(codes.AddCode(cQLString("rosebud"), 5));
        ASSERT_TRUE(codes.AddCode(cQLString("rosebud!"), 7));
        ASSERT_TRUE(codes.AddCode(cQLString("klapaucius"), 9));
        ASSERT_TRUE(codes.AddTarget(&everyCode, 0));
        ASSERT_TRUE(codes.AddTarget(&rosebud, 5));
        ASSERT_TRUE(codes.AddTarget(&bang, 7));
    }

    std::vector<std::string> Process(const char* line) {
        // Emptied first, so the returned copy holds what this one line caused.
        log.clear();
        codes.ProcessString(cQLString(line));
        return log;
    }

    cJXCheatCodeManager codes;
    std::vector<std::string> log;
    LineTarget everyCode{&log, "all"};
    LineTarget rosebud{&log, "5"};
    LineTarget bang{&log, "7"};
};

TEST_F(CheatCodeTest, ALineBeginningWithACodeReachesItsTargetsWithTheWholeLine) {
    using Log = std::vector<std::string>;
    const struct {
        const char* line;
        Log reached;
    } cases[] = {
        {"rosebud", {"all:rosebud", "5:rosebud"}},
        {"rosebud;;;", {"all:rosebud;;;", "5:rosebud;;;"}},
        // A code that begins another: both, in the order the codes were registered.
        {"rosebud! 1000", {"all:rosebud! 1000", "5:rosebud! 1000", "all:rosebud! 1000", "7:rosebud! 1000"}},
        {"klapaucius", {"all:klapaucius"}},
        {" rosebud", {}},
        {"Rosebud", {}},
        {"rose", {}},
        {"nothing", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Process(c.line), c.reached) << c.line;
    // The result does not say whether a code matched: an empty line gives false, while "x", which
    // begins with no code, gives true.
    EXPECT_FALSE(codes.ProcessString(cQLString("")));
    EXPECT_TRUE(codes.ProcessString(cQLString("x")));
}

TEST_F(CheatCodeTest, DuplicatesAreRefusedAndRemovalsTakeOnlyWhatTheySay) {
    EXPECT_FALSE(codes.AddCode(cQLString("rosebud"), 11));  // the same text under another id
    EXPECT_FALSE(codes.AddTarget(&rosebud, 5));
    // One target may stand under several ids; it is the pair of target and id that must be unique.
    EXPECT_TRUE(codes.AddTarget(&rosebud, 9));
    EXPECT_EQ(Process("klapaucius"), (std::vector<std::string>{"all:klapaucius", "5:klapaucius"}));
    EXPECT_TRUE(codes.RemoveTarget(&rosebud, 9));
    EXPECT_TRUE(codes.RemoveTarget(&rosebud, 9));  // nothing left to remove: still true
    EXPECT_EQ(Process("klapaucius"), std::vector<std::string>{"all:klapaucius"});

    ASSERT_TRUE(codes.AddCode(cQLString("iddqd"), 5));
    EXPECT_TRUE(codes.RemoveCode(5));  // the first code of id 5 only
    // Not even the target under id 0 hears a line that no code matches. The target under id 5
    // outlives the removed code, so "iddqd" still reaches it.
    EXPECT_EQ(Process("rosebud"), std::vector<std::string>{});
    EXPECT_EQ(Process("iddqd"), (std::vector<std::string>{"all:iddqd", "5:iddqd"}));
    EXPECT_FALSE(codes.RemoveCode(42));
    // Three codes from SetUp, plus "iddqd", minus "rosebud".
    EXPECT_EQ(codes.GetCodeCount(), 3u);
}

TEST_F(CheatCodeTest, ActiveIdsAreASetAndTheRegistryAnswersOnlyItsOwnIds) {
    EXPECT_TRUE(codes.SetCodeActive(5, true));
    // Setting an id twice is undone by one clear, as no count is kept.
    EXPECT_TRUE(codes.SetCodeActive(5, true));
    EXPECT_TRUE(codes.IsCodeActive(5));
    EXPECT_TRUE(codes.SetCodeActive(5, false));
    EXPECT_FALSE(codes.IsCodeActive(5));
    EXPECT_TRUE(codes.SetCodeActive(-1, false));
    // A recognised code changes nothing in the registry.
    Process("rosebud");
    EXPECT_FALSE(codes.IsCodeActive(5));

    void* found = nullptr;
    EXPECT_TRUE(codes.QueryInterface(kIID_cIJXCheatCodeManager, &found));
    // The query yields a bare address, so the object is cast to the interface before comparing: a
    // base may lie at another address than the whole object.
    EXPECT_EQ(found, static_cast<cIJXCheatCodeManager*>(&codes));
    EXPECT_TRUE(codes.QueryInterface(kIID_cIJXUnknown, &found));
    EXPECT_FALSE(codes.QueryInterface(kIID_cIJXWin, &found));
    EXPECT_EQ(codes.AddRef(), 0u);
    EXPECT_EQ(codes.Release(), 0u);
}

}  // namespace
