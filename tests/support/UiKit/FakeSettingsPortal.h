/*
 * Stands in for the desktop settings portal on a D-Bus connection, so a test decides which colour
 * scheme the app reads and can announce a change to it. handleMessage answers reads with the
 * scheme given at construction, and changedTo builds the matching change signal. The object keeps
 * no other state.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace halvoro::test {

// The desktop's settings portal as far as the app reads it: one colour scheme, 1 dark or 2
// light. Register it at `path` under the service name "org.freedesktop.portal.Desktop".
class FakeSettingsPortal final : public QDBusVirtualObject {
  public:
    static constexpr char path[] = "/org/freedesktop/portal/desktop";
    static constexpr char interface[] = "org.freedesktop.portal.Settings";

    explicit FakeSettingsPortal(uint colorScheme) : colorScheme_(colorScheme) {}

    QString introspect(const QString&) const override { return {}; }
    // Only Read calls on the Settings interface get an answer, and that answer is the stored
    // scheme whatever namespace and key were asked for. Any other message returns false, so the
    // bus treats it as unhandled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(interface) ||
            message.member() != QLatin1String("Read")) {
            return false;
        }
        const QVariant value = QVariant::fromValue(colorScheme_);
        return QDBusConnection(connection)
            .send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
    }

    // The arguments go in as namespace, key, value, with the value wrapped in a D-Bus variant like
    // the Read reply. Only the signal is built here; sending it is left to the caller.
    static QDBusMessage changedTo(uint colorScheme) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QString::fromLatin1(path), QString::fromLatin1(interface), "SettingChanged");
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(QVariant::fromValue(colorScheme)));
        return signal;
    }

  private:
    // Set once in the constructor. Because changedTo does not touch it, a Read after a change
    // signal still returns the first scheme.
    uint colorScheme_;
};

}  // namespace halvoro::test
