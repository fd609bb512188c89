#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/AtspiConnection.h"
#include "Platform/AtspiOptions.h"

namespace halvoro {

// The objects the bus's focus events name, per application, as assistive tools follow the
// focus, and the front windows where a search found nothing to read. Fed from the
// connection's signals; one thread only.
//
// A program that leaves the bus is forgotten, and so is the oldest sender beyond a bound:
// a long session does not make reads slower.
class AtspiFocusTracker {
  public:
    using Ref = AtspiConnection::Ref;
    using Clock = AtspiConnection::Clock;

    AtspiFocusTracker(AtspiConnection& connection, const AtspiOptions& options)
        : connection_(connection), options_(options) {}

    // Takes the signals that arrived since the last look.
    void update();

    // The objects the focus events named, most recent first, of the process `pid` (any).
    std::vector<Ref> remembered(std::optional<std::int64_t> pid);

    void remember(const Ref& focused);
    void forget(const Ref& focused);

    // A search of the front window `window` of `pid` found no field. Until a focus event,
    // another front window or `AtspiOptions::unreadableRecheck`, it is not searched again:
    // a window that exposes no focused text costs one search, not one per read.
    void unreadable(std::optional<std::int64_t> pid, std::optional<std::uint64_t> window);
    bool knownUnreadable(std::optional<std::int64_t> pid,
                         std::optional<std::uint64_t> window) const;

  private:
    struct Focus {
        QString path;
        std::uint64_t sequence = 0;
    };
    struct Unreadable {
        std::optional<std::int64_t> pid;
        std::optional<std::uint64_t> window;
        std::uint64_t focusEvents = 0;
        Clock::time_point at;
    };

    void focusEvent(DBusMessage* message);
    void nameLeft(DBusMessage* message);

    AtspiConnection& connection_;
    const AtspiOptions& options_;
    std::uint64_t generation_ = 0;
    std::map<QString, Focus> focus_;
    std::uint64_t sequence_ = 0;
    std::uint64_t focusEvents_ = 0;
    std::optional<Unreadable> unreadable_;
};

}  // namespace halvoro
