// The walkthrough's live steps on the real session: the test entry of the app on a private
// desktop with a window manager, signed in, keys held through XTest while the microphone
// plays speech, the backend loopback peers. The test entry prints the preview at every
// change.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "DictationDesktopTest.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// Full walkthrough: Return from the welcome reaches each step after this many presses.
constexpr int kPracticeDictate = 4;
// Passed to app.openWalkthrough below, as kPracticeDictate is, to open the walkthrough at the
// Explain practice.
constexpr int kExplain = 12;

class WalkthroughPracticeTest : public test::DictationDesktopTest {
  protected:
    // Speech is made once for the whole suite, and only when startDesktop() succeeds. If it fails,
    // no speech is made, and the length checks in SetUp then stop each test.
    static void SetUpTestSuite() {
        if (startDesktop()) {
            dictation = speak("Um, hello world.", SPEECH_DIR "/practice_dictation.wav");
            question = speak("What does it mean?", SPEECH_DIR "/practice_question.wav");
        }
    }

    void SetUp() override {
        // Wrapped so that a fatal failure in the base SetUp ends this SetUp before the preferences
        // under app.preferencesPath() are touched.
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(dictation.length, 0ms) << "espeak-ng made no speech";
        ASSERT_GT(question.length, 0ms) << "espeak-ng made no speech";
        // Written before launch into the preferences file the app reads, so that the printed
        // preview strings are the English ones the tests match word for word.
        UserDefaults defaults(app.preferencesPath());
        AppPreferences::setInterfaceLanguage("en", defaults);
    }

    // An ASSERT inside a helper returns only from the helper, so the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void launchReady(const QStringList& arguments) {
        ASSERT_TRUE(app.launch(arguments)) << app.output().toStdString();
    }

    // Static and shared by every test in the suite, filled once by SetUpTestSuite.
    static inline test::Speech dictation;
    static inline test::Speech question;
};

TEST_F(WalkthroughPracticeTest, DictatePracticeShowsTheResultInsteadOfInsertingIt) {
    // The ASR peer answers audio with a partial transcript; this is the "um hello wor" that the
    // Listening stage prints.
    app.asr.onAudio(
        4, {test::PeerAction::text(R"({"type":"partial","text":"um hello wor","language":"en"})")});
    // On the "end" message the peer sends the final transcript and then done. The final text, not
    // the partial, is what the cleanup request must carry.
    app.asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"um hello world","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    // The cleanup peer streams one token and then a done event; the token is the text expected in
    // the Done preview.
    app.cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token("Hello world.") + test::sse::done("1")));
    ASSERT_NO_FATAL_FAILURE(launchReady({"--trace-practice"}));
    // Cleared so that the empty-text check near the end shows that this run inserted nothing.
    desktop->target().clear();
    ASSERT_FALSE(app.openWalkthrough(kPracticeDictate).isEmpty()) << app.output().toStdString();
    // The idle preview has an empty status before " | ".
    ASSERT_TRUE(app.waitForOutput("practice preview:  | Your result will appear here.", 10s))
        << app.output().toStdString();

    // Held while the target application is the front window: the step takes the session.
    ASSERT_TRUE(desktop->activateTarget());
    speakHolding("Super_R", dictation);

    ASSERT_TRUE(app.waitForOutput("practice preview: Done | Hello world.", 20s))
        << app.output().toStdString();
    // Checks order as well as presence: Listening with the partial, then Working, then Done with
    // the cleanup result.
    EXPECT_TRUE(
        app.printedInOrder({QString::fromUtf8("practice preview: Listening… | um hello wor"),
                            QString::fromUtf8("practice preview: Working… | Cleaning that up…"),
                            "practice preview: Done | Hello world."}))
        << app.output().toStdString();
    ASSERT_EQ(app.cleanup.requests().size(), 1u);
    EXPECT_EQ(app.cleanup.requests()[0].json().value("transcript").toString(), "um hello world");

    // Gives any late insertion a second to arrive before the target is checked for text.
    test::spin(1s);
    EXPECT_EQ(desktop->target().text(), QString()) << "a practice inserts nothing";
    EXPECT_FALSE(app.output().contains("inject start")) << app.output().toStdString();
    ASSERT_TRUE(app.quit());
    const auto rows = app.loggedRows();
    // loggedRows() is optional-like; it is checked before being dereferenced on the next line.
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty()) << "a practice is not logged";
}

TEST_F(WalkthroughPracticeTest, ExplainSendsTheTermSelectedInTheDraftAndLeavesTheDraft) {
    app.asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"what does it mean","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    // The reply carries Markdown bold. The expected preview below shows "Serendipity" without
    // asterisks.
    app.assist.respondWith(test::PeerResponse::events().send(
        test::sse::token("**Serendipity** is a happy accident.") + test::sse::done("1")));
    ASSERT_NO_FATAL_FAILURE(launchReady({"--trace-practice", "--select-in-draft=serendipity"}));
    const QString window = app.openWalkthrough(kExplain);
    ASSERT_FALSE(window.isEmpty()) << app.output().toStdString();
    // Waiting for the selection before the key is held keeps the question from being sent without
    // the selected term.
    ASSERT_TRUE(app.waitForOutput("practice draft selected: serendipity", 10s))
        << app.output().toStdString();

    // The walkthrough is the front window, its draft focused with the term selected.
    ASSERT_TRUE(test::DictationDesktop::activate(window));
    speakHolding("Shift_R", question);

    // The expected Done line ends with this unchanged draft, which is how the test checks that the
    // draft is left as it was.
    const QString draft = QString::fromUtf8("Finding this little café was pure serendipity.");
    ASSERT_TRUE(
        app.waitForOutput("practice preview: Done | Answer / Serendipity is a happy "
                          "accident. | draft: " +
                              draft,
                          20s))
        << app.output().toStdString();
    ASSERT_EQ(app.assist.requests().size(), 1u);
    const QJsonObject body = app.assist.requests()[0].json();
    // The request must be in selection mode, carry the selected term, and use the spoken question
    // as the command.
    EXPECT_EQ(body.value("mode").toString(), "selection");
    EXPECT_EQ(body.value("selectedText").toString(), "serendipity");
    EXPECT_EQ(body.value("command").toString(), "what does it mean");
    EXPECT_FALSE(app.output().contains("Answer panel -> displaying"))
        << "the step shows the answer";
    EXPECT_FALSE(app.output().contains("inject start"));
}

}  // namespace
}  // namespace halvoro
