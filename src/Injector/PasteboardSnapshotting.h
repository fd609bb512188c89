#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "Injector/PasteboardSnapshot.h"

namespace halvoro {

// The system clipboard as the paste strategy needs it. Calls may come from any thread.
class PasteboardSnapshotting {
  public:
    virtual ~PasteboardSnapshotting() = default;

    // None when the clipboard could not be read at all.
    virtual std::optional<PasteboardSnapshot> snapshot() = 0;
    // Puts the text on the clipboard. The number of this write once the clipboard is ours;
    // none when it is not, and then the clipboard was left as it was.
    virtual std::optional<std::int64_t> writeString(const QString& text) = 0;

    // Where fetches of a write are counted from: taken right before the paste key goes out,
    // so that a clipboard manager copying it at once is not taken for the application the
    // key was sent to.
    struct FetchWatch {
        std::uint64_t mark = 0;
        std::int64_t write = 0;
        std::uint64_t application = 0;  // the focused application; 0 for any
    };
    enum class Fetch {
        // The focused application took the content, whole.
        byApplication,
        // Only another application did (the focused one could not be told apart from it).
        byAnother,
        // Another application took the clipboard over after our write (a clipboard manager
        // copying it, or the user copying something).
        handsChanged,
        none,
    };
    virtual FetchWatch watchFetches(std::int64_t write) = 0;
    // Waits until the focused application has fetched the content of the watched write or
    // the clipboard changed hands, or `timeout` passed, or `stop` was requested.
    virtual Fetch waitForFetch(const FetchWatch& watch, std::chrono::nanoseconds timeout,
                               std::stop_token stop) = 0;
    // After the focused application's first fetch: waits until it made no further request
    // for the content for `quiet`, at most `cap` from that first one, or until `stop`.
    virtual void waitForQuiet(const FetchWatch& watch, std::chrono::nanoseconds quiet,
                              std::chrono::nanoseconds cap, std::stop_token stop) = 0;

    // Before the paste key: while another client than the focused application copies the
    // watched write (a clipboard manager, which may then take the clipboard over with its
    // copy), waits until the clipboard changed hands (true), or that client made no fetch for
    // `quiet`, at most `cap`, or until `stop`; so the application's reads all go to one owner.
    // Returns at once when no such client is seen or expected.
    virtual bool waitForCopier(const FetchWatch& watch, std::chrono::nanoseconds quiet,
                               std::chrono::nanoseconds cap, std::stop_token stop) = 0;

    enum class Restored {
        putBack,          // our write was still there: the earlier content is back
        putBackOverCopy,  // another client held a copy of the pasted text: the earlier is back
        takenByFocused,   // the focused application took the clipboard: left alone
        takenWithOther,   // another client holds other content: left alone
        takenUnreadable,  // another client's content could not be read: left alone
        emptied,          // nobody owns the clipboard any more: left alone
        failed,           // the clipboard could not be taken back
    };
    // Puts `earlier` back unless the user copied something after the watched write, decided
    // by who owns the clipboard when the clipboard's own thread gets to it. `pasted` is the
    // text of that write, to tell a clipboard manager's copy of it. Returns at once; `done`
    // runs later, on any thread.
    virtual void restoreUnlessTaken(const FetchWatch& watch, const PasteboardSnapshot& earlier,
                                    const QString& pasted, std::function<void(Restored)> done) = 0;

    // Once the restore after the watched write was decided: when another client took the
    // clipboard after that write (none: nobody did), whether anyone had fetched the content
    // before, when the focused application last did, and the text the owner held at the
    // decision (none when it was not read).
    struct Handover {
        std::optional<std::chrono::steady_clock::time_point> changedAt;
        bool fetched = false;
        std::optional<std::chrono::steady_clock::time_point> lastFocusedFetch;
        std::optional<QString> ownerText;
    };
    virtual Handover handover(const FetchWatch& watch) = 0;
};

}  // namespace halvoro
