/*
 * Tests SystemAppearance, which chooses a dark or light scheme from the desktop settings portal
 * over D-Bus and falls back to the application palette. The fixture starts a private session bus
 * and opens two named connections to it. One connection exports FakeSettingsPortal under the
 * portal's service name and object path, and the other is given to SystemAppearance as its client.
 * Tests set the fake's fields before publishPortal, construct the appearance, pump the event loop
 * and then check isDark and the schemeChanged count. Changes arrive as SettingChanged signals,
 * sent from the portal's connection or, in one test, from a third connection.
 */
#include "Support/HalvoroTheme/SystemAppearance.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QPalette>
#include <QSignalSpy>
#include <memory>

#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

// These are the service, object path and interface the appearance is expected to use;
// SettingChanged signals are built on the same path and interface.
constexpr char kService[] = "org.freedesktop.portal.Desktop";
constexpr char kPath[] = "/org/freedesktop/portal/desktop";
constexpr char kInterface[] = "org.freedesktop.portal.Settings";

// The settings portal as far as the appearance reads it.
class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

  public:
    // This is the value answered for the appearance group's color-scheme key; the tests use 0 for
    // no preference, 1 for dark and 2 for light, as fromPortalValue maps them.
    uint colorScheme = 0;
    bool wrapTwice = true;  // older portals answer Read with a variant in a variant

  public slots:
    // ExportAllSlots exposes this slot as the D-Bus method Read; any group or key other than the
    // appearance color-scheme gets an empty variant.
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != QLatin1String("org.freedesktop.appearance") ||
            key != QLatin1String("color-scheme")) {
            return QDBusVariant(QVariant());
        }
        const QVariant value = QVariant::fromValue(colorScheme);
        // With wrapTwice the reply holds a QDBusVariant inside the outer variant, so the reader
        // must handle one level of wrapping or two.
        return wrapTwice ? QDBusVariant(QVariant::fromValue(QDBusVariant(value)))
                         : QDBusVariant(value);
    }
};

// Builds the portal's SettingChanged signal with group, key and the value wrapped in a D-Bus
// variant; whichever connection sends it becomes the signal's sender.
QDBusMessage settingChanged(const QString& group, const QString& key, const QVariant& value) {
    QDBusMessage signal =
        QDBusMessage::createSignal(QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                                   QStringLiteral("SettingChanged"));
    signal << group << key << QVariant::fromValue(QDBusVariant(value));
    return signal;
}

class SystemAppearanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A private bus for each test keeps the fake's service name apart from any real portal; if
        // dbus-daemon cannot start, the test is skipped.
        bus_ = test::DbusSession::start();
        if (!bus_) {
            GTEST_SKIP() << "dbus-daemon is not available";
        }
        // Two separately named connections give the portal and the client distinct unique names,
        // so the client's calls and signal matches go through the daemon to the portal.
        portalBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_->address(), QStringLiteral("portal")));
        clientBus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus_->address(), QStringLiteral("client")));
        ASSERT_TRUE(portalBus_->isConnected());
        ASSERT_TRUE(clientBus_->isConnected());
    }
    // Both connections are released before they are disconnected by name; "stranger" is only
    // opened by IgnoresTheSignalFromAnotherPeer.
    void TearDown() override {
        portalBus_.reset();
        clientBus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
    }
    // The object is registered before the service name is claimed; call this after setting
    // portal_'s fields so the first Read sees them.
    void publishPortal() {
        ASSERT_TRUE(portalBus_->registerObject(QString::fromLatin1(kPath), &portal_,
                                               QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus_->registerService(QString::fromLatin1(kService)));
    }

    std::unique_ptr<test::DbusSession> bus_;
    std::unique_ptr<QDBusConnection> portalBus_;
    std::unique_ptr<QDBusConnection> clientBus_;
    FakeSettingsPortal portal_;
};

// 0 means no preference and maps to nullopt, and an unknown value such as 7 does the same.
TEST(SystemAppearanceValueTest, PortalValues) {
    using Scheme = SystemAppearance::Scheme;
    EXPECT_EQ(SystemAppearance::fromPortalValue(0), std::nullopt);
    EXPECT_EQ(SystemAppearance::fromPortalValue(1), Scheme::dark);
    EXPECT_EQ(SystemAppearance::fromPortalValue(2), Scheme::light);
    EXPECT_EQ(SystemAppearance::fromPortalValue(7), std::nullopt);
}

