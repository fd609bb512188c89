#include "Platform/AccessibilityBusStatus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace halvoro::AccessibilityBusStatus {

namespace {

constexpr int kTimeoutMs = 2000;

QDBusMessage propertiesCall(const QString& method) {
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), method);
}

std::optional<bool> property(const QString& name) {
    QDBusMessage call = propertiesCall(QStringLiteral("Get"));
    call << QStringLiteral("org.a11y.Status") << name;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().first().value<QDBusVariant>().variant().toBool();
}

}  // namespace

std::optional<bool> isEnabled() {
    const auto enabled = property(QStringLiteral("IsEnabled"));
    const auto screenReader = property(QStringLiteral("ScreenReaderEnabled"));
    if (!enabled && !screenReader) {
        return std::nullopt;
    }
    return enabled.value_or(false) || screenReader.value_or(false);
}

bool enable() {
    QDBusMessage call = propertiesCall(QStringLiteral("Set"));
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
         << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace halvoro::AccessibilityBusStatus
