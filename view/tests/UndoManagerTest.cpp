// The undo manager against a plain list model over random adds, undos and redos with records that fail
// on demand: the counts, the records' states, the broadcasts, each record deleted exactly once and the
// oldest dropped past the depth. Then the object reference table's shared, never reused handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>
#include <vector>

#include "sim/tree/CommandCodes.h"
#include "sim/tree/Commander.h"
#include "view/tools/ObjectRefTable.h"
#include "view/tools/UndoManager.h"

namespace {

// Checks that undo records are applied, moved between the stacks and deleted exactly when they
// should be. Test records fail on request and enter their number here when destroyed, a multiset
// so that a double deletion would show as a repeated number. One test runs the manager and a
// simple model side by side and compares them after nearly every step; others look at single rules
// of ownership and state. The last tests cover handles that stand for object ids and outlive a
// change or deletion of the object.
std::multiset<int> gDeleted;

class TestRecord : public Undoable {
public:
    explicit TestRecord(int number) : number(number) {}
    ~TestRecord() override { gDeleted.insert(number); }
    // 0 means success and anything else failure; the flags let a test choose the outcome just
    // before the call.
    int32_t DoIt() override { return failDo ? 1 : 0; }
    int32_t UndoIt() override { return failUndo ? 1 : 0; }
    int32_t RedoIt() override { return failRedo ? 1 : 0; }

