#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <memory>

#include "Platform/WakeNotifier.h"

namespace halvoro {

// Wake notifications from systemd-logind: its PrepareForSleep(false) signal on the
// system bus. Without a bus or without logind it simply never notifies. Subscribers
// are called on this object's thread.
class LogindWakeNotifier final : public QObject, public WakeNotifier {
    Q_OBJECT

  public:
    explicit LogindWakeNotifier(QDBusConnection bus = QDBusConnection::systemBus(),
                                QObject* parent = nullptr);
    ~LogindWakeNotifier() override;

    std::unique_ptr<Subscription> subscribe(std::function<void()> onWake) override;

  private slots:
    void onPrepareForSleep(bool sleeping);

  private:
    struct Subscribers;
    class SubscriptionImpl;

    QDBusConnection bus_;
    std::shared_ptr<Subscribers> subscribers_;
};

}  // namespace halvoro
