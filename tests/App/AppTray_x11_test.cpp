// The shipped program on a private desktop: an X server, a D-Bus session, a keyring that
// holds a saved session, and (or not) a panel's StatusNotifierWatcher.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>

#include "Auth/KeychainSessionStorage.h"
#include "FakeTrayWatcher.h"
#include "KeyringDaemon.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// One dbusmenu item as the test needs it: the id that Event calls address, the label shown, and
// whether the item is a separator.
struct MenuEntry {
    int id = 0;
    QString label;
    bool separator = false;
};

// Flattens a dbusmenu layout (ia{sv}av) into its entries, depth first.
void readLayout(const QDBusArgument& argument, std::vector<MenuEntry>& entries, bool root) {
    // Each layout node is a structure of an int id, a property map and an array of children
    // wrapped in variants.
    MenuEntry entry;
    QVariantMap properties;
    argument.beginStructure();
    argument >> entry.id >> properties;
    entry.label = properties.value("label").toString();
    // Separators carry type "separator"; labels() prints them as "---" instead of their label.
    entry.separator = properties.value("type").toString() == QLatin1String("separator");
    // The root node is the menu itself, not an item, so only its children are recorded.
    if (!root) {
        entries.push_back(entry);
    }
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // Each child is a variant holding another node of the same shape. Reading it recursively
        // keeps entries in depth-first order.
        readLayout(child.variant().value<QDBusArgument>(), entries, false);
    }
    // The array and the structure are closed in the reverse order of opening, matching the begin
    // calls above.
    argument.endArray();
    argument.endStructure();
}

// Starts the shipped program with a private display, bus and home. It collects the program's log
// and can start the program a second time or count its visible windows.
class AppTrayTest : public testing::Test {
  protected:
    // The X server, bus and keyring are started once for the suite and shared by all its tests;
    // home holds only the keyring's data.
    static void SetUpTestSuite() {
        home = std::make_unique<QTemporaryDir>();
        display = test::XvfbServer::start();
        bus = test::DbusSession::start();
        // On a failed start the suite setup returns early, and each SetUp then fails its test and
        // names what did not start.
        if (!bus || !display) {
            return;
        }
        // The test process itself also uses the private bus, so a session saved through
        // KeychainSessionStorage lands in the keyring the app reads.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
        keyring = test::KeyringDaemon::start(bus->address(), home->path() + "/keyring");
    }
    static void TearDownTestSuite() {
        // The keyring library's shared connection raises SIGTERM when its bus goes away.
        std::signal(SIGTERM, SIG_IGN);
        // Teardown goes from the keyring to the bus to the display, the reverse of the order they
        // were started in.
        keyring.reset();
        bus.reset();
        display.reset();
        home.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(display) << "Xvfb did not start";
        ASSERT_TRUE(bus) << "dbus-daemon did not start";
        ASSERT_TRUE(keyring) << "gnome-keyring-daemon did not start";
        ASSERT_TRUE(appHome.isValid());
        // XDG_RUNTIME_DIR points here, and the XDG base-directory specification requires that
        // directory to be owned by the user with mode 0700, hence the owner-only permissions.
        QDir(appHome.path()).mkpath("run");
        QFile::setPermissions(appHome.path() + "/run", QFileDevice::ReadOwner |
                                                           QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner);
    }
    void TearDown() override {
        // A program still running, for example after a failed assertion, is killed so the next
        // test starts a fresh process.
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    // Points the program at the private display and bus and keeps every per-user directory inside
    // appHome. It drops the host's Wayland and desktop variables, so the program runs on xcb as on
    // a plain X desktop.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display->display());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus->address());
        env.insert("HOME", appHome.path());
        env.insert("XDG_CONFIG_HOME", appHome.path() + "/.config");
        env.insert("XDG_DATA_HOME", appHome.path() + "/.local/share");
        env.insert("XDG_CACHE_HOME", appHome.path() + "/.cache");
        env.insert("XDG_RUNTIME_DIR", appHome.path() + "/run");
        // This turns on every logging category under the app's prefix; the tests follow what the
        // program did through those lines.
        env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
        env.remove("WAYLAND_DISPLAY");
        env.remove("XDG_CURRENT_DESKTOP");
        return env;
    }

