#pragma once

#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

using GMainContext = struct _GMainContext;

namespace halvoro {

// Other applications' accessible objects over the accessibility bus (AT-SPI2).
//
// The accessibility library is not thread-safe and a call into another application can
// hang, so every use runs on one thread of this client's own, with its own event context
// (the connections to each application included: the main thread's loop never sees them),
// and callers wait for it with a timeout; a call that does not finish in time yields
// nothing, and the client's thread finishes it later on its own.
//
// The client overrides the library's connection setup so that the connection it opens to
// each application is watched from the client's context too. When the library's own calls
// do not reach the override, the client says so in the log once and reads nothing: every
// element is absent, and no call can hold up the main thread.
class AtspiClient {
  public:
    // What a task sees of the focused element. Statuses are 0 for success and otherwise
    // the accessibility library's error code (-1 where it gave none).
    class Element {
      public:
        virtual ~Element() = default;
        // 0 with no element means the search succeeded but nothing has the focus.
        virtual bool present() const = 0;
        virtual int lookupStatus() const = 0;
        // The whole text (empty for an empty field); none when it is not a text element.
        virtual std::optional<QString> text() const = 0;
        // The first selection's text; none when there is no non-empty selection.
        virtual std::optional<QString> selectedText() const = 0;
        // An edit the application did not answer (it hangs, or the bus failed): it may
        // still take effect.
        static constexpr int kNoReply = -2;
        // Replaces the selection with `text`, or inserts it at the caret.
        virtual int replaceSelection(const QString& text) = 0;
        // Replaces the whole text.
        virtual int setText(const QString& text) = 0;
    };

    // One client per process; its thread lives as long as the process.
    static AtspiClient& instance();

    // Makes the override act as if the library never reached it (a library that binds its
    // calls internally). Before the first `instance()`; for tests.
    static void bypassOverrideForTesting();

    enum class Kind { read, write };
    enum class Call {
        finished,
        // Still under way when the caller stopped waiting: it may yet take effect.
        timedOut,
        // Not started: a call of the same kind already waits behind one that timed out.
        busy,
    };

    // Runs `task` on the accessibility thread with the focused element of the application
    // whose process is `pid` (any application when none). Behind a call that timed out (an
    // application that hangs) at most one more call of each kind waits; later ones answer
    // `busy` at once. Unless finished, `task` must not touch the caller's stack.
    Call withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                            std::function<void(Element&)> task);

  private:
    AtspiClient();
    ~AtspiClient();
    void serve();

    // Runs every connection to the accessibility bus and to each application, on the
    // client's thread only.
    GMainContext* const context_;
    std::thread thread_;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    // Per kind, under `mutex_`: calls not yet finished, and those whose callers gave up.
    int pending_[2] = {0, 0};
    int abandoned_[2] = {0, 0};
    bool ready_ = false;  // only touched on the client's thread
};

}  // namespace halvoro
