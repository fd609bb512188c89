#pragma once

#include <sqlite3.h>

#include <QSet>
#include <QString>
#include <memory>
#include <mutex>
#include <utility>

#include "Store/DatabaseQueue.h"

namespace halvoro::test {

// Makes chosen statements fail on a store's own connection, through SQLite's authorizer:
// - `failQuery("table.column")`: a SELECT whose first column read is that one (the queries
//   of the repositories differ in it: "SELECT * ..." reads the id first, a count reads its
//   WHERE column first; function calls in between do not count);
// - `failWrites("table")`: every INSERT, UPDATE and DELETE on that table.
// A rule given with a count fails only that many statements; one given with `skip` lets that
// many matching statements through first (two queries of one table read the same first
// column). The authorizer runs on the
// database thread; the rules are guarded by a mutex.
class StoreFaults {
  public:
    explicit StoreFaults(const DatabaseQueue& queue) : state_(std::make_shared<State>()) {
        auto state = state_;
        (void)queue.runNow([state](SQLite::Database& db) {
            sqlite3_set_authorizer(db.getHandle(), &StoreFaults::authorize, state.get());
        });
        queue_ = &queue;
    }
    ~StoreFaults() {
        (void)queue_->runNow(
            [](SQLite::Database& db) { sqlite3_set_authorizer(db.getHandle(), nullptr, nullptr); });
    }
    StoreFaults(const StoreFaults&) = delete;
    StoreFaults& operator=(const StoreFaults&) = delete;

    void failQuery(const QString& firstColumn, int times = -1, int skip = 0) {
        std::lock_guard lock(state_->mutex);
        state_->queries.insert(firstColumn, times);
        state_->querySkips.insert(firstColumn, skip);
    }
    void failWrites(const QString& table, int times = -1) {
        std::lock_guard lock(state_->mutex);
        state_->writes.insert(table, times);
    }
    void clear() {
        std::lock_guard lock(state_->mutex);
        state_->queries.clear();
        state_->querySkips.clear();
        state_->writes.clear();
    }

  private:
    struct State {
        std::mutex mutex;
        QHash<QString, int> queries;     // rule → statements left to fail (-1: all)
        QHash<QString, int> querySkips;  // rule → matching statements left to let through
        QHash<QString, int> writes;
        int lastAction = 0;
        bool awaitingFirstRead = false;  // a SELECT began and has read no column yet
    };

    static bool take(QHash<QString, int>& rules, const QString& key,
                     QHash<QString, int>* skips = nullptr) {
        auto rule = rules.find(key);
        if (rule == rules.end() || *rule == 0) {
            return false;
        }
        if (skips != nullptr) {
            auto skip = skips->find(key);
            if (skip != skips->end() && *skip > 0) {
                --*skip;
                return false;
            }
        }
        if (*rule > 0) {
            --*rule;
        }
        return true;
    }

    static int authorize(void* context, int action, const char* first, const char* second,
                         const char*, const char*) {
        auto* state = static_cast<State*>(context);
        std::lock_guard lock(state->mutex);
        const int previous = std::exchange(state->lastAction, action);
        switch (action) {
            case SQLITE_SELECT:
                state->awaitingFirstRead = true;
                return SQLITE_OK;
            case SQLITE_READ: {
                const bool firstRead = std::exchange(state->awaitingFirstRead, false);
                const bool deny = firstRead && first != nullptr && second != nullptr &&
                                  take(state->queries,
                                       QString::fromUtf8(first) + u'.' + QString::fromUtf8(second),
                                       &state->querySkips);
                return deny ? SQLITE_DENY : SQLITE_OK;
            }
            case SQLITE_FUNCTION:
                return SQLITE_OK;
            case SQLITE_INSERT:
            case SQLITE_UPDATE:
            case SQLITE_DELETE: {
                state->awaitingFirstRead = false;
                // UPDATE is checked once per assigned column; fail the statement once.
                const bool deny = previous != action && first != nullptr &&
                                  take(state->writes, QString::fromUtf8(first));
                return deny ? SQLITE_DENY : SQLITE_OK;
            }
            default:
                state->awaitingFirstRead = false;
                return SQLITE_OK;
        }
    }

    std::shared_ptr<State> state_;
    const DatabaseQueue* queue_ = nullptr;
};

}  // namespace halvoro::test
