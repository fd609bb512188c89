// The app's start as a user's desktop meets it: the test entry with a home of its own.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "Auth/SingleInstanceURLRelay.h"
#include "FakeNotifications.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/ServiceProcess.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

struct Outcome {
    bool finished = false;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString errors;
};

Outcome run(const QProcessEnvironment& environment, const QStringList& arguments) {
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(HALVORO_TEST_APP, arguments);
    Outcome outcome;
    outcome.finished = app.waitForFinished(20'000);
    if (!outcome.finished) {
        app.kill();
        app.waitForFinished();
    }
    outcome.exitCode = app.exitCode();
    outcome.status = app.exitStatus();
    outcome.errors = QString::fromLocal8Bit(app.readAllStandardError());
    return outcome;
}

TEST(AppLaunch, WithoutAnXDisplayItSaysSoAndExits) {
    QTemporaryDir home;
    struct Case {
        const char* name;
        std::optional<QString> display;  // none: unset
        std::optional<QString> platform;
        QString said;
    };
    const Case cases[] = {
        {"no DISPLAY", std::nullopt, std::nullopt,
         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an X11 desktop session."},
        {"an empty DISPLAY", QString(), std::nullopt,
         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an X11 desktop session."},
        {"no server at DISPLAY", ":4242", std::nullopt,
         "halvoro: cannot open the X display \":4242\". Halvoro runs in an X11 desktop session."},
        {"xcb named", std::nullopt, "xcb",
         "halvoro: no X display: DISPLAY is not set. Halvoro runs in an X11 desktop session."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (c.display) {
            environment.insert("DISPLAY", *c.display);
        }
        if (c.platform) {
            environment.insert("QT_QPA_PLATFORM", *c.platform);
        }
        const Outcome outcome = run(environment, {"--home=" + home.path()});
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.status, QProcess::NormalExit) << outcome.errors.toStdString();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.errors.contains(c.said)) << outcome.errors.toStdString();
        EXPECT_FALSE(outcome.errors.contains("Reinstalling")) << outcome.errors.toStdString();
    }
}

// The app as a user's desktop starts it, without X (the offscreen platform) and with its
// own home and runtime folder, and the session bus given (none: the test's own).
class RunningApp {
  public:
    RunningApp(const QString& home, const QString& runtime, const QStringList& extra = {},
               const QString& sessionBus = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        if (!sessionBus.isEmpty()) {
            environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionBus);
        }
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(HALVORO_TEST_APP,
                       QStringList{"--home=" + home, "--runtime-dir=" + runtime} + extra);
    }
    ~RunningApp() {
        // A process that has ended has no id: kill(0, …) would reach the whole process
        // group, other tests' children among them.
        if (const qint64 pid = process_.processId(); pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGCONT);
        }
        process_.terminate();
        if (!process_.waitForFinished(10'000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    QString output() {
        output_ += QString::fromLocal8Bit(process_.readAll());
        return output_;
    }
    bool waitForOutput(const QString& text, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!output().contains(text)) {
            if (clock.elapsed() > timeoutMs || process_.state() == QProcess::NotRunning) {
                return false;
            }
            process_.waitForReadyRead(100);
        }
        return true;
    }
    // Turns the event loop meanwhile: a service of the test's may have to answer the app.
    bool waitForExit(int timeoutMs) {
        return test::waitUntil([&] { return process_.state() == QProcess::NotRunning; },
                               std::chrono::milliseconds(timeoutMs));
    }
    int exitCode() const { return process_.exitCode(); }
    qint64 processId() const { return process_.processId(); }

  private:
    QProcess process_;
    QString output_;
};

// One instance per user, whatever the runtime folder allows: a second start hands its link
// over, and one that cannot reach the running instance says so, in a desktop notification in
// the interface language, and exits; its link does not open later.
TEST(AppLaunch, OneInstancePerUserWhateverTheRuntimeFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        UserDefaults defaults(home.filePath(".config/Halvoro/preferences.json"));
        AppPreferences::setInterfaceLanguage("es", defaults);
        defaults.flush();
    }
    const auto bus = test::DbusSession::start();
    ASSERT_TRUE(bus) << "no private session bus";
    QDBusConnection connection =
        QDBusConnection::connectToBus(bus->address(), QStringLiteral("fake-notifications"));
    test::FakeNotifications notifications(connection);
    ASSERT_TRUE(notifications.start());
    struct Case {
        const char* name;
        QString runtime;
        bool readOnly;
        QString relay;  // where the running instance listens
    };
    const QString longFolder = home.filePath(QString(60, u'r') + "/" + QString(60, u's'));
    const QString abstract = QStringLiteral("@halvoro-instance-%1").arg(::getuid());
    const Case cases[] = {
        {"a usual folder", home.filePath("run"), false, home.filePath("run") + "/halvoro-instance"},
        {"a path too long for the socket", longFolder, false, abstract},
        {"a read-only folder", home.filePath("readonly"), true, abstract},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly && ::geteuid() == 0) {
            continue;  // the superuser writes anywhere: no folder is read-only to it
        }
        ASSERT_TRUE(QDir().mkpath(c.runtime));
        QFile::setPermissions(c.runtime, c.readOnly
                                             ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner);
        RunningApp first(home.path(), c.runtime);
        ASSERT_TRUE(first.waitForOutput("instance: running", 30'000))
            << first.output().toStdString();
        EXPECT_TRUE(first.output().contains("url relay at " + c.relay))
            << first.output().toStdString();

        // A link opened meanwhile reaches the running instance.
        RunningApp second(home.path(), c.runtime, {"halvoro://settings"});
        ASSERT_TRUE(second.waitForExit(20'000));
        EXPECT_EQ(second.exitCode(), 0) << second.output().toStdString();
        EXPECT_TRUE(first.waitForOutput("open url: halvoro://settings", 5'000))
            << first.output().toStdString();

        // A running instance that does not answer still keeps a second one out.
        const qint64 firstPid = first.processId();
        ASSERT_GT(firstPid, 0);
        ASSERT_EQ(::kill(static_cast<pid_t>(firstPid), SIGSTOP), 0);
        // It waits for the answer (here shortened from the time a loaded instance may take),
        // then gives up and tells the user.
        const size_t noticesBefore = notifications.notices().size();
        RunningApp third(home.path(), c.runtime,
                         {"--instance-reply-ms=1500", "halvoro://auth/callback?code=late"},
                         bus->address());
        ASSERT_TRUE(third.waitForExit(20'000));
        EXPECT_EQ(third.exitCode(), 1);
        EXPECT_TRUE(third.output().contains(
            "halvoro: Halvoro is already running for this user, but it did not answer."))
            << third.output().toStdString();
        EXPECT_FALSE(third.output().contains("instance: running")) << third.output().toStdString();
        ASSERT_EQ(notifications.notices().size(), noticesBefore + 1);
        const test::FakeNotifications::Notice& notice = notifications.notices().back();
        EXPECT_EQ(notice.summary, "Halvoro no respondió");
        EXPECT_TRUE(notice.body.contains("el enlace no se abrió")) << notice.body.toStdString();
        EXPECT_EQ(notice.appIcon, "halvoro");
        EXPECT_EQ(notice.hints.value("desktop-entry").toString(), "halvoro");
        ::kill(static_cast<pid_t>(firstPid), SIGCONT);
        test::spin(std::chrono::milliseconds(500));
        EXPECT_FALSE(first.output().contains("open url: halvoro://auth"))
            << first.output().toStdString();
        QFile::setPermissions(
            c.runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

}  // namespace
}  // namespace halvoro
