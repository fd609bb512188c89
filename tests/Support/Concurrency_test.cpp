/*
 * Tests the concurrency helpers: cancellable sleeping, a multi-producer queue, posting work to a
 * QObject's thread, the UUID and clock helpers, and the separation of runOnWorker's pool from Qt's
 * global pool. Threads are std::jthread, so each one joins when its scope ends.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QSemaphore>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "Support/Cancellation.h"
#include "Support/Clock.h"
#include "Support/MainThread.h"
#include "Support/UnboundedQueue.h"
#include "Support/Uuid.h"
#include "Support/WorkerTask.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

TEST(CancellableSleep, CompletesOrEndsEarlyOnStop) {
    std::stop_source source;
    // True means the full duration passed. A stop requested partway returns false well before the
    // 10 s sleep would end.
    EXPECT_TRUE(cancellableSleep(source.get_token(), 1ms));

    const auto started = std::chrono::steady_clock::now();
    std::jthread canceller([&] {
        std::this_thread::sleep_for(20ms);
        source.request_stop();
    });
    EXPECT_FALSE(cancellableSleep(source.get_token(), 10s));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    // With the stop already requested, even a zero-length sleep reports false.
    EXPECT_FALSE(cancellableSleep(source.get_token(), 0));  // already stopped
}

TEST(UnboundedQueue, ManyProducersKeepEachProducersOrderAndLoseNothing) {
    UnboundedQueue<std::pair<int, int>> queue;
    constexpr int kProducers = 4;
    constexpr int kItems = 5000;
    {
        std::vector<std::jthread> producers;
        for (int p = 0; p < kProducers; ++p) {
            producers.emplace_back([&, p] {
                for (int i = 0; i < kItems; ++i) {
                    queue.push({p, i});
                }
            });
        }
    }
    std::vector<int> next(kProducers, 0);
    int total = 0;
    while (auto item = queue.tryPop()) {
        // next[p] holds the index expected next from producer p. Items from different producers
        // may interleave, but each producer's own sequence must arrive as 0, 1, 2 and so on.
        EXPECT_EQ(item->second, next[item->first]++);
        ++total;
    }
    EXPECT_EQ(total, kProducers * kItems);
}

TEST(UnboundedQueue, WaitPopWakesForAnItemAndReturnsNothingOnStop) {
    UnboundedQueue<int> queue;
    std::stop_source source;
    std::jthread producer([&] {
        std::this_thread::sleep_for(10ms);
        queue.push(7);
    });
    EXPECT_EQ(queue.waitPop(source.get_token()), 7);
    std::jthread stopper([&] {
        std::this_thread::sleep_for(10ms);
        source.request_stop();
    });
    // With no item coming, waitPop blocks until the stopper requests stop, then returns an empty
    // optional.
    EXPECT_FALSE(queue.waitPop(source.get_token()).has_value());
}

TEST(MainThread, PostedWorkRunsOnTheContextThreadOnlyWhileItLives) {
    QObject context;
    std::atomic<bool> ranOnMain{false};
    std::jthread worker([&] {
        EXPECT_FALSE(isMainThread());
        postTo(&context, [&] { ranOnMain = isMainThread(); });
    });
    worker.join();
    EXPECT_TRUE(test::waitUntil([&] { return ranOnMain.load(); }));

    bool ran = false;
    {
        QObject shortLived;
        postTo(&shortLived, [&] { ran = true; });
    }
    test::spin(20ms);
    EXPECT_FALSE(ran);
}

TEST(UuidAndClock, FreshUppercaseUuidsAndMonotonicUptime) {
    const QString a = makeUuidString();
    EXPECT_EQ(a.size(), 36);
    EXPECT_EQ(a, a.toUpper());
    EXPECT_NE(a, makeUuidString());

    const auto t0 = Clock::uptimeNanoseconds();
    std::this_thread::sleep_for(2ms);
    // 2 ms is 2'000'000 ns, so uptime must advance by at least the time slept.
    EXPECT_GE(Clock::uptimeNanoseconds() - t0, 2'000'000u);
    EXPECT_GT(Clock::epochWholeSeconds(), 1'700'000'000);
}

// Qt's painting hands large fills to its global pool and waits for them: work of ours that
// fills every one of our threads must leave that pool free.
TEST(RunOnWorker, BusyWorkersLeaveQtsOwnPoolFree) {
    QObject context;
    // Each worker thread gets a task that blocks on release for up to 10 s. Taking the max with 1
    // keeps one task if the pool reports zero threads.
    const int threads = std::max(workerPool().maxThreadCount(), 1);
    QSemaphore release;
    std::atomic<int> finished = 0;
    for (int i = 0; i < threads; ++i) {
        runOnWorker<bool>(
            &context, [&release] { return release.tryAcquire(1, 10000); },
            [&finished](bool) { ++finished; });
    }
    QSemaphore painted;
    QThreadPool::globalInstance()->start([&painted] { painted.release(); });
    // If the global pool shared the busy threads, this task would wait out the 5 s. Once released
    // afterwards, the workers finish and finished reaches the thread count.
    const bool ran = painted.tryAcquire(1, 5000);
    release.release(threads);
    EXPECT_TRUE(ran) << "a task of Qt's own pool waited behind " << threads << " busy workers";
    EXPECT_TRUE(test::waitUntil([&] { return finished == threads; }));
}
