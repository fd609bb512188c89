#include "Platform/FreedesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "Support/Log.h"

namespace halvoro {

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus, int timeoutMs)
    : bus_(std::move(bus)), timeoutMs_(timeoutMs) {}

bool FreedesktopNotifier::notify(const QString& summary, const QString& body) {
    if (!bus_.isConnected()) {
        qCWarning(Log::app()) << "notification: no session bus";
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kService), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The desktop entry's name and icon, so the desktop shows the notice as the app's.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("halvoro")},
                            {QStringLiteral("urgency"), QVariant::fromValue<uchar>(1)}};
    call << QCoreApplication::applicationName() << 0U << QStringLiteral("halvoro") << summary
         << body << QStringList() << hints << -1;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, timeoutMs_);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return true;
    }
    // A slow service still shows the notice it was handed; only a call that reached no
    // service leaves the notice unseen.
    if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
        serviceOwned()) {
        qCInfo(Log::app()).noquote()
            << QStringLiteral("notification: the service took it but did not answer within %1 ms")
                   .arg(timeoutMs_);
        return true;
    }
    qCWarning(Log::app()).noquote()
        << QStringLiteral("notification: not shown (%1: %2)")
               .arg(Log::escaped(reply.errorName()), Log::escaped(reply.errorMessage()));
    return false;
}

bool FreedesktopNotifier::serviceOwned() const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << QString::fromLatin1(kService);
    // The bus itself answers at once unless it hangs, and then nothing was delivered either.
    const QDBusMessage reply = bus_.call(call, QDBus::Block, std::min(timeoutMs_, kOwnerCheckMs));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

}  // namespace halvoro
