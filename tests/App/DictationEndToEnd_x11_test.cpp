// The product end to end: the test entry of the app on a private desktop with a window
// manager, its microphone a private PulseAudio that plays spoken speech, its backend
// loopback peers; keys pressed through XTest.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QtEndian>
#include <cmath>

#include "AccessibilityLibraryCheck.h"
#include "DictationDesktopTest.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// What the recognition peer got on one connection.
struct Received {
    QStringList texts;  // the JSON frames' types, in order
    // The total byte count of all binary frames.
    qsizetype pcmBytes = 0;
    double rms = 0;  // of the 16-bit PCM
};

// Walks one connection's frames in order. Text frames add their type. Binary frames add their
// bytes, and each little-endian signed 16-bit sample adds its square to the sum from which the
// root mean square is taken. For example, two samples of 1000 and -1000 give 2 000 000 over 2
// samples, an rms of 1000.
Received received(const test::PeerConnection& connection) {
    Received got;
    double squares = 0;
    qsizetype samples = 0;
    for (const test::PeerFrame& frame : connection.frames) {
        if (!frame.binary) {
            got.texts.append(frame.type());
            continue;
        }
        got.pcmBytes += frame.data.size();
        // The condition at + 1 < size stops before a trailing odd byte, which counts in pcmBytes
        // but is never read as a sample.
        for (qsizetype at = 0; at + 1 < frame.data.size(); at += 2) {
            const double sample = qFromLittleEndian<qint16>(frame.data.constData() + at);
            squares += sample * sample;
            ++samples;
        }
    }
    // With no samples the rms is 0, so there is no division by zero.
    got.rms = samples ? std::sqrt(squares / static_cast<double>(samples)) : 0;
    return got;
}

// Runs the app's test entry on the shared desktop with recognition, cleanup and assist peers, and
// feeds it the synthesized speech while a key is held.
class DictationEndToEndTest : public test::DictationDesktopTest {
  protected:
    // The desktop and the speech are made once for the suite. When the desktop does not start, the
    // speech keeps a zero length, which SetUp reports.
    static void SetUpTestSuite() {
        if (startDesktop()) {
            speech = speak("Please send the quarterly report today.",
                           SPEECH_DIR "/dictation_speech.wav");
        }
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DictationDesktopTest::SetUp());
        ASSERT_GT(speech.length, 0ms) << "espeak-ng made no speech";
    }

    void launchReady() {
        // A failed launch prints the app's output with the failure.
        ASSERT_TRUE(app.launch()) << app.output().toStdString();
        // Checks the accessibility libraries loaded by the launched process; any mismatch text
        // fails the test and is printed.
        const QString mismatch =
            desktop->injection().accessibilityLibraryMismatches({app.processId()});
        ASSERT_TRUE(mismatch.isEmpty()) << mismatch.toStdString();
    }

    static inline test::Speech speech;
};

