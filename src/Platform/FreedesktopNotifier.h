#pragma once

#include <QDBusConnection>

#include "Platform/DesktopNotifier.h"

namespace halvoro {

// Desktop notifications through the notification service on the session bus
// (org.freedesktop.Notifications). Each notice waits for the service's answer up to the
// time-out given, so it suits a process with no window and nothing else to do, such as a
// start that is about to leave; never call it from a running app's main thread.
class FreedesktopNotifier final : public DesktopNotifier {
  public:
    static constexpr int kDefaultTimeoutMs = 3000;

    explicit FreedesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 int timeoutMs = kDefaultTimeoutMs);

    bool notify(const QString& summary, const QString& body) override;

  private:
    QDBusConnection bus_;
    int timeoutMs_;
};

}  // namespace halvoro
