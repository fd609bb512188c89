#include "Platform/AtspiClient.h"

#include <QDBusError>
#include <future>

#include "Platform/AtspiConnection.h"
#include "Platform/AtspiFocusSearch.h"
#include "Platform/AtspiFocusTracker.h"
#include "Platform/AtspiFocusedElement.h"

namespace halvoro {

using Clock = PrivateBus::Clock;

struct AtspiClient::Task {
    std::optional<std::int64_t> pid;
    std::size_t kind = 0;
    std::function<void(Element&)> run;
    Clock::time_point deadline;
    std::promise<void> done;
    bool givenUp = false;  // under the client's mutex
};

namespace {

AtspiFocusedElement locateFocused(AtspiConnection& connection, AtspiFocusTracker& focus,
                                  std::optional<std::int64_t> pid) {
    int status = 0;
    AtspiFocusSearch search(connection, focus);
    auto found = search.find(pid, status);
    if (!found) {
        return AtspiFocusedElement(connection, std::nullopt, status);
    }
    return AtspiFocusedElement(connection, std::move(found->field), 0);
}

}  // namespace

AtspiClient& AtspiClient::instance() {
    // Never destroyed: a call still stuck in another application must not outlive it.
    static AtspiClient* client = new AtspiClient(Options{});
    return *client;
}

AtspiClient::AtspiClient(Options options) : options_(std::move(options)) {
    thread_ = std::thread([this] { serve(); });
}

AtspiClient::~AtspiClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AtspiClient::serve() {
    AtspiConnection connection(options_, messages_);
    AtspiFocusTracker focus(connection);
    std::unique_lock lock(mutex_);
    for (;;) {
        // Between uses the connection is read now and then: focus events and the answers
        // of pinged applications do not pile up.
        wake_.wait_for(
            lock,
            connection.probing() ? std::chrono::milliseconds(100) : std::chrono::milliseconds(500),
            [this] { return stopping_ || !tasks_.empty(); });
        if (stopping_) {
            break;
        }
        std::shared_ptr<Task> task;
        if (!tasks_.empty()) {
            task = std::move(tasks_.front());
            tasks_.pop_front();
            if (task->givenUp) {
                // Nobody waits for it any more.
                --overdue_[task->kind];
                continue;
            }
        }
        lock.unlock();
        if (task) {
            const bool connected = connection.begin(task->deadline);
            if (connected) {
                focus.update();
            }
            AtspiFocusedElement element =
                connected ? locateFocused(connection, focus, task->pid)
                          : AtspiFocusedElement(connection, std::nullopt, QDBusError::Disconnected);
            task->run(element);
        } else {
            focus.update();
        }
        auto [pids, bus] = connection.unanswered();
        lock.lock();
        unansweredPids_ = std::move(pids);
        busUnanswered_ = bus;
        if (task) {
            if (task->givenUp) {
                --overdue_[task->kind];
            }
            task->done.set_value();
        }
    }
}

AtspiClient::Call AtspiClient::withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                                                  std::function<void(Element&)> run) {
    auto task = std::make_shared<Task>();
    task->pid = pid;
    task->kind = static_cast<std::size_t>(kind);
    task->run = std::move(run);
    task->deadline = Clock::now() + options_.callTimeout;
    std::future<void> finished = task->done.get_future();
    {
        std::lock_guard lock(mutex_);
        if (overdue_[task->kind] > 0 || busUnanswered_ || (pid && unansweredPids_.contains(*pid))) {
            return Call::busy;
        }
        tasks_.push_back(task);
    }
    wake_.notify_one();
    if (finished.wait_until(task->deadline) == std::future_status::ready) {
        return Call::finished;
    }
    std::lock_guard lock(mutex_);
    if (finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        return Call::finished;
    }
    task->givenUp = true;
    ++overdue_[task->kind];
    return Call::timedOut;
}

}  // namespace halvoro
