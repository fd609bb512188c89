/*
 * Tests LogindWakeNotifier against a private dbus-daemon on which FakeLogind owns the login1 name
 * and emits PrepareForSleep. The first test checks three things: only the resume signal (false)
 * reaches subscribers, each live subscription is called once per signal, and resetting a
 * subscription stops its calls. The second checks that a connection to a bus that does not exist
 * never calls back.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include "Platform/LogindWakeNotifier.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

// Plays logind on a private bus: owns its name and emits PrepareForSleep.
class FakeLogind {
  public:
    // The connection is named so the destructor can close it by the same name.
    explicit FakeLogind(const QString& address)
        : bus_(QDBusConnection::connectToBus(address, "fake-logind")) {}
    ~FakeLogind() { QDBusConnection::disconnectFromBus("fake-logind"); }

    // Returns whether the bus granted the name; the test stops early if it did not.
    bool claimName() { return bus_.registerService("org.freedesktop.login1"); }
    // The argument is true when the system is going to sleep and false when it wakes.
    void prepareForSleep(bool sleeping) {
        QDBusMessage signal = QDBusMessage::createSignal(
            "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
        signal << sleeping;
        bus_.send(signal);
    }

  private:
    QDBusConnection bus_;
};

}  // namespace

TEST(LogindWakeNotifier, WakeSignalReachesSubscribersUntilTheyUnsubscribe) {
    const auto session = DbusSession::start();
    ASSERT_NE(session, nullptr) << "dbus-daemon did not start";
    FakeLogind logind(session->address());
    ASSERT_TRUE(logind.claimName());
    {
        LogindWakeNotifier notifier(QDBusConnection::connectToBus(session->address(), "watcher"));
        int first = 0;
        int second = 0;
        auto firstSubscription = notifier.subscribe([&] { ++first; });
        auto secondSubscription = notifier.subscribe([&] { ++second; });

        logind.prepareForSleep(true);  // going to sleep: nothing to re-arm yet
        logind.prepareForSleep(false);
        // After the first callbacks, the 50 ms spin gives any extra delivery, such as one for the
        // true signal, time to show up before the exact check.
        ASSERT_TRUE(waitUntil([&] { return first == 1 && second == 1; }));
        spin(std::chrono::milliseconds(50));
        EXPECT_EQ(first, 1);

        // Dropping the handle returned by subscribe ends that subscription, so second must stay at
        // 1 after the next wake.
        secondSubscription.reset();
        logind.prepareForSleep(false);
        ASSERT_TRUE(waitUntil([&] { return first == 2; }));
        spin(std::chrono::milliseconds(50));
        EXPECT_EQ(second, 1);
    }
    // Closed only after the block, once the notifier built on this connection has been destroyed.
    QDBusConnection::disconnectFromBus("watcher");
}

TEST(LogindWakeNotifier, WithoutABusItNeverNotifies) {
    LogindWakeNotifier notifier(
        QDBusConnection::connectToBus("unix:path=/nonexistent/halvoro-bus", "nowhere"));
    int calls = 0;
    auto subscription = notifier.subscribe([&] { ++calls; });
    spin(std::chrono::milliseconds(20));
    EXPECT_EQ(calls, 0);
    QDBusConnection::disconnectFromBus("nowhere");
}
