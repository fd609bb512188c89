#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace halvoro::test {

// The desktop's notification service (org.freedesktop.Notifications) on the given bus,
// recording each notice it is asked to show.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    struct Notice {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QVariantMap hints;
    };

    explicit FakeNotifications(QDBusConnection bus, QObject* parent = nullptr);
    // Takes the service's name and object; false when the bus refused.
    bool start();

    const std::vector<Notice>& notices() const { return notices_; }

  public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);

  signals:
    void NotificationClosed(uint id, uint reason);

  private:
    QDBusConnection bus_;
    std::vector<Notice> notices_;
};

}  // namespace halvoro::test
