/*
 * Tests DatabaseQueue, which runs closures against one SQLite connection on a database thread and
 * returns DatabaseCall objects. A caller either blocks on a call with wait or registers a
 * completion with then, bound to a context object. The tests cover exclusion and per-producer
 * ordering across threads, completions delivered off the caller's critical path, one run of the
 * work shared by every waiter and subscriber, moving a result that only one completion can reach,
 * and dropping completions whose context is gone. They also cover rollback of failed writes,
 * step-wise writes that other work can interleave with, draining pending work when the queue is
 * released, and failure to open a file.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Store/DatabaseQueue.h"
#include "StoreTestSupport.h"
#include "Support/MainThread.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// The UNIQUE column on n lets a test detect a closure that ran twice, or force a constraint error
// on purpose.
std::shared_ptr<DatabaseQueue> openQueue() {
    auto queue = DatabaseQueue::openInMemory();
    EXPECT_TRUE(queue.has_value());
    test::execute(**queue, "CREATE TABLE t (n INTEGER NOT NULL UNIQUE, thread TEXT)");
    return *queue;
}

}  // namespace

TEST(DatabaseQueue, RunsClosuresAloneInSubmissionOrderFromManyThreads) {
    auto queue = openQueue();
    std::atomic<int> running = 0;
    std::atomic<bool> overlapped = false;
    std::mutex orderMutex;
    std::vector<std::pair<int, int>> order;  // (producer, sequence) as the queue ran them
    constexpr int kProducers = 4;
    constexpr int kEach = 50;
    {
        std::vector<std::jthread> producers;
        for (int p = 0; p < kProducers; ++p) {
            // Each producer waits for a write to finish before submitting the next, so its own
            // items are submitted in the order 0, 1, 2 and so on.
            producers.emplace_back([&, p] {
                for (int i = 0; i < kEach; ++i) {
                    auto result =
                        queue
                            ->write([&, p, i](SQLite::Database& db) {
                                // fetch_add returns the previous value. A nonzero result means
                                // another closure was running at the same moment.
                                if (running.fetch_add(1) != 0) {
                                    overlapped = true;
                                }
                                SQLite::Statement insert(db, "INSERT INTO t (n) VALUES (?)");
                                // p * 1000 + i keeps values unique across producers while kEach
                                // stays below 1000. For example, producer 2 with item 7 inserts
                                // 2007.
                                insert.bind(1, p * 1000 + i);
                                insert.exec();
                                {
                                    std::lock_guard lock(orderMutex);
                                    order.emplace_back(p, i);
                                }
                                running.fetch_sub(1);
                            })
                            .wait();
                    EXPECT_TRUE(result.has_value());
                }
            });
        }
    }
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), static_cast<size_t>(kProducers * kEach));
    std::vector<int> next(kProducers, 0);
    // next[p] holds the index expected next from producer p. Its items must appear as 0, 1, 2 and
    // so on, even though the producers' items may interleave in any way.
    for (auto [p, i] : order) {
        EXPECT_EQ(i, next[p]++) << "producer " << p;
    }
    EXPECT_EQ(test::queryInteger(*queue, "SELECT COUNT(*) FROM t"), kProducers * kEach);
}

TEST(DatabaseQueue, AsyncCompletionArrivesOnTheCallersThreadWithoutBlockingIt) {
    auto queue = openQueue();
    std::atomic<bool> release = false;
    bool ranOnDatabaseThread = false;
    bool completedOnMain = false;
    std::optional<DbResult<int>> outcome;
    // The completion is delivered through this context object, which lives on the main thread.
    QObject context;
    queue
        ->read([&](SQLite::Database&) {
            ranOnDatabaseThread = queue->isDatabaseThread() && !isMainThread();
            while (!release) {
                std::this_thread::sleep_for(1ms);
            }
            return 42;
        })
        .then(&context, [&](DbResult<int> result) {
            completedOnMain = isMainThread();
            outcome = std::move(result);
        });
    // The main thread was not held up by the closure, which is still waiting.
    EXPECT_FALSE(outcome.has_value());
    // The closure is released only after outcome was seen to be empty, which proves read()
    // returned while the work was still blocked.
    release = true;
    ASSERT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(ranOnDatabaseThread);
    EXPECT_TRUE(completedOnMain);
    EXPECT_EQ(outcome->value(), 42);
}

TEST(DatabaseQueue, ACallRunsItsWorkOnceForEveryThenAndWait) {
    auto queue = openQueue();
    std::atomic<int> runs = 0;
    std::atomic<bool> release = false;
    // A second run would fail on the unique column and answer differently.
    const DatabaseCall<int> call = queue->write([&](SQLite::Database& db) {
        ++runs;
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        db.exec("INSERT INTO t (n) VALUES (1)");
        return static_cast<int>(db.getLastInsertRowid());
    });
    // The copy refers to the same work: runs must stay at 1 even though both objects are waited
    // on.
    const DatabaseCall<int> copy = call;
    // The slots start as errors, so a waiter that never stored a result would fail the has_value
    // check.
    std::vector<DbResult<int>> waited(4, std::unexpected(DatabaseError{}));
    {
        std::vector<std::jthread> waiters;
        for (std::size_t i = 0; i < waited.size(); ++i) {
            // Waiters 0 and 2 wait on call, and waiters 1 and 3 wait on copy.
            waiters.emplace_back([&, i] { waited[i] = (i % 2 == 0 ? call : copy).wait(); });
        }
        // The pause lets every waiter block while the work is still running, not after it has
        // finished.
        std::this_thread::sleep_for(20ms);
        release = true;
    }
    std::optional<DbResult<int>> later;
    QObject context;
    // A then registered after the work has completed must still receive the result that was kept.
    call.then(&context, [&](DbResult<int> result) { later = std::move(result); });
    ASSERT_TRUE(test::waitUntil([&] { return later.has_value(); }));

    EXPECT_EQ(runs, 1);
    for (const auto& result : waited) {
        ASSERT_TRUE(result.has_value()) << result.error().description().toStdString();
        EXPECT_EQ(*result, 1);
    }
    EXPECT_EQ(*later, DbResult<int>(1));
    EXPECT_EQ(test::queryInteger(*queue, "SELECT COUNT(*) FROM t"), 1);
}

// A value that counts the copies made of it.
struct Counted {
    // The counter is shared by every Counted built from it, so it counts copies of any of them.
    std::shared_ptr<std::atomic<int>> copies;

    explicit Counted(std::shared_ptr<std::atomic<int>> counter) : copies(std::move(counter)) {}
    // Only copy construction and copy assignment increment the counter.
    Counted(const Counted& other) : copies(other.copies) { ++*copies; }
    Counted& operator=(const Counted& other) {
        copies = other.copies;
        ++*copies;
        return *this;
    }
    // Moves are defaulted and leave the counter alone, so a result that is only moved keeps copies
    // at 0.
    Counted(Counted&&) = default;
    Counted& operator=(Counted&&) = default;
};

TEST(DatabaseQueue, AResultOnlyOneCompletionCanReachIsHandedOverUncopied) {
    auto queue = openQueue();
    auto copies = std::make_shared<std::atomic<int>>(0);
    std::atomic<bool> release = false;
    // The lambda captures the counter by value. Returning Counted(copies) builds the result in
    // place without a copy.
    const auto work = [&, copies](SQLite::Database&) {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        return Counted(copies);
    };
    QObject context;
    std::optional<DbResult<Counted>> taken;
    // The DatabaseCall is a temporary that dies at the end of this statement. The completion is
    // then the result's only reader, and a count of 0 shows the result was moved to it.
    queue->read(work).then(&context, [&](DbResult<Counted> result) { taken = std::move(result); });
    release = true;  // the call object is gone: nothing can subscribe again
    ASSERT_TRUE(test::waitUntil([&] { return taken.has_value(); }));
    ASSERT_TRUE(taken->has_value());
    EXPECT_EQ(*copies, 0);

    // A call still held keeps its result for the next subscriber, who gets it too.
    release = false;
    // Because held is kept alive, its result must still be available to a second subscriber after
    // the first has been given it. This part checks only that both receive a value, not how many
    // copies were made.
    const DatabaseCall<Counted> held = queue->read(work);
    std::optional<DbResult<Counted>> first;
    std::optional<DbResult<Counted>> second;
    held.then(&context, [&](DbResult<Counted> result) { first = std::move(result); });
    release = true;
    ASSERT_TRUE(test::waitUntil([&] { return first.has_value(); }));
    held.then(&context, [&](DbResult<Counted> result) { second = std::move(result); });
    ASSERT_TRUE(test::waitUntil([&] { return second.has_value(); }));
    EXPECT_TRUE(first->has_value());
    EXPECT_TRUE(second->has_value());
}

TEST(DatabaseQueue, CompletionIsDroppedWhenItsContextIsGone) {
    auto queue = openQueue();
    std::atomic<bool> release = false;
    bool called = false;
    {
        // The context is destroyed when the block ends, before the closure is released, so its
        // completion has no context left to run in.
        QObject context;
        queue
            ->read([&](SQLite::Database&) {
                while (!release) {
                    std::this_thread::sleep_for(1ms);
                }
                return 1;
            })
            .then(&context, [&](DbResult<int>) { called = true; });
    }
    release = true;
    // This read is queued behind the first one, so awaiting it ensures the first has finished. The
    // spin then gives any stray completion time to arrive.
    test::await(queue->read([](SQLite::Database&) { return 0; }));
    test::spin(50ms);
    EXPECT_FALSE(called);
}

TEST(DatabaseQueue, FailedWriteRollsBackAsAWholeAndReportsSqliteError) {
    auto queue = openQueue();
    // Row 1 exists beforehand, so the closure's second insert breaks the UNIQUE constraint.
    test::execute(*queue, "INSERT INTO t (n) VALUES (1)");
    auto result = test::await(queue->write([](SQLite::Database& db) {
        db.exec("INSERT INTO t (n) VALUES (2)");
        db.exec("INSERT INTO t (n) VALUES (1)");  // UNIQUE violation
    }));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, DatabaseError::Kind::sqlite);
    EXPECT_EQ(result.error().code, SQLITE_CONSTRAINT);
    EXPECT_EQ(result.error().extendedCode, SQLITE_CONSTRAINT_UNIQUE);
    // A count of 1 means the closure's successful insert of 2 was rolled back together with the
    // failing one.
    EXPECT_EQ(test::queryInteger(*queue, "SELECT COUNT(*) FROM t"), 1);
}

TEST(DatabaseQueue, StepsRunAsSeparateTransactionsAndStopAtTheFirstFailure) {
    auto queue = openQueue();
    std::vector<int> ran;
    auto result = test::await(queue->writeInSteps({
        [&](SQLite::Database& db) {
            ran.push_back(1);
            db.exec("INSERT INTO t (n) VALUES (1)");
        },
        [&](SQLite::Database& db) {
            ran.push_back(2);
            db.exec("INSERT INTO t (n) VALUES (2)");
            db.exec("INSERT INTO t (n) VALUES (1)");
        },
        [&](SQLite::Database&) { ran.push_back(3); },
    }));
    ASSERT_FALSE(result.has_value());
    // The third step never ran because the second one failed.
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // group_concat gives "1": step 1's row was kept, and step 2's row 2 was rolled back with its
    // own step.
    EXPECT_EQ(test::queryInteger(*queue, "SELECT group_concat(n) FROM t"), 1);
}

TEST(DatabaseQueue, WorkSubmittedBetweenStepsRunsBetweenThem) {
    auto queue = openQueue();
    std::mutex mutex;
    std::vector<QString> log;
    const auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        log.push_back(QString::fromLatin1(what));
    };
    std::atomic<bool> firstStepRunning = false;
    std::atomic<bool> release = false;
    std::optional<DbResult<void>> done;
    QObject context;
    queue
        ->writeInSteps({
            [&](SQLite::Database&) {
                note("step 1");
                firstStepRunning = true;
                while (!release) {
                    std::this_thread::sleep_for(1ms);
                }
            },
            [&](SQLite::Database&) { note("step 2"); },
        })
        .then(&context, [&](DbResult<void> result) { done = result; });
    // Waiting for the first step to run ensures the other write is submitted while the steps are
    // still in progress.
    ASSERT_TRUE(test::waitUntil([&] { return firstStepRunning.load(); }));
    queue->write([&](SQLite::Database&) { note("other"); }).then(nullptr, {});
    release = true;
    ASSERT_TRUE(test::waitUntil([&] { return done.has_value(); }));
    std::lock_guard lock(mutex);
    // The other write landing between the two steps shows that the steps are queued separately,
    // not run as one block.
    EXPECT_EQ(log, (std::vector<QString>{"step 1", "other", "step 2"}));
}

TEST(DatabaseQueue, ReleasingTheQueueRunsPendingWorkBeforeClosing) {
    // Including the process id in the file name keeps separate test processes apart. A file left
    // over from an earlier run is removed first.
    const QString path = QDir::temp().filePath(
        QStringLiteral("halvoro-queue-drain-%1.db").arg(QCoreApplication::applicationPid()));
    QFile::remove(path);
    {
        auto queue = DatabaseQueue::open(path);
        ASSERT_TRUE(queue.has_value());
        test::execute(**queue, "CREATE TABLE t (n INTEGER)");
        for (int i = 0; i < 20; ++i) {
            (*queue)
                ->write([i](SQLite::Database& db) {
                    SQLite::Statement insert(db, "INSERT INTO t (n) VALUES (?)");
                    insert.bind(1, i);
                    insert.exec();
                })
                .then(nullptr, {});
        }
    }
    // The first queue was released at the end of the block with up to 20 writes still pending. A
    // count of 20 shows they all ran before the file was closed.
    auto reopened = DatabaseQueue::open(path);
    ASSERT_TRUE(reopened.has_value());
    EXPECT_EQ(test::queryInteger(**reopened, "SELECT COUNT(*) FROM t"), 20);
    // The queue is released before the file is removed.
    reopened->reset();
    QFile::remove(path);
}

TEST(DatabaseQueue, LastHolderReleasedInsideACompletionOnTheDatabaseThread) {
    auto queue = openQueue();
    std::atomic<bool> finished = false;
    auto call = queue->read([](SQLite::Database&) { return 1; });
    // The completion holds the only remaining reference and drops it on the database thread.
    call.then(nullptr, [held = queue, &finished](DbResult<int>) mutable {
        held.reset();
        finished = true;
    });
    // After this reset, the copy captured by the completion is the last reference to the queue.
    queue.reset();
    // finished shows that dropping the last reference from inside a completion returned normally.
    ASSERT_TRUE(test::waitUntil([&] { return finished.load(); }));
}

TEST(DatabaseQueue, OpeningAnUnopenableFileFails) {
    // No directory can be created under /proc, so SQLite cannot open the file, and the error is
    // expected to carry SQLITE_CANTOPEN.
    auto queue = DatabaseQueue::open(QStringLiteral("/proc/halvoro-no-such-dir/x.db"));
    ASSERT_FALSE(queue.has_value());
    EXPECT_EQ(queue.error().kind, DatabaseError::Kind::sqlite);
    EXPECT_EQ(queue.error().code, SQLITE_CANTOPEN);
}
