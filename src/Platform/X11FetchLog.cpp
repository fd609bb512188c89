#include "Platform/X11FetchLog.h"

#include <algorithm>

namespace halvoro {

namespace {

// Enough for every request a paste's target makes while we wait on it.
constexpr std::size_t kKept = 256;
// Enough for the changes of owner while a paste waits on its application.
constexpr std::size_t kChangesKept = 64;

}  // namespace

void X11FetchLog::recordFetch(std::int64_t write, unsigned long client) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({++sequence_, write, client, Clock::now()});
        if (entries_.size() > kKept) {
            entries_.pop_front();
        }
    }
    changed_.notify_all();
}

void X11FetchLog::recordChanges(std::int64_t changes) {
    {
        std::lock_guard lock(mutex_);
        changes_ = changes;
        changeTimes_.emplace_back(changes, Clock::now());
        if (changeTimes_.size() > kChangesKept) {
            changeTimes_.pop_front();
        }
    }
    changed_.notify_all();
}

void X11FetchLog::recordOwnerText(std::int64_t write, std::optional<QString> text) {
    std::lock_guard lock(mutex_);
    ownerTextWrite_ = write;
    ownerText_ = std::move(text);
}

X11FetchLog::Handover X11FetchLog::handover(const Watch& watch) {
    std::lock_guard lock(mutex_);
    Handover result;
    for (const auto& [changes, at] : changeTimes_) {
        if (changes == watch.write + 1) {
            result.changedAt = at;
        }
    }
    // Only while the write was ours could it be fetched: every fetch of it came before the
    // change.
    for (const Entry& e : entries_) {
        if (e.sequence > watch.mark && e.write == watch.write) {
            result.fetched = true;
            if (watch.client == 0 || e.client == watch.client) {
                result.lastFocusedFetch =
                    result.lastFocusedFetch ? std::max(*result.lastFocusedFetch, e.at) : e.at;
            }
        }
    }
    if (ownerTextWrite_ == watch.write) {
        result.ownerText = ownerText_;
    }
    return result;
}

std::uint64_t X11FetchLog::mark() {
    std::lock_guard lock(mutex_);
    return sequence_;
}

bool X11FetchLog::fetched(const Watch& watch, bool focusedOnly) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.sequence > watch.mark && e.write == watch.write &&
               (!focusedOnly || watch.client == 0 || e.client == watch.client);
    });
}

X11FetchLog::Fetched X11FetchLog::waitForFetch(const Watch& watch, std::chrono::nanoseconds timeout,
                                               std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const auto handsChanged = [&] { return changes_ != watch.write; };
    changed_.wait_for(lock, stop, timeout, [&] { return fetched(watch, true) || handsChanged(); });
    if (fetched(watch, true)) {
        return Fetched::byFocused;
    }
    if (handsChanged()) {
        return Fetched::handsChanged;
    }
    return fetched(watch, false) ? Fetched::byAnother : Fetched::none;
}

void X11FetchLog::waitForQuiet(const Watch& watch, std::chrono::nanoseconds quiet,
                               std::chrono::nanoseconds cap, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    std::optional<Clock::time_point> first;
    for (;;) {
        std::optional<Clock::time_point> last;
        for (const Entry& e : entries_) {
            if (e.sequence > watch.mark && e.write == watch.write &&
                (watch.client == 0 || e.client == watch.client)) {
                first = first ? std::min(*first, e.at) : e.at;
                last = last ? std::max(*last, e.at) : e.at;
            }
        }
        if (!first || !last) {
            return;
        }
        const auto until = std::min(*last + quiet, *first + cap);
        if (Clock::now() >= until || stop.stop_requested()) {
            return;
        }
        changed_.wait_until(lock, stop, until, [] { return false; });
    }
}

}  // namespace halvoro
