#pragma once

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace halvoro {

// Other applications' accessible objects, read and edited over the accessibility bus
// (AT-SPI2's D-Bus protocol, spoken directly).
//
// A call into another application can hang, so every use runs on one thread of this
// client's own, over a private bus connection that no other thread touches, and every
// message has its own deadline: an application that does not answer in time is skipped for
// the rest of that use. Callers wait for the thread with a timeout of their own as well; a
// use that does not finish in time yields nothing, and the client's thread finishes it on
// its own, within its deadlines.
class AtspiClient {
  public:
    // What a task sees of the focused element. Statuses are 0 for success and otherwise
    // the bus's error type (QDBusError::ErrorType), -1 where it gave none.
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

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    // Per kind, under `mutex_`: calls not yet finished, and those whose callers gave up.
    int pending_[2] = {0, 0};
    int abandoned_[2] = {0, 0};
};

}  // namespace halvoro
