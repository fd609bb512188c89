// Runs against a real Secret Service: a private D-Bus session with its own unlocked
// gnome-keyring daemon, so nothing touches the developer's keyring.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>

#include "Auth/KeychainSessionStorage.h"
#include "KeyringDaemon.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/ServiceProcess.h"

using namespace halvoro;

namespace {

class KeyringTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        home = std::make_unique<QTemporaryDir>();
        bus = test::DbusSession::start();
        if (!bus) {
            return;
        }
        // Every Secret Service call of this process goes to the private bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
        keyring = test::KeyringDaemon::start(bus->address(), home->path());
    }
    static void TearDownTestSuite() {
        // The keyring library's shared bus connection raises SIGTERM in this process
        // when its bus goes away, as it would when a desktop session ends.
        std::signal(SIGTERM, SIG_IGN);
        keyring.reset();
        bus.reset();
        home.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(bus) << "dbus-daemon did not start";
        ASSERT_TRUE(keyring) << "gnome-keyring-daemon did not start";
        ASSERT_TRUE(storage.clear().has_value());
    }

    static inline std::unique_ptr<QTemporaryDir> home;
    static inline std::unique_ptr<test::DbusSession> bus;
    static inline std::unique_ptr<test::KeyringDaemon> keyring;
    KeychainSessionStorage storage{"com.halvoro.Halvoro.auth", "session"};
};

std::optional<AuthSession> loaded(KeychainSessionStorage&& storage) {
    AuthResult<std::optional<AuthSession>> result = storage.load();
    EXPECT_TRUE(result.has_value()) << describe(result.error()).toStdString();
    return result ? *result : std::nullopt;
}

std::optional<AuthSession> loaded(KeychainSessionStorage& storage) {
    return loaded(KeychainSessionStorage(storage));
}

AuthSession sessionNamed(const QString& name, qint64 ms, const QString& email) {
    return AuthSession{"access-" + name, "refresh-" + name,
                       QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC), email};
}

}  // namespace

TEST_F(KeyringTest, StoresReadsReplacesAndDeletesTheItem) {
    EXPECT_EQ(loaded(storage), std::optional<AuthSession>());

    const AuthSession first = sessionNamed("1", 1'750'000'000'250, "");
    ASSERT_TRUE(storage.save(first).has_value());
    EXPECT_EQ(loaded(storage), first);

    const AuthSession second = sessionNamed("2", 1'750'003'600'999, "ada@example.com");
    ASSERT_TRUE(storage.save(second).has_value());
    EXPECT_EQ(loaded(storage), second);
    // Another storage on the same item sees the same thing: it is one item, not two.
    EXPECT_EQ(loaded(KeychainSessionStorage("com.halvoro.Halvoro.auth", "session")), second);
    EXPECT_EQ(loaded(KeychainSessionStorage("com.halvoro.Halvoro.auth", "other")),
              std::optional<AuthSession>());

    ASSERT_TRUE(storage.clear().has_value());
    EXPECT_EQ(loaded(storage), std::optional<AuthSession>());
    EXPECT_TRUE(storage.clear().has_value());  // nothing left to delete is fine
}
