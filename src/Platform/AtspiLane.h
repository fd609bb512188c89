#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "Platform/AtspiOptions.h"
#include "Platform/AtspiTask.h"

namespace halvoro {

class AtspiConnection;
class AtspiFocusTracker;

// One thread with a connection of its own to the accessibility bus, running the tasks given
// to it in order. Between tasks it sleeps until one comes or the connection has something to
// read (focus events, the answers of pinged applications): it never wakes on a timer.
//
// Its queue and what it publishes are guarded by the client's mutex, passed in.
class AtspiLane {
  public:
    AtspiLane(const AtspiOptions& options, std::atomic<std::uint64_t>& messages, std::mutex& mutex);
    ~AtspiLane();
    AtspiLane(const AtspiLane&) = delete;
    AtspiLane& operator=(const AtspiLane&) = delete;

    // Under the mutex.
    void push(std::shared_ptr<AtspiTask> task);
    // A task whose caller stopped waiting: calls of its key and kind are busy until it ends.
    void gaveUp(const AtspiTask& task);
    bool idle() const { return !running_ && tasks_.empty(); }
    std::size_t load() const { return tasks_.size() + (running_ ? 1 : 0); }
    bool holds(std::int64_t key) const;
    bool overdue(std::int64_t key, AtspiClient::Kind kind) const;
    const std::set<std::int64_t>& unansweredPids() const { return unansweredPids_; }
    bool busUnanswered() const { return busUnanswered_; }

  private:
    void serve();
    void run(AtspiConnection& connection, AtspiFocusTracker& focus, AtspiTask& task);
    // Sleeps until a task is pushed or the connection's socket is ready.
    void sleep(const AtspiConnection& connection);
    void wake();
    void ended(const AtspiTask& task);

    const AtspiOptions& options_;
    std::atomic<std::uint64_t>& messages_;
    std::mutex& mutex_;
    int wakeFd_ = -1;
    std::thread thread_;
    // Under the mutex.
    bool stopping_ = false;
    std::deque<std::shared_ptr<AtspiTask>> tasks_;
    std::shared_ptr<AtspiTask> running_;
    std::map<std::pair<std::int64_t, AtspiClient::Kind>, int> overdue_;
    std::set<std::int64_t> unansweredPids_;
    bool busUnanswered_ = false;
};

}  // namespace halvoro
