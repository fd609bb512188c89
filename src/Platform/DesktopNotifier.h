#pragma once

#include <QString>

namespace halvoro {

// Shows a short notice in the desktop's notification area, outside any window of ours.
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    // True once the desktop's notification service took the notice; false when there is no
    // such service or it did not answer.
    virtual bool notify(const QString& summary, const QString& body) = 0;
};

}  // namespace halvoro
