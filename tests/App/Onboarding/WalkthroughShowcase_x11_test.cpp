// The fillers showcase on the real session: the test entry of the app on a private desktop
// with a window manager, signed in, the Dictate key held through XTest while the
// microphone plays speech, the backend loopback peers. The test entry prints the preview
// at every change.
#include <gtest/gtest.h>

#include "DictationDesktopTest.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;

// Full walkthrough: Return from the welcome reaches the fillers showcase after this many
// presses.
constexpr int kShowcaseFillers = 5;

class WalkthroughShowcaseTest : public test::DictationDesktopTest {
  protected:
    static void SetUpTestSuite() {
        if (startDesktop()) {
            speech = speak("Um, so today we, uh, need to go over the project status.",
                           SPEECH_DIR "/showcase_speech.wav");
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(speech.length, 0ms) << "espeak-ng made no speech";
        UserDefaults defaults(app.preferencesPath());
        AppPreferences::setInterfaceLanguage("en", defaults);
    }

    static inline test::Speech speech;
};

TEST_F(WalkthroughShowcaseTest, FillersShowcaseShowsWhatWasSaidAboveTheCleanedText) {
    const QString spoken = QStringLiteral("um so today we uh need to go over the project status");
    const QString cleaned = QStringLiteral("So today we need to go over the project status.");
    app.asr.onAudio(
        4, {test::PeerAction::text(R"({"type":"partial","text":"um so today","language":"en"})")});
    app.asr.onText("end", {test::PeerAction::text(QStringLiteral(R"({"type":"final","text":"%1",)"
                                                                 R"("language":"en"})")
                                                      .arg(spoken)),
                           test::PeerAction::text(R"({"type":"done"})")});
    app.cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token(cleaned) + test::sse::done("1")));
    ASSERT_TRUE(app.launch({"--trace-practice"})) << app.output().toStdString();
    desktop->target().clear();
    ASSERT_FALSE(app.openWalkthrough(kShowcaseFillers).isEmpty()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForOutput("practice preview:  | Your result will appear here.", 10s))
        << app.output().toStdString();

    ASSERT_TRUE(desktop->activateTarget());
    ASSERT_NO_FATAL_FAILURE(speakHolding("Super_R", speech));

    // "You said" with the transcript, then what Halvoro wrote under it.
    const QString done =
        QStringLiteral("practice preview: Done | You said / %1 / Halvoro wrote / %2")
            .arg(spoken, cleaned);
    ASSERT_TRUE(app.waitForOutput(done, 20s)) << app.output().toStdString();
    ASSERT_EQ(app.cleanup.requests().size(), 1u);
    EXPECT_EQ(app.cleanup.requests()[0].json().value("transcript").toString(), spoken);
    test::spin(1s);
    EXPECT_EQ(desktop->target().text(), QString()) << "a showcase inserts nothing";
    EXPECT_FALSE(app.output().contains("inject start")) << app.output().toStdString();
}

}  // namespace
}  // namespace halvoro