// The recognition peer answers the app's end frame with a final transcript and then done, and the
// cleanup peer streams "Hello world." as server-sent events. Holding Super_R while the speech
// plays must land the cleaned text in the focused field. The recognition connection must carry
// start, voiced and end frames with speech-level PCM, and one successful row must be logged.
TEST_F(DictationEndToEndTest, HeldKeyDictatesIntoTheFocusedFieldAndLogsTheRow) {
    app.asr.onText(
        "end", {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    app.cleanup.respondWith(
        test::PeerResponse::events().send("event: token\ndata: {\"text\":\"Hello world.\"}\n\n"
                                          "event: done\ndata: {\"version\":\"1\"}\n\n"));
    ASSERT_NO_FATAL_FAILURE(launchReady());
    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    speakHolding("Super_R", speech);

    ASSERT_TRUE(desktop->target().waitForText("Hello world.")) << app.output().toStdString();
    ASSERT_GE(app.asr.connectionCount(), 1);
    const test::PeerConnection connection = app.asr.connection(0);
    // The recognition connection must carry the session's access token.
    EXPECT_EQ(connection.token, app.session.accessToken);
    const Received got = received(connection);
    ASSERT_FALSE(got.texts.isEmpty());
    EXPECT_EQ(got.texts.first(), "start");
    EXPECT_EQ(got.texts.last(), "end");
    EXPECT_TRUE(got.texts.contains("voiced")) << "the speech opened the voice gate";
    // 16 kHz 16-bit mono: about the speech's length, and the hold's tail.
    const qsizetype perSecond = 32000;
    // At 16 000 samples of 2 bytes each per second, audio takes 32 000 bytes a second. The lower
    // bound is 80 % of the speech and the upper bound is its length plus 2 s; for a 2 000 ms
    // speech that means more than 51 200 bytes and fewer than 128 000. Multiplying before dividing
    // keeps these integer bounds exact.
    EXPECT_GT(got.pcmBytes, perSecond * speech.length.count() * 8 / 10 / 1000);
    EXPECT_LT(got.pcmBytes, perSecond * (speech.length + 2s).count() / 1000);
    // An rms of 300 on the 16-bit scale is well above the level of silence.
    EXPECT_GT(got.rms, 300.0) << "the PCM carries the speech, not silence";

    ASSERT_EQ(app.cleanup.requests().size(), 1u);
    // The cleanup request must carry the raw transcript, and its bearer token must match the
    // session.
    EXPECT_EQ(app.cleanup.requests()[0].json().value("transcript").toString(), "hello world");
    EXPECT_EQ(app.cleanup.requests()[0].header("authorization"),
              "Bearer " + app.session.accessToken.toUtf8());

    // Quit while the chain may still be verifying the landing: the row is written all the same.
    ASSERT_TRUE(app.quit());
    const auto rows = app.loggedRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u) << app.output().toStdString();
    const DictationLogEntry& row = rows->front();
    EXPECT_EQ(row.language, "en");
    EXPECT_EQ(row.rawAsr, "hello world");
    EXPECT_EQ(row.cleanedText, "Hello world.");
    EXPECT_TRUE(row.success);
    EXPECT_TRUE(row.appBundleID.has_value());
    EXPECT_NE(row.injectionStrategy, "fail");
    ASSERT_TRUE(row.durationMs.has_value());
    // The recorded duration must exceed 80 % of the speech length in milliseconds.
    EXPECT_GT(*row.durationMs, speech.length.count() * 8 / 10);
}

// "teh draft" is typed and selected, then holding Shift_R asks about the selection. The assist
// peer answers with disposition replace and "the draft", which must replace the field's text. The
// request must carry mode selection, the selected text and the spoken command.
TEST_F(DictationEndToEndTest, AskOverTheSelectedFieldTextReplacesIt) {
    app.asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"fix the spelling","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    app.assist.respondWith(
        test::PeerResponse::events().send(test::sse::event("meta", R"({"disposition":"replace"})") +
                                          test::sse::token("the draft") + test::sse::done("1")));
    ASSERT_NO_FATAL_FAILURE(launchReady());
    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    // xdotool types into the focused target with 20 ms between keys.
    ASSERT_TRUE(test::DictationDesktop::xdotool({"type", "--delay", "20", "teh draft"}));
    ASSERT_TRUE(desktop->target().waitForText("teh draft"));
    // The target is asked to select all its text and confirm, so the hold starts with a selection.
    ASSERT_TRUE(desktop->target().ask("selectall", "selected"));

    speakHolding("Shift_R", speech);

    ASSERT_TRUE(desktop->target().waitForText("the draft")) << app.output().toStdString();
    ASSERT_EQ(app.assist.requests().size(), 1u);
    const QJsonObject body = app.assist.requests()[0].json();
    EXPECT_EQ(body.value("mode").toString(), "selection");
    EXPECT_EQ(body.value("selectedText").toString(), "teh draft");
    EXPECT_EQ(body.value("command").toString(), "fix the spelling");
}

