#pragma once

// The product end to end: the test entry of the app on a private desktop, its microphone
// a private PulseAudio, its backend loopback peers, signed in through a keyring session;
// keys pressed through XTest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>

#include "Auth/KeychainSessionStorage.h"
#include "EventStreamPeer.h"
#include "FakeAuthService.h"
#include "FakeTrayWatcher.h"
#include "InjectionDesktop.h"
#include "KeyringDaemon.h"
#include "Platform/UserDefaults.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "support/ASR/ASRTestPeer.h"
#include "support/AudioEngine/PulseServer.h"
#include "support/TestUtil.h"

namespace halvoro::test {

using namespace std::chrono_literals;

template <typename T>
inline DbResult<T> fetch(const DatabaseCall<T>& call) {
    QObject context;
    std::optional<DbResult<T>> answer;
    call.then(&context, [&answer](DbResult<T> result) { answer = std::move(result); });
    waitUntil([&] { return answer.has_value(); });
    return answer ? std::move(*answer) : DbResult<T>(std::unexpected(DatabaseError{}));
}

inline bool xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

class AppEndToEndTest : public testing::Test {
  protected:
    // One desktop, keyring and sound server for the suite: the keyring library keeps a
    // shared connection to the bus that must not go away under it.
    static void SetUpTestSuite() {
        suiteHome = std::make_unique<QTemporaryDir>();
        desktop = InjectionDesktop::start(&why);
        if (!desktop) {
            return;
        }
        keyring = KeyringDaemon::start(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                       suiteHome->path() + "/keyring");
        pulse = PulseServer::start();
        if (pulse) {
            pulse->useInThisProcess();
        }
    }
    static void TearDownTestSuite() {
        std::signal(SIGTERM, SIG_IGN);
        pulse.reset();
        keyring.reset();
        desktop.reset();
        suiteHome.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(desktop) << why.toStdString();
        ASSERT_TRUE(keyring) << "gnome-keyring-daemon did not start";
        ASSERT_TRUE(pulse) << "pulseaudio did not start";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(auth.start());
        auth.addUser("ada@example.com", "password");
        session =
            auth.issueSession("ada@example.com", QDateTime::currentDateTimeUtc().addSecs(3600));
        ASSERT_TRUE(KeychainSessionStorage("com.halvoro.Halvoro.auth", "session")
                        .save(session)
                        .has_value());

        QDir(home.path()).mkpath("run");
        QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        UserDefaults defaults(home.path() + "/.config/Halvoro/preferences.json");
        AppPreferences::setOnboardingCompletedVersion(3, defaults);
        AppPreferences::setTranscriptRetention(true, defaults);
        AppPreferences::setActivationMode(HotkeyActivationMode::holdToTalk, defaults);
        AppPreferences::saveActionBindings(
            {{"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
             {"default-ask", ActionKind::ask, ModifierHotkey::rightControl, true, true}},
            defaults);
    }

    void TearDown() override {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
    }

    // `extra`: more options of the test entry.
    void startApp(const QStringList& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
        env.remove("WAYLAND_DISPLAY");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        const QString cleanupURL = cleanup.url().toString();
        const QStringList arguments{
            "--home=" + home.path(),       "--auth-url=" + auth.baseURL().toString(),
            "--auth-key=" + auth.apiKey(), "--asr-url=" + asr.url().toString(),
            "--cleanup-url=" + cleanupURL, "--assist-url=" + assist.url("/v1/assist").toString()};
        app.start(HALVORO_TEST_APP, arguments + extra);
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    // Starts the app and waits until its key monitor and sign-in are up.
    void launchReady(const QStringList& extra = {}) {
        startApp(extra);
        ASSERT_TRUE(waitUntil([&] { return output().contains("Event tap installed"); }, 40s))
            << output().toStdString() << threads().toStdString();
        ASSERT_TRUE(waitUntil([&] { return output().contains("auth restored session"); }, 20s))
            << output().toStdString();
        spin(500ms);
    }

    // Holds a key through XTest for `duration`.
    static void hold(const QString& key, std::chrono::milliseconds duration) {
        ASSERT_TRUE(xdotool({"keydown", key}));
        spin(duration);
        ASSERT_TRUE(xdotool({"keyup", key}));
    }

    // The walkthrough's window id, or empty while it is not open.
    static QString walkthroughWindow() {
        QProcess tool;
        tool.start("xdotool", {"search", "--name", "^Welcome to Halvoro$"});
        tool.waitForFinished(5000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed().section('\n', 0, 0);
    }

    // Gives `window` the focus, then presses `key` through XTest.
    static bool pressIn(const QString& window, const QString& key) {
        xdotool({"windowactivate", window});
        xdotool({"windowfocus", window});
        spin(200ms);
        const bool pressed = xdotool({"key", key});
        spin(300ms);
        return pressed;
    }

    // Opens the full walkthrough from the status menu and moves on `steps` times with
    // Return; the window's id, or empty when it did not open.
    QString openWalkthrough(FakeTrayWatcher& watcher, int steps) {
        // The private desktop lacks a permission: the launch shows the permissions alone,
        // and that window would keep its mode. Its one step's primary button closes it.
        if (output().contains("presenting permissions safety net")) {
            QString safetyNet;
            if (!waitUntil([&] { return !(safetyNet = walkthroughWindow()).isEmpty(); }, 10s) ||
                !pressIn(safetyNet, "Return") ||
                !waitUntil([&] { return walkthroughWindow().isEmpty(); }, 10s)) {
                return {};
            }
        }
        if (!watcher.clickMenuEntry(QString::fromUtf8("Welcome Guide…"))) {
            return {};
        }
        QString window;
        if (!waitUntil([&] { return !(window = walkthroughWindow()).isEmpty(); }, 10s)) {
            return {};
        }
        for (int step = 0; step < steps; ++step) {
            if (!pressIn(window, "Return")) {
                return {};
            }
        }
        return window;
    }

    // The name of the window that has the X input focus.
    static QString focusedWindowName() {
        QProcess tool;
        tool.start("xdotool", {"getwindowfocus", "getwindowname"});
        tool.waitForFinished(5000);
        return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
    }

    // Every thread's stack of the app, for a launch that does not come up.
    QString threads() {
        QProcess gdb;
        gdb.setProcessChannelMode(QProcess::MergedChannels);
        gdb.start("gdb", {"-p", QString::number(app.processId()), "-batch", "-ex",
                          "thread apply all bt 12"});
        gdb.waitForFinished(30000);
        return QString::fromLocal8Bit(gdb.readAllStandardOutput());
    }

    QString output() {
        log += QString::fromLocal8Bit(app.readAll());
        return log;
    }

    static inline std::unique_ptr<QTemporaryDir> suiteHome;
    static inline QString why;
    static inline std::unique_ptr<InjectionDesktop> desktop;
    static inline std::unique_ptr<KeyringDaemon> keyring;
    static inline std::unique_ptr<PulseServer> pulse;
    QTemporaryDir home;
    FakeAuthService auth;
    ASRTestPeer asr;
    EventStreamPeer cleanup;
    EventStreamPeer assist;
    AuthSession session;
    QProcess app;
    QString log;
};

}  // namespace halvoro::test