    void startApp() {
        app.setProcessEnvironment(environment());
        // Merging stderr into stdout puts the log lines where readAll finds them.
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(HALVORO_APP, {});
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    // The app's log so far.
    QString output() {
        // readAll drains what has arrived so far, so its text is appended to log; without that, a
        // later check would miss lines an earlier check already read.
        log += QString::fromLocal8Bit(app.readAll());
        return log;
    }
    bool logged(const QString& text) { return output().contains(text); }

    // Runs a second start of the program; its exit status.
    int secondStart(const QStringList& arguments) {
        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(HALVORO_APP, arguments);
        if (!second.waitForStarted(10000)) {
            return -1;
        }
        waitUntil([&] { return second.state() == QProcess::NotRunning; }, 15s);
        // -1 stands for both a failed start and an abnormal exit, so a 0 means the second start
        // ran and exited normally with code 0.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    // Visible windows titled "Halvoro" (the main window) or "Welcome to Halvoro" (the
    // walkthrough) on the private display.
    int visibleStandIns() {
        QProcess search;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display->display());
        search.setProcessEnvironment(env);
        // The anchored pattern matches only windows titled exactly with one of the two names.
        // xdotool prints one window id per line, so the count of non-empty lines is the count of
        // windows.
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^(Welcome to )?Halvoro$"});
        search.waitForFinished(5000);
        return static_cast<int>(QString::fromLatin1(search.readAllStandardOutput())
                                    .split('\n', Qt::SkipEmptyParts)
                                    .size());
    }

    // Static inline members hold the suite's shared processes from SetUpTestSuite until
    // TearDownTestSuite.
    static inline std::unique_ptr<QTemporaryDir> home;
    static inline std::unique_ptr<test::XvfbServer> display;
    static inline std::unique_ptr<test::DbusSession> bus;
    static inline std::unique_ptr<test::KeyringDaemon> keyring;
    // Each test gets a fresh home, so preferences, logs and runtime files never carry over between
    // tests.
    QTemporaryDir appHome;
    QProcess app;
    QString log;
};

// A signed-in session is saved to the keyring before launch, and a fake panel is put on the bus.
// The app must register a tray item whose menu shows the account once the session is restored.
// Second starts must go to the running instance, and the Quit entry must end the app cleanly.
TEST_F(AppTrayTest, TrayItemServesTheMenuAfterTheRestoreAndQuitsThroughIt) {
    KeychainSessionStorage storage("com.halvoro.Halvoro.auth", "session");
    ASSERT_TRUE(
        storage
            .save(AuthSession{"access-1", "refresh-1",
                              QDateTime::currentDateTimeUtc().addSecs(3600), "ada@example.com"})
            .has_value());

    // A second, named connection plays the panel, kept apart from the default connection.
    QDBusConnection panel = QDBusConnection::connectToBus(bus->address(), "panel");
    ASSERT_TRUE(panel.isConnected());
    // The fake watcher serves StatusNotifierWatcher on that connection, so the app finds a tray
    // and registers its item there.
    test::FakeTrayWatcher watcher(panel);
    ASSERT_TRUE(watcher.start());

    QElapsedTimer sinceStart;
    sinceStart.start();
    startApp();
    ASSERT_TRUE(waitUntil([&] { return !watcher.items().isEmpty(); }, 20s))
        << output().toStdString();
    // RecordProperty stores the time from launch to registration in the test's output report.
    RecordProperty("launch_to_tray_registered_ms", static_cast<int>(sinceStart.elapsed()));
    // A registered item reads "service/path", so it is split at the first slash: the part before
    // is the bus name and the rest is the object path.
    const QString item = watcher.items().first();
    const QString service = item.left(item.indexOf('/'));
    const QString path = item.mid(item.indexOf('/'));

    QDBusInterface itemInterface(service, path, "org.kde.StatusNotifierItem", panel);
    // The item's Menu property names the object that serves its dbusmenu.
    const auto menuPath = itemInterface.property("Menu").value<QDBusObjectPath>();
    ASSERT_FALSE(menuPath.path().isEmpty());

    std::vector<MenuEntry> entries;
    const auto readMenu = [&] {
        entries.clear();
        // GetLayout(0, -1, []) asks for the whole tree from the root, at every depth, with all
        // properties. The reply is a revision number followed by the layout, hence argument 1.
        QDBusMessage call = QDBusMessage::createMethodCall(service, menuPath.path(),
                                                           "com.canonical.dbusmenu", "GetLayout");
        call << 0 << -1 << QStringList{};
        const QDBusMessage reply = panel.call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
            return false;
        }
        readLayout(reply.arguments().at(1).value<QDBusArgument>(), entries, true);
        return true;
    };
    const auto labels = [&] {
        QStringList result;
        for (const MenuEntry& entry : entries) {
            result.append(entry.separator ? QStringLiteral("---") : entry.label);
        }
        return result;
    };
    // The account label appears only after the saved session is restored, so the menu is read
    // again and again, for up to 20 s, until it does.
    ASSERT_TRUE(waitUntil(
        [&] { return readMenu() && labels().contains("Sign Out (ada@example.com)"); }, 20s))
        << labels().join(" | ").toStdString() << "\n"
        << output().toStdString();
    // The full menu in order, with separators shown as "---".
    EXPECT_EQ(labels(), (QStringList{"Halvoro", "Open Halvoro", "Sign Out (ada@example.com)", "---",
                                     "Settings…", "Check for Updates…", "Welcome Guide…",
                                     "Send Feedback…", "---", "Quit"}));

    // A link from the browser and a plain start both go to the running instance.
    EXPECT_EQ(secondStart({"halvoro://auth/x"}), 0);
    ASSERT_TRUE(waitUntil([&] { return logged("open url: halvoro://auth"); }, 10s));
    // The main window and the walkthrough; a second start opens no more.
    ASSERT_TRUE(waitUntil([&] { return visibleStandIns() == 2; }, 10s)) << visibleStandIns();
    // A plain second start also exits 0 and leaves the count of visible windows at 2.
    EXPECT_EQ(secondStart({}), 0);
    EXPECT_EQ(visibleStandIns(), 2);
    // The first instance is still running after both second starts.
    EXPECT_EQ(app.state(), QProcess::Running);

