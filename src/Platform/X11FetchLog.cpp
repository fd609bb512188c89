#include "Platform/X11FetchLog.h"

#include <algorithm>

namespace halvoro {

namespace {

// One paste at a time follows its fetches; a few more cover the ones just ended.
constexpr std::size_t kKept = 16;
// Enough for the changes of owner while a paste waits on its application.
constexpr std::size_t kChangesKept = 64;
// Enough for the fetches of a write before its paste key goes out.
constexpr std::size_t kFetchesKept = 64;

}  // namespace

X11FetchLog::Watch X11FetchLog::watch(std::int64_t write, unsigned long client) {
    std::lock_guard lock(mutex_);
    const Watch watch{++watches_, write, client};
    seen_.push_back({watch, std::nullopt, std::nullopt, false});
    if (seen_.size() > kKept) {
        seen_.pop_front();
    }
    return watch;
}

void X11FetchLog::recordFetch(std::int64_t write, unsigned long client) {
    {
        std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        fetches_.push_back({write, client, now});
        ++fetchCount_;
        if (fetches_.size() > kFetchesKept) {
            fetches_.pop_front();
        }
        for (Seen& s : seen_) {
            if (s.watch.write != write) {
                continue;
            }
            s.byAnyone = true;
            if (s.watch.client == 0 || s.watch.client == client) {
                s.first = s.first.value_or(now);
                s.last = now;
            }
        }
    }
    changed_.notify_all();
}

void X11FetchLog::recordCopier(unsigned long client) {
    std::lock_guard lock(mutex_);
    copier_ = client;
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
    if (const Seen* s = seen(watch)) {
        result.fetched = s->byAnyone;
        result.lastFocusedFetch = s->last;
    }
    if (ownerTextWrite_ == watch.write) {
        result.ownerText = ownerText_;
    }
    return result;
}

const X11FetchLog::Seen* X11FetchLog::seen(const Watch& watch) const {
    const auto found = std::find_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
        return s.watch.mark == watch.mark && s.watch.write == watch.write &&
               s.watch.client == watch.client;
    });
    return found == seen_.end() ? nullptr : &*found;
}

X11FetchLog::Fetched X11FetchLog::waitForFetch(const Watch& watch, std::chrono::nanoseconds timeout,
                                               std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const auto byFocused = [&] {
        const Seen* s = seen(watch);
        return s && s->first.has_value();
    };
    const auto handsChanged = [&] { return changes_ != watch.write; };
    changed_.wait_for(lock, stop, timeout, [&] { return byFocused() || handsChanged(); });
    if (byFocused()) {
        return Fetched::byFocused;
    }
    if (handsChanged()) {
        return Fetched::handsChanged;
    }
    const Seen* s = seen(watch);
    return s && s->byAnyone ? Fetched::byAnother : Fetched::none;
}

void X11FetchLog::waitForQuiet(const Watch& watch, std::chrono::nanoseconds quiet,
                               std::chrono::nanoseconds cap, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        const Seen* s = seen(watch);
        if (!s || !s->first || !s->last) {
            return;
        }
        const auto until = std::min(*s->last + quiet, *s->first + cap);
        if (Clock::now() >= until || stop.stop_requested()) {
            return;
        }
        changed_.wait_until(lock, stop, until, [] { return false; });
    }
}

bool X11FetchLog::waitForCopier(const Watch& watch, std::chrono::nanoseconds quiet,
                                std::chrono::nanoseconds cap, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const auto start = Clock::now();
    const auto lastOther = [&] {
        std::optional<Clock::time_point> last;
        for (const Fetch& f : fetches_) {
            if (f.write == watch.write && f.client != watch.client) {
                last = f.at;
            }
        }
        return last;
    };
    // The focused application cannot have asked yet: its key is not out.
    const bool expected = copier_ != 0 && copier_ != watch.client;
    for (;;) {
        if (changes_ != watch.write) {
            return true;
        }
        const std::optional<Clock::time_point> last = lastOther();
        if (!last && !expected) {
            return false;
        }
        const auto until = std::min(last.value_or(start) + quiet, start + cap);
        if (Clock::now() >= until || stop.stop_requested()) {
            if (!last && !stop.stop_requested()) {
                // It copies no more (gone, or its copying turned off): not waited for again.
                copier_ = 0;
            }
            return false;
        }
        const std::uint64_t seenFetches = fetchCount_;
        changed_.wait_until(lock, stop, until,
                            [&] { return changes_ != watch.write || fetchCount_ != seenFetches; });
    }
}

}  // namespace halvoro
