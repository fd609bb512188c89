// The product end to end: the test entry of the app on a private desktop, its microphone
// a private PulseAudio, its backend loopback peers; keys pressed through XTest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
            {{"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true}},
            defaults);
    }

    void TearDown() override {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished(5000);
        }
        std::signal(SIGTERM, SIG_IGN);
    }

    void startApp() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QT_LOGGING_RULES", "com.halvoro.*=true");
        env.remove("WAYLAND_DISPLAY");
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        const QString cleanupURL = cleanup.url().toString();
        app.start(HALVORO_TEST_APP,
                  {"--home=" + home.path(), "--auth-url=" + auth.baseURL().toString(),
                   "--auth-key=" + auth.apiKey(), "--asr-url=" + asr.url().toString(),
                   "--cleanup-url=" + cleanupURL});
        ASSERT_TRUE(app.waitForStarted(10000));
    }

    QString output() {
        log += QString::fromLocal8Bit(app.readAll());
        return log;
    }

    QTemporaryDir home;
    std::unique_ptr<test::InjectionDesktop> desktop;
    std::unique_ptr<test::KeyringDaemon> keyring;
    std::unique_ptr<test::PulseServer> pulse;
    test::FakeAuthService auth;
    test::ASRTestPeer asr;
    test::EventStreamPeer cleanup;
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

    QDBusConnection panelBus = QDBusConnection::sessionBus();
    test::FakeTrayWatcher watcher(panelBus);
    ASSERT_TRUE(watcher.start());
    startApp();
    ASSERT_TRUE(waitUntil([&] { return output().contains("Halvoro launched"); }, 20s))
        << output().toStdString();
    test::spin(1500ms);  // the key monitor's loop and the signed-in state
    desktop->clearField();
    desktop->focusTarget();

    ASSERT_TRUE(xdotool({"keydown", "Super_R"}));
    test::spin(1500ms);
    ASSERT_TRUE(xdotool({"keyup", "Super_R"}));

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

}  // namespace
}  // namespace halvoro
