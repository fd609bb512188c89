#include "Platform/AccessibilityBusStatus.h"

#include <dbus/dbus.h>
#include <QDBusConnection>

#include <algorithm>

#include "Platform/PrivateBus.h"

namespace halvoro::AccessibilityBusStatus {

namespace {

// The whole exchange, connecting included: the walkthrough asks every second and the
// injection chain asks before it types.
constexpr auto kTimeout = std::chrono::milliseconds(2000);

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");

// One call on a connection of its own, made on the calling thread: a session bus or a bus
// launcher that does not answer costs the caller this deadline and holds nothing else.
PrivateBus::Result callSessionBus(const BusMessage& message) {
    const auto deadline = PrivateBus::Clock::now() + kTimeout;
    bool unanswered = false;
    const auto bus = PrivateBus::openSession(deadline, nullptr, &unanswered);
    if (!bus) {
        // A bus that refuses the connection is missing; one that took it and left the
        // greeting unanswered hangs.
        return {
            unanswered ? QStringLiteral(DBUS_ERROR_NO_REPLY) : QStringLiteral(DBUS_ERROR_NO_SERVER),
            {}};
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PrivateBus::Clock::now());
    return bus->call(message, std::max(left, std::chrono::milliseconds(1)));
}

}  // namespace

Switch isEnabled() {
    // Both switches in one round trip.
    BusMessage call =
        BusMessage::methodCall(kService, kPath, kProperties, QStringLiteral("GetAll"));
    call.add(kStatus);
    const PrivateBus::Result reply = callSessionBus(call);
    if (reply.unanswered()) {
        return Switch::unanswered;
    }
    const auto properties = reply.ok() ? reply.reply.booleanMap() : std::nullopt;
    if (!properties) {
        return Switch::missing;
    }
    bool enabled = false;
    for (const auto& [name, value] : *properties) {
        if (name == QLatin1String("IsEnabled") || name == QLatin1String("ScreenReaderEnabled")) {
            enabled = enabled || value;
        }
    }
    return enabled ? Switch::on : Switch::off;
}

bool watch(QObject* receiver, const char* slot) {
    // Only subscribes: the signal arrives through the event loop, and nothing waits.
    return QDBusConnection::sessionBus().connect(
        kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), receiver, slot);
}

Change enable() {
    BusMessage call = BusMessage::methodCall(kService, kPath, kProperties, QStringLiteral("Set"));
    call.add(kStatus).add(QStringLiteral("IsEnabled")).addVariant(true);
    const PrivateBus::Result reply = callSessionBus(call);
    if (reply.unanswered()) {
        return Change::unanswered;
    }
    return reply.ok() ? Change::done : Change::refused;
}

}  // namespace halvoro::AccessibilityBusStatus
