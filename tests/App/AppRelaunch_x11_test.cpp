// The display language's relaunch on a private desktop: the test entry of the app signed
// in, its main window found over AT-SPI and driven with its actions, the pointer and keys
// (XTest), and the new instance it starts watched through the log both processes write.
#include <gtest/gtest.h>

#include <atspi/atspi.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <csignal>
#include <functional>

#include "Auth/KeychainSessionStorage.h"
#include "FakeAuthService.h"
#include "KeyringDaemon.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/AtspiTree.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::describe;
using test::find;
using test::findApplication;
using test::nameOf;
using test::Node;
using test::waitUntil;

// Alive and not a zombie (a detached process is reparented; not every parent reaps).
bool processRuns(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) {
        return false;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

// The applications on the accessibility bus, for a failure message.
QString applications() {
    Node desktop(atspi_get_desktop(0));
    QStringList names;
    const gint count = atspi_accessible_get_child_count(desktop.get(), nullptr);
    for (gint i = 0; i < count; ++i) {
        Node app(atspi_accessible_get_child_at_index(desktop.get(), i, nullptr));
        if (app) {
            names << QStringLiteral("%1 (pid %2)")
                         .arg(nameOf(app.get()))
                         .arg(atspi_accessible_get_process_id(app.get(), nullptr));
        }
    }
    return names.join(", ");
}

// Runs the node's first action ("Press" for buttons and menu items).
bool press(AtspiAccessible* node) {
    AtspiAction* action = atspi_accessible_get_action_iface(node);
    if (action == nullptr) {
        return false;
    }
    const bool done = atspi_action_do_action(action, 0, nullptr);
    g_object_unref(action);
    return done;
}

bool xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

// Clicks the middle of the node with the pointer (XTest), its window raised first. For
// the sidebar's rows, whose accessible action only toggles their check mark.
bool click(AtspiAccessible* node, const QString& windowName) {
    AtspiComponent* component = atspi_accessible_get_component_iface(node);
    if (component == nullptr) {
        return false;
    }
    AtspiRect* box = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
    g_object_unref(component);
    if (box == nullptr) {
        return false;
    }
    const int x = box->x + box->width / 2;
    const int y = box->y + box->height / 2;
    g_free(box);
    return xdotool({"search", "--onlyvisible", "--name", "^" + windowName + "$", "windowraise"}) &&
           xdotool(
               {"mousemove", QString::number(x), QString::number(y), "sleep", "0.2", "click", "1"});
}

class AppRelaunchTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        suiteHome = std::make_unique<QTemporaryDir>();
        display = test::XvfbServer::start();
        bus = test::DbusSession::start();
        if (!display || !bus) {
            return;
        }
        qputenv("DISPLAY", display->display().toUtf8());
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address().toUtf8());
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qunsetenv("NO_AT_BRIDGE");
        accessibilityBus = test::AccessibilityBus::start();
        if (!accessibilityBus) {
            return;
        }
        accessibility = atspi_init() == 0;
        keyring = test::KeyringDaemon::start(bus->address(), suiteHome->path() + "/keyring");
    }
    static void TearDownTestSuite() {
        // The keyring library's shared connection raises SIGTERM when its bus goes away.
        std::signal(SIGTERM, SIG_IGN);
        if (accessibility) {
            atspi_exit();
        }
        keyring.reset();
        accessibilityBus.reset();
        bus.reset();
        display.reset();
        suiteHome.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(display) << "Xvfb did not start";
        ASSERT_TRUE(bus) << "dbus-daemon did not start";
        ASSERT_TRUE(accessibility) << "the accessibility bus did not come up";
        ASSERT_TRUE(keyring) << "gnome-keyring-daemon did not start";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(auth.start());
        auth.addUser("ada@example.com", "password");
        ASSERT_TRUE(KeychainSessionStorage("com.halvoro.Halvoro.auth", "session")
                        .save(auth.issueSession("ada@example.com",
                                                QDateTime::currentDateTimeUtc().addSecs(3600)))
                        .has_value());
        UserDefaults defaults(home.path() + "/.config/Halvoro/preferences.json");
        AppPreferences::setOnboardingCompletedVersion(3, defaults);
        AppPreferences::setInterfaceLanguage("en", defaults);
    }

    void TearDown() override {
        if (const qint64 pid = newPid(); processRuns(pid)) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
            waitUntil([pid] { return !processRuns(pid); }, 5s);
        }
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    // Starts the app with its log (and that of any instance it starts) in one file: the
    // new instance inherits the old one's output, which outlives it.
    void startApp(const QStringList& extra = {}, const QString& program = HALVORO_TEST_APP) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
        env.insert("QT_MESSAGE_PATTERN", "%{pid} %{category} %{message}");
        env.remove("WAYLAND_DISPLAY");
        env.remove("XDG_CURRENT_DESKTOP");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.setStandardOutputFile(home.path() + "/app.log", QIODevice::Append);
        app.start(program,
                  QStringList{"--home=" + home.path(), "--auth-url=" + auth.baseURL().toString(),
                              "--auth-key=" + auth.apiKey()} +
                      extra);
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    QString output() const {
        QFile file(home.path() + "/app.log");
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }
    // A line `pid` logged that contains `text`.
    bool logged(qint64 pid, const QString& text) const {
        const QString prefix = QString::number(pid) + ' ';
        for (const QString& line : output().split('\n')) {
            if (line.startsWith(prefix) && line.contains(text)) {
                return true;
            }
        }
        return false;
    }
    // Every thread's stack of the app, for a launch that does not come up.
    QString threads() {
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start("gdb", {"-p", QString::number(app.processId()), "-batch", "-ex",
                          "thread apply all bt 16"});
        gdb.waitForFinished(30000);
        return QString::fromLocal8Bit(gdb.readAllStandardOutput());
    }

    // Opens a sign-in callback link with the desktop's `opener` (its `arguments`, then the
    // link) in the app's folders, and expects the running instance to receive it.
    void openLinkAsTheDesktop(const QString& opener, const QStringList& arguments) {
        QProcessEnvironment env = app.processEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        env.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(opener, arguments + QStringList{"halvoro://auth/callback?code=4f2a9c"});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
        EXPECT_TRUE(
            waitUntil([&] { return logged(app.processId(), "open url: halvoro://auth"); }, 20s))
            << output().toStdString();
    }

    // The process the old instance started for the relaunch; 0 before it started one.
    qint64 newPid() const {
        static const QRegularExpression started(QStringLiteral("relaunch: started pid (\\d+)"));
        const QRegularExpressionMatch match = started.match(output());
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

    // Waits for a showing control of `role` named `name` in the app; null after the wait.
    Node waitForControl(AtspiAccessible* app, AtspiRole role, const QString& name) {
        Node found;
        waitUntil(
            [&] {
                found = find(app, role, [&](const QString& n) { return n.startsWith(name); });
                return found != nullptr;
            },
            10s);
        EXPECT_TRUE(found) << name.toStdString() << " is not among\n"
                           << describe(app).toStdString();
        return found;
    }

    // The main window's Appearance pane, the display language `downs` entries down its menu
    // (Automatic, English, Traditional Chinese, Simplified Chinese, Japanese, Korean,
    // Spanish), then Relaunch.
    void chooseLanguageAndRelaunch(int downs, const QString& englishName) {
        Node window;
        ASSERT_TRUE(waitUntil(
            [&] { return (window = findApplication(app.processId(), "Halvoro")) != nullptr; }, 40s))
            << (app.state() == QProcess::NotRunning && app.exitStatus() == QProcess::CrashExit
                    ? "the app crashed while starting\n"
                    : "")
            << "applications: " << applications().toStdString() << "\n"
            << output().toStdString() << threads().toStdString();
        Node appearance = waitForControl(window.get(), ATSPI_ROLE_CHECK_BOX, "Appearance");
        ASSERT_TRUE(appearance && click(appearance.get(), "Halvoro"));
        Node picker = waitForControl(window.get(), ATSPI_ROLE_PUSH_BUTTON, "Display language");
        ASSERT_TRUE(picker && press(picker.get()));
        // The open menu is a popup the accessibility tree leaves out: keys choose in it.
        test::spin(500ms);
        QStringList keys{"key", "--delay", "80"};
        for (int i = 0; i < downs; ++i) {
            keys << "Down";
        }
        ASSERT_TRUE(xdotool(keys << "Return"));
        ASSERT_TRUE(waitUntil(
            [&] {
                gchar* text = atspi_accessible_get_description(picker.get(), nullptr);
                const bool chosen = text && QString::fromUtf8(text).startsWith(englishName);
                g_free(text);
                return chosen;
            },
            10s))
            << "the picker does not show " << englishName.toStdString();
        Node relaunch = waitForControl(window.get(), ATSPI_ROLE_PUSH_BUTTON, "Relaunch");
        ASSERT_TRUE(relaunch && press(relaunch.get()));
    }

    // After a relaunch into `code`: the new instance's main window names its sidebar's
    // Appearance row in that language, as the app's own translation file has it.
    void expectTranslatedWindow(qint64 pid, const QString& code) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(":/translations/halvoro_" + code + ".qm"));
        const QString expected = translator.translate("halvoro::SidebarView", "Appearance");
        ASSERT_FALSE(expected.isEmpty())
            << "no translation of \"Appearance\" in " << code.toStdString();
        ASSERT_NE(expected, "Appearance");
        Node window;
        ASSERT_TRUE(
            waitUntil([&] { return (window = findApplication(pid, "Halvoro")) != nullptr; }, 40s))
            << "applications: " << applications().toStdString() << "\n"
            << output().toStdString();
        Node row;
        EXPECT_TRUE(waitUntil(
            [&] {
                row = find(window.get(), ATSPI_ROLE_CHECK_BOX,
                           [&](const QString& name) { return name == expected; });
                return row != nullptr;
            },
            20s))
            << expected.toStdString() << " is not among\n"
            << describe(window.get()).toStdString();
    }

    static inline std::unique_ptr<QTemporaryDir> suiteHome;
    static inline std::unique_ptr<test::XvfbServer> display;
    static inline std::unique_ptr<test::DbusSession> bus;
    static inline std::unique_ptr<test::AccessibilityBus> accessibilityBus;
    static inline bool accessibility = false;
    static inline std::unique_ptr<test::KeyringDaemon> keyring;
    QTemporaryDir home;
    test::FakeAuthService auth;
    QProcess app;
};

