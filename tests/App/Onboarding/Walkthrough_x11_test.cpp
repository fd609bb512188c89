// The walkthrough in the app's test entry on a private desktop, signed out: the
// microphone step runs the capture only while it shows, and the shortcut test takes the
// tested key without recording.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>

#include "FakeTrayWatcher.h"
#include "InjectionDesktop.h"
#include "KeyringDaemon.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/AudioEngine/PulseServer.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// Runs a tool and waits for it for up to 5 seconds. It returns only standard output, decoded with
// the local 8-bit codec. On a timeout or a failed start it returns whatever was read, which may be
// empty, and stderr is dropped.
QString run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(5000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

class WalkthroughX11Test : public testing::Test {
  protected:
    // The order matters: the keyring reads DBUS_SESSION_BUS_ADDRESS only after the desktop has
    // started. useInThisProcess points this process at the private PulseAudio, so the pactl calls
    // in captures() count its streams.
    void SetUp() override {
        QString why;
        desktop = test::InjectionDesktop::start(&why);
        ASSERT_TRUE(desktop) << why.toStdString();
        ASSERT_TRUE(home.isValid());
        keyring = test::KeyringDaemon::start(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                             home.path() + "/keyring");
        ASSERT_TRUE(keyring) << "gnome-keyring-daemon did not start";
        pulse = test::PulseServer::start();
        ASSERT_TRUE(pulse) << "pulseaudio did not start";
        pulse->useInThisProcess();
        QDir(home.path()).mkpath("run");
        // Restricts the run folder to owner read, write and execute.
        QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        // The preferences are written under the same home that is later passed as --home. The
        // bindings put Dictate on rightCommand and Ask on rightControl; the test then presses
        // Super_R and Control_R for them.
        UserDefaults defaults(home.path() + "/.config/Halvoro/preferences.json");
        AppPreferences::setOnboardingCompletedVersion(3, defaults);
        AppPreferences::saveActionBindings(
            {{"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
             {"default-ask", ActionKind::ask, ModifierHotkey::rightControl, true, true}},
            defaults);
    }

    void TearDown() override {
        // Kills the app only if it is still running and waits up to 5 seconds for it.
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
        // Leaves SIGTERM ignored in this process for the rest of the run.
        std::signal(SIGTERM, SIG_IGN);
    }

    QString output() {
        // readAll consumes what the process printed, so the text is added to log; each call
        // returns everything printed so far.
        log += QString::fromLocal8Bit(app.readAll());
        return log;
    }

    static int captures() {
        // Counts the non-empty lines of pactl's source-output list, one per recording stream on
        // the server.
        return static_cast<int>(run("pactl", {"list", "short", "source-outputs"})
                                    .split('\n', Qt::SkipEmptyParts)
                                    .size());
    }

    static QString walkthroughWindow() {
        // Matches the exact title. The result can hold several ids, one per line.
        return run("xdotool", {"search", "--name", "^Welcome to Halvoro$"}).trimmed();
    }

    // Focuses the window, then presses `name` through XTest.
    static bool key(const QString& window, const QString& name) {
        // Activates and focuses first, then waits 200 ms so the key lands in this window. The 300
        // ms after the press lets the app handle it. The function returns true only if xdotool
        // exits with 0 within 5 seconds.
        run("xdotool", {"windowactivate", window});
        run("xdotool", {"windowfocus", window});
        test::spin(200ms);
        QProcess tool;
        tool.start("xdotool", {"key", name});
        const bool pressed = tool.waitForFinished(5000) && tool.exitCode() == 0;
        test::spin(300ms);
        return pressed;
    }

    // Members are destroyed in reverse order: app, pulse, keyring, desktop, and the temporary home
    // last.
    QTemporaryDir home;
    std::unique_ptr<test::InjectionDesktop> desktop;
    std::unique_ptr<test::KeyringDaemon> keyring;
    std::unique_ptr<test::PulseServer> pulse;
    QProcess app;
    QString log;
};

TEST_F(WalkthroughX11Test, MicStepCapturesWhileShownAndTheShortcutTestTakesOnlyItsKey) {
    QDBusConnection panel = QDBusConnection::sessionBus();
    // A tray watcher on the session bus. The app's status item shows up in watcher.items(), which
    // is how the test knows the app is up.
    test::FakeTrayWatcher watcher(panel);
    ASSERT_TRUE(watcher.start());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forces the X11 backend and drops WAYLAND_DISPLAY so that xdotool and XTest reach the app.
    // The logging rule turns on the com.halvoro.* categories that print the "hotkey" lines checked
    // below.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
    env.remove("WAYLAND_DISPLAY");
    app.setProcessEnvironment(env);
    // Merged channels let output() see stderr logging together with stdout.
    app.setProcessChannelMode(QProcess::MergedChannels);
    // Per the header, the app runs signed out here; the test checks only that no "not signed in"
    // refusal is printed.
    app.start(HALVORO_TEST_APP, {"--home=" + home.path(), "--auth-url=http://127.0.0.1:9"});
    ASSERT_TRUE(app.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return !watcher.items().isEmpty(); }, 20s))
        << output().toStdString();
    test::spin(1500ms);  // the key monitor's loop

    // The status menu's "Welcome Guide…" opens the full walkthrough.
    ASSERT_TRUE(watcher.clickMenuEntry(QString::fromUtf8("Welcome Guide…")))
        << output().toStdString();
    QString window;
    // The lambda stores each search result in window, so the id found is kept when the wait ends.
    ASSERT_TRUE(waitUntil([&] { return !(window = walkthroughWindow()).isEmpty(); }, 10s))
        << output().toStdString();
    // Keeps only the first id if the search matched more than one window.
    window = window.section('\n', 0, 0);

    // Welcome, then permissions, then the microphone test: Return moves on.
    // The private server has streams of its own: count the app's on top of them.
    const int before = captures();
    // Two presses go from welcome through permissions to the microphone step, which should add
    // exactly one capture stream.
    ASSERT_TRUE(key(window, "Return"));
    ASSERT_TRUE(key(window, "Return"));
    EXPECT_TRUE(waitUntil([&] { return captures() == before + 1; }, 10s)) << output().toStdString();

    // The shortcut test for Dictate: leaving the microphone step stops the capture.
    ASSERT_TRUE(key(window, "Return"));
    EXPECT_TRUE(waitUntil([&] { return captures() == before; }, 10s)) << output().toStdString();
    test::spin(500ms);
    // Control_R is bound to Ask. The shortcut test for Dictate must not report it or send it to
    // the signed-out check.
    ASSERT_TRUE(key(window, "Control_R"));  // another action's key
    test::spin(500ms);
    EXPECT_FALSE(output().contains("hotkey test: ask pressed"));
    EXPECT_FALSE(output().contains("hotkey ignored: not signed in"));
    ASSERT_TRUE(key(window, "Super_R"));
    EXPECT_TRUE(waitUntil([&] { return output().contains("hotkey test: dictate pressed"); }, 10s))
        << output().toStdString();
    test::spin(500ms);
    // Pressing the tested key is reported but opens no recording stream.
    EXPECT_EQ(captures(), before) << "a shortcut test records nothing";
    EXPECT_FALSE(output().contains("hotkey ignored: not signed in")) << output().toStdString();
}

}  // namespace
}  // namespace halvoro
