// The update notice the launch check found and a dictation into another application: the
// test entry of the app on a private desktop with a window manager, a microphone that plays
// speech, loopback peers for the backend and the update feed; keys pressed through XTest.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "DictationDesktopTest.h"
#include "UpdateFeedPeers.h"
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
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(speech.length, 0ms) << "espeak-ng made no speech";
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

    test::FeedServer feed{
        test::httpReply(R"({"version": "99.0", "url": "https://halvoro.example/get"})")};
    static inline test::Speech speech;
};

// The notice waits behind the permissions window; the user dictates into another application
// and closes that window while the cleanup is still out. The words land in the application,
// the notice comes only after them and without the focus, none of the keys reach it, and the
// next shortcut dictates again.
TEST_F(DictationNoticeTest, ANoticeWaitingBehindAWindowComesAfterTheInsertionWithoutTheFocus) {
    app.asr.onText(
        "end", {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    // The answer comes 3 s late, as a slow backend's does.
    app.cleanup.respondWith(test::PeerResponse::events().send(
        test::sse::token("Hello world.") + test::sse::done("1"), 3000));
    app.cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token(" Again.") + test::sse::done("1")));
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
    ASSERT_TRUE(app.waitForOutput("update notice shown", 20s)) << app.output().toStdString();
    test::spin(1s);
    const QString output = app.output();
    EXPECT_GT(at("update notice shown"), at("inject start")) << "the notice waited for the words";
    EXPECT_FALSE(output.contains("update notice key:")) << output.toStdString();
    EXPECT_FALSE(output.contains("update notice activated")) << output.toStdString();
    EXPECT_FALSE(output.contains("update notice answered")) << output.toStdString();
    EXPECT_EQ(desktop->activeWindow(), target) << "the notice left the focus where it was";
    EXPECT_EQ(desktop->target().text(), "Hello world.");

    // With the notice up and unanswered, the shortcut dictates into the application again.
    speakHolding("Super_R", speech);
    ASSERT_TRUE(desktop->target().waitForText("Hello world. Again.", 20s))
        << desktop->target().text().toStdString() << "\n"
        << app.output().toStdString();
    EXPECT_FALSE(app.output().contains("update notice key:"));
    EXPECT_FALSE(app.output().contains("update notice answered"));
    EXPECT_EQ(app.cleanup.requests().size(), 2u);
}

}  // namespace
}  // namespace halvoro
