/*
 * Checks a double-ended message queue in three ways: fixed cases with known answers, random
 * operation sequences compared with a std::deque, and threads that block in a pop until another
 * thread posts. Messages are compared by their whole value or by type alone, depending on the
 * operation. The pops and peeks that return just a type answer 0 on an empty queue, the same as
 * for a queued message of type 0. The random test accepts that overlap, and the last test covers
 * how the waiting versions treat it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <thread>
#include <vector>

#include "framework/core/cJXMessageQueue.h"

namespace {

// Fills three parameters from one, so a mix-up between the fields shows in a comparison:
// Message(7, 4) carries 4, 5 and 6.
JXMessage Message(uint32_t type, uintptr_t param = 0) {
    return JXMessage{type, param, param + 1, param + 2};
}

TEST(cJXMessageQueueTest, EmptyQueueGivesNothingAndLeavesTheOutputUntouched) {
    cJXMessageQueue queue;
    // Holds a recognisable value, so a failed pop that wrote to its output anyway would be caught.
    JXMessage out = Message(9, 9);
    EXPECT_FALSE(queue.PopFront(out));
    EXPECT_FALSE(queue.PopBack(out));
    EXPECT_EQ(out, Message(9, 9));
    EXPECT_EQ(queue.PopFrontType(), 0u);
    EXPECT_EQ(queue.PeekBackType(), 0u);
    EXPECT_EQ(queue.PeekFront(), nullptr);
    EXPECT_EQ(queue.Clear(), 0u);
}

TEST(cJXMessageQueueTest, RemoveAllOfTypeKeepsTheOthersInOrder) {
    cJXMessageQueue queue;
    for (uint32_t type : {5u, 1u, 5u, 2u, 5u, 3u})
        queue.PostBack(Message(type));
    // The 5s sit at the front and between the others, so both the head and inner links are
    // removed; the result is the number removed.
    EXPECT_EQ(queue.RemoveAllOfType(5), 3u);
    for (uint32_t type : {1u, 2u, 3u})
        EXPECT_EQ(queue.PopFrontType(), type);
    EXPECT_EQ(queue.GetCount(), 0u);
}

// The queue against a deque: every operation of a random sequence must give what the model gives.
TEST(cJXMessageQueueTest, RandomSequencesAgreeWithADeque) {
    // A fixed seed repeats the same sequences on every execution of a build, so a reported run and
    // step can be replayed.
    std::mt19937 random(1234);
    for (int run = 0; run < 50; ++run) {
        cJXMessageQueue queue;
        std::deque<JXMessage> model;
        // Four types times three parameters give just twelve different messages. Duplicates are
        // therefore frequent, which is what tells removal of the first match from removal of the
        // last.
        auto draw = [&] { return Message(random() % 4, random() % 3); };
        for (int step = 0; step < 300; ++step) {
            const JXMessage message = draw();
            // Fourteen outcomes are drawn: 0 to 12 have their own case, and 13 goes to default.
            switch (random() % 14) {
                case 0:
                    queue.PostBack(message);
                    model.push_back(message);
                    break;
                case 1:
                    queue.PostFront(message);
                    model.push_front(message);
                    break;
                case 2: {
                    JXMessage out;
                    // The return value is compared before the model is read, because front() on an
                    // empty deque is undefined.
                    ASSERT_EQ(queue.PopFront(out), !model.empty());
                    if (!model.empty()) {
                        EXPECT_EQ(out, model.front());
                        model.pop_front();
                    }
                    break;
                }
                case 3: {
                    // The expected type has to be read before the model drops its last element.
                    const uint32_t expected = model.empty() ? 0 : model.back().type;
                    if (!model.empty())
                        model.pop_back();
                    EXPECT_EQ(queue.PopBackType(), expected);
                    break;
                }
                case 4: {
                    auto found = std::find_if(model.begin(), model.end(),
                                              [&](const JXMessage& m) { return m.type == message.type; });
                    // Parameters play no part here: the match nearest the front goes, whatever it
                    // carries.
                    EXPECT_EQ(queue.RemoveFirstOfType(message.type), found != model.end());
                    if (found != model.end())
                        model.erase(found);
                    break;
                }
                case 5: {
                    auto found = std::find(model.rbegin(), model.rend(), message);
                    EXPECT_EQ(queue.RemoveLastMessage(message), found != model.rend());
                    // The base() of a reverse iterator points one element behind the one it names,
                    // so the iterator is advanced first. For a match on the last element, next
                    // gives an iterator whose base() is end() - 1, which is that element.
                    if (found != model.rend())
                        model.erase(std::next(found).base());
                    break;
                }
                case 6: {
                    auto found = std::find_if(model.rbegin(), model.rend(),
                                              [&](const JXMessage& m) { return m.type == message.type; });
                    EXPECT_EQ(queue.RemoveLastOfType(message.type), found != model.rend());
                    if (found != model.rend())
                        model.erase(std::next(found).base());
                    break;
                }
                case 7: {
                    auto found = std::find(model.begin(), model.end(), message);
                    EXPECT_EQ(queue.RemoveMessage(message), found != model.end());
                    if (found != model.end())
                        model.erase(found);
                    break;
                }
                case 8: {
                    const auto count = std::erase(model, message);
                    // Equal messages are removed together, and the count must match what
                    // std::erase reports.
                    EXPECT_EQ(queue.RemoveAllMessages(message), count);
                    break;
                }
                case 9:
                    EXPECT_EQ(queue.ContainsType(message.type),
                              std::any_of(model.begin(), model.end(),
                                          [&](const JXMessage& m) { return m.type == message.type; }));
                    EXPECT_EQ(queue.ContainsMessage(message),
                              std::find(model.begin(), model.end(), message) != model.end());
                    break;
                case 10:
                    EXPECT_EQ(queue.PeekFrontType(), model.empty() ? 0 : model.front().type);
                    EXPECT_EQ(queue.PeekBackType(), model.empty() ? 0 : model.back().type);
                    // The peeked pointers are dereferenced only with a non-empty model; on an
                    // empty queue PeekFront gives null.
                    if (!model.empty()) {
                        EXPECT_EQ(*queue.PeekFront(), model.front());
                        EXPECT_EQ(*queue.PeekBack(), model.back());
                    }
                    break;
                case 11: {
                    JXMessage out;
                    ASSERT_EQ(queue.PopBack(out), !model.empty());
                    if (!model.empty()) {
                        EXPECT_EQ(out, model.back());
                        model.pop_back();
                    }
                    break;
                }
                case 12:
                    // Clears happen at steps 0, 50, 100 and so on up to 250, at most six times in
                    // a run, which lets the queue grow in between.
                    if (step % 50 == 0) {
                        EXPECT_EQ(queue.Clear(), model.size());
                        model.clear();
                    }
                    break;
                default: {
                    const auto count = std::erase_if(model, [&](const JXMessage& m) { return m.type == message.type; });
                    EXPECT_EQ(queue.RemoveAllOfType(message.type), count);
                }
            }
            // An assertion rather than an expectation: once the sizes differ, later steps would
            // compare unrelated states.
            ASSERT_EQ(queue.GetCount(), model.size()) << "run " << run << " step " << step;
        }
        // Draining the rest checks content and order, which the size comparison after each step
        // can't show.
        JXMessage out;
        for (const JXMessage& expected : model) {
            ASSERT_TRUE(queue.PopFront(out));
            EXPECT_EQ(out, expected);
        }
        EXPECT_FALSE(queue.PopFront(out));
    }
}

// Consumers block until producers on other threads post; no post is lost, however the threads meet.
TEST(cJXMessageQueueTest, BlockingPopsAreWokenByPostsFromOtherThreads) {
    constexpr uint32_t kPerProducer = 2000;
    cJXMessageQueue queue;
    // Each consumer adds to its own slot and the slots are read after the joins, so the sums need
    // no lock.
    std::vector<uint64_t> sums(2, 0);
    std::vector<std::thread> consumers;
    for (size_t c = 0; c < sums.size(); ++c) {
        // The index is captured by value because the loop changes it while the thread is running.
        // What is captured by reference outlives the threads, as they are joined below.
        consumers.emplace_back([&, c] {
            // Two consumers take 2000 messages each and two producers post 2000 each. The totals
            // must stay equal: with more pops than posts a consumer would wait forever and its
            // join would hang.
            for (uint32_t i = 0; i < kPerProducer; ++i) {
                JXMessage out;
                if (c == 0) {
                    queue.WaitPopFront(out);
                } else {
                    queue.WaitPopBack(out);
                }
                sums[c] += out.param1;
            }
        });
    }
    std::vector<std::thread> producers;
    for (uint32_t p = 0; p < 2; ++p) {
        producers.emplace_back([&] {
            for (uint32_t i = 1; i <= kPerProducer; ++i)
                queue.PostBack(Message(7, i));
        });
    }
    for (auto& thread : producers)
        thread.join();
    for (auto& thread : consumers)
        thread.join();
    // Which consumer gets which message varies, so only the total is fixed: 1 to 2000 adds up to
    // 2,001,000 for each producer, 4,002,000 for both.
    EXPECT_EQ(sums[0] + sums[1], 2ull * kPerProducer * (kPerProducer + 1) / 2);
    EXPECT_EQ(queue.GetCount(), 0u);
}

TEST(cJXMessageQueueTest, WaitingTypePopsSkipMessagesOfTypeZero) {
    cJXMessageQueue queue;
    // The consumer may meet the 0 alone or both messages: either way it drops the 0 and returns the 4.
    std::thread consumer([&] { EXPECT_EQ(queue.WaitPopFrontType(), 4u); });
    queue.PostBack(Message(0));
    queue.PostBack(Message(4));
    consumer.join();
    EXPECT_EQ(queue.GetCount(), 0u);

    for (uint32_t type : {0u, 6u, 0u})
        queue.PostBack(Message(type));
    // Taken from the back, the last 0 is dropped and the 6 returned. The 0 at the front is not
    // reached and stays as the one message left.
    EXPECT_EQ(queue.WaitPopBackType(), 6u);
    EXPECT_EQ(queue.GetCount(), 1u);
    EXPECT_EQ(queue.PeekFrontType(), 0u);
}

}  // namespace
