// Events posted from other threads run on the queue's own thread, each thread's in the
// order it posted them, and none runs once the queue is gone.
#include "event_wait.h"

#include "aurivo/output/owner_event_queue.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using aurivo::OwnerEventQueue;

TEST(OwnerEventQueue, EventsFromManyThreadsRunOnTheOwnerInTheOrderEachThreadPosted)
{
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    OwnerEventQueue queue;
    const QThread* owner = QThread::currentThread();
    std::vector<std::vector<int>> seen(kThreads);
    int elsewhere = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // Four threads post 500 events each. seen and elsewhere are touched only inside events,
        // which need no lock as long as all of them run on the owner.
        posters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                queue.post([&, t, i] {
                    if (QThread::currentThread() != owner)
                        ++elsewhere;
                    seen[size_t(t)].push_back(i);
                });
        });
    }
    for (auto& poster : posters)
        poster.join();
    // The joins only finish the posting; the events run later, so the test waits until every list
    // is full.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& s : seen)
            if (s.size() < size_t(kEach))
                return false;
        return true;
    }));
    EXPECT_EQ(elsewhere, 0);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), size_t(kEach));
        // Each list must read 0..499, so every thread's order is kept and no event is lost or
        // repeated.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(s[size_t(i)], i);
    }
}

TEST(OwnerEventQueue, NothingRunsOnceTheQueueIsGoneEvenWhenAnEventDestroysIt)
{
    auto queue = std::make_unique<OwnerEventQueue>();
    int ran = 0;
    queue->post([&] { ++ran; });
    queue->post([&] {
        ++ran;
        queue.reset();  // an owner that closes on this event
    });
    // Must never run: the queue is destroyed inside the event before it, so ran stays 2 and not
    // 102.
    queue->post([&] { ran += 100; });
    ASSERT_TRUE(waitUntil([&] { return !queue; }, 5000));
    EXPECT_EQ(ran, 2);

    auto dropped = std::make_unique<OwnerEventQueue>();
    dropped->post([&] { ran += 1000; });
    // A queue destroyed with an event still pending drops it, and processing events afterwards
    // leaves ran at 2, not 1002.
    dropped.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 2);
}
