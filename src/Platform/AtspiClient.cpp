#include "Platform/AtspiClient.h"

#include <algorithm>

#include "Platform/AtspiLane.h"
#include "Platform/AtspiTask.h"

namespace halvoro {

namespace {

// Lanes at most: one per application whose uses run at once (the landing check, a
// correction read and an "Ask" read are the most a dictation has).
constexpr std::size_t kMaxLanes = 4;

}  // namespace

AtspiClient& AtspiClient::instance() {
    // Never destroyed: a call still stuck in another application must not outlive it.
    static AtspiClient* client = new AtspiClient(Options{});
    return *client;
}

AtspiClient::AtspiClient(Options options) : options_(std::move(options)) {
    lanes_.push_back(std::make_unique<AtspiLane>(options_, messages_, mutex_));
}

AtspiClient::~AtspiClient() = default;

AtspiLane& AtspiClient::laneFor(std::int64_t key) {
    // The lane that has this application's uses, so they stay in order; else the first idle
    // one, whose connection knows the focus; else a new one.
    for (const auto& lane : lanes_) {
        if (lane->holds(key)) {
            return *lane;
        }
    }
    for (const auto& lane : lanes_) {
        if (lane->idle()) {
            return *lane;
        }
    }
    if (lanes_.size() < kMaxLanes) {
        lanes_.push_back(std::make_unique<AtspiLane>(options_, messages_, mutex_));
        return *lanes_.back();
    }
    return **std::min_element(lanes_.begin(), lanes_.end(),
                              [](const auto& a, const auto& b) { return a->load() < b->load(); });
}

AtspiClient::Call AtspiClient::withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                                                  std::function<void(Element&)> run,
                                                  std::optional<std::uint64_t> window) {
    auto task = std::make_shared<AtspiTask>();
    task->pid = pid;
    task->window = window;
    task->kind = kind;
    task->run = std::move(run);
    task->deadline = AtspiTask::Clock::now() + options_.callTimeout;
    std::unique_lock lock(mutex_);
    for (const auto& each : lanes_) {
        if (each->busUnanswered() || (pid && each->unansweredPids().contains(*pid)) ||
            each->overdue(task->key(), kind)) {
            return Call::busy;
        }
    }
    AtspiLane& lane = laneFor(task->key());
    lane.push(task);
    if (task->done.wait_until(lock, task->deadline, [&task] { return task->finished; })) {
        return Call::finished;
    }
    task->givenUp = true;
    lane.gaveUp(*task);
    return Call::timedOut;
}

}  // namespace halvoro
