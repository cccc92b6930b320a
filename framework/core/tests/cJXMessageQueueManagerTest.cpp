/*
 * Exercises a registry that maps numeric ids to message queues. A queue is either created by the
 * manager or handed in by a caller, and each removal says by a flag whether the queue object is
 * deleted with its entry. The tests that create queues through the manager therefore remove them
 * with true before they end, while the caller's own queue is removed with false.
 */
#include <gtest/gtest.h>

#include "framework/core/cJXMessageQueue.h"
#include "framework/core/cJXMessageQueueManager.h"

namespace {

TEST(cJXMessageQueueManagerTest, IdsAreTakenOnceAndUnknownIdsRegisterNothing) {
    cJXMessageQueueManager manager;
    ASSERT_TRUE(manager.CreateQueue(3));
    cIJXMessageQueue* first = nullptr;
    ASSERT_TRUE(manager.GetQueue(3, &first));
    EXPECT_FALSE(manager.CreateQueue(3));
    cIJXMessageQueue* again = nullptr;
    manager.GetQueue(3, &again);
    EXPECT_EQ(again, first);

    // Starts out non-null, so the nullptr check below proves that a failed lookup clears the
    // output.
    cIJXMessageQueue* unknown = first;
    EXPECT_FALSE(manager.GetQueue(8, &unknown));
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(manager.GetQueueCount(), 1u);
    EXPECT_TRUE(manager.CreateQueue(8));
    EXPECT_TRUE(manager.RemoveAllQueues(true));
    EXPECT_EQ(manager.GetQueueCount(), 0u);
}

TEST(cJXMessageQueueManagerTest, RemovalDeletesTheQueueOnlyWhenAsked) {
    cJXMessageQueueManager manager;
    // Lives on the stack, so every removal of it must pass false: deleting it would be undefined
    // behaviour.
    cJXMessageQueue owned;
    ASSERT_TRUE(manager.AddQueue(1, &owned));
    EXPECT_FALSE(manager.AddQueue(1, &owned));
    EXPECT_TRUE(manager.RemoveQueueById(1, false));
    EXPECT_FALSE(manager.RemoveQueueById(1, false));
    // Still usable by its owner.
    EXPECT_TRUE(owned.PostBack(JXMessage{5}));
    EXPECT_EQ(owned.PopFrontType(), 5u);

    // The same queue under two ids: the lower id's entry goes first.
    manager.AddQueue(9, &owned);
    manager.AddQueue(4, &owned);
    EXPECT_TRUE(manager.RemoveQueue(&owned, false));
    cIJXMessageQueue* out = nullptr;
    EXPECT_FALSE(manager.GetQueue(4, &out));
    EXPECT_TRUE(manager.GetQueue(9, &out));
    EXPECT_TRUE(manager.RemoveQueue(&owned, false));
    EXPECT_FALSE(manager.RemoveQueue(&owned, false));

    // With the flag the manager deletes what it removes (the sanitizers see a leak otherwise).
    manager.CreateQueue(2);
    cIJXMessageQueue* created = nullptr;
    manager.GetQueue(2, &created);
    EXPECT_TRUE(manager.RemoveQueue(created, true));
    EXPECT_EQ(manager.GetQueueCount(), 0u);
}

TEST(cJXMessageQueueManagerTest, AnswersItsInterfaceAndStopsWithTheQueuesInPlace) {
    cJXMessageQueueManager manager;
    for (uint32_t id : {kIID_cIJXMessageQueueManager, kIID_cIJXSystemService, kIID_cIJXUnknown}) {
        void* out = nullptr;
        EXPECT_TRUE(manager.QueryInterface(id, &out)) << id;
        // The manager is a local object, so this Release must not delete it, even when the count
        // reaches 0.
        manager.Release();
    }
    EXPECT_EQ(manager.GetRefCount(), 0u);
    manager.CreateQueue(1);
    EXPECT_TRUE(manager.Shutdown());
    // Shutdown leaves the entry in place, which is why the queue still has to be removed with
    // deletion afterwards.
    EXPECT_EQ(manager.GetQueueCount(), 1u);
    manager.RemoveAllQueues(true);
}

}  // namespace
