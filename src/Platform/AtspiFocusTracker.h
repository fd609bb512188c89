#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Platform/AtspiConnection.h"

namespace halvoro {

// The objects the bus's focus events name, per application, as assistive tools follow
// the focus. Fed from the connection's signals; one thread only.
class AtspiFocusTracker {
  public:
    using Ref = AtspiConnection::Ref;

    explicit AtspiFocusTracker(AtspiConnection& connection) : connection_(connection) {}

    // Takes the signals that arrived since the last look.
    void update();

    // The objects the focus events named, most recent first, of the process `pid` (any).
    std::vector<Ref> remembered(std::optional<std::int64_t> pid);

    void remember(const Ref& focused);
    void forget(const Ref& focused);

  private:
    struct Focus {
        QString path;
        std::uint64_t sequence = 0;
    };

    void focusEvent(DBusMessage* message);

    AtspiConnection& connection_;
    std::uint64_t generation_ = 0;
    std::map<QString, Focus> focus_;
    std::uint64_t sequence_ = 0;
};

}  // namespace halvoro
