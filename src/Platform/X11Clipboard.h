#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "Platform/ClipboardData.h"
#include "Platform/X11FetchLog.h"

namespace halvoro {

struct X11ClipboardConnection;

// The X11 CLIPBOARD selection, read and owned through a connection of our own that a
// dedicated thread serves, so what we put there stays available to other applications
// whichever thread wrote it and whatever the rest of the process is doing.
//
// Public calls may come from any thread; each is carried out on the clipboard thread and
// waited for with a timeout. A call that timed out before the thread took it up is
// withdrawn: it never runs late.
class X11Clipboard {
  public:
    using Formats = std::map<QString, ClipboardData>;  // by target name
    using Watch = X11FetchLog::Watch;
    using Fetched = X11FetchLog::Fetched;
    using Handover = X11FetchLog::Handover;

    // One clipboard per process, kept until the process ends; none without a display.
    // If the display goes away, calls answer as for an unreadable clipboard.
    static std::shared_ptr<X11Clipboard> shared();

    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // What the current owner offers, as needed to give the same content back: every text,
    // rich-text, URI-list and other target, and of the images one lossless format (PNG
    // first) rather than every conversion the owner can make, each with the type and format
    // the owner served it in. An empty list when nobody owns the clipboard (or it holds
    // nothing). None unless it was read whole: within 4.5 s, at most 64 MiB in all, from an
    // owner that stayed the same throughout.
    std::optional<std::vector<Formats>> read();
    // Takes the clipboard with these formats (an empty map leaves it empty); the number of
    // this write once the clipboard is ours, none when it is not (the server refused, or the
    // clipboard thread did not get to it in time).
    std::optional<std::int64_t> write(const Formats& formats);
    // Moves on every change of the clipboard's owner or contents, our writes included;
    // -1 when the clipboard thread did not answer in time.
    std::int64_t changeCount();

    // Counts from now on the fetches of what the write numbered `write` put there, made by
    // the client that holds the input focus, once the requests already sent (a clipboard
    // manager copying it at once) are handled. Only a request for the content counts (not
    // TARGETS or TIMESTAMP), once its data is in the requestor's property: for an
    // incremental transfer, its last piece. A request another client forged, or one whose
    // window is gone, is no fetch.
    Watch watchFetches(std::int64_t write);
    Fetched waitForFetch(const Watch& watch, std::chrono::nanoseconds timeout,
                         std::stop_token stop);
    // After the watched client's first fetch: waits until it made no further request for
    // `quiet`, at most `cap` from that first one, or until `stop`.
    void waitForQuiet(const Watch& watch, std::chrono::nanoseconds quiet,
                      std::chrono::nanoseconds cap, std::stop_token stop);

    // Before the paste key, while a clipboard manager copies the watched write: waits until it
    // took the clipboard over (true), or no longer than `quiet` after its last fetch, at most
    // `cap`, or until `stop`. Returns at once when no other client copies our writes.
    bool waitForCopier(const Watch& watch, std::chrono::nanoseconds quiet,
                       std::chrono::nanoseconds cap, std::stop_token stop);

    // What the restore decided, by who owned the clipboard when it was made.
    enum class Restored {
        putBack,          // our write was still there: `earlier` is back
        putBackOverCopy,  // another client held a copy of the pasted text: `earlier` is back
        takenByFocused,   // the application pasted into took it: left alone
        takenWithOther,   // another client holds other content: left alone
        takenUnreadable,  // another client's content could not be read: left alone
        emptied,          // nobody owns it any more: left alone
        failed,           // the clipboard could not be taken back, or the display is gone
    };
    // Puts `earlier` back unless the user copied something after the write of `watch`:
    // decided on the clipboard thread, when it gets there, by who owns the clipboard then.
    // `pasted` is the text that write held, to tell a clipboard manager's copy of it.
    // Returns at once; `done` runs on the clipboard thread with the decision.
    void restoreUnlessTaken(const Watch& watch, Formats earlier, QString pasted,
                            std::function<void(Restored)> done);

    // Once the restore after the watched write was decided: whether the clipboard changed
    // hands after that write and when, who had fetched it before, and what text the new owner
    // held (read by the restore from another client, or from the focused one).
    Handover handover(const Watch& watch);

    // Hands what we own to the desktop's clipboard manager, where one runs, so that it
    // outlives the process: waits for the manager's answer, at most `bound`. False when
    // nothing was handed over (we own nothing, no manager runs, or it did not answer).
    bool handOverToManager(std::chrono::milliseconds bound);

    // At the process's end: hands what we own to the clipboard manager as above, when the
    // clipboard was ever used; does nothing otherwise.
    static bool handOverAtQuit(std::chrono::milliseconds bound);

    // Keeps the clipboard thread busy for `duration`, as a requestor that holds it would. For
    // tests.
    void stall(std::chrono::milliseconds duration);

  private:
    // A call queued for the clipboard thread. Its state changes under `mutex_`.
    struct Task {
        std::function<void(X11ClipboardConnection&, Task&)> run;
        enum class State { queued, running, committed, abandoned, done } state = State::queued;
    };

    X11Clipboard() = default;
    bool start();
    void serve();
    // Runs `task` on the clipboard thread; false when it did not finish in time (withdrawn
    // when the thread had not taken it up yet).
    bool call(std::function<void(X11ClipboardConnection&, Task&)> task,
              std::chrono::milliseconds timeout);
    bool call(std::function<void(X11ClipboardConnection&)> task);
    // Queues `task` without waiting for it.
    void post(std::function<void(X11ClipboardConnection&)> task);
    // For a task about to make a change its caller must know of: false when the caller gave
    // up on it (the change must not be made); true, and the caller then waits for it.
    bool commit(Task& task);

    std::unique_ptr<X11ClipboardConnection> connection_;
    std::thread thread_;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Task>> tasks_;
    X11FetchLog fetches_;
};

}  // namespace halvoro
