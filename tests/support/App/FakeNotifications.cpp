/*
 * Serves org.freedesktop.Notifications for tests, exporting its slots on the bus given at
 * construction once start() has taken the service name. Notify records each notice and then
 * answers at once, after a timer, or with an error, depending on the settings in force at that
 * call.
 */
#include "FakeNotifications.h"

#include <QDBusMessage>
#include <QTimer>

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
    // Every call is recorded first, even a refused one. The id is the notice count, so the first
    // notice gets 1. A late answer builds its reply now, while message() refers to this call, and
    // the timer sends it later.
    notices_.push_back({appName, appIcon, summary, body, hints});
    const auto id = static_cast<uint>(notices_.size());
    if (!errorName_.isEmpty()) {
        sendErrorReply(errorName_, QStringLiteral("the notice was refused"));
        return 0;
    }
    if (answerDelayMs_ > 0) {
        setDelayedReply(true);
        QTimer::singleShot(
            answerDelayMs_, this,
            [bus = bus_, reply = message().createReply(id)]() mutable { bus.send(reply); });
    }
    return id;
}

QStringList FakeNotifications::GetCapabilities() {
    return {"body"};
}

void FakeNotifications::CloseNotification(uint id) {
    emit NotificationClosed(id, 3);
}

}  // namespace halvoro::test
