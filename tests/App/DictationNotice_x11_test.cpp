// The update notices and a dictation into another application: the
// test entry of the app on a private desktop with a window manager, a microphone that plays
// speech, loopback peers for the backend and the update feed; keys pressed through XTest.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <QTimer>

#include "DictationDesktopTest.h"
#include "UpdateFeedPeers.h"
#include "support/AtspiTree.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class DictationNoticeTest : public test::DictationDesktopTest {
  protected:
    static void SetUpTestSuite() {
        if (startDesktop()) {
            speech =
                speak("Please send the quarterly report today.", SPEECH_DIR "/notice_speech.wav");
            accessibility = atspi_init() >= 0;
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(speech.length, 0ms) << "espeak-ng made no speech";
    }

    // With $HALVORO_NOTICE_PICTURES set, the screen as the display shows it, for a developer
    // to look at.
    static void saveScreen(const QString& name) {
        const QString folder = qEnvironmentVariable("HALVORO_NOTICE_PICTURES");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            QProcess::execute("import", {"-window", "root", folder + "/" + name + ".png"});
        }
    }

    // Recognition hears "hello world"; the cleanup's first answer comes 3 s late, as a slow
    // backend's does, the next at once.
    void scriptBackend() {
        app.asr.onText(
            "end",
            {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
             test::PeerAction::text(R"({"type":"done"})")});
        app.cleanup.respondWith(test::PeerResponse::events().send(
            test::sse::token("Hello world.") + test::sse::done("1"), 3000));
        app.cleanup.respondWith(
            test::PeerResponse::events().send(test::sse::token(" Again.") + test::sse::done("1")));
    }

    // With the notice up and unanswered, a shortcut dictates into the application: none of
    // the keys reach the notice.
    void dictateAgainPastTheNotice() {
        // Once the first dictation has settled, as a user pauses between two.
        ASSERT_TRUE(app.waitForOutput("inject succeeded via", 10s)) << app.output().toStdString();
        test::spin(1s);
        speakHolding("Super_R", speech);
        ASSERT_TRUE(desktop->target().waitForText("Hello world. Again.", 20s))
            << desktop->target().text().toStdString() << "\n"
            << app.output().toStdString();
        const QString output = app.output();
        EXPECT_FALSE(output.contains("update notice key:")) << output.toStdString();
        EXPECT_FALSE(output.contains("update notice activated")) << output.toStdString();
        EXPECT_FALSE(output.contains("update notice answered")) << output.toStdString();
        EXPECT_EQ(desktop->activeWindow(), desktop->target().window());
    }

    // The words land in the application and, once the app has seen them there, the user goes
    // on typing at once: the notice opens meanwhile, without the focus, and the keys stay in
    // the application.
    void expectTheNoticeAfterTheWords(const QString& text) {
        const unsigned long target = desktop->target().window();
        ASSERT_TRUE(desktop->target().waitForText("Hello world.", 20s))
            << desktop->target().text().toStdString() << "\n"
            << app.output().toStdString();
        ASSERT_TRUE(app.waitForOutput("inject succeeded via", 10s)) << app.output().toStdString();
        EXPECT_LT(at("update notice shown"), 0) << "the notice waited for the words";
        ASSERT_TRUE(test::DictationDesktop::xdotool({"type", "--delay", "150", " Thanks"}));
        ASSERT_TRUE(desktop->target().waitForText("Hello world. Thanks", 10s))
            << desktop->target().text().toStdString() << "\n"
            << app.output().toStdString();
        ASSERT_TRUE(app.waitForOutput("update notice shown: " + text, 20s))
            << app.output().toStdString();
        test::spin(1s);
        const QString output = app.output();
        EXPECT_EQ(output.count("update notice shown"), 1) << output.toStdString();
        EXPECT_FALSE(output.contains("update notice key:")) << output.toStdString();
        EXPECT_FALSE(output.contains("update notice activated")) << output.toStdString();
        EXPECT_EQ(desktop->activeWindow(), target) << "the notice left the focus where it was";
        EXPECT_EQ(desktop->target().text(), "Hello world. Thanks");
    }

    // Launched with the desktop's permissions granted, the feed's requests held, and the
    // keyboard in the application.
    void launchForAskedCheck(const QStringList& arguments = {}) {
        scriptBackend();
        feed.hold = true;
        ASSERT_TRUE(setAccessibilityEnabled(true));
        ASSERT_TRUE(app.launch(
            QStringList{"--update-feed=" + feed.url().toString(), "--trace-notice"} + arguments))
            << app.output().toStdString();
        ASSERT_TRUE(app.closePermissionsAlone());
        ASSERT_TRUE(waitUntil([&] { return feed.requests == 1; }, 10s)) << "the launch check";
    }

    static bool setAccessibilityEnabled(bool enabled) {
        QDBusMessage set = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                          "org.freedesktop.DBus.Properties", "Set");
        set << QString("org.a11y.Status") << QString("IsEnabled")
            << QVariant::fromValue(QDBusVariant(enabled));
        return QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ReplyMessage;
    }

    // The first index of `line` in the app's output, or -1.
    qsizetype at(const QString& line) { return app.output().indexOf(line); }

    // Presses the control of `role` named `name` through the accessibility bus, as a click
    // would.
    static void press(AtspiAccessible* root, AtspiRole role, const QString& name) {
        test::Node control;
        ASSERT_TRUE(
            waitUntil([&] { return (control = test::find(root, role, name)) != nullptr; }, 10s))
            << name.toStdString() << " is not among\n"
            << test::describe(root).toStdString();
        AtspiAction* action = atspi_accessible_get_action_iface(control.get());
        ASSERT_NE(action, nullptr);
        const bool done = atspi_action_do_action(action, 0, nullptr);
        g_object_unref(action);
        ASSERT_TRUE(done) << name.toStdString();
        test::spin(300ms);
    }

    test::FeedServer feed{
        test::httpReply(R"({"version": "99.0", "url": "https://halvoro.example/get"})")};
    static inline test::Speech speech;
    static inline bool accessibility = false;
};

// The notice waits behind the permissions window; the user dictates into another application
// and closes that window while the cleanup is still out. The words land in the application,
// the notice comes only after them and without the focus, none of the keys reach it, and the
// next shortcut dictates again.
TEST_F(DictationNoticeTest, ANoticeWaitingBehindAWindowComesAfterTheInsertionWithoutTheFocus) {
    scriptBackend();
    // The desktop's accessibility is off, as on a first run: the permissions window shows at
    // launch, and the notice waits behind it.
    ASSERT_TRUE(setAccessibilityEnabled(false));
    ASSERT_TRUE(app.launch({"--update-feed=" + feed.url().toString(), "--trace-notice"}))
        << app.output().toStdString();
    ASSERT_TRUE(app.output().contains("presenting permissions safety net"))
        << app.output().toStdString();
    const QString safetyNetName = QStringLiteral("^Welcome to Halvoro$");
    QString safetyNet;
    ASSERT_TRUE(waitUntil(
        [&] { return !(safetyNet = test::DictationDesktop::windowNamed(safetyNetName)).isEmpty(); },
        10s));
    ASSERT_TRUE(app.waitForOutput("update notice: waiting until", 20s))
        << app.output().toStdString();
    EXPECT_LT(at("update notice shown"), 0);

    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    const unsigned long target = desktop->target().window();
    speakHolding("Super_R", speech);
    ASSERT_TRUE(app.waitForOutput("cleanup start", 20s)) << app.output().toStdString();
    // The permissions window closes while the answer is still out.
    ASSERT_TRUE(test::DictationDesktop::pressIn(safetyNet, "Return"));
    ASSERT_TRUE(waitUntil(
        [&] { return test::DictationDesktop::windowNamed(safetyNetName).isEmpty(); }, 10s));
    ASSERT_LT(at("inject start"), 0) << "closed before the answer came";
    // The user goes back to the application, as they would.
    ASSERT_TRUE(test::DictationDesktop::activate(QString::number(target)));

    ASSERT_TRUE(desktop->target().waitForText("Hello world.", 20s))
        << desktop->target().text().toStdString() << "\n"
        << app.output().toStdString();
    ASSERT_TRUE(app.waitForOutput("update notice shown: Halvoro 99.0 is available.", 20s))
        << app.output().toStdString();
    test::spin(1s);
    saveScreen("notice-after-the-insertion");
    const QString output = app.output();
    ASSERT_GE(at("inject succeeded via"), 0) << output.toStdString();
    EXPECT_GT(at("update notice shown"), at("inject succeeded via"))
        << "the notice waited for the words";
    EXPECT_FALSE(output.contains("update notice key:")) << output.toStdString();
    EXPECT_FALSE(output.contains("update notice activated")) << output.toStdString();
    EXPECT_FALSE(output.contains("update notice answered")) << output.toStdString();
    EXPECT_EQ(desktop->activeWindow(), target) << "the notice left the focus where it was";
    EXPECT_EQ(desktop->target().text(), "Hello world.");

    ASSERT_NO_FATAL_FAILURE(dictateAgainPastTheNotice());
    EXPECT_EQ(app.cleanup.requests().size(), 2u);
}

// A picker's list is open in the main window when the feed answers: the notice waits for it
// as for the tray's menu, comes once it closes, without the focus, and the shortcuts then
// dictate into the application past it.
TEST_F(DictationNoticeTest, ANoticeHeldByAPickersListComesOnceTheListClosesWithoutTheFocus) {
    ASSERT_TRUE(accessibility);
    scriptBackend();
    feed.hold = true;
    ASSERT_TRUE(setAccessibilityEnabled(true));
    ASSERT_TRUE(app.launch({"--update-feed=" + feed.url().toString(), "--trace-notice"}))
        << app.output().toStdString();
    ASSERT_TRUE(app.closePermissionsAlone());
    ASSERT_TRUE(app.clickMenuEntry("Open Halvoro")) << app.output().toStdString();
    test::Node root;
    ASSERT_TRUE(
        waitUntil([&] { return (root = test::findApplication(app.processId())) != nullptr; }, 20s));
    ASSERT_NO_FATAL_FAILURE(press(root.get(), ATSPI_ROLE_CHECK_BOX, "History"));
    ASSERT_NO_FATAL_FAILURE(press(root.get(), ATSPI_ROLE_PUSH_BUTTON, "Time filter"));
    test::spin(500ms);

    feed.release();
    ASSERT_TRUE(app.waitForOutput("update notice: waiting until the menu closes", 20s))
        << app.output().toStdString();
    test::spin(1s);
    EXPECT_LT(at("update notice shown"), 0) << "the notice took the list's place";
    ASSERT_TRUE(test::DictationDesktop::xdotool({"key", "Escape"}));  // the list closes
    ASSERT_TRUE(app.waitForOutput("update notice shown", 5s)) << app.output().toStdString();
    test::spin(500ms);
    saveScreen("notice-after-the-list");

    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    speakHolding("Super_R", speech);
    ASSERT_TRUE(desktop->target().waitForText("Hello world.", 20s))
        << desktop->target().text().toStdString() << "\n"
        << app.output().toStdString();
    ASSERT_NO_FATAL_FAILURE(dictateAgainPastTheNotice());
}

// "Check for Updates…", then a dictation into another application whose cleanup comes 3 s
// late; the feed answers while the cleanup is out. The words land in the application, the
// notice comes after them without the focus, and the keys typed right after the words stay
// in the application.
TEST_F(DictationNoticeTest, AnAskedNoticeAnsweredDuringTheCleanupComesAfterTheWordsUnfocused) {
    ASSERT_NO_FATAL_FAILURE(launchForAskedCheck());
    ASSERT_TRUE(app.clickMenuEntry(QString::fromUtf8("Check for Updates…")));
    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    speakHolding("Super_R", speech);
    ASSERT_TRUE(app.waitForOutput("cleanup start", 20s)) << app.output().toStdString();
    feed.release();
    ASSERT_TRUE(app.waitForOutput("updater: version 99.0 available", 10s))
        << app.output().toStdString();
    ASSERT_LT(at("inject start"), 0) << "the answer came after the cleanup was out";
    ASSERT_NO_FATAL_FAILURE(expectTheNoticeAfterTheWords("Halvoro 99.0 is available."));
    saveScreen("asked-notice-after-the-words");
}

// The feed never answers: the check asked for during the cleanup gives up within its
// deadline, and "Couldn't reach the update server." comes after the words, unfocused.
TEST_F(DictationNoticeTest, AnAskedCheckThatTimesOutDuringTheCleanupSaysSoAfterTheWordsUnfocused) {
    ASSERT_NO_FATAL_FAILURE(launchForAskedCheck({"--update-deadline-ms=1000"}));
    ASSERT_TRUE(app.waitForOutput("updater: no answer within 1000 ms", 10s))
        << "the launch check, quietly";
    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    speakHolding("Super_R", speech);
    ASSERT_TRUE(app.waitForOutput("cleanup start", 20s)) << app.output().toStdString();
    // "Check for Updates…" runs during a dictation.
    ASSERT_TRUE(app.clickMenuEntry(QString::fromUtf8("Check for Updates…")));
    ASSERT_TRUE(
        waitUntil([&] { return app.output().count("updater: no answer within") == 2; }, 10s))
        << app.output().toStdString();
    ASSERT_LT(at("inject start"), 0) << "the deadline passed after the cleanup was out";
    ASSERT_NO_FATAL_FAILURE(
        expectTheNoticeAfterTheWords("Couldn't reach the update server. Try again later."));
    saveScreen("asked-unreachable-after-the-words");
}

// The feed answers the check asked for while the user is still speaking: the notice is not
// dropped, it comes after the words.
TEST_F(DictationNoticeTest, AnAskedNoticeAnsweredWhileRecordingComesAfterTheWords) {
    ASSERT_NO_FATAL_FAILURE(launchForAskedCheck());
    ASSERT_TRUE(app.clickMenuEntry(QString::fromUtf8("Check for Updates…")));
    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    QTimer::singleShot(speech.length / 2, [this] { feed.release(); });
    speakHolding("Super_R", speech);
    ASSERT_TRUE(app.waitForOutput("cleanup start", 20s)) << app.output().toStdString();
    ASSERT_GE(at("updater: version 99.0 available"), 0) << app.output().toStdString();
    EXPECT_LT(at("updater: version 99.0 available"), at("cleanup start")) << "while recording";
    ASSERT_NO_FATAL_FAILURE(expectTheNoticeAfterTheWords("Halvoro 99.0 is available."));
}

}  // namespace
}  // namespace halvoro