TEST_F(AppRelaunchTest, JapaneseTakesEffectInTheNewInstanceAndTheOldOneExits) {
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_TRUE(waitUntil([&] { return logged(app.processId(), "interface language: en"); }, 20s))
        << output().toStdString();
    ASSERT_NO_FATAL_FAILURE(chooseLanguageAndRelaunch(5, "Japanese"));

    ASSERT_TRUE(waitUntil([&] { return app.state() == QProcess::NotRunning; }, 30s))
        << output().toStdString();
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 0);
    const qint64 pid = newPid();
    ASSERT_NE(pid, 0) << output().toStdString();
    EXPECT_TRUE(logged(pid, "interface language: ja")) << output().toStdString();
    test::spin(1s);
    ASSERT_TRUE(processRuns(pid)) << "the new instance keeps running\n" << output().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectTranslatedWindow(pid, "ja"));
    // It serves the instance socket: a further start hands over to it and exits.
    QProcess second;
    second.setProcessEnvironment(app.processEnvironment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(HALVORO_TEST_APP, {"--home=" + home.path()});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(
        QString::fromLocal8Bit(second.readAll()).contains("handed over to the running instance"));
}

TEST_F(AppRelaunchTest, SpanishTakesEffectInTheNewInstance) {
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_NO_FATAL_FAILURE(chooseLanguageAndRelaunch(7, "Spanish"));
    ASSERT_TRUE(waitUntil([&] { return newPid() != 0; }, 30s)) << output().toStdString();
    const qint64 pid = newPid();
    ASSERT_TRUE(waitUntil([&] { return logged(pid, "interface language: es"); }, 20s))
        << output().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectTranslatedWindow(pid, "es"));
}

