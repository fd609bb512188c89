#pragma once

#include <QString>

namespace halvoro {

// Shows a short notice in the desktop's notification area, outside any window of ours.
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    // True once the desktop's notification service took the notice, even if it answered
    // late; false when no service took it (there is none, or the call failed).
    virtual bool notify(const QString& summary, const QString& body) = 0;
};

}  // namespace halvoro
