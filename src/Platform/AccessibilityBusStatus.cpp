#include "Platform/AccessibilityBusStatus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QVariant>

namespace halvoro::AccessibilityBusStatus {

namespace {

constexpr int kTimeoutMs = 2000;

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage propertiesCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kProperties, method);
}

}  // namespace

std::optional<bool> isEnabled() {
    // Both switches in one round trip: the walkthrough asks every second.
    QDBusMessage call = propertiesCall(QStringLiteral("GetAll"));
    call << QStringLiteral("org.a11y.Status");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariantMap properties = qdbus_cast<QVariantMap>(reply.arguments().first());
    return properties.value(QStringLiteral("IsEnabled")).toBool() ||
           properties.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

bool watch(QObject* receiver, const char* slot) {
    return QDBusConnection::sessionBus().connect(
        kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), receiver, slot);
}

bool enable() {
    QDBusMessage call = propertiesCall(QStringLiteral("Set"));
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("IsEnabled")
         << QVariant::fromValue(QDBusVariant(true));
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace halvoro::AccessibilityBusStatus
