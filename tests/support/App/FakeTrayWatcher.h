#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace halvoro::test {

// A StatusNotifierWatcher with a host registered, on the given bus: what a desktop panel
// offers tray items. It records the items that register.
class FakeTrayWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

  public:
    explicit FakeTrayWatcher(QDBusConnection bus, QObject* parent = nullptr);
    // Takes the watcher's name and object; false when the bus refused.
    bool start();

    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    // Each as "<bus name><object path>".
    QStringList items() const { return items_; }
    // Clicks the entry labelled `label` in the first item's menu, as a panel does; false
    // when there is no item or no such entry.
    bool clickMenuEntry(const QString& label);

  public slots:
    void RegisterStatusNotifierItem(const QString& serviceOrPath, const QDBusMessage& message);
    void RegisterStatusNotifierHost(const QString& service);

  signals:
    void StatusNotifierItemRegistered(const QString& item);
    void StatusNotifierItemUnregistered(const QString& item);
    void StatusNotifierHostRegistered();

  private:
    QDBusConnection bus_;
    QStringList items_;
};

}  // namespace halvoro::test