    int number;
    bool failDo = false;
    bool failUndo = false;
    bool failRedo = false;
};

class UndoListener : public Commander {
public:
    int16_t DoCommand(int16_t code, int32_t argument) override {
        // Being constructed is enough to receive broadcasts; other codes are ignored so that they
        // do not disturb the count.
        if (code == kCmdUndoState) {
            ++heard;
            EXPECT_EQ(argument, 0);
        }
        return 0;
    }
    int heard = 0;
};

class UndoManagerTest : public ::testing::Test {
protected:
    void SetUp() override { gDeleted.clear(); }
    // A record made and handed over as the tools do: their own reference around the add.
    TestRecord* Add(UndoManager& manager, int number, bool failDo = false) {
        auto* record = new TestRecord(number);
        record->failDo = failDo;
        // This reference keeps the record alive through Add even when the manager refuses it.
        // After the Release a refused record is gone, so the returned pointer may be used only if
        // the add succeeded.
        record->AddReference();
        manager.Add(record);
        record->Release();
        return record;
    }
};

TEST_F(UndoManagerTest, FollowsAListModelOverRandomWork) {
    // A fixed seed makes each run take the same path, so a failing step can be reproduced.
    std::mt19937 random(49);
    UndoListener listener;
    // The model: numbers of the records on each stack, oldest / first pushed first.
    std::deque<int> undo;
    std::vector<int> redo;
    // Maps a number to its record, null once the record should be gone. Each step adds at most one
    // record, so 3000 steps fit within 4000 places.
    std::vector<TestRecord*> live(4000, nullptr);
    int next = 0;
    int expectedBroadcasts = 0;
    int expectedDeletes = 0;
    {
        // The manager lives in an inner block so that its destructor has run before the final
        // counts.
        UndoManager manager;
        const auto dropAll = [&](auto& stack) {
            for (int number : stack) {
                live[static_cast<size_t>(number)] = nullptr;
                ++expectedDeletes;
            }
            stack.clear();
        };
        for (int step = 0; step < 3000; ++step) {
            // Out of 100 rolls about 55 add, 25 undo and 20 redo, and one step in 12 is made to
            // fail.
            const int roll = static_cast<int>(random() % 100);
            const bool fail = random() % 12 == 0;
            if (roll < 55) {
                const int number = next++;
                TestRecord* record = Add(manager, number, fail);
                // A failed add costs more than the new record: both stacks are emptied too, since
                // the house may no longer match what they describe.
                if (fail) {
                    ++expectedDeletes;  // not kept
                    dropAll(undo);
                    dropAll(redo);
                    continue;  // no broadcast
                }
                live[static_cast<size_t>(number)] = record;
                // A full undo stack loses its oldest record, at the front, to make room for the
                // new one.
                if (undo.size() == UndoManager::kUndoDepth) {
                    live[static_cast<size_t>(undo.front())] = nullptr;
                    ++expectedDeletes;
                    undo.pop_front();
                }
                undo.push_back(number);
                // A new action makes the undone ones unreachable, so they are deleted.
                dropAll(redo);
                ++expectedBroadcasts;
            } else if (roll < 80) {
                if (!undo.empty()) {
                    // The model is brought up to date before the manager acts, because the record
                    // may be deleted by the call and its flag could not be set afterwards.
                    TestRecord* top = live[static_cast<size_t>(undo.back())];
                    top->failUndo = fail;
                    if (fail) {
                        EXPECT_EQ(top->GetState(), kUndoableDone);
                        // A failed undo drops the whole undo stack but leaves the redo stack
                        // alone. The broadcast is still sent, unlike after a failed add.
                        dropAll(undo);
                    } else {
                        redo.push_back(undo.back());
                        undo.pop_back();
                    }
                    ++expectedBroadcasts;
                }
                manager.Undo();  // an empty stack is left alone
            } else {
                if (!redo.empty()) {
                    TestRecord* top = live[static_cast<size_t>(redo.back())];
                    top->failRedo = fail;
                    if (fail) {
                        // The mirror image of a failed undo: the redo stack goes and the undo
                        // stack stays.
                        dropAll(redo);
                    } else {
                        undo.push_back(redo.back());
                        redo.pop_back();
                    }
                    ++expectedBroadcasts;
                }
                manager.Redo();
            }
            ASSERT_EQ(manager.GetUndoCount(), static_cast<int32_t>(undo.size())) << step;
            ASSERT_EQ(manager.GetRedoCount(), static_cast<int32_t>(redo.size())) << step;
            // Undo and redo just move records across and an add empties the redo stack, so both
            // stacks together stay within the depth.
            ASSERT_LE(undo.size() + redo.size(), static_cast<size_t>(UndoManager::kUndoDepth));
            for (int number : undo)
                ASSERT_EQ(live[static_cast<size_t>(number)]->GetState(), kUndoableDone) << step;
            for (int number : redo)
                ASSERT_EQ(live[static_cast<size_t>(number)]->GetState(), kUndoableUndone) << step;
            ASSERT_EQ(static_cast<int>(gDeleted.size()), expectedDeletes) << step;
            ASSERT_EQ(listener.heard, expectedBroadcasts) << step;
        }
        // Guards against a run that did too little to prove anything; about 1650 adds are
        // expected.
        EXPECT_GT(next, 1000);
    }
    // The manager's end releases the rest; every record went exactly once.
    EXPECT_EQ(static_cast<int>(gDeleted.size()), next);
    // As many deletions as records, with no number twice, means each record was deleted exactly
    // once.
    EXPECT_EQ(std::set<int>(gDeleted.begin(), gDeleted.end()).size(), gDeleted.size());
}

TEST_F(UndoManagerTest, TheRecordOverTheDepthDropsTheOldestUnlessSomeoneHoldsIt) {
    UndoManager manager;
    TestRecord* oldest = Add(manager, 0);
    oldest->AddReference();  // still held elsewhere
    // Together with record 0 this fills the stack exactly, so the next add is the first to push
    // one out.
    for (int i = 1; i < UndoManager::kUndoDepth; ++i)
        Add(manager, i);
    Add(manager, 1000);
    EXPECT_EQ(manager.GetUndoCount(), UndoManager::kUndoDepth);
    EXPECT_TRUE(gDeleted.empty());
    // The manager gave up its reference to record 0 and the test's own is the one left. Record 1,
    // which nobody else holds, is deleted at once when its turn comes.
    EXPECT_EQ(oldest->GetReferenceCount(), 1);
    Add(manager, 1001);
    EXPECT_EQ(gDeleted, std::multiset<int>{1});
    oldest->Release();
    EXPECT_EQ(gDeleted, (std::multiset<int>{0, 1}));
}

TEST_F(UndoManagerTest, UndoingANewRecordAppliesItFirst) {
    struct Case {
        bool failDo;
        int32_t state;
    };
    for (const Case c : {Case{false, kUndoableUndone}, Case{true, kUndoableFailed}}) {
        TestRecord record(7);
        record.failDo = c.failDo;
        // A new record has not been done yet, so Undo runs DoIt first. If that fails, its error is
        // returned and the state becomes failed.
        EXPECT_EQ(record.Undo(), c.failDo ? 1 : 0);
        EXPECT_EQ(record.GetState(), c.state);
        // This succeeds although failDo is still set in the second case, so Redo goes through
        // RedoIt and not DoIt.
        EXPECT_EQ(record.Redo(), 0);
        EXPECT_EQ(record.GetState(), kUndoableDone);
    }
}

TEST(ObjectRefTableTest, HandlesAreSharedCountedReboundAndNeverReused) {
    ObjectRefTable table;
    const int32_t first = table.Acquire(12);
    const int32_t again = table.Acquire(12);
    EXPECT_EQ(first, again);
    EXPECT_EQ(table.CountOf(first), 2);
    const int32_t other = table.Acquire(13);
    EXPECT_NE(other, first);
    // Both holders share one entry, so a single Rebind moves them together to the new id.
    table.Rebind(first, 57);
    EXPECT_EQ(table.ObjectIdOf(first), 57);
    EXPECT_EQ(table.ObjectIdOf(again), 57);
    EXPECT_EQ(table.ObjectIdOf(0), 0);
    // Two acquires need two releases: after the first the id can still be read, after the second
    // the entry is gone and reads as 0, just like handle 0.
    table.Release(first);
    EXPECT_EQ(table.ObjectIdOf(first), 57);
    table.Release(again);
    EXPECT_EQ(table.ObjectIdOf(first), 0);
    EXPECT_EQ(table.GetEntryCount(), 1);
    table.Release(first);  // unknown now: nothing happens
    EXPECT_EQ(table.CountOf(other), 1);
    // Id 57 was last held under the first handle, yet it gets a new and higher number, so an old
    // handle kept somewhere cannot come to mean a different object.
    const int32_t fresh = table.Acquire(57);
    EXPECT_NE(fresh, first);
    EXPECT_NE(fresh, other);
    EXPECT_GT(fresh, other);
}

TEST(ObjectRefTableTest, ADeletionMarksTheIdsHandlesGoneUntilTheyAreRebound) {
    ObjectRefTable table;
    const int32_t deleted = table.Acquire(12);
    const int32_t other = table.Acquire(13);
    // The table hears the deletion by broadcast and marks the entry without removing it; id 13 is
    // not touched.
    Commander::Broadcast(kCmdObjectDeleted, 12);
    EXPECT_FALSE(table.IsLive(deleted));
    EXPECT_TRUE(table.IsLive(other));
    // The id stays readable for the record that makes the object again.
    EXPECT_EQ(table.ObjectIdOf(deleted), 12);
    // A new object that takes the id gets a handle of its own.
    const int32_t newcomer = table.Acquire(12);
    EXPECT_NE(newcomer, deleted);
    EXPECT_TRUE(table.IsLive(newcomer));
    // Rebinding to the id of the remade object brings the old handle back to life, while the
    // newcomer keeps id 12.
    table.Rebind(deleted, 40);
    EXPECT_TRUE(table.IsLive(deleted));
    EXPECT_FALSE(table.IsLive(0));
}

}  // namespace
