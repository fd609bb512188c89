/*
 * Implements the single-thread SQLite queue. start spawns a thread that opens the connection and
 * reports the result through a promise. The thread then loops in Worker::run, executing pushed
 * closures in FIFO order. The Worker is shared by the thread and the DatabaseQueue, so it outlives
 * whichever lets go first. Stopping is cooperative: the destructor sets stopping, run drains
 * everything queued, marks the worker closed so later pushes fail, and releases the connection.
 */
#include "Store/DatabaseQueue.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>

namespace halvoro {

struct DatabaseQueue::Worker {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Work> items;
    bool stopping = false;
    // Set only by run as it leaves its loop; from then on push refuses work, which callers report
    // as closedError.
    bool closed = false;
    std::optional<SQLite::Database> db;  // touched only on the database thread

    bool push(Work work) {
        {
            std::lock_guard lock(mutex);
            // Only closed is checked, not stopping, so closures that are still draining can
            // enqueue follow-up work after a stop request and it still runs.
            if (closed) {
                return false;
            }
            items.push_back(std::move(work));
        }
        ready.notify_one();
        return true;
    }

    void requestStop() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        ready.notify_one();
    }

    // Runs closures until stopped; work submitted before the stop (and by closures still
    // draining) runs first, then the connection closes.
    void run() {
        for (;;) {
            Work work;
            {
                std::unique_lock lock(mutex);
                ready.wait(lock, [this] { return stopping || !items.empty(); });
                // The wait returns only with items or a stop request, so an empty deque here means
                // the queue is stopping and fully drained.
                if (items.empty()) {
                    closed = true;
                    break;
                }
                work = std::move(items.front());
                items.pop_front();
            }
            // db is empty only after a failed open; a closure is then discarded without running.
            if (db) {
                work(*db);
            }
        }
        // The connection is closed on this thread, so every use of it stays on one thread.
        db.reset();
    }
};

// SQLite exceptions keep both result codes, and RowDecodingError becomes kind decoding with zero
// codes. Any other exception is reported as kind sqlite with SQLITE_ERROR in both code fields,
// keeping its text.
DatabaseError databaseErrorFrom(const std::exception& error) {
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error)) {
        return DatabaseError{DatabaseError::Kind::sqlite, sqlite->getErrorCode(),
                             sqlite->getExtendedErrorCode(), QString::fromUtf8(sqlite->what())};
    }
    if (dynamic_cast<const RowDecodingError*>(&error) != nullptr) {
        return DatabaseError{DatabaseError::Kind::decoding, 0, 0, QString::fromUtf8(error.what())};
    }
    return DatabaseError{DatabaseError::Kind::sqlite, SQLITE_ERROR, SQLITE_ERROR,
                         QString::fromUtf8(error.what())};
}

DatabaseError DatabaseQueue::closedError() {
    return DatabaseError{DatabaseError::Kind::closed, 0, 0,
                         QStringLiteral("the database connection has been closed")};
}

bool DatabaseQueue::submitTo(const std::shared_ptr<Worker>& worker, Work work) {
    return worker->push(std::move(work));
}

DatabaseQueue::DatabaseQueue(std::shared_ptr<Worker> worker, std::thread thread)
    : worker_(std::move(worker)), thread_(std::move(thread)) {}

