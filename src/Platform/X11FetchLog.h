#pragma once

#include <QString>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

namespace halvoro {

// What the clipboard thread saw happen to the content we own, for the thread that pasted
// it: the fetches of it that a watch follows (who, when, of which write) and each change of
// the selection's owner. Written by the clipboard thread, waited on by any other; a mutex
// guards it.
class X11FetchLog {
  public:
    using Clock = std::chrono::steady_clock;

    // Fetches of the write numbered `write`, counted from the watch's start.
    struct Watch {
        std::uint64_t mark = 0;  // which watch this is
        std::int64_t write = -1;
        unsigned long client = 0;  // the X client holding the input focus; 0 for any
    };
    enum class Fetched {
        byFocused,     // the focused client took the content whole
        byAnother,     // only another client did
        handsChanged,  // another client took the selection over after our write
        none,
    };

    // Starts following the fetches of `write`.
    Watch watch(std::int64_t write, unsigned long client);
    void recordFetch(std::int64_t write, unsigned long client);
    // The client that took the selection over with a copy of a write of ours: a clipboard
    // manager, which will likely copy the next one too.
    void recordCopier(unsigned long client);
    // The selection's change count moved to `changes`.
    void recordChanges(std::int64_t changes);
    // The text the clipboard's owner held when the restore after `write` was decided; none
    // when it was not read.
    void recordOwnerText(std::int64_t write, std::optional<QString> text);

    // What became of the watched write: when the selection next changed owner, which fetches
    // of it came before that, and the owner's text as the restore read it.
    struct Handover {
        std::optional<Clock::time_point> changedAt;
        bool fetched = false;  // by any client, since the watch began
        std::optional<Clock::time_point> lastFocusedFetch;
        std::optional<QString> ownerText;
    };
    Handover handover(const Watch& watch);

    // Waits until the watched client fetched the content or the selection changed hands, or
    // `timeout` passes, or `stop` is requested.
    Fetched waitForFetch(const Watch& watch, std::chrono::nanoseconds timeout,
                         std::stop_token stop);
    // Once the watched client fetched the content: waits until it made no further request
    // for it for `quiet`, at most until `cap` after its first one, or until `stop`.
    void waitForQuiet(const Watch& watch, std::chrono::nanoseconds quiet,
                      std::chrono::nanoseconds cap, std::stop_token stop);

    // Before the paste key: while another client than the watched one is copying the watched
    // write (it fetched it, or a client that took an earlier write of ours over is expected
    // to), waits until the selection changes hands, or no such fetch came for `quiet`, at most
    // `cap`, or until `stop`, so that the application's reads do not straddle the copier's
    // takeover. True when the selection changed hands. Without such a client, returns at once.
    bool waitForCopier(const Watch& watch, std::chrono::nanoseconds quiet,
                       std::chrono::nanoseconds cap, std::stop_token stop);

  private:
    // What one watch saw: however many other requests come, its client's first and latest
    // fetches are kept.
    struct Seen {
        Watch watch;
        std::optional<Clock::time_point> first, last;  // by the watched client
        bool byAnyone = false;
    };
    const Seen* seen(const Watch& watch) const;

    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::uint64_t watches_ = 0;
    std::int64_t changes_ = 0;
    std::deque<Seen> seen_;  // the latest watches only
    // When the change count took each of its latest values.
    std::deque<std::pair<std::int64_t, Clock::time_point>> changeTimes_;
    // The latest fetches of our content by any client, watched or not: a clipboard manager's
    // may come before the watch begins.
    struct Fetch {
        std::int64_t write;
        unsigned long client;
        Clock::time_point at;
    };
    std::deque<Fetch> fetches_;
    std::uint64_t fetchCount_ = 0;  // every fetch recorded, to tell a new one from the kept
    unsigned long copier_ = 0;      // none known
    std::int64_t ownerTextWrite_ = -1;
    std::optional<QString> ownerText_;
};

}  // namespace halvoro
