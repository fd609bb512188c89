#include "FakeTrayWatcher.h"

namespace halvoro::test {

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

}  // namespace halvoro::test
