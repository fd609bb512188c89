/*
 * Runs a lane's thread. The AtspiConnection and AtspiFocusTracker live in serve, so only that
 * thread uses them. Each turn takes the first queued task not given up, under the client's mutex,
 * and runs it with the mutex released. It then publishes the unanswered applications and marks the
 * task finished, waking its caller. With no task it updates focus tracking and sleeps in poll
 * until push, the destructor or the bus wakes it.
 */
#include "Platform/AtspiLane.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QDBusError>
#include <cerrno>

#include "Platform/AtspiConnection.h"
#include "Platform/AtspiFocusSearch.h"
#include "Platform/AtspiFocusTracker.h"
#include "Platform/AtspiFocusedElement.h"

namespace halvoro {

AtspiLane::AtspiLane(const AtspiOptions& options, std::atomic<std::uint64_t>& messages,
                     std::mutex& mutex)
    : options_(options),
      messages_(messages),
      mutex_(mutex),
      wakeFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // The thread starts in the body, so every member, stopping_ and tasks_ included, exists before
    // serve reads it.
    thread_ = std::thread([this] { serve(); });
    pthread_setname_np(thread_.native_handle(), "halvoro-a11y");
}

AtspiLane::~AtspiLane() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // stopping_ is set before the wake, so the thread sees it at the top of its next turn; the
    // join first waits for a running task to end.
    wake();
    thread_.join();
    if (wakeFd_ >= 0) {
        ::close(wakeFd_);
    }
}

void AtspiLane::push(std::shared_ptr<AtspiTask> task) {
    tasks_.push_back(std::move(task));
    wake();
}

void AtspiLane::gaveUp(const AtspiTask& task) {
    // Counted, because one key and kind can be given up more than once. ended takes one off per
    // task, so two given-up reads of one pid stay overdue until both have ended.
    ++overdue_[{task.key(), task.kind}];
}

bool AtspiLane::holds(std::int64_t key) const {
    if (running_ && running_->key() == key) {
        return true;
    }
    for (const auto& task : tasks_) {
        if (task->key() == key) {
            return true;
        }
    }
    // Keeps a key on this lane while any task of it is queued, running or still overdue.
    return overdue(key, AtspiClient::Kind::read) || overdue(key, AtspiClient::Kind::write);
}

bool AtspiLane::overdue(std::int64_t key, AtspiClient::Kind kind) const {
    return overdue_.contains({key, kind});
}

void AtspiLane::serve() {
    AtspiConnection connection(options_, messages_);
    AtspiFocusTracker focus(connection, options_);
    for (;;) {
        std::shared_ptr<AtspiTask> task;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            while (!task && !tasks_.empty()) {
                task = std::move(tasks_.front());
                tasks_.pop_front();
                if (task->givenUp) {
                    // Nobody waits for it any more.
                    ended(*task);
                    task.reset();
                }
            }
            // running_ is set in the same locked section that took the task off the queue, so
            // holds never misses it.
            running_ = task;
        }
        if (task) {
            run(connection, focus, *task);
        } else {
            focus.update();
        }
        auto [pids, bus] = connection.unanswered();
        {
            std::lock_guard lock(mutex_);
            unansweredPids_ = std::move(pids);
            busUnanswered_ = bus;
            // After a task the loop goes straight to the next turn without sleeping, so queued
            // tasks run back to back.
            if (task) {
                running_.reset();
                if (task->givenUp) {
                    ended(*task);
                }
                task->finished = true;
                task->done.notify_one();
                continue;
            }
        }
        sleep(connection);
    }
}

void AtspiLane::run(AtspiConnection& connection, AtspiFocusTracker& focus, AtspiTask& task) {
    if (!connection.begin(task.deadline)) {
        // A connection that cannot start still runs the task with an absent element, so the caller
        // gets an answer and is woken.
        AtspiFocusedElement none(connection, std::nullopt, QDBusError::Disconnected);
        task.run(none);
        return;
    }
    focus.update();
    int status = 0;
    AtspiFocusSearch search(connection, focus);
    auto found = search.find(task.pid, task.window, status);
    AtspiFocusedElement element(connection,
                                found ? std::optional(std::move(found->field)) : std::nullopt,
                                found ? 0 : status);
    task.run(element);
}

void AtspiLane::sleep(const AtspiConnection& connection) {
    pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {connection.fd(), POLLIN, 0}};
    if (connection.wantsWrite()) {
        fds[1].events |= POLLOUT;
    }
    // A negative connection descriptor leaves only the wake-up one to wait on.
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    // Without a wake-up descriptor (none could be made), tasks are looked for now and then.
    const int timeout = wakeFd_ >= 0 ? -1 : 50;
    while (::poll(fds, count, timeout) < 0 && errno == EINTR) {
    }
    // Resets the counter; fails when the connection alone woke us.
    std::uint64_t pushed = 0;
    [[maybe_unused]] const ssize_t taken = ::read(wakeFd_, &pushed, sizeof pushed);
}

void AtspiLane::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void AtspiLane::ended(const AtspiTask& task) {
    const auto found = overdue_.find({task.key(), task.kind});
    if (found != overdue_.end() && --found->second <= 0) {
        overdue_.erase(found);
    }
}

}  // namespace halvoro
