/*
 * Plays the panel side of the StatusNotifierItem protocol: start() claims the watcher name, and
 * registrations arrive as D-Bus calls and are kept as "service/path" strings. clickMenuEntry later
 * picks the first recorded item whose bus name is still present and reads its Menu property. It
 * then fetches the whole dbusmenu layout, finds the labelled entry with findEntry, and sends it a
 * "clicked" event.
 */
#include "FakeTrayWatcher.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <algorithm>

namespace halvoro::test {

namespace {

// The menu entry's id for `label` in a dbusmenu layout (ia{sv}av), depth first; -1: none.
int findEntry(const QDBusArgument& argument, const QString& label) {
    // Reads one node: its id, its properties, then an array of children, each a variant wrapping
    // another node. Every child is read even after a match, so the argument sits in the right
    // place for endArray and endStructure. A node's own match beats its children's, and earlier
    // children beat later ones.
    int id = 0;
    QVariantMap properties;
    argument.beginStructure();
    argument >> id >> properties;
    int found = properties.value("label").toString() == label ? id : -1;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        const int inChild = findEntry(child.variant().value<QDBusArgument>(), label);
        if (found < 0) {
            found = inChild;
        }
    }
    argument.endArray();
    argument.endStructure();
    return found;
}

}  // namespace

FakeTrayWatcher::FakeTrayWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {}

bool FakeTrayWatcher::start() {
    return bus_.registerObject("/StatusNotifierWatcher", this,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                   QDBusConnection::ExportAllProperties) &&
           bus_.registerService("org.kde.StatusNotifierWatcher");
}

void FakeTrayWatcher::RegisterStatusNotifierItem(const QString& serviceOrPath,
                                                 const QDBusMessage& message) {
    // Items name either their bus name (object at /StatusNotifierItem) or their path.
    const QString item = serviceOrPath.startsWith('/')
                             ? message.service() + serviceOrPath
                             : serviceOrPath + QStringLiteral("/StatusNotifierItem");
    items_.append(item);
    emit StatusNotifierItemRegistered(item);
}

void FakeTrayWatcher::RegisterStatusNotifierHost(const QString&) {}

bool FakeTrayWatcher::clickMenuEntry(const QString& label) {
    // The first item still on the bus: an app started again registers anew.
    const auto live = std::find_if(items_.cbegin(), items_.cend(), [this](const QString& item) {
        // Bus name is the part before the first '/'.
        return bus_.interface()->isServiceRegistered(item.left(item.indexOf('/'))).value();
    });
    if (live == items_.cend()) {
        return false;
    }
    const QString item = *live;
    const QString service = item.left(item.indexOf('/'));
    QDBusInterface itemInterface(service, item.mid(item.indexOf('/')), "org.kde.StatusNotifierItem",
                                 bus_);
    const QString menu = itemInterface.property("Menu").value<QDBusObjectPath>().path();
    QDBusMessage layout =
        QDBusMessage::createMethodCall(service, menu, "com.canonical.dbusmenu", "GetLayout");
    // Parent 0 is the root; depth -1 asks for every level, and an empty property list asks for all
    // properties. The reply's second argument holds the layout.
    layout << 0 << -1 << QStringList{};
    const QDBusMessage reply = bus_.call(layout, QDBus::Block, 5000);
    if (reply.arguments().size() < 2) {
        return false;
    }
    const int entry = findEntry(reply.arguments().at(1).value<QDBusArgument>(), label);
    if (entry < 0) {
        return false;
    }
    QDBusMessage click =
        QDBusMessage::createMethodCall(service, menu, "com.canonical.dbusmenu", "Event");
    // Event arguments: entry id, event type, an empty data variant and timestamp 0.
    click << entry << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    return bus_.call(click, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

}  // namespace halvoro::test
