#pragma once

#include <QDBusConnection>

#include "Platform/DesktopNotifier.h"

namespace halvoro {

// Desktop notifications through the notification service on the session bus
// (org.freedesktop.Notifications). Each notice waits for the service's answer up to the
// time-out given, so it suits a process with no window and nothing else to do, such as a
// start that is about to leave; never call it from a running app's main thread. A service
// that holds the name but answers late still got the notice and shows it: that counts as
// shown. Only a call that failed (no service on the bus, an error answer, a bus that hangs)
// does not.
class FreedesktopNotifier final : public DesktopNotifier {
  public:
    static constexpr int kDefaultTimeoutMs = 3000;

    explicit FreedesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 int timeoutMs = kDefaultTimeoutMs);

    bool notify(const QString& summary, const QString& body) override;

  private:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr int kOwnerCheckMs = 1000;

    // Whether a service holds the notifications name on the bus now.
    bool serviceOwned() const;

    QDBusConnection bus_;
    int timeoutMs_;
};

}  // namespace halvoro
