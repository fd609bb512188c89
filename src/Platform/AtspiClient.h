#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/AccessibleTextLength.h"
#include "Platform/AccessibleTextSpan.h"
#include "Platform/AtspiOptions.h"

namespace halvoro {

class AtspiLane;

// Other applications' accessible objects, read and edited over the accessibility bus
// (AT-SPI2's D-Bus protocol, spoken directly with libdbus).
//
// A call into another application can hang, and so can the bus itself, so every use runs on
// a thread of this client's own (a lane), over a private connection that no other thread
// touches (never through Qt's D-Bus thread, which serves every QtDBus connection of the
// process). Connecting, greeting the bus and every message have deadlines, and a use stops
// sending once its caller's wait is over. A bus that cannot be reached is not tried again
// for a while; an application that left a message unanswered is pinged in the background,
// and calls that would reach it answer `busy` at once until it answers again.
//
// Uses of one application run one after another; a use of another application never waits
// behind them: it runs on an idle lane, made when none is (a few at most). So a landing
// read is not held by a correction read of an application that hangs.
//
// The focused object is the one the bus's focus events name, as assistive tools follow it;
// each use checks that it still holds the focus and otherwise searches the active window.
class AtspiClient {
  public:
    using TextLength = AccessibleTextLength;

    // What a task sees of the focused element. Statuses are 0 for success and otherwise
    // the bus's error type (QDBusError::ErrorType), -1 where it gave none.
    class Element {
      public:
        virtual ~Element() = default;
        // 0 with no element means the search succeeded but nothing has the focus.
        virtual bool present() const = 0;
        virtual int lookupStatus() const = 0;
        // The whole text (empty for an empty field); none when it is not a text element or
        // the reply is not a text.
        virtual std::optional<QString> text() const = 0;
        // The text's length in characters, the caret, the first selection and the object
        // read, without reading a long text (a short one is read to tell a container of
        // embedded objects from a field).
        virtual std::optional<TextLength> length() const = 0;
        // The characters from `start` to `end` in the unit of length(), and the object read;
        // none when it is not a text element or the reply is not a text.
        virtual std::optional<AccessibleTextSpan> span(std::int64_t start,
                                                       std::int64_t end) const = 0;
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

    using Options = AtspiOptions;

    // One client per process for the app; its threads live as long as the process.
    static AtspiClient& instance();

    explicit AtspiClient(Options options);
    ~AtspiClient();
    AtspiClient(const AtspiClient&) = delete;
    AtspiClient& operator=(const AtspiClient&) = delete;

    enum class Kind { read, write };
    enum class Call {
        finished,
        // Still under way when the caller stopped waiting: it may yet take effect.
        timedOut,
        // Not started: a call of the same kind to the same application is still behind its
        // time, or the
        // application (or the bus) left a message unanswered and has not answered since.
        busy,
    };

    // Runs `task` on an accessibility thread with the focused element of the application
    // whose process is `pid` (any application when none) and whose front window is `window`
    // (an opaque key, e.g. the X window; none when unknown). A task whose caller stopped
    // waiting before it started is dropped. Unless finished, `task` must not touch the
    // caller's stack.
    Call withFocusedElement(std::optional<std::int64_t> pid, Kind kind,
                            std::function<void(Element&)> task,
                            std::optional<std::uint64_t> window = std::nullopt);

    // Messages sent on the accessibility bus so far, for measurements.
    std::uint64_t messagesSent() const { return messages_.load(); }

  private:
    // Under `mutex_`: the lane that runs a task of `key`.
    AtspiLane& laneFor(std::int64_t key);

    Options options_;
    std::atomic<std::uint64_t> messages_{0};
    std::mutex mutex_;
    std::vector<std::unique_ptr<AtspiLane>> lanes_;
};

}  // namespace halvoro
