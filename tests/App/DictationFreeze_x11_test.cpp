// Another program that hangs never freezes the app: the test entry on the dictation
// desktop with its event loop probe, the sound server, the session bus or the application
// in front stopped (SIGSTOP) while a dictation runs, and resumed after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <QRegularExpression>

#include "AccessibilityLibraryCheck.h"
#include "DictationDesktopTest.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;

class DictationFreezeTest : public test::DictationDesktopTest {
  protected:
    static void SetUpTestSuite() {
        if (startDesktop()) {
            speech =
                speak("Please send the quarterly report today.", SPEECH_DIR "/freeze_speech.wav");
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(speech.length, 0ms) << "espeak-ng made no speech";
        // Every dictation hears the same words and gets the same cleaned text.
        app.asr.onText(
            "end",
            {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
             test::PeerAction::text(R"({"type":"done"})")});
        app.cleanup.respondWith(
            test::PeerResponse::events().send("event: token\ndata: {\"text\":\"Hello world.\"}\n\n"
                                              "event: done\ndata: {\"version\":\"1\"}\n\n"));
        ASSERT_TRUE(app.launch({"--lag-probe"})) << app.output().toStdString();
        const QString mismatch =
            desktop->injection().accessibilityLibraryMismatches({app.processId()});
        ASSERT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
        ASSERT_TRUE(desktop->activateTarget());
    }

    // Gives `target` the focus, for the dictations that follow.
    void useTarget(test::AppTarget& target) {
        front = &target;
        ASSERT_TRUE(test::DictationDesktop::activate(QString::number(target.window())));
    }

    // One dictation into the emptied field; its text must land once. Returns once the chain
    // has finished its check of the landing: a press before that is not a new dictation.
    void dictateOnce() {
        front->clear();
        const qsizetype mark = app.output().size();
        speakHolding("Super_R", speech);
        ASSERT_TRUE(front->waitForText("Hello world.", 20s)) << front->text().toStdString() << "\n"
                                                             << app.output().toStdString();
        ASSERT_TRUE(test::waitUntil(
            [&] { return chainEnd().match(app.output().mid(mark)).hasMatch(); }, 20s))
            << app.output().mid(mark).toStdString();
    }

    static const QRegularExpression& chainEnd() {
        static const QRegularExpression pattern(
            QStringLiteral("inject (succeeded|undetectable) via|stopped part-way|"
                           "all strategies failed|Cancelled before text"));
        return pattern;
    }

    // A dictation while `front` is stopped: nothing freezes, the chain ends with its
    // outcome, and the text lands once at most when it resumes; the next lands once.
    void dictateIntoStoppedTarget() {
        ASSERT_NO_FATAL_FAILURE(dictateOnce());  // warm-up
        test::spin(1s);                          // the chain's last check of the landing
        front->clear();
        const qsizetype mark = app.output().size();
        {
            const test::Stopped stopped(front->processId());
            speakHolding("Super_R", speech);
            ASSERT_TRUE(test::waitUntil(
                [&] { return chainEnd().match(app.output().mid(mark)).hasMatch(); }, 60s))
                << app.output().mid(mark).toStdString();
            const QString since = app.output().mid(mark);
            EXPECT_LT(test::DictationApp::longestStall(since), test::stallBound())
                << since.toStdString();
        }
        // Keys sent while it was stopped may arrive now, once at most.
        test::spin(3s);
        EXPECT_LE(front->text().count("Hello world."), 1) << front->text().toStdString();

        // The first read after the target resumes reads it again: nothing stays stuck.
        test::spin(1s);
        const qsizetype resumed = app.output().size();
        ASSERT_NO_FATAL_FAILURE(dictateOnce());
        EXPECT_TRUE(app.output().mid(resumed).contains("inject succeeded via"))
            << app.output().mid(resumed).toStdString();
        test::spin(2s);
        EXPECT_EQ(front->text(), "Hello world.") << app.output().toStdString();
    }

    test::AppTarget* front = &desktop->target();
    static inline test::Speech speech;
};

TEST_F(DictationFreezeTest, AStoppedSoundServerShowsTheMicrophoneErrorWithoutAFreeze) {
    ASSERT_NO_FATAL_FAILURE(dictateOnce());  // warm-up
    test::spin(1s);                          // the chain's last check of the landing
    const qsizetype mark = app.output().size();
    {
        const test::Stopped server(desktop->soundServerProcess());
        // Held past the sound server's answer bound, so the start is not withdrawn.
        ASSERT_TRUE(test::DictationDesktop::keyDown("Super_R"));
        const bool failed = app.waitForOutput("Audio error: ", 15s);
        ASSERT_TRUE(test::DictationDesktop::keyUp("Super_R"));
        test::spin(300ms);
        const QString since = app.output().mid(mark);
        EXPECT_TRUE(failed) << since.toStdString();
        EXPECT_TRUE(since.contains("Couldn't start the microphone.")) << since.toStdString();
        EXPECT_LT(test::DictationApp::longestStall(since), test::stallBound())
            << since.toStdString();
    }
    test::spin(1s);
    ASSERT_NO_FATAL_FAILURE(dictateOnce());
}

// The sound server stops once the app is connected to it. A press shorter than the
// microphone check's bound still ends in the microphone error, not in silence; once the
// server resumes, the next dictation records.
TEST_F(DictationFreezeTest, AShortPressIntoAStoppedSoundServerStillShowsTheMicrophoneError) {
    ASSERT_NO_FATAL_FAILURE(dictateOnce());  // warm-up: the app's connections are up
    test::spin(1s);
    const qsizetype mark = app.output().size();
    {
        const test::Stopped server(desktop->soundServerProcess());
        const auto pressed = std::chrono::steady_clock::now();
        ASSERT_TRUE(test::DictationDesktop::hold("Super_R", 600ms));
        const bool shown = test::waitUntil(
            [&] { return app.output().mid(mark).contains("Couldn't start the microphone."); }, 10s);
        const auto took = std::chrono::steady_clock::now() - pressed;
        const QString since = app.output().mid(mark);
        EXPECT_TRUE(shown) << since.toStdString();
        // The check's 3 s bound, and a margin for a loaded machine.
        EXPECT_LT(took, 8s) << since.toStdString();
        EXPECT_LT(test::DictationApp::longestStall(since), test::stallBound())
            << since.toStdString();
    }
    test::spin(1s);
    ASSERT_NO_FATAL_FAILURE(dictateOnce());
}

// Quit while a start waits on the stopped sound server ends the app all the same.
TEST_F(DictationFreezeTest, QuitWhileTheSoundServerIsStoppedEnds) {
    ASSERT_NO_FATAL_FAILURE(dictateOnce());  // warm-up
    test::spin(1s);
    const test::Stopped server(desktop->soundServerProcess());
    ASSERT_TRUE(test::DictationDesktop::keyDown("Super_R"));
    test::spin(500ms);
    const auto quitting = std::chrono::steady_clock::now();
    const bool ended = app.quit();
    EXPECT_TRUE(test::DictationDesktop::keyUp("Super_R"));
    EXPECT_TRUE(ended) << app.output().toStdString();
    EXPECT_LT(std::chrono::steady_clock::now() - quitting, 15s);
}

// The session bus's daemon stopped while a dictation runs, from the middle of the speech
// until the chain has ended: the permission check gets no answer, which refuses nothing.
// The text is typed once, no permission alert opens, and once the bus resumes the next
// dictation lands and is verified.
TEST_F(DictationFreezeTest, AStoppedSessionBusIsNoRefusedPermission) {
    ASSERT_NO_FATAL_FAILURE(dictateOnce());  // warm-up: the reader has its accessibility bus
    test::spin(1s);                          // the chain's last check of the landing
    front->clear();
    const qsizetype mark = app.output().size();
    {
        ASSERT_TRUE(test::DictationDesktop::keyDown("Super_R"));
        const auto player = desktop->play(speech.path);
        test::spin(speech.length / 2);
        const test::Stopped bus(desktop->sessionBusProcess());
        test::spin(speech.length / 2 + 400ms);
        ASSERT_TRUE(test::DictationDesktop::keyUp("Super_R"));
        if (player) {
            player->waitForFinished(5000);
        }
        EXPECT_TRUE(front->waitForText("Hello world.", 20s))
            << front->text().toStdString() << "\n"
            << app.output().mid(mark).toStdString();
        ASSERT_TRUE(test::waitUntil(
            [&] { return chainEnd().match(app.output().mid(mark)).hasMatch(); }, 20s))
            << app.output().mid(mark).toStdString();
        const QString since = app.output().mid(mark);
        EXPECT_TRUE(since.contains(QRegularExpression("inject (succeeded|undetectable) via")))
            << since.toStdString();
        EXPECT_FALSE(since.contains("Accessibility denied")) << since.toStdString();
        EXPECT_FALSE(since.contains("permission alert")) << since.toStdString();
        EXPECT_LT(test::DictationApp::longestStall(since), test::stallBound())
            << since.toStdString();
    }
    test::spin(1s);
    const qsizetype resumed = app.output().size();
    ASSERT_NO_FATAL_FAILURE(dictateOnce());
    const QString after = app.output().mid(resumed);
    EXPECT_TRUE(after.contains("inject succeeded via")) << after.toStdString();
    EXPECT_FALSE(after.contains("hotkey ignored")) << after.toStdString();
    EXPECT_FALSE(app.output().mid(mark).contains("permission alert"))
        << app.output().mid(mark).toStdString();
    test::spin(1s);
    EXPECT_EQ(front->text(), "Hello world.") << app.output().mid(mark).toStdString();
}

// Each toolkit talks to the accessibility bus its own way: GTK opens a direct connection
// to each client, Qt answers on the bus.
TEST_F(DictationFreezeTest, AStoppedQtApplicationInFrontFreezesNothing) {
    dictateIntoStoppedTarget();
}

TEST_F(DictationFreezeTest, AStoppedGtkApplicationInFrontFreezesNothing) {
    test::AppTarget* gtk = desktop->injection().gtkTarget();
    if (!gtk) {
        ASSERT_FALSE(test::accessibilityLibraryUnderTest()) << "the GTK target is not built";
        GTEST_SKIP() << "the GTK target is not built: "
                     << desktop->injection().missing().join(", ").toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(useTarget(*gtk));
    dictateIntoStoppedTarget();
}

}  // namespace
}  // namespace halvoro
