#include "FakeNotifications.h"

namespace halvoro::test {

FakeNotifications::FakeNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

bool FakeNotifications::start() {
    return bus_.registerObject(
               "/org/freedesktop/Notifications", this,
               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus_.registerService("org.freedesktop.Notifications");
}

uint FakeNotifications::Notify(const QString& appName, uint, const QString& appIcon,
                               const QString& summary, const QString& body, const QStringList&,
                               const QVariantMap& hints, int) {
    notices_.push_back({appName, appIcon, summary, body, hints});
    return static_cast<uint>(notices_.size());
}

QStringList FakeNotifications::GetCapabilities() {
    return {"body"};
}

void FakeNotifications::CloseNotification(uint id) {
    emit NotificationClosed(id, 3);
}

}  // namespace halvoro::test
