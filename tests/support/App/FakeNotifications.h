#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace halvoro::test {

// The desktop's notification service (org.freedesktop.Notifications) on the given bus,
// recording each notice it is asked to show. It answers at once, late or with an error, as
// told; a late answer needs the object on a thread whose loop runs while its caller waits.
class FakeNotifications : public QObject, protected QDBusContext {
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

    // Notify's answer comes `ms` after the call (the notice is recorded at once).
    void setAnswerDelay(int ms) { answerDelayMs_ = ms; }
    // Notify answers with this D-Bus error instead; empty: no error.
    void setErrorName(const QString& name) { errorName_ = name; }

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
    int answerDelayMs_ = 0;
    QString errorName_;
};

}  // namespace halvoro::test
