// The product end to end: the test entry of the app on a private desktop, its microphone
// a private PulseAudio, its backend loopback peers; keys pressed through XTest.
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

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

template <typename T>
DbResult<T> fetch(const DatabaseCall<T>& call) {
    QObject context;
    std::optional<DbResult<T>> answer;
    call.then(&context, [&answer](DbResult<T> result) { answer = std::move(result); });
    waitUntil([&] { return answer.has_value(); });
    return answer ? std::move(*answer) : DbResult<T>(std::unexpected(DatabaseError{}));
}

bool xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

class DictationEndToEndTest : public testing::Test {
  protected:
    // One desktop, keyring and sound server for the suite: the keyring library keeps a
    // shared connection to the bus that must not go away under it.
    static void SetUpTestSuite() {
        suiteHome = std::make_unique<QTemporaryDir>();
        desktop = test::InjectionDesktop::start(&why);
        if (!desktop) {
            return;
        }
        keyring = test::KeyringDaemon::start(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                             suiteHome->path() + "/keyring");
        pulse = test::PulseServer::start();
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

    void startApp() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
        env.remove("WAYLAND_DISPLAY");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        const QString cleanupURL = cleanup.url().toString();
        app.start(
            HALVORO_TEST_APP,
            {"--home=" + home.path(), "--auth-url=" + auth.baseURL().toString(),
             "--auth-key=" + auth.apiKey(), "--asr-url=" + asr.url().toString(),
             "--cleanup-url=" + cleanupURL, "--assist-url=" + assist.url("/v1/assist").toString()});
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    // Starts the app and waits until its key monitor and sign-in are up.
    void launchReady() {
        startApp();
        ASSERT_TRUE(waitUntil([&] { return output().contains("Event tap installed"); }, 40s))
            << output().toStdString() << threads().toStdString();
        ASSERT_TRUE(waitUntil([&] { return output().contains("auth restored session"); }, 20s))
            << output().toStdString();
        test::spin(500ms);
    }

    // Holds a key through XTest for `duration`.
    static void hold(const QString& key, std::chrono::milliseconds duration) {
        ASSERT_TRUE(xdotool({"keydown", key}));
        test::spin(duration);
        ASSERT_TRUE(xdotool({"keyup", key}));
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
    static inline std::unique_ptr<test::InjectionDesktop> desktop;
    static inline std::unique_ptr<test::KeyringDaemon> keyring;
    static inline std::unique_ptr<test::PulseServer> pulse;
    QTemporaryDir home;
    test::FakeAuthService auth;
    test::ASRTestPeer asr;
    test::EventStreamPeer cleanup;
    test::EventStreamPeer assist;
    AuthSession session;
    QProcess app;
    QString log;
};

TEST_F(DictationEndToEndTest, HeldKeyDictatesIntoTheFocusedFieldAndLogsTheRow) {
    asr.onText("end",
               {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    cleanup.respondWith(
        test::PeerResponse::events().send("event: token\ndata: {\"text\":\"Hello world.\"}\n\n"
                                          "event: done\ndata: {\"version\":\"1\"}\n\n"));

    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady());
    desktop->clearField();
    desktop->focusTarget();
    hold("Super_R", 1500ms);

    ASSERT_TRUE(desktop->waitForField("Hello world.")) << output().toStdString();
    ASSERT_GE(asr.connectionCount(), 1);
    const test::PeerConnection connection = asr.connection(0);
    EXPECT_EQ(connection.token, session.accessToken);
    qsizetype pcm = 0;
    QStringList texts;
    for (const test::PeerFrame& frame : connection.frames) {
        if (frame.binary) {
            pcm += frame.data.size();
        } else {
            texts.append(frame.type());
        }
    }
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), "start");
    EXPECT_EQ(texts.last(), "end");
    EXPECT_GT(pcm, 32000) << "about the 1.5 s of the hold";
    EXPECT_LT(pcm, 32000 * 4);

    ASSERT_EQ(cleanup.requests().size(), 1u);
    EXPECT_EQ(cleanup.requests()[0].json().value("transcript").toString(), "hello world");
    EXPECT_EQ(cleanup.requests()[0].header("authorization"),
              "Bearer " + session.accessToken.toUtf8());

    // The chain verifies the landing after the keys are typed; the row follows its answer.
    ASSERT_TRUE(waitUntil([&] { return output().contains("inject report: strategy="); }, 20s))
        << output().toStdString();
    test::spin(1s);
    app.terminate();  // Quit
    ASSERT_TRUE(app.waitForFinished(15000));
    auto store =
        LocalStore::open(QUrl::fromLocalFile(home.path() + "/.local/share/Halvoro/store.db"));
    ASSERT_TRUE(store);
    auto rows = fetch(
        (*store)->dictationLog.entries(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u) << output().toStdString();
    const DictationLogEntry& row = rows->front();
    EXPECT_EQ(row.language, "en");
    EXPECT_EQ(row.rawAsr, "hello world");
    EXPECT_EQ(row.cleanedText, "Hello world.");
    EXPECT_TRUE(row.success);
    EXPECT_TRUE(row.appBundleID.has_value());
    EXPECT_NE(row.injectionStrategy, "fail");
    ASSERT_TRUE(row.durationMs.has_value());
    EXPECT_GT(*row.durationMs, 1000);
}

TEST_F(DictationEndToEndTest, AskOverTheSelectedFieldTextReplacesIt) {
    asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"fix the spelling","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    assist.respondWith(
        test::PeerResponse::events().send(test::sse::event("meta", R"({"disposition":"replace"})") +
                                          test::sse::token("the draft") + test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady());
    desktop->focusTarget();
    desktop->clearField();
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "teh draft"}));
    ASSERT_TRUE(desktop->waitForField("teh draft"));
    ASSERT_TRUE(desktop->ask("selectall", "selected"));

    hold("Shift_R", 1200ms);

    ASSERT_TRUE(desktop->waitForField("the draft")) << output().toStdString();
    ASSERT_EQ(assist.requests().size(), 1u);
    const QJsonObject body = assist.requests()[0].json();
    EXPECT_EQ(body.value("mode").toString(), "selection");
    EXPECT_EQ(body.value("selectedText").toString(), "teh draft");
    EXPECT_EQ(body.value("command").toString(), "fix the spelling");
}

TEST_F(DictationEndToEndTest, AskWithNothingSelectedAnswersInThePanelWithoutTakingTheFocus) {
    asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"what is a haiku","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    assist.respondWith(test::PeerResponse::events().send(test::sse::token("A short poem.") +
                                                         test::sse::done("1")));
    test::FakeTrayWatcher watcher(QDBusConnection::sessionBus());
    ASSERT_TRUE(watcher.start());
    ASSERT_NO_FATAL_FAILURE(launchReady());
    desktop->focusTarget();
    desktop->clearField();
    const QString target = focusedWindowName();

    hold("Shift_R", 1200ms);

    ASSERT_TRUE(waitUntil([&] { return output().contains("Answer panel -> displaying"); }, 20s))
        << output().toStdString();
    ASSERT_EQ(assist.requests().size(), 1u);
    EXPECT_EQ(assist.requests()[0].json().value("mode").toString(), "ask");
    QProcess info;
    info.start("xwininfo", {"-name", "Halvoro Answer"});
    info.waitForFinished(5000);
    const QString panel = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(panel.contains("Map State: IsViewable")) << panel.toStdString();
    EXPECT_EQ(focusedWindowName(), target) << "the X focus stays on the target";
    EXPECT_FALSE(output().contains("inject start")) << "nothing is inserted";
}

}  // namespace
}  // namespace halvoro
