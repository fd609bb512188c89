#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <QString>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "Store/DatabaseCall.h"
#include "Store/DatabaseError.h"

namespace halvoro {

// One SQLite connection served by one dedicated thread. Closures submitted to it run
// alone, one after another, in submission order; the connection is only ever touched on
// that thread. Foreign-key enforcement is on and the connection reads and writes.
//
// Closures may throw SQLite::Exception or RowDecodingError; `read` and `write` turn those
// into a DatabaseError for the caller. The connection closes once the last holder lets go
// and every closure submitted until then has run.
class DatabaseQueue {
  public:
    using Work = std::function<void(SQLite::Database&)>;
    using Step = std::function<void(SQLite::Database&)>;

    struct Configuration {
        // Runs on the database thread right after the connection is set up.
        std::function<void(SQLite::Database&)> prepare;
    };

    // Opens (and creates when missing) the file at `path`; blocks until it is open.
    static DbResult<std::shared_ptr<DatabaseQueue>> open(const QString& path,
                                                         Configuration configuration = {});
    // A new, private in-memory database.
    static DbResult<std::shared_ptr<DatabaseQueue>> openInMemory(Configuration configuration = {});

    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;
    ~DatabaseQueue();

    // Fire-and-forget submission; returns false once the queue has closed.
    bool submit(Work work) const;

    // A read: one unit on the queue, inside a deferred transaction so every statement of it
    // sees the same rows.
    template <typename Fn>
    auto read(Fn fn) const -> DatabaseCall<std::invoke_result_t<Fn&, SQLite::Database&>> {
        return transactional(std::move(fn), SQLite::TransactionBehavior::DEFERRED);
    }

    // A write: one transaction; rolled back as a whole when anything in it fails.
    template <typename Fn>
    auto write(Fn fn) const -> DatabaseCall<std::invoke_result_t<Fn&, SQLite::Database&>> {
        return transactional(std::move(fn), SQLite::TransactionBehavior::IMMEDIATE);
    }

    // Several writes, each its own transaction and its own submission, so other work may run
    // between them. A failing step ends the sequence; the steps before it stay done.
    DatabaseCall<void> writeInSteps(std::vector<Step> steps) const;

    // Runs `fn` on the database thread, outside any transaction, and blocks until it has.
    // For opening and migrating, which may block their caller.
    template <typename Fn>
    auto runNow(Fn fn) const -> DbResult<std::invoke_result_t<Fn&, SQLite::Database&>> {
        using T = std::invoke_result_t<Fn&, SQLite::Database&>;
        auto promise = std::make_shared<std::promise<DbResult<T>>>();
        auto future = promise->get_future();
        starter<T>(std::function<T(SQLite::Database&)>(std::move(fn)))(
            [promise](DbResult<T> result) { promise->set_value(std::move(result)); });
        return future.get();
    }

    bool isDatabaseThread() const;

  private:
    struct Worker;
    explicit DatabaseQueue(std::shared_ptr<Worker> worker, std::thread thread);
    static DbResult<std::shared_ptr<DatabaseQueue>> start(std::string filename,
                                                          Configuration configuration);

    // Wraps `fn` so that its exceptions become a DatabaseError, and submits it.
    template <typename T>
    static void runGuarded(SQLite::Database& db, const std::function<T(SQLite::Database&)>& fn,
                           const std::function<void(DbResult<T>)>& done);
    static DatabaseError closedError();
    static bool submitTo(const std::shared_ptr<Worker>& worker, Work work);

    template <typename T>
    typename DatabaseCall<T>::Starter starter(std::function<T(SQLite::Database&)> fn) const {
        return [worker = worker_, fn = std::move(fn)](typename DatabaseCall<T>::Completion done) {
            auto completion = std::make_shared<typename DatabaseCall<T>::Completion>(done);
            const bool accepted = submitTo(worker, [fn, completion](SQLite::Database& db) {
                runGuarded<T>(db, fn, *completion);
            });
            if (!accepted) {
                (*completion)(std::unexpected(closedError()));
            }
        };
    }

    template <typename Fn>
    auto transactional(Fn fn, SQLite::TransactionBehavior behavior) const
        -> DatabaseCall<std::invoke_result_t<Fn&, SQLite::Database&>> {
        using T = std::invoke_result_t<Fn&, SQLite::Database&>;
        return DatabaseCall<T>(
            starter<T>([fn = std::move(fn), behavior](SQLite::Database& db) mutable -> T {
                SQLite::Transaction transaction(db, behavior);
                if constexpr (std::is_void_v<T>) {
                    fn(db);
                    transaction.commit();
                } else {
                    T value = fn(db);
                    transaction.commit();
                    return value;
                }
            }));
    }

    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

DatabaseError databaseErrorFrom(const std::exception& error);

template <typename T>
void DatabaseQueue::runGuarded(SQLite::Database& db, const std::function<T(SQLite::Database&)>& fn,
                               const std::function<void(DbResult<T>)>& done) {
    DbResult<T> result = std::unexpected(DatabaseError{});
    try {
        if constexpr (std::is_void_v<T>) {
            fn(db);
            result = DbResult<T>();
        } else {
            result = fn(db);
        }
    } catch (const std::exception& error) {
        result = std::unexpected(databaseErrorFrom(error));
    }
    done(std::move(result));
}

}  // namespace halvoro