// The join waits for the drain, so destroying the last holder blocks until all queued work has
// run.
DatabaseQueue::~DatabaseQueue() {
    worker_->requestStop();
    // The last holder may be a completion running on the database thread itself; the
    // thread keeps its own reference to the worker, so it can finish on its own.
    if (std::this_thread::get_id() == thread_.get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool DatabaseQueue::submit(Work work) const {
    return submitTo(worker_, std::move(work));
}

bool DatabaseQueue::isDatabaseThread() const {
    return std::this_thread::get_id() == thread_.get_id();
}

DbResult<std::shared_ptr<DatabaseQueue>> DatabaseQueue::open(const QString& path,
                                                             Configuration configuration) {
    return start(path.toStdString(), std::move(configuration));
}

DbResult<std::shared_ptr<DatabaseQueue>> DatabaseQueue::openInMemory(Configuration configuration) {
    return start(":memory:", std::move(configuration));
}

DbResult<std::shared_ptr<DatabaseQueue>> DatabaseQueue::start(std::string filename,
                                                              Configuration configuration) {
    auto worker = std::make_shared<Worker>();
    auto opened = std::make_shared<std::promise<DbResult<void>>>();
    auto openedFuture = opened->get_future();
    std::thread thread([worker, filename = std::move(filename),
                        prepare = std::move(configuration.prepare), opened]() mutable {
        DbResult<void> result;
        try {
            worker->db.emplace(filename, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            worker->db->exec("PRAGMA foreign_keys = ON");
            // Busy waits on a locked file are capped at 5000 milliseconds.
            worker->db->setBusyTimeout(5000);
            if (prepare) {
                prepare(*worker->db);
            }
        } catch (const std::exception& error) {
            // The half-configured connection is dropped, so run discards any work instead of using
            // it.
            worker->db.reset();
            result = std::unexpected(databaseErrorFrom(error));
        }
        // Set before run starts, so the blocked opener learns the result as soon as opening is
        // settled.
        opened->set_value(std::move(result));
        worker->run();
    });
    DbResult<void> result = openedFuture.get();
    // The queue is built even on failure, so its destructor stops and joins the thread, which is
    // already waiting in run.
    std::shared_ptr<DatabaseQueue> queue(new DatabaseQueue(worker, std::move(thread)));
    if (!result) {
        return std::unexpected(result.error());  // the queue's destructor stops the thread
    }
    return queue;
}

DatabaseCall<void> DatabaseQueue::writeInSteps(std::vector<Step> steps) const {
    return DatabaseCall<void>([worker = worker_,
                               steps = std::move(steps)](DatabaseCall<void>::Completion done) {
        struct Sequence {
            std::shared_ptr<Worker> worker;
            std::vector<Step> steps;
            DatabaseCall<void>::Completion done;
        };
        // Shared by every pushed closure, so the steps and the completion live until the sequence
        // reports.
        auto sequence = std::make_shared<Sequence>(Sequence{worker, steps, std::move(done)});
        // Each step submits the next one behind whatever was queued in the meantime.
        auto runStep = std::make_shared<std::function<void(std::size_t)>>();
        *runStep = [sequence, weakRun = std::weak_ptr(runStep)](std::size_t index) {
            // After the last step, done gets success; with an empty step list this happens at once
            // on the thread that started the call.
            if (index == sequence->steps.size()) {
                sequence->done(DbResult<void>());
                return;
            }
            // The strong reference carried by the pushed closure is what keeps runStep alive
            // between steps; the weak self-capture avoids a reference cycle.
            auto next = weakRun.lock();
            const bool accepted =
                sequence->worker->push([sequence, next, index](SQLite::Database& db) {
                    std::function<void(SQLite::Database&)> step = [&](SQLite::Database& d) {
                        // A throwing step skips commit, so its Transaction rolls back only that
                        // step; earlier steps stay committed.
                        SQLite::Transaction transaction(d, SQLite::TransactionBehavior::IMMEDIATE);
                        sequence->steps[index](d);
                        transaction.commit();
                    };
                    // On success the next index is pushed behind anything queued meanwhile; the
                    // first error goes to done and no later step is pushed.
                    runGuarded<void>(db, step, [&](DbResult<void> result) {
                        if (!result) {
                            sequence->done(std::move(result));
                            return;
                        }
                        (*next)(index + 1);
                    });
                });
            // A closed queue ends the sequence with closedError, even partway through.
            if (!accepted) {
                sequence->done(std::unexpected(closedError()));
            }
        };
        (*runStep)(0);
    });
}

}  // namespace halvoro