// The user edits the dictated words in a GTK field right after they land: the field is read
// before and after the edit, and the edit is recorded against the dictation.
TEST_F(DictationEndToEndTest, AnEditOfTheDictatedTextInAGtkFieldIsRecordedAsACorrection) {
    // The GTK target is optional, and without it the test is skipped. The exception is when an
    // accessibility library is under test: then the target's absence is a failure.
    test::AppTarget* gtk = desktop->injection().gtkTarget();
    if (!gtk) {
        ASSERT_FALSE(test::accessibilityLibraryUnderTest()) << "the GTK target is not built";
        GTEST_SKIP() << "the GTK target is not built: "
                     << desktop->injection().missing().join(", ").toStdString();
    }
    app.asr.onText(
        "end", {test::PeerAction::text(R"({"type":"final","text":"hello world","language":"en"})"),
                test::PeerAction::text(R"({"type":"done"})")});
    app.cleanup.respondWith(
        test::PeerResponse::events().send(test::sse::token("Hello world.") + test::sse::done("1")));
    ASSERT_NO_FATAL_FAILURE(launchReady());
    ASSERT_TRUE(test::DictationDesktop::activate(QString::number(gtk->window())));
    gtk->clear();
    speakHolding("Super_R", speech);
    ASSERT_TRUE(gtk->waitForText("Hello world.", 20s)) << app.output().toStdString();
    // Waiting for the injection to be logged makes sure the landing is complete before the edit
    // starts.
    ASSERT_TRUE(app.waitForOutput("inject succeeded via", 20s)) << app.output().toStdString();

    // Within the few seconds the app watches the field after the landing.
    test::spin(300ms);
    // Six BackSpaces remove "world." from "Hello world.", leaving "Hello " for the typed "there.".
    ASSERT_TRUE(
        test::DictationDesktop::xdotool({"key", "--delay", "30", "BackSpace", "BackSpace",
                                         "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
    ASSERT_TRUE(test::DictationDesktop::xdotool({"type", "--delay", "20", "there."}));
    ASSERT_TRUE(gtk->waitForText("Hello there.", 5s)) << gtk->text().toStdString();
    // Five seconds give the app time to read the field after the edit and record the correction
    // before it quits.
    test::spin(5s);

    ASSERT_TRUE(app.quit());
    const auto rows = app.loggedRows();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u) << app.output().toStdString();
    // Corrections are looked up by the logged row's id, which ties the edit to that dictation.
    const auto corrections = app.corrections(rows->front().id);
    ASSERT_TRUE(corrections);
    ASSERT_EQ(corrections->size(), 1u) << app.output().toStdString();
    EXPECT_EQ(corrections->front().originalText, "Hello world.");
    EXPECT_EQ(corrections->front().correctedText, "Hello there.");
}

// With nothing selected, Ask must answer in a panel. The request goes out in mode ask and the
// answer window must be viewable. The target must stay both the active and the focused window
// throughout, and nothing may be injected.
TEST_F(DictationEndToEndTest, AskWithNothingSelectedAnswersInThePanelWithoutTakingTheFocus) {
    app.asr.onText(
        "end",
        {test::PeerAction::text(R"({"type":"final","text":"what is a haiku","language":"en"})"),
         test::PeerAction::text(R"({"type":"done"})")});
    app.assist.respondWith(test::PeerResponse::events().send(test::sse::token("A short poem.") +
                                                             test::sse::done("1")));
    ASSERT_NO_FATAL_FAILURE(launchReady());
    ASSERT_TRUE(desktop->activateTarget());
    desktop->target().clear();
    const unsigned long target = desktop->target().window();

    // The window manager's active window and the X focus, sampled through the whole Ask.
    bool focusStayed = true;
    QTimer sampler;
    // Any 50 ms sample in which either the active or the focused window is not the target turns
    // the flag false for good.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        focusStayed =
            focusStayed && desktop->activeWindow() == target && desktop->focusWindow() == target;
    });
    sampler.start(50);
    speakHolding("Shift_R", speech);

    ASSERT_TRUE(app.waitForOutput("Answer panel -> displaying", 20s)) << app.output().toStdString();
    // The extra half second keeps sampling after the panel appears, the moment a focus change
    // would most likely show.
    test::spin(500ms);
    sampler.stop();
    ASSERT_EQ(app.assist.requests().size(), 1u);
    EXPECT_EQ(app.assist.requests()[0].json().value("mode").toString(), "ask");
    QProcess info;
    // xwininfo looks the panel up by its window name; "Map State: IsViewable" means it is shown.
    info.start("xwininfo", {"-name", "Halvoro Answer"});
    info.waitForFinished(5000);
    const QString panel = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(panel.contains("Map State: IsViewable")) << panel.toStdString();
    EXPECT_TRUE(focusStayed) << "the target stays active and focused throughout";
    EXPECT_EQ(desktop->activeWindow(), target);
    EXPECT_FALSE(app.output().contains("inject start")) << "nothing is inserted";
}

}  // namespace
}  // namespace halvoro