TEST(SystemAppearancePaletteTest, WithoutAPortalThePaletteDecides) {
    const QPalette saved = QApplication::palette();
    // A connection name that was never opened gives an unconnected QDBusConnection, so no portal
    // is read and only the palette decides.
    SystemAppearance appearance(QDBusConnection(QStringLiteral("not-connected")));
    QSignalSpy changed(&appearance, &SystemAppearance::schemeChanged);
    QApplication::setPalette(QPalette(QColor(0x20, 0x20, 0x24)));
    EXPECT_TRUE(appearance.isDark());
    QApplication::setPalette(QPalette(QColor(0xF0, 0xF0, 0xF0)));
    EXPECT_FALSE(appearance.isDark());
    QApplication::setPalette(saved);
    // Each of the two palette switches is expected to emit; restoring the saved palette may emit
    // once more, which is why the check is GE rather than EQ.
    EXPECT_GE(changed.count(), 2);
}

TEST_F(SystemAppearanceTest, ReadsThePortalAndFollowsItsChanges) {
    // Both reply shapes run in one fixture; the service and object are unregistered at the end of
    // each round so that publishPortal can register them again.
    for (const bool wrapTwice : {true, false}) {
        SCOPED_TRACE(wrapTwice ? "variant in a variant" : "plain variant");
        portal_.colorScheme = 1;
        portal_.wrapTwice = wrapTwice;
        publishPortal();
        SystemAppearance appearance(*clientBus_);
        QSignalSpy changed(&appearance, &SystemAppearance::schemeChanged);
        // waitUntil pumps the event loop until the portal's initial value 1, dark, has been
        // applied.
        ASSERT_TRUE(test::waitUntil([&] { return appearance.isDark(); }));

        portalBus_->send(settingChanged(QStringLiteral("org.freedesktop.appearance"),
                                        QStringLiteral("color-scheme"), QVariant::fromValue(2u)));
        // Value 2 switches to light, which is the second schemeChanged emission.
        ASSERT_TRUE(test::waitUntil([&] { return !appearance.isDark(); }));
        // Other settings and values of the wrong type change nothing.
        portalBus_->send(settingChanged(QStringLiteral("org.freedesktop.appearance"),
                                        QStringLiteral("accent-color"), QVariant::fromValue(1u)));
        portalBus_->send(settingChanged(QStringLiteral("org.gnome.desktop.interface"),
                                        QStringLiteral("color-scheme"), QVariant::fromValue(1u)));
        // Ignored signals change nothing, so there is no condition to wait for; a fixed spin gives
        // them time to be delivered.
        test::spin(std::chrono::milliseconds(100));
        EXPECT_FALSE(appearance.isDark());
        // Exactly two emissions are expected, the initial dark and the switch to light; the
        // ignored signals must add none.
        EXPECT_EQ(changed.count(), 2);
        portalBus_->unregisterService(QString::fromLatin1(kService));
        portalBus_->unregisterObject(QString::fromLatin1(kPath));
    }
}

// A signal with the right path, interface and arguments, but from a connection other than the one
// owning the portal service, must not change the scheme.
TEST_F(SystemAppearanceTest, IgnoresTheSignalFromAnotherPeer) {
    portal_.colorScheme = 2;
    publishPortal();
    SystemAppearance appearance(*clientBus_);
    test::spin(std::chrono::milliseconds(200));
    ASSERT_FALSE(appearance.isDark());
    QDBusConnection stranger =
        QDBusConnection::connectToBus(bus_->address(), QStringLiteral("stranger"));
    stranger.send(settingChanged(QStringLiteral("org.freedesktop.appearance"),
                                 QStringLiteral("color-scheme"), QVariant::fromValue(1u)));
    test::spin(std::chrono::milliseconds(200));
    EXPECT_FALSE(appearance.isDark());
}

// Portal value 0 leaves the choice to the palette: a dark palette set before construction gives
// dark, and after the saved palette is restored the test expects light.
TEST_F(SystemAppearanceTest, NoPreferenceFallsBackToThePalette) {
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(QPalette(QColor(0x18, 0x18, 0x18)));
    portal_.colorScheme = 0;
    publishPortal();
    SystemAppearance appearance(*clientBus_);
    test::spin(std::chrono::milliseconds(200));
    EXPECT_TRUE(appearance.isDark());
    QApplication::setPalette(saved);
    EXPECT_FALSE(appearance.isDark());
}

}  // namespace
}  // namespace halvoro

#include "SystemAppearance_test.moc"
