/*
 * Watches logind's PrepareForSleep signal on the given bus and passes each wake (the signal
 * carrying false) to every current subscriber. Callbacks live in a mutex-guarded map inside a
 * shared Subscribers block. The notifier holds that block strongly and each subscription handle
 * holds it only weakly, so either may be destroyed first. Subscribing and unsubscribing take the
 * mutex. Dispatch copies the callbacks under the lock and runs them after releasing it.
 */
#include "Platform/LogindWakeNotifier.h"

#include <map>
#include <mutex>

#include "Support/Log.h"

namespace halvoro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");

}  // namespace

// Shared with the subscriptions, so either side may go first.
struct LogindWakeNotifier::Subscribers {
    std::mutex mutex;
    // Each callback is held by a shared_ptr, so a dispatch that has copied it keeps it alive even
    // if its subscription is destroyed partway through the dispatch.
    std::map<int, std::shared_ptr<std::function<void()>>> byId;
    // Increases on each subscribe, so an erased id is not handed to a later subscriber.
    int nextId = 0;
};

class LogindWakeNotifier::SubscriptionImpl final : public WakeNotifier::Subscription {
  public:
    SubscriptionImpl(std::weak_ptr<Subscribers> subscribers, int id)
        : subscribers_(std::move(subscribers)), id_(id) {}
    // Erases only this subscription's entry; once the notifier's block is gone, lock() yields null
    // and there is nothing to remove.
    ~SubscriptionImpl() override {
        if (const auto subscribers = subscribers_.lock()) {
            std::lock_guard lock(subscribers->mutex);
            subscribers->byId.erase(id_);
        }
    }

  private:
    std::weak_ptr<Subscribers> subscribers_;
    int id_;
};

LogindWakeNotifier::LogindWakeNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), subscribers_(std::make_shared<Subscribers>()) {
    if (!bus_.isConnected()) {
        qCInfo(Log::hotkey()) << "wake: bus not connected; wake from sleep is not observed";
        return;
    }
    // On failure the object still works: subscribe() returns handles as usual, but no callback
    // ever runs.
    if (!bus_.connect(kService, kPath, kInterface, kSignal, this, SLOT(onPrepareForSleep(bool)))) {
        qCInfo(Log::hotkey()) << "wake: cannot watch logind; wake from sleep is not observed";
    }
}

LogindWakeNotifier::~LogindWakeNotifier() {
    if (bus_.isConnected()) {
        bus_.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(onPrepareForSleep(bool)));
    }
}

std::unique_ptr<WakeNotifier::Subscription> LogindWakeNotifier::subscribe(
    std::function<void()> onWake) {
    std::lock_guard lock(subscribers_->mutex);
    const int id = subscribers_->nextId++;
    subscribers_->byId.emplace(id, std::make_shared<std::function<void()>>(std::move(onWake)));
    return std::make_unique<SubscriptionImpl>(subscribers_, id);
}

void LogindWakeNotifier::onPrepareForSleep(bool sleeping) {
    // true announces the system going to sleep; only the false sent on resume counts as a wake.
    if (sleeping) {
        return;
    }
    std::vector<std::shared_ptr<std::function<void()>>> callbacks;
    {
        std::lock_guard lock(subscribers_->mutex);
        for (const auto& [id, callback] : subscribers_->byId) {
            callbacks.push_back(callback);
        }
    }
    // Called outside the lock: a subscriber may unsubscribe from its own callback.
    for (const auto& callback : callbacks) {
        (*callback)();
    }
}

}  // namespace halvoro