// The running app has written its desktop entry and made it the handler of the scheme;
// the desktop's own opener then starts the program, which hands the link to the instance.
TEST_F(AppRelaunchTest, ALinkOpenedByTheDesktopReachesTheRunningInstance) {
    ASSERT_NO_FATAL_FAILURE(startApp());
    ASSERT_TRUE(
        waitUntil([&] { return logged(app.processId(), "url scheme: registered halvoro-"); }, 30s))
        << output().toStdString();
    openLinkAsTheDesktop("xdg-open", {});
}

// The program moved (a build folder deleted, an archive extracted elsewhere): the entry of
// the old place is removed and the new one takes the scheme, so the desktop's opener
// still reaches the running instance.
TEST_F(AppRelaunchTest, ALinkOpenedWithGioReachesTheInstanceAfterTheProgramMoved) {
    const QString first = home.path() + "/A/halvoro-test-app";
    const QString second = home.path() + "/B/halvoro-test-app";
    ASSERT_TRUE(QDir().mkpath(home.path() + "/A") && QDir().mkpath(home.path() + "/B"));
    ASSERT_TRUE(QFile::copy(HALVORO_TEST_APP, first));
    ASSERT_NO_FATAL_FAILURE(startApp({}, first));
    ASSERT_TRUE(
        waitUntil([&] { return logged(app.processId(), "url scheme: registered halvoro-"); }, 30s))
        << output().toStdString();
    app.kill();
    app.waitForFinished(5000);
    ASSERT_TRUE(QDir(home.path() + "/A").removeRecursively());
    ASSERT_TRUE(QFile::copy(HALVORO_TEST_APP, second));
    ASSERT_NO_FATAL_FAILURE(startApp({}, second));
    ASSERT_TRUE(
        waitUntil([&] { return logged(app.processId(), "url scheme: registered halvoro-"); }, 30s))
        << output().toStdString();
    EXPECT_TRUE(logged(app.processId(), "whose program is gone")) << output().toStdString();

    openLinkAsTheDesktop("gio", {"open"});
}

TEST_F(AppRelaunchTest, AFailedRelaunchKeepsTheRunningInstanceAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(startApp({"--fail-relaunch"}));
    ASSERT_NO_FATAL_FAILURE(chooseLanguageAndRelaunch(5, "Japanese"));

    ASSERT_TRUE(waitUntil(
        [&] { return logged(app.processId(), "relaunch failed: staying in this instance"); }, 20s))
        << output().toStdString();
    EXPECT_TRUE(waitUntil(
        [&] { return logged(app.processId(), "Indicator -> error(Couldn't restart Halvoro."); },
        5s))
        << output().toStdString();
    test::spin(1s);
    EXPECT_EQ(app.state(), QProcess::Running);
    // Still the running instance: a further start hands over to it.
    QProcess second;
    second.setProcessEnvironment(app.processEnvironment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(HALVORO_TEST_APP, {"--home=" + home.path()});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(app.state(), QProcess::Running);
}

}  // namespace
}  // namespace halvoro