    // The click must name the Quit entry's id, taken from the last reading of the menu.
    const auto quit = std::find_if(entries.begin(), entries.end(),
                                   [](const MenuEntry& e) { return e.label == "Quit"; });
    ASSERT_NE(quit, entries.end());
    QDBusMessage click =
        QDBusMessage::createMethodCall(service, menuPath.path(), "com.canonical.dbusmenu", "Event");
    // Event takes the item id, the event kind, a variant payload and an unsigned timestamp, hence
    // 0u.
    click << quit->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
    panel.call(click, QDBus::Block, 5000);
    ASSERT_TRUE(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 15s))
        << output().toStdString();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    // Dropping the named connection frees the name for any later connection in this process.
    QDBusConnection::disconnectFromBus("panel");
}

// With no watcher on the bus, the app must log that there is no tray and open its windows itself.
// SIGTERM must then end it normally with code 0, after it logs that it is finishing the queued
// store writes.
TEST_F(AppTrayTest, WithoutAPanelTheWindowOpensAtLaunchAndSIGTERMQuits) {
    startApp();
    ASSERT_TRUE(
        waitUntil([&] { return logged("status item: no system tray on this desktop"); }, 20s))
        << output().toStdString();
    // The main window at launch, then the walkthrough once the saved session is restored.
    ASSERT_TRUE(waitUntil([&] { return visibleStandIns() == 2; }, 20s)) << visibleStandIns() << "\n"
                                                                        << output().toStdString();
    // terminate() sends SIGTERM on Unix.
    app.terminate();
    ASSERT_TRUE(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 15s));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << output().toStdString();
    EXPECT_EQ(app.exitCode(), 0);
    // This line shows that SIGTERM went through the app's ordered quit and did not simply end the
    // process.
    EXPECT_TRUE(logged("quit: finishing queued store writes"));
}

// The taskbar preference is switched off before launch. Under a real window manager, every visible
// window of the app must then carry both skip-taskbar and skip-pager in _NET_WM_STATE.
TEST_F(AppTrayTest, WithTaskbarPresenceOffItsWindowsSkipTheTaskbar) {
    if (!test::haveProgram("openbox") || !test::haveProgram("xprop")) {
        GTEST_SKIP() << "openbox or xprop missing";
    }
    {
        // The preferences file sits under the XDG_CONFIG_HOME that environment() gives the app.
        UserDefaults preferences(appHome.path() + "/.config/Halvoro/preferences.json");
        AppPreferences::setShowInDock(false, preferences);
    }  // saved when it goes
    QProcess windowManager;
    QProcessEnvironment wmEnv = QProcessEnvironment::systemEnvironment();
    wmEnv.insert("DISPLAY", display->display());
    wmEnv.insert("HOME", appHome.path());
    windowManager.setProcessEnvironment(wmEnv);
    // openbox provides the window manager here; --sm-disable keeps it from looking for a session
    // manager.
    windowManager.start("openbox", {"--sm-disable"});
    ASSERT_TRUE(windowManager.waitForStarted(5000));
    // Half a second gives the window manager time to take the display before the app maps its
    // windows.
    test::spin(500ms);

    startApp();
    // The main window at launch, then the walkthrough once the saved session is restored.
    ASSERT_TRUE(waitUntil([&] { return visibleStandIns() == 2; }, 20s)) << output().toStdString();
    EXPECT_TRUE(logged("Dock visibility off (.accessory)"));
    // Every window of ours skips both the taskbar and the pager.
    const auto everyWindowSkips = [&] {
        QProcess search;
        search.setProcessEnvironment(wmEnv);
        search.start("xdotool", {"search", "--onlyvisible", "--name", "^(Welcome to )?Halvoro$"});
        search.waitForFinished(5000);
        const QStringList ids =
            QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            QProcess xprop;
            xprop.setProcessEnvironment(wmEnv);
            xprop.start("xprop", {"-id", id, "_NET_WM_STATE"});
            xprop.waitForFinished(5000);
            const QString state = QString::fromLatin1(xprop.readAllStandardOutput());
            // A single window missing either atom fails the whole check for this poll.
            if (!state.contains("_NET_WM_STATE_SKIP_TASKBAR") ||
                !state.contains("_NET_WM_STATE_SKIP_PAGER")) {
                return false;
            }
        }
        // An empty list also counts as failure, so the poll keeps going until windows exist.
        return !ids.isEmpty();
    };
    EXPECT_TRUE(waitUntil(everyWindowSkips, 10s));

    app.terminate();
    EXPECT_TRUE(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 15s));
    // The window manager is stopped last, after the app has quit.
    windowManager.terminate();
    windowManager.waitForFinished(5000);
}

}  // namespace
}  // namespace halvoro
