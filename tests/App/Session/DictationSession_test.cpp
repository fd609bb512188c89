/*
 * Drives LiveDictationSession end to end through fakes: hotkey presses and releases, recognition
 * events, cleanup and assist streams, insertion on a worker, logging to an in-memory store, and
 * quit handling. The fixture builds the session with a services factory that makes fresh fakes on
 * each call and keeps raw pointers to them. Tests use those pointers to script streams, fire
 * timers and read what the indicator, panel, injector and suggestions saw. Timers are reached by
 * the order the session creates them. Database writes, stream delivery and insertion finish
 * asynchronously, so the tests wait with waitUntil. Many tests loop over table cases and rebuild
 * the session between them with TearDown and makeSession.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTranslator>

#include "App/Session/LiveDictationSession.h"
#include "Assist/AssistEvent.h"
#include "Assist/URLSessionAssistClient.h"
#include "CorrectionCapture/CorrectionObserver.h"
#include "EventStreamPeer.h"
#include "LLM/CleanupEvent.h"
#include "LLM/URLSessionCleanupClient.h"
#include "Platform/UserDefaults.h"
#include "Settings/StoreFaults.h"
#include "Store/DictionaryTerms.h"
#include "Store/LocalStore.h"
#include "Support/AnswerCap.h"
#include "Support/AppPreferences.h"
#include "ThreadedStreamPeer.h"
#include "support/App/LogLines.h"
#include "support/App/SessionFakes.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// Builds a final recognition segment. The language defaults to "en", which is the language the
// request bodies below carry.
ASREvent::Payload finalText(const QString& text, std::optional<QString> language = "en") {
    return ASREvent::Final{text, std::move(language)};
}

// The main thread never waits on the database; tests spin until the answer is back.
template <typename T>
DbResult<T> fetch(const DatabaseCall<T>& call) {
    // Serves as the context object for the continuation and lives only as long as this call.
    QObject context;
    std::optional<DbResult<T>> answer;
    call.then(&context, [&answer](DbResult<T> result) { answer = std::move(result); });
    // Spins the event loop until the continuation has stored a result or the wait gives up.
    waitUntil([&] { return answer.has_value(); });
    // If no answer arrived in time, a default DatabaseError is returned, so callers see a failure
    // instead of blocking.
    return answer ? std::move(*answer) : DbResult<T>(std::unexpected(DatabaseError{}));
}

class DictationSessionTest : public testing::Test {
  public:
    // Table-driven tests also call this to drop the old session before makeSession builds the next
    // one.
    void TearDown() override { session.reset(); }
    void SetUp() override {
        // Hold-to-talk is the baseline mode. Tap-to-toggle tests switch the mode and then reapply
        // the bindings.
        AppPreferences::setActivationMode(HotkeyActivationMode::holdToTalk, defaults);
        AppPreferences::setTranscriptRetention(true, defaults);
        // All four actions are bound and enabled, so any of them can start a session unless a test
        // disables one.
        AppPreferences::saveActionBindings(
            {{"default-dictate", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
             {"default-ask", ActionKind::ask, ModifierHotkey::rightOption, true, true},
             {"b-translate", ActionKind::translate, ModifierHotkey::leftCommand, true, true},
             {"b-polish", ActionKind::polish, ModifierHotkey::rightShift, true, true}},
            defaults);
        makeSession();
    }

    // Can be called again after TearDown. Each call runs the factory below, which replaces every
    // fake pointer with the new session's own.
    void makeSession() {
        session = std::make_unique<LiveDictationSession>(
            host, defaults,
            [this](AccessTokenProvider&, LiveDictationSession&) {
                LiveDictationSession::Services services;
                auto recognitionFake = std::make_unique<test::FakeRecognition>(calls);
                // Kept as a raw pointer so tests can read the current exchange and the audio byte
                // count after ownership moves into the session.
                recognition = recognitionFake.get();
                services.recognition = std::move(recognitionFake);
                services.capture = std::make_unique<test::FakeCapture>(calls);
                auto indicatorFake = std::make_unique<test::FakeSessionIndicator>();
                indicator = indicatorFake.get();
                services.indicator = std::move(indicatorFake);
                auto panelFake = std::make_unique<test::FakeAnswerPanel>();
                panel = panelFake.get();
                services.answerPanel = std::move(panelFake);
                auto suggestionsFake = std::make_unique<test::FakeSuggestions>();
                suggestions = suggestionsFake.get();
                services.suggestions = std::move(suggestionsFake);
                // A real client, if set before this session is made, takes the place of the
                // scripted fake.
                services.cleanup = realCleanup ? realCleanup : cleanup;
                services.assist = realAssist ? realAssist : assist;
                services.injector = injector;
                services.frontReader = reader;
                services.correctionObserver = observer;
                // Runs the start callback straight away, so capture.start is already recorded when
                // press() returns.
                services.resetVoicedAndStart = [](const std::function<void()>& start) { start(); };
                return services;
            },
            timers.factory(),
            LiveDictationSession::Clocks{[this] { return uptime; }, [] { return 1'700'000'000; },
                                         [this] { return QStringLiteral("ID-%1").arg(++ids); }});
        // The session gets the fake token provider here. Failures at launch, such as a hotkey
        // conflict, are logged during this call.
        session->launch(tokens);
    }

    // The session creates the watchdog first and the recognition deadline second, so these indices
    // hold only while that creation order stays the same.
    test::FakePanelTimer& watchdog() { return timers[0]; }
    test::FakePanelTimer& recognitionDeadline() { return timers[1]; }
    // The latest session's; it makes this timer last.
    test::FakePanelTimer& quitGrace() { return timers[timers.size() - 1]; }

    // The seconds given to the events matter only to tap-to-toggle, which compares the press and
    // release times.
    void press(ActionKind action, double at = 1.0) {
        session->handleHotkeyEvent(action, HotkeyEvent::hotkeyDown(at));
    }
    void release(ActionKind action, double at = 2.0) {
        session->handleHotkeyEvent(action, HotkeyEvent::hotkeyUp(at));
    }
    void asr(ASREvent::Payload payload) {
        // Tags the event with the fake recognition's current exchange so the session takes it as
        // coming from the live recognition.
        session->handleASREvent({recognition->exchange, payload});
    }

    // A whole held dictation up to the recognition's end.
    void dictate(ActionKind action, const QStringList& segments) {
        press(action, 1.0);
        // Advances uptime by 1.5 s in nanoseconds, which shows up as durationMs 1500 in the logged
        // row.
        uptime += 1'500'000'000;
        release(action, 2.5);
        for (const QString& segment : segments) {
            asr(finalText(segment));
        }
        asr(ASREvent::Done{});
        // Waits until routing no longer waits on the front application, so the cleanup or assist
        // request can be checked next. It does not assert if the wait runs out.
        waitUntil([&] { return !session->isRouteWaiting(); });
    }

    bool cleanupOpened(std::size_t count = 1) {
        // Waits up to three seconds for the scripted stream count to reach count. A false return
        // lets callers ASSERT on it.
        return waitUntil([&] { return cleanup->scripted.streams.size() >= count; }, 3s);
    }
    // Ends the recognition with a transcript and waits for its cleanup stream.
    void openCleanup() {
        // Counts the streams already open so the wait needs exactly one more, which also works
        // after earlier cleanups in the same test.
        const std::size_t before = cleanup->scripted.streams.size();
        asr(finalText("hello"));
        asr(ASREvent::Done{});
        ASSERT_TRUE(cleanupOpened(before + 1));
    }
    bool assistOpened(std::size_t count = 1) {
        return waitUntil([&] { return assist->scripted.streams.size() >= count; }, 3s);
    }

    std::vector<DictationLogEntry> rows() {
        std::vector<DictationLogEntry> found;
        // Polls because the log write lands asynchronously. After three seconds without a row, an
        // empty vector is returned.
        waitUntil(
            [&] {
                auto result = fetch(store->dictationLog.entries(std::nullopt, std::nullopt,
                                                                std::nullopt, std::nullopt, 100));
                found = result ? *result : std::vector<DictationLogEntry>{};
                return !found.empty();
            },
            3s);
        return found;
    }

    // Collects every log line as "category level message", which the string checks throughout
    // match against.
    test::LogLines logs;
    UserDefaults defaults;
    test::FakeSessionHost host;
    test::FakePanelTimers timers;
    test::FakeAccessTokenProvider tokens;
    // Both the recognition fake and the capture fake append to this list, so it records the order
    // of their steps.
    test::Calls calls = std::make_shared<QStringList>();
    std::shared_ptr<test::FakeCleanupClient> cleanup = std::make_shared<test::FakeCleanupClient>();
    std::shared_ptr<test::FakeAssistClient> assist = std::make_shared<test::FakeAssistClient>();
    // Set before makeSession() to run against a peer through the real clients.
    std::shared_ptr<CleanupClient> realCleanup;
    std::shared_ptr<AssistClient> realAssist;
    std::shared_ptr<test::FakeInjector> injector = std::make_shared<test::FakeInjector>();
    std::shared_ptr<test::FakeFrontReader> reader = std::make_shared<test::FakeFrontReader>();
    std::shared_ptr<LocalStore> store = *LocalStore::inMemory();
    // Null unless a test creates a CorrectionObserver before makeSession, so correction capture is
    // off by default.
    std::shared_ptr<const CorrectionObserver> observer;
    test::FakeRecognition* recognition = nullptr;
    test::FakeSessionIndicator* indicator = nullptr;
    test::FakeAnswerPanel* panel = nullptr;
    test::FakeSuggestions* suggestions = nullptr;
    // A nonzero starting uptime in nanoseconds. Tests add to it to set how long a capture lasted.
    std::int64_t uptime = 5'000'000'000;
    int ids = 0;
    std::unique_ptr<LiveDictationSession> session;
};

TEST_F(DictationSessionTest, HoldToTalkCapturesStreamsAndFinishes) {
    // The dictionary term appears after the "|" of the recognition start call.
    session->setDictionary({"Kubernetes"}, {});
    press(ActionKind::dictate);
    EXPECT_TRUE(session->isCapturing());
    EXPECT_EQ(*calls, QStringList({"asr.start zh,en | Kubernetes", "capture.start"}));
    EXPECT_EQ(indicator->last(), "recording");
    EXPECT_EQ(indicator->modeLabel, "Dictation");

    // 64000 zero bytes, which is 2.00 s of 16-bit samples at 16 kHz mono, matching the
    // captured-audio log line below.
    session->audioChunk(QByteArray(64000, '\0'));
    session->audioLevel(0.5f);
    // Levels reach the indicator asynchronously.
    waitUntil([&] { return indicator->lastLevel == 0.5f; });
    uptime += 2'000'000'000;
    release(ActionKind::dictate);
    EXPECT_FALSE(session->isCapturing());
    // Capture has stopped, but the session stays active until recognition ends.
    EXPECT_TRUE(session->sessionActive());
    EXPECT_EQ(calls->mid(2), QStringList({"capture.stop", "asr.finish"}));
    EXPECT_EQ(indicator->last(), "processing");
    EXPECT_EQ(recognition->audioBytes, 64000);
    EXPECT_TRUE(logs.contains("audio info Captured 1 chunks, 64000 bytes (~2.00s of 16 kHz mono)"));
    // The recognition deadline starts only once the release has asked recognition to finish.
    EXPECT_TRUE(recognitionDeadline().isActive());

    asr(ASREvent::Done{});
    // A Done with no final segments ends the session without opening cleanup, and it stops the
    // deadline.
    EXPECT_FALSE(session->isBusy());
    EXPECT_FALSE(recognitionDeadline().isActive());
}

TEST_F(DictationSessionTest, PressGuardsApplyInOrder) {
    struct Case {
        const char* name;
        std::function<void(DictationSessionTest&, test::RecordingSink&)> arrange;
        ActionKind pressed;
        QString log;  // empty: no log line expected
        QStringList sinkCalls;
        bool starts;
    };
    // Each case arranges one reason a press should be refused, or in the last case allowed. It
    // names the log line and the practice-sink calls that should follow, and whether capture
    // starts.
    const std::vector<Case> cases = {
        {"another action runs",
         [](DictationSessionTest& t, test::RecordingSink&) { t.press(ActionKind::dictate); },
         ActionKind::translate,
         "hotkey info hotkey ignored: dictate active, translate pressed",
         {},
         false},
        {"microphone test attached",
         [](DictationSessionTest& t, test::RecordingSink& sink) { t.session->attach(&sink); },
         ActionKind::dictate,
         "hotkey info hotkey ignored: practice mode (mic-test), dictate pressed",
         {},
         false},
        {"practice of another action",
         [](DictationSessionTest& t, test::RecordingSink& sink) {
             // The sink practises ask, so a dictate press is refused while it is attached.
             sink.action = ActionKind::ask;
             t.session->attach(&sink);
         },
         ActionKind::dictate,
         "hotkey info hotkey ignored: practice mode (ask), dictate pressed",
         {},
         false},
        {"shortcut test",
         [](DictationSessionTest& t, test::RecordingSink& sink) {
             sink.action = ActionKind::polish;
             // In shortcut-test mode the press is reported to the sink as hotkeyPressed and starts
             // no capture.
             sink.hotkeyTest = true;
             t.session->attach(&sink);
         },
         ActionKind::polish,
         "hotkey info hotkey test: polish pressed",
         {"hotkeyPressed"},
         false},
        {"permission alert up",
         [](DictationSessionTest& t, test::RecordingSink& sink) {
             // The modal alert refuses the press even though the attached sink practises the same
             // action.
             t.host.modalWindow = "permission alert";
             sink.action = ActionKind::dictate;
             t.session->attach(&sink);
         },
         ActionKind::dictate,
         "hotkey info hotkey ignored: permission alert showing, dictate pressed",
         {},
         false},
        {"signed out",
         [](DictationSessionTest& t, test::RecordingSink&) { t.host.signedIn = false; },
         ActionKind::dictate,
         "app info hotkey ignored: not signed in",
         {},
         false},
        {"disabled binding",
         [](DictationSessionTest& t, test::RecordingSink&) {
             auto bindings = AppPreferences::loadActionBindings(t.defaults);
             for (auto& binding : bindings) {
                 // Only translate is disabled, so pressing it does nothing and logs nothing.
                 binding.enabled = binding.action != ActionKind::translate;
             }
             AppPreferences::saveActionBindings(bindings, t.defaults);
             t.session->applyHotkeyBindings();
         },
         ActionKind::translate,
         "",
         {},
         false},
        {"practice of this action",
         [](DictationSessionTest& t, test::RecordingSink& sink) {
             sink.action = ActionKind::dictate;
             t.session->attach(&sink);
         },
         ActionKind::dictate,
         "",
         {"recordingStarted"},
         true},
    };
    // Each case gets a new session with the host signed in and no modal window. Calls are cleared
    // after arrange so that only the press and release are counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        host.signedIn = true;
        host.modalWindow.clear();
        calls->clear();
        makeSession();
        test::RecordingSink sink;
        c.arrange(*this, sink);
        // Taken after arrange, because in the first case dictate is already capturing and the
        // refused translate press must not change that.
        const bool wasCapturing = session->isCapturing();
        calls->clear();
        press(c.pressed);
        release(c.pressed);
        if (!c.log.isEmpty()) {
            EXPECT_TRUE(logs.contains(c.log));
        }
        EXPECT_EQ(sink.calls, c.sinkCalls);
        EXPECT_EQ(calls->contains("capture.start"), c.starts);
        EXPECT_EQ(session->isCapturing(), wasCapturing);  // the release ended what started
        // Signing out also shows an indicator error and asks the host to show the main window.
        if (QString(c.name) == "signed out") {
            EXPECT_EQ(indicator->last(), "error(Sign in to dictate)");
            EXPECT_EQ(host.calls, QStringList({"showMainWindow"}));
        }
    }
}

TEST_F(DictationSessionTest, TapToToggleLatchesShortTapsOnly) {
    AppPreferences::setActivationMode(HotkeyActivationMode::tapToToggle, defaults);
    // Bindings must be reapplied for the new mode to reach the running session.
    session->applyHotkeyBindings();

    // The key is held 0.1 s, under the tap threshold, so the release leaves the capture latched
    // on.
    press(ActionKind::dictate, 10.0);
    release(ActionKind::dictate, 10.1);
    EXPECT_TRUE(session->isCapturing()) << "a short tap latches";
    press(ActionKind::dictate, 12.0);
    EXPECT_FALSE(session->isCapturing()) << "the next press stops";
    release(ActionKind::dictate, 12.1);
    // Ends the first session's recognition so the next press is not dropped as still processing.
    asr(ASREvent::Done{});

    // The key is held 0.3 s, which this test treats as the threshold itself, so it counts as a
    // hold and the release stops the capture.
    press(ActionKind::dictate, 20.0);
    release(ActionKind::dictate, 20.3);
    EXPECT_FALSE(session->isCapturing()) << "a release exactly at the threshold stops";
}

TEST_F(DictationSessionTest, TerminalHealUnlatchesWhenTheServerEndsTheStream) {
    AppPreferences::setActivationMode(HotkeyActivationMode::tapToToggle, defaults);
    session->applyHotkeyBindings();
    press(ActionKind::dictate, 1.0);
    release(ActionKind::dictate, 1.1);
    calls->clear();
    // The server ends recognition while the latch is still set. The session stops capture and
    // cancels recognition itself, and the latch is dropped.
    asr(ASREvent::Done{});
    EXPECT_EQ(*calls, QStringList({"capture.stop", "asr.cancel"}));
    EXPECT_FALSE(session->isBusy());
    EXPECT_TRUE(indicator->states.contains("processing"));
    calls->clear();
    press(ActionKind::dictate, 3.0);
    EXPECT_TRUE(session->isCapturing()) << "the next press starts a new session";
}

TEST_F(DictationSessionTest, CancelledSessionIgnoresItsLateEvents) {
    test::RecordingSink sink;
    sink.action = ActionKind::dictate;
    press(ActionKind::dictate);
    release(ActionKind::dictate);
    // Cancels while recognition is still running, so the events below arrive after the cancel.
    session->cancelSession();
    EXPECT_FALSE(session->isBusy());
    EXPECT_EQ(indicator->last(), "hidden");
    asr(finalText("hello"));
    asr(ASREvent::Done{});
    // The late Done is logged as ignored and opens no cleanup stream.
    EXPECT_TRUE(logs.contains("asr info ASR .done ignored: session was cancelled by the user"));
    EXPECT_TRUE(cleanup->scripted.streams.empty());
}

TEST_F(DictationSessionTest, DictateSendsTheCleanupBodyAndLogsTheRow) {
    reader->bundleID = "org.example.Editor";
    session->setStore(store);
    // A manual entry maps the misheard phrase to the dictionary term. The cleanup reply keeps the
    // misheard words, yet the inserted text has them replaced.
    session->setDictionary({"Kubernetes"},
                           {DictionaryEntry{"d1", "cooper netties", "Kubernetes", std::nullopt, 1.0,
                                            DictionaryEntry::Source::manual, 0, 0}});
    // Runs in the fake injector during insertion. Reporting the keystroke strategy is what makes
    // the row's strategy "keystroke".
    injector->report = [this] {
        session->recordInjectionReport({"org.example.Editor", InjectionStrategyKind::keystroke});
    };
    // Segments are trimmed and joined with one space: " deploy to " and "cooper netties " become
    // "deploy to cooper netties" in the request body and rawAsr.
    dictate(ActionKind::dictate, {" deploy to ", "cooper netties "});
    ASSERT_TRUE(cleanupOpened());
    EXPECT_EQ(cleanup->scripted.streams[0]->body.toJson(),
              R"({"dictionary":["Kubernetes"],"language":"en","scriptPreference":"simplified",)"
              R"("tone":"neutral","transcript":"deploy to cooper netties"})");
    // The watchdog waits 8 s for the first token, then 20 s once tokens flow.
    EXPECT_EQ(watchdog().delay(), 8000ms);
    cleanup->scripted.send({CleanupEvent::Token{"Deploy"}});
    EXPECT_EQ(watchdog().delay(), 20000ms);
    cleanup->scripted.send({CleanupEvent::Done{"Deploy to cooper netties."}});
    ASSERT_TRUE(waitUntil([&] { return !session->hasRunningRun(); }));
    EXPECT_EQ(injector->injected(), QStringList({"Deploy to Kubernetes."}));
    EXPECT_EQ(indicator->last(), "hidden");

    const auto found = rows();
    ASSERT_EQ(found.size(), 1u);
    const DictationLogEntry& row = found[0];
    EXPECT_EQ(row.id, "ID-1");
    EXPECT_EQ(row.createdAt, 1'700'000'000);
    EXPECT_EQ(row.appBundleID, "org.example.Editor");
    EXPECT_EQ(row.language, "en");
    EXPECT_EQ(row.rawAsr, "deploy to cooper netties");
    EXPECT_EQ(row.cleanedText, "Deploy to Kubernetes.");
    EXPECT_EQ(row.injectionStrategy, "keystroke");
    EXPECT_TRUE(row.success);
    EXPECT_EQ(row.durationMs, 1500);
    // Counted from the inserted text "Deploy to <term>.", three words, not the four of the raw
    // transcript.
    EXPECT_EQ(row.billableWords, 3);
}

TEST_F(DictationSessionTest, RowsFollowTheOutcomeAndRetention) {
    struct Case {
        const char* name;
        InjectionOutcome outcome;
        bool retention;
        QString indicator;
        bool success;
    };
    const std::vector<Case> cases = {
        {"undetectable", InjectionOutcome::undetectable(std::nullopt), true,
         "notice(Couldn't verify the text landed here.)", true},
        {"failed", InjectionOutcome::failed({ZemError::Code::injectionFailed, "No luck.", "x"}),
         false, "error(No luck.)", false},
    };
    // Each case gets a fresh store, so rows() sees only that case's row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = *LocalStore::inMemory();
        session->setStore(store);
        AppPreferences::setTranscriptRetention(c.retention, defaults);
        injector->outcome = c.outcome;
        dictate(ActionKind::dictate, {"hello"});
        ASSERT_TRUE(cleanupOpened());
        cleanup->scripted.send({CleanupEvent::Done{"Hello."}});
        const auto found = rows();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].success, c.success);
        // No injection report is made in either case, so the strategy is stored as "fail" even
        // when the outcome counts as a success.
        EXPECT_EQ(found[0].injectionStrategy, "fail");
        // With retention off, the row keeps neither the raw nor the cleaned text, while its
        // success and word count stay.
        EXPECT_EQ(found[0].cleanedText.has_value(), c.retention);
        EXPECT_EQ(found[0].rawAsr.has_value(), c.retention);
        EXPECT_EQ(found[0].billableWords, 1);
        EXPECT_EQ(indicator->last(), c.indicator);
    }
    EXPECT_TRUE(logs.contains(
        "injector info inject undetectable target — consider docs/INJECTION.md entry bundle=?"));
}

TEST_F(DictationSessionTest, AccessibilityRefusalPromptsOnceTheSessionIsOver) {
    injector->outcome =
        InjectionOutcome::failed({ZemError::Code::accessibilityDenied, "Denied.", "x"});
    dictate(ActionKind::dictate, {"hello"});
    ASSERT_TRUE(cleanupOpened());
    cleanup->scripted.send({CleanupEvent::Done{"Hello."}});
    // The accessibility prompt reaches the host only after the session's outcome has been handled.
    ASSERT_TRUE(waitUntil([&] { return !host.calls.isEmpty(); }));
    EXPECT_EQ(host.calls,
              QStringList({"prompt Accessibility access is required @ Privacy_Accessibility"}));
}

TEST_F(DictationSessionTest, RoutesEachActionToItsRequest) {
    struct Case {
        const char* name;
        ActionKind action;
        bool polished;
        QString target;
        QByteArray body;  // empty: no assistant request
        QString indicator;
    };
    // The target language " ja " is trimmed to "ja". A blank target sends no request and shows an
    // error. A polished dictate goes to the assistant in polish mode, not to cleanup. Ask hides
    // the indicator.
    const std::vector<Case> cases = {
        {"dictate polished", ActionKind::dictate, true, "",
         R"({"dictionary":[],"language":"en","mode":"polish","scriptPreference":"simplified","tone":"neutral","transcript":"make it nice"})",
         "processing"},
        {"translate", ActionKind::translate, false, " ja ",
         R"({"dictionary":[],"language":"en","mode":"translate","scriptPreference":"simplified","targetLanguage":"ja","transcript":"make it nice"})",
         "processing"},
        {"translate without a language", ActionKind::translate, false, "   ", "",
         "error(Set a translation language in Voice & Language settings first.)"},
        {"polish", ActionKind::polish, false, "",
         R"({"dictionary":[],"language":"en","mode":"polish","scriptPreference":"simplified","tone":"neutral","transcript":"make it nice"})",
         "processing"},
        {"ask", ActionKind::ask, false, "",
         R"({"language":"en","mode":"ask","question":"make it nice","scriptPreference":"simplified"})",
         "hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = assist->scripted.streams.size();
        // Both preferences are set in each case, so no case inherits the previous case's polish or
        // target.
        AppPreferences::setPolishedPhrasing(c.polished, defaults);
        AppPreferences::setTranslationTargetLanguage(c.target, defaults);
        dictate(c.action, {"make it nice"});
        if (c.body.isEmpty()) {
            test::spin(50ms);
            EXPECT_EQ(assist->scripted.streams.size(), before);
        } else {
            ASSERT_TRUE(assistOpened(before + 1));
            EXPECT_EQ(assist->scripted.streams.back()->body.toJson(), c.body);
        }
        // No route in these cases uses the cleanup client.
        EXPECT_TRUE(cleanup->scripted.streams.empty());
        if (c.indicator != "recording") {
            EXPECT_EQ(indicator->last(), c.indicator);
        }
        // Ends each case's run before the next dictation starts.
        session->cancelSession();
    }
}

TEST_F(DictationSessionTest, EmptyResultsEndQuietly) {
    // Whitespace-only segments trim to an empty transcript, so cleanup is skipped and the
    // indicator simply hides.
    dictate(ActionKind::dictate, {"  ", "\n"});
    EXPECT_TRUE(logs.contains("cleanup info cleanup skipped: empty transcript after trim"));
    EXPECT_EQ(indicator->last(), "hidden");

    // An empty command is an error for ask, unlike dictate.
    dictate(ActionKind::ask, {" "});
    EXPECT_EQ(indicator->last(), "error(Didn't catch a command — try again.)");

    dictate(ActionKind::dictate, {"hello"});
    ASSERT_TRUE(cleanupOpened());
    // The empty sentinel, even with spaces around it, means nothing is inserted, and the run ends.
    cleanup->scripted.send({CleanupEvent::Done{" <EMPTY> "}});
    EXPECT_EQ(indicator->last(), "hidden");
    EXPECT_TRUE(injector->injected().isEmpty());
    EXPECT_FALSE(session->hasRunningRun());
}

TEST_F(DictationSessionTest, AskOverASelectionReplacesOrAnswersByTheFirstEvent) {
    reader->bundleID = "org.example.Mail";
    // The selection and front application are read for the ask, which sends a selection-mode
    // request carrying the command and the selected text.
    reader->selection = "teh draft";
    dictate(ActionKind::ask, {"fix the typo"});
    ASSERT_TRUE(assistOpened());
    EXPECT_EQ(session->assistSelection().text, "teh draft");
    EXPECT_EQ(assist->scripted.streams[0]->body.toJson(),
              R"({"command":"fix the typo","language":"en","mode":"selection",)"
              R"("scriptPreference":"simplified","selectedText":"teh draft","tone":"neutral"})");
    // A replace disposition that arrives before any token routes the answer to insertion over the
    // selection, and the panel never opens.
    assist->scripted.send({AssistEvent::Meta{AssistDisposition::replace}});
    assist->scripted.send({AssistEvent::Token{"the draft"}});
    assist->scripted.send({AssistEvent::Done{"the draft"}});
    ASSERT_TRUE(waitUntil([&] { return !injector->injected().isEmpty(); }));
    EXPECT_EQ(injector->injected(), QStringList({"the draft"}));
    // "teh draft" is 9 UTF-16 units, which is the length that gets replaced.
    EXPECT_EQ(injector->replacedLengths[0], 9);
    EXPECT_TRUE(panel->calls.filter("begin").isEmpty());

    // Tokens before any meta: the answer panel, and the late meta changes nothing.
    dictate(ActionKind::ask, {"what is this"});
    ASSERT_TRUE(assistOpened(2));
    assist->scripted.send({AssistEvent::Token{"A draft."}});
    assist->scripted.send({AssistEvent::Meta{AssistDisposition::replace}});
    assist->scripted.send({AssistEvent::Done{"A draft."}});
    // Compared from this question's begin onward, because the panel's call list also holds earlier
    // calls.
    EXPECT_EQ(panel->calls.mid(panel->calls.indexOf("begin what is this")),
              QStringList({"begin what is this", "token A draft.", "finish"}));
    EXPECT_TRUE(logs.contains("assist error assist meta after route lock — ignored"));
    EXPECT_EQ(injector->injected().size(), 1);

    // An answer sent whole in the end event, before any meta or token: the mode alone
    // routes it, the panel opens with the whole answer and the indicator leaves processing.
    dictate(ActionKind::ask, {"summarize"});
    ASSERT_TRUE(assistOpened(3));
    assist->scripted.send({AssistEvent::Done{"A summary."}});
    EXPECT_EQ(panel->calls.mid(panel->calls.indexOf("begin summarize")),
              QStringList({"begin summarize", "token A summary.", "finish"}));
    EXPECT_EQ(indicator->last(), "hidden");
    EXPECT_EQ(injector->injected().size(), 1);
    EXPECT_FALSE(session->hasRunningRun());
}

TEST_F(DictationSessionTest, ACutSelectionIsNeverReplacedWhole) {
    // The selection is longer than the snapshot keeps, so its text is cut. A replace answer then
    // goes to the panel instead of overwriting a partial selection.
    reader->selection = QString(SelectionSnapshot::maxTextUTF16 + 10, 'x');
    dictate(ActionKind::ask, {"shorten this"});
    ASSERT_TRUE(assistOpened());
    assist->scripted.send({AssistEvent::Meta{AssistDisposition::replace}});
    assist->scripted.send({AssistEvent::Token{"short"}});
    assist->scripted.send({AssistEvent::Done{"short"}});
    test::spin(50ms);
    EXPECT_TRUE(injector->injected().isEmpty());
    // The panel is first hidden and then opened for this question.
    EXPECT_EQ(panel->calls, QStringList({"hide", "begin shorten this", "token short", "finish"}));
}

// A 100 MB answer through the real clients on every route: the clients stop reading at the
// cap; an answer shows its kept start, and a text to insert is refused with an error rather
// than typed cut into the user's document.
TEST_F(DictationSessionTest, AnAnswerPastTheCapIsShownCutAndNeverInserted) {
    // The peer streams a 100,000,000-unit answer after a replace meta event. It counts the
    // connections the client abandons and the body bytes it sent.
    test::ThreadedStreamPeer huge(test::ThreadedStreamPeer::longAnswer(
        100'000'000, test::sse::event("meta", R"({"disposition":"replace"})")));
    // The old session goes before the clients are swapped, because the factory reads realCleanup
    // and realAssist only when makeSession runs.
    session.reset();
    realCleanup = std::make_shared<URLSessionCleanupClient>(huge.url(), tokens);
    realAssist = std::make_shared<URLSessionAssistClient>(huge.url("/v1/assist"), tokens);
    makeSession();
    AppPreferences::setTranslationTargetLanguage("ja", defaults);
    // %1 is filled with the client's name, which is also its log category. The cut line and the
    // done line must both name the client that served the route.
    const QString cutLine =
        "%1 error %1 answer cut at 262144 UTF-16 units: 263000 received; stream cancelled";
    const QString doneLine = "%1 info %1 done version=? length=262144";

    struct Case {
        const char* name;
        ActionKind action;
        bool polished;
        std::optional<QString> selection;
        QString client;
    };
    // Each case goes through a route that inserts text. The client column says whether cleanup or
    // the assistant handles it.
    const Case refused[] = {
        {"dictate", ActionKind::dictate, false, std::nullopt, "cleanup"},
        {"dictate polished", ActionKind::dictate, true, std::nullopt, "assist"},
        {"polish", ActionKind::polish, false, std::nullopt, "assist"},
        {"translate", ActionKind::translate, false, std::nullopt, "assist"},
        {"replace a selection", ActionKind::ask, false, "teh draft", "assist"},
    };
    // Counts the runs so far, so each run can expect exactly one more connection abandoned at the
    // peer.
    int runs = 0;
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Counted before the run so that exactly one new cut line is required.
        const int cutLines = logs.count(cutLine.arg(c.client));
        AppPreferences::setPolishedPhrasing(c.polished, defaults);
        // A selection makes the ask a replace; std::nullopt clears the previous case's selection.
        reader->selection = c.selection;
        dictate(c.action, {"make it nice"});
        ASSERT_TRUE(waitUntil(
            [&] {
                return indicator->last() ==
                       "error(The result was too long, so nothing was inserted.)";
            },
            30s));
        EXPECT_TRUE(waitUntil([&] { return huge.abandonedByClient() == runs + 1; }));
        ++runs;
        EXPECT_EQ(logs.count(cutLine.arg(c.client)), cutLines + 1);
        EXPECT_TRUE(logs.contains(doneLine.arg(c.client)));
        EXPECT_TRUE(logs.contains(c.client + " error " + c.client + " error: " + c.client +
                                  ": answer cut at 262144 UTF-16 units; nothing inserted"));
        EXPECT_TRUE(injector->injected().isEmpty());
        EXPECT_FALSE(session->hasRunningRun());
        // Cleared so the next case waits for its own error and not this one's.
        indicator->states.clear();
    }

    // A question: the panel is given the kept start and a little past it (it cuts there and
    // says so), then the end.
    reader->selection = std::nullopt;
    dictate(ActionKind::ask, {"tell me everything"});
    ASSERT_TRUE(
        waitUntil([&] { return !panel->calls.isEmpty() && panel->calls.last() == "finish"; }, 30s));
    EXPECT_TRUE(waitUntil([&] { return huge.abandonedByClient() == runs + 1; }));
    qsizetype shown = 0;
    // Each panel call is "token " followed by the text, so six characters are taken off to count
    // only the answer shown.
    for (const QString& call : panel->calls.filter(QRegularExpression("^token "))) {
        shown += call.size() - 6;
    }
    // The panel receives 64 units past the cap. The panel cuts at the cap itself.
    EXPECT_EQ(shown, AnswerCap::kUTF16Units + 64);
    EXPECT_TRUE(injector->injected().isEmpty());
    EXPECT_FALSE(session->hasRunningRun());
    // Per run, what the connection and the reply's bounded buffer hold, far from 100 MB.
    EXPECT_LT(huge.bodyBytesSent(), (runs + 1) * 30'000'000);
}

TEST_F(DictationSessionTest, WatchdogsEndStalledStreams) {
    dictate(ActionKind::dictate, {"hello"});
    ASSERT_TRUE(cleanupOpened());
    // Firing before any token ends the stalled cleanup, cancels its stream and leaves no run in
    // progress.
    ASSERT_TRUE(watchdog().fire());
    EXPECT_TRUE(logs.contains(
        "cleanup error client cleanup watchdog fired hadFirstToken=false after 8000ms"));
    EXPECT_EQ(indicator->last(), "error(Cleanup took too long. Please try again.)");
    EXPECT_TRUE(cleanup->scripted.streams[0]->cancelled);
    EXPECT_FALSE(session->hasRunningRun());

    dictate(ActionKind::ask, {"why"});
    ASSERT_TRUE(assistOpened());
    // The assistant's watchdog waits 15 s for the first token, and a heartbeat alone does not
    // change that.
    EXPECT_EQ(watchdog().delay(), 15000ms);
    assist->scripted.send({AssistEvent::Heartbeat{}});
    EXPECT_EQ(watchdog().delay(), 15000ms) << "a heartbeat before the first token keeps 15 s";
    assist->scripted.send({AssistEvent::Token{"Because"}});
    assist->scripted.send({AssistEvent::Heartbeat{}});
    // After a token, a heartbeat re-arms the watchdog with 30 s.
    EXPECT_EQ(watchdog().delay(), 30000ms);
    ASSERT_TRUE(watchdog().fire());
    // A stalled answer hides the panel as well as showing the error.
    EXPECT_TRUE(panel->calls.endsWith("hide"));
    EXPECT_EQ(indicator->last(), "error(The assistant took too long. Please try again.)");
}

TEST_F(DictationSessionTest, ANewSessionCancelsTheRunningOne) {
    dictate(ActionKind::dictate, {"first"});
    ASSERT_TRUE(cleanupOpened());
    // The generation is read while the first cleanup is still running, so the next dictation's
    // generation can be compared with it.
    const auto firstGeneration = session->cleanupGeneration();
    // The new press cancels the running cleanup stream and stops its watchdog before any new
    // request exists.
    press(ActionKind::dictate);
    EXPECT_TRUE(cleanup->scripted.streams[0]->cancelled);
    EXPECT_FALSE(watchdog().isActive());
    EXPECT_EQ(suggestions->dismissals, 2);
    release(ActionKind::dictate);
    asr(finalText("second"));
    asr(ASREvent::Done{});
    ASSERT_TRUE(cleanupOpened(2));
    // The new cleanup runs under a later generation, so events from the cancelled stream can be
    // told apart from it.
    EXPECT_GT(session->cleanupGeneration(), firstGeneration);
    EXPECT_TRUE(session->hasRunningRun());
    EXPECT_TRUE(watchdog().isActive());
}

// From the end of recording until the words are in the application, apart from `isBusy`:
// the recognition, the cleanup stream and the insertion on its worker all keep it set, and
// it clears only once the outcome is shown.
TEST_F(DictationSessionTest, AnInsertionIsPendingFromTheEndOfRecordingUntilItsWordsAreIn) {
    // The test holds the mutex, so the injector's report callback blocks on its worker until the
    // test unlocks it.
    QMutex gate;
    gate.lock();
    injector->report = [&gate] {
        gate.lock();
        gate.unlock();
    };
    press(ActionKind::dictate);
    EXPECT_FALSE(session->isInsertionPending()) << "recording: busy, nothing to insert yet";
    EXPECT_TRUE(session->isBusy());
    release(ActionKind::dictate);
    EXPECT_TRUE(session->isInsertionPending()) << "recognizing";
    asr(finalText("hello"));
    asr(ASREvent::Done{});
    ASSERT_TRUE(cleanupOpened());
    // isBusy is already false while cleanup streams, yet an insertion is still pending.
    EXPECT_FALSE(session->isBusy());
    EXPECT_TRUE(session->isInsertionPending()) << "cleaning up";
    cleanup->scripted.send({CleanupEvent::Done{"Hello."}});
    ASSERT_TRUE(waitUntil([&] { return injector->injected() == QStringList{"Hello."}; }));
    // The text is handed over but the worker is still blocked, so the insertion remains pending.
    EXPECT_TRUE(session->isInsertionPending()) << "typing";
    gate.unlock();
    ASSERT_TRUE(waitUntil([&] { return !session->isInsertionPending(); }));
    EXPECT_EQ(indicator->last(), "hidden");

    // An answer inserted from the panel, until it is in.
    gate.lock();
    // Starts an insertion straight from the panel path, with no recognition before it.
    session->insertAnswer("An answer.");
    EXPECT_TRUE(session->isInsertionPending());
    gate.unlock();
    ASSERT_TRUE(waitUntil([&] { return !session->isInsertionPending(); }));

    // An answer streaming into the panel, until it has ended.
    dictate(ActionKind::ask, {"what is a haiku"});
    ASSERT_TRUE(assistOpened());
    assist->scripted.send({AssistEvent::Token{"A short poem."}});
    EXPECT_TRUE(session->isInsertionPending());
    assist->scripted.send({AssistEvent::Done{"A short poem."}});
    // The ask answer went to the panel, so its Done ends the pending state with no insertion.
    EXPECT_FALSE(session->isInsertionPending());
}

// A dictation that ends without words to insert ends the pending state with it.
TEST_F(DictationSessionTest, ADictationEndingOtherwiseLeavesNothingPending) {
    struct Case {
        const char* name;
        std::function<void(DictationSessionTest&)> end;
    };
    // Each case ends the same recorded dictation a different way short of inserting words: an
    // error, a cancel, an empty result or a stalled cleanup.
    const Case cases[] = {
        {"a recognition error",
         [](DictationSessionTest& t) {
             t.asr(ASREvent::Error{ZemError{ZemError::Code::asrTimeout, "Too long.", "d"}});
         }},
        {"cancelled while recognizing",
         [](DictationSessionTest& t) { t.session->cancelSession(); }},
        {"an empty transcript", [](DictationSessionTest& t) { t.asr(ASREvent::Done{}); }},
        {"a cleanup error",
         [](DictationSessionTest& t) {
             // Wrapped so that a fatal failure in openCleanup ends this lambda, and the outer
             // ASSERT_NO_FATAL_FAILURE stops the case.
             ASSERT_NO_FATAL_FAILURE(t.openCleanup());
             t.cleanup->scripted.send(
                 {CleanupEvent::Error{ZemError{ZemError::Code::cleanupFailed, "Failed.", "d"}}});
         }},
        {"a stalled cleanup",
         [](DictationSessionTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openCleanup());
             ASSERT_TRUE(t.watchdog().fire());
         }},
        {"an empty cleanup",
         [](DictationSessionTest& t) {
             ASSERT_NO_FATAL_FAILURE(t.openCleanup());
             t.cleanup->scripted.send({CleanupEvent::Done{"<EMPTY>"}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(ActionKind::dictate);
        release(ActionKind::dictate);
        ASSERT_TRUE(session->isInsertionPending());
        ASSERT_NO_FATAL_FAILURE(c.end(*this));
        // Some endings finish only after routing, so the test waits before checking the flags.
        waitUntil([&] { return !session->isRouteWaiting(); });
        EXPECT_FALSE(session->isInsertionPending());
        EXPECT_FALSE(session->isBusy());
    }
}

TEST_F(DictationSessionTest, InsertionOvertakenByANewSessionIsDiscarded) {
    session->setStore(store);
    QMutex gate;
    gate.lock();
    injector->report = [&gate] {
        gate.lock();
        gate.unlock();
    };
    // The insertion blocks in the report callback until the gate opens.
    session->insertAnswer("An answer.");
    // The new press cancels the insertion while it is still running.
    press(ActionKind::dictate);  // cancels the insert's task
    gate.unlock();
    ASSERT_TRUE(waitUntil([&] {
        return logs.contains(
            "injector info inject result discarded: new session started mid-inject");
    }));
    // The discarded insertion writes no row to the dictation log.
    auto result = fetch(
        store->dictationLog.entries(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 10));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->empty());
}

// A new dictation's start and the indicator's cancel stop an insertion under way from acting
// further, but leave what it holds for the application (a paste's clipboard) alone: only the
// quit ends that, once it can wait no longer for the insertion or as the session goes.
TEST_F(DictationSessionTest, ACancelStopsTheInsertionOnlyTheQuitEndsItsHold) {
    struct Case {
        const char* name;
        std::function<void(DictationSessionTest&)> cancel;
    };
    const Case cases[] = {
        {"a new dictation starts",
         [](DictationSessionTest& t) { t.press(ActionKind::dictate, 5.0); }},
        {"the indicator's cancel", [](DictationSessionTest& t) { t.session->cancelSession(); }},
    };
    for (const Case& c : cases) {
        // Each cancel is followed either by destroying the session or by a quit whose grace runs
        // out.
        for (const bool sessionGoes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (sessionGoes ? ", then the session goes" : ", then the quit"));
            TearDown();
            makeSession();
            QMutex gate;
            gate.lock();
            // Atomic, because the report callback runs on the insertion's worker thread while the
            // test reads these flags.
            std::atomic<bool> blocked = false, returned = false;
            injector->report = [&] {
                blocked = true;
                gate.lock();
                gate.unlock();
                returned = true;
            };
            dictate(ActionKind::dictate, {"hello"});
            ASSERT_TRUE(cleanupOpened());
            cleanup->scripted.send({CleanupEvent::Done{"Hello."}});
            ASSERT_TRUE(waitUntil([&] { return blocked.load(); }));
            // The injector is given two stop tokens: cancel stops the chain from acting further,
            // and quit also ends what a paste holds.
            const InjectionStop stop = injector->lastStop();
            ASSERT_TRUE(stop.cancel.stop_possible() && stop.quit.stop_possible());
            EXPECT_FALSE(stop.cancel.stop_requested());

            c.cancel(*this);
            EXPECT_TRUE(stop.cancel.stop_requested()) << "the chain acts no further";
            EXPECT_FALSE(stop.quit.stop_requested()) << "a paste keeps its hold";

            if (sessionGoes) {
                session.reset();
            } else {
                bool quitGoesOn = false;
                // The quit goes on only through its callback, once the insertion ends or the grace
                // timer fires.
                session->finishPending([&] { quitGoesOn = true; });
                EXPECT_FALSE(stop.quit.stop_requested()) << "the quit waits for the insertion";
                // Firing the grace lets the quit go on without waiting for the blocked insertion.
                ASSERT_TRUE(quitGrace().fire());
                EXPECT_TRUE(quitGoesOn);
            }
            EXPECT_TRUE(stop.quit.stop_requested()) << "the hold ends with the quit";
            gate.unlock();
            // The worker must return before the next iteration reuses the injector.
            ASSERT_TRUE(waitUntil([&] { return returned.load(); }));
            // Cleared so later sessions do not block on a gate that no longer exists.
            injector->report = nullptr;
        }
    }
}

// A quit waits for the insertion on its worker, bounded, so the dictation keeps its row.
TEST_F(DictationSessionTest, QuitDuringAnInsertionStillLogsTheDictation) {
    struct Case {
        const char* name;
        bool reported;    // the chain said which strategy typed the text
        bool endsInTime;  // the insertion ends before the grace runs out
        QString strategy;
        bool success;
    };
    const std::vector<Case> cases = {
        {"ends within the grace", true, true, "keystroke", true},
        {"typed, verification outlasts the grace", true, false, "keystroke", true},
        {"nothing typed when the grace ran out", false, false, "fail", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        makeSession();
        store = *LocalStore::inMemory();
        session->setStore(store);
        QMutex gate;
        gate.lock();
        std::atomic<bool> blocked = false;
        injector->report = [&] {
            if (c.reported) {
                session->recordInjectionReport(
                    {"org.example.Editor", InjectionStrategyKind::keystroke});
            }
            blocked = true;
            gate.lock();
            gate.unlock();
        };
        dictate(ActionKind::dictate, {"hello"});
        ASSERT_TRUE(cleanupOpened());
        cleanup->scripted.send({CleanupEvent::Done{"Hello."}});
        ASSERT_TRUE(waitUntil([&] { return blocked.load(); }));

        bool quitGoesOn = false;
        // An insertion is running, so the quit waits for it, bounded by the grace timer.
        session->finishPending([&] { quitGoesOn = true; });
        EXPECT_FALSE(quitGoesOn) << "the insertion is still under way";
        ASSERT_TRUE(quitGrace().isActive());
        EXPECT_EQ(quitGrace().delay(),
                  std::chrono::milliseconds(LiveDictationSession::quitGraceMs));
        // Either the insertion ends first and stops the grace, or the grace fires first and the
        // quit goes on without waiting.
        if (c.endsInTime) {
            gate.unlock();
            ASSERT_TRUE(waitUntil([&] { return quitGoesOn; }));
            EXPECT_FALSE(quitGrace().isActive());
        } else {
            quitGrace().fire();
            EXPECT_TRUE(quitGoesOn);
            gate.unlock();
            // The insertion, once unblocked, still hands its text to the injector before it sees
            // the stop.
            ASSERT_TRUE(waitUntil([&] { return !injector->injected().isEmpty(); }));
            // The injector sees the quit's stop, so nothing is typed after the quit.
            EXPECT_TRUE(waitUntil([&] { return injector->stopped.load(); }))
                << "nothing is typed after the quit";
        }
        // Exactly one row either way. It keeps the strategy reported before the grace ran out, and
        // "fail" when nothing was reported.
        const auto found = rows();
        test::spin(50ms);  // a late end of the insertion writes no second row
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(found[0].cleanedText, "Hello.");
        EXPECT_EQ(found[0].injectionStrategy, c.strategy);
        EXPECT_EQ(found[0].success, c.success);
        injector->report = nullptr;
    }

    // The last case's session has nothing under way.
    bool quitGoesOn = false;
    session->finishPending([&] { quitGoesOn = true; });
    EXPECT_TRUE(quitGoesOn) << "nothing under way: the quit goes on at once";
}

TEST_F(DictationSessionTest, ErrorsGoToTheirSurface) {
    dictate(ActionKind::dictate, {"hi"});
    ASSERT_TRUE(cleanupOpened());
    // An expired session shows its message and also notifies the host.
    cleanup->scripted.send(
        {CleanupEvent::Error{{ZemError::Code::sessionExpired, "Expired.", "401"}}});
    EXPECT_EQ(indicator->last(), "error(Expired.)");
    ASSERT_TRUE(waitUntil([&] { return host.calls.contains("sessionExpired"); }));

    dictate(ActionKind::ask, {"why"});
    ASSERT_TRUE(assistOpened());
    const QString before = indicator->last();
    assist->scripted.send({AssistEvent::Token{"Be"}});
    // An error after tokens goes to the answer panel, and the indicator stays hidden.
    assist->scripted.send({AssistEvent::Error{{ZemError::Code::cleanupFailed, "Broke.", "500"}}});
    EXPECT_EQ(panel->calls.last(), "error Broke.");
    EXPECT_EQ(indicator->last(), "hidden") << "the answer run hid the indicator, nothing more";
    (void)before;

    press(ActionKind::dictate);
    // A recognition error during capture ends the session and shows its message on the indicator.
    asr(ASREvent::Error{{ZemError::Code::networkUnreachable, "Offline.", "dns"}});
    EXPECT_FALSE(session->isBusy()) << "an error leaves no flag set";
    EXPECT_EQ(indicator->last(), "error(Offline.)");
}

TEST_F(DictationSessionTest, CaptureFailureEndsTheSession) {
    press(ActionKind::dictate);
    // A microphone failure ends the session, so a press of another action is no longer refused as
    // a running session.
    session->handleAudioError({ZemError::Code::unexpected, "The microphone failed.", "start"});
    EXPECT_FALSE(session->isBusy());
    EXPECT_EQ(indicator->last(), "error(The microphone failed.)");
    press(ActionKind::translate, 3.0);
    EXPECT_TRUE(session->isCapturing()) << "other keys work again";

    // A permission denial asks the host to prompt, pointing at the microphone privacy pane.
    session->handleAudioError({ZemError::Code::microphonePermissionDenied, "No mic.", "denied"});
    EXPECT_FALSE(session->isBusy());
    EXPECT_EQ(host.calls,
              QStringList({"prompt Microphone access is required @ Privacy_Microphone"}));
}

TEST_F(DictationSessionTest, SilentRecognitionEndsAfterItsDeadline) {
    press(ActionKind::dictate);
    release(ActionKind::dictate);
    // After release, recognition has 60 s to end before it is cancelled with an error.
    EXPECT_EQ(recognitionDeadline().delay(), 60000ms);
    ASSERT_TRUE(recognitionDeadline().fire());
    EXPECT_FALSE(session->isBusy());
    EXPECT_TRUE(calls->endsWith("asr.cancel"));
    EXPECT_EQ(indicator->last(), "error(Recognition took too long. Please try again.)");
}

TEST_F(DictationSessionTest, APressWhileProcessingIsDropped) {
    press(ActionKind::dictate);
    release(ActionKind::dictate);
    calls->clear();
    // The second press comes while the first session is still recognizing, so it is logged and
    // dropped.
    press(ActionKind::dictate, 3.0);
    EXPECT_TRUE(calls->isEmpty()) << "the running exchange is not restarted";
    EXPECT_TRUE(
        logs.contains("hotkey info hotkey ignored: dictate still processing, dictate pressed"));
    release(ActionKind::dictate, 3.2);
    asr(finalText("kept"));
    asr(ASREvent::Done{});
    // The first session's final segment still reaches cleanup.
    EXPECT_TRUE(cleanupOpened());
}

TEST_F(DictationSessionTest, UserTextStaysOutOfTheLog) {
    dictate(ActionKind::dictate, {"my secret words"});
    for (const QString& line : logs.all()) {
        EXPECT_FALSE(line.contains("secret")) << line.toStdString();
    }
    // Only the length reaches the log: "my secret words" is 15 characters.
    EXPECT_TRUE(logs.contains("asr info ASR final: 15 chars"));
}

TEST_F(DictationSessionTest, PracticeSinkReceivesInsteadOfTheIndicator) {
    test::RecordingSink sink;
    sink.action = ActionKind::dictate;
    session->attach(&sink);
    dictate(ActionKind::dictate, {"hello"});
    ASSERT_TRUE(cleanupOpened());
    cleanup->scripted.send({CleanupEvent::Token{"Hel"}});
    cleanup->scripted.send({CleanupEvent::Done{"Hello."}});
    // An attached sink for the same action takes what the indicator and injector would otherwise
    // get: partials, processing and the delivered text.
    EXPECT_EQ(sink.calls, QStringList({"recordingStarted", "partial hello", "processing hello",
                                       "partial Hel", "deliver text Hello."}));
    EXPECT_TRUE(injector->injected().isEmpty());

    sink.calls.clear();
    dictate(ActionKind::dictate, {" "});
    // The existing comment says why; "reset" is the sink call that clears the step.
    EXPECT_EQ(sink.calls.last(), "reset") << "an empty transcript does not leave the step spinning";

    sink.action = ActionKind::translate;
    // An empty target makes translate fail, and the sink gets the message instead of the
    // indicator.
    AppPreferences::setTranslationTargetLanguage("", defaults);
    sink.calls.clear();
    dictate(ActionKind::translate, {"hola"});
    EXPECT_EQ(sink.calls.last(),
              "failed Set a translation language in Voice & Language settings first.");

    sink.action = ActionKind::ask;
    sink.calls.clear();
    // An empty command reaches the sink as a failure.
    dictate(ActionKind::ask, {""});
    EXPECT_EQ(sink.calls.last(), "failed Didn't catch a command — try again.");

    sink.calls.clear();
    dictate(ActionKind::ask, {"what is a draft"});
    ASSERT_TRUE(assistOpened());
    assist->scripted.send({AssistEvent::Done{"A first version."}});
    EXPECT_EQ(sink.calls.last(), "deliver answer A first version.")
        << "an answer sent whole at the end reaches the step";
}

TEST_F(DictationSessionTest, PracticeHostDetachAndMicMonitor) {
    test::RecordingSink attached;
    test::RecordingSink other;
    attached.action = ActionKind::dictate;
    session->attach(&attached);
    press(ActionKind::dictate);
    calls->clear();
    session->startMicMonitor();
    session->stopMicMonitor();
    // Detaching a sink that is not attached changes nothing, while detaching with nullptr resets
    // the attached one and ends its capture.
    session->detach(&other);
    EXPECT_TRUE(calls->isEmpty()) << "the dictation's capture is left alone";
    EXPECT_TRUE(session->isCapturing());
    session->detach(nullptr);
    EXPECT_FALSE(session->isBusy());
    EXPECT_EQ(attached.calls.last(), "reset");
    press(ActionKind::translate, 5.0);
    EXPECT_TRUE(session->isCapturing()) << "no sink restricts the keys any more";
}

TEST_F(DictationSessionTest, PermissionLossEndsTheCaptureThenPrompts) {
    test::RecordingSink sink;
    sink.action = ActionKind::dictate;
    session->attach(&sink);
    press(ActionKind::dictate);
    // Losing keyboard permission ends the capture, resets the practice step and prompts the host.
    session->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::permissionLost());
    EXPECT_FALSE(session->isBusy());
    EXPECT_EQ(sink.calls.last(), "reset");
    EXPECT_EQ(host.calls,
              QStringList({"prompt Keyboard access is required @ Privacy_ListenEvent"}));
}

// What the session shows comes from the shipped translations, not only from English.
TEST_F(DictationSessionTest, ItsTextsShowInTheInterfaceLanguage) {
    QTranslator japanese;
    // The translation file is loaded from the build's directory for compiled translations.
    ASSERT_TRUE(japanese.load(QStringLiteral(HALVORO_QM_DIR "/halvoro_ja.qm")));
    QCoreApplication::installTranslator(&japanese);
    session->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::registrationFailed());
    const QString shown = indicator->last();
    session->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::permissionLost());
    // Removed once both events are handled, so later tests see English again.
    QCoreApplication::removeTranslator(&japanese);
    EXPECT_EQ(shown, QString::fromUtf8("error(ショートカットを開始できませんでした。Halvoro "
                                       "を再起動してください。)"));
    EXPECT_EQ(host.calls, QStringList({QString::fromUtf8(
                              "prompt キーボードへのアクセスが必要です @ Privacy_ListenEvent")}));
}

TEST_F(DictationSessionTest, AskInOurOwnWindowTakesTheFocusedEditorsSelection) {
    reader->selection = "not this";
    QLineEdit editor("alpha beta");
    editor.show();
    editor.activateWindow();
    editor.setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &editor; }));
    // Selects 4 characters from offset 6 of "alpha beta", which is "beta".
    editor.setSelection(6, 4);
    press(ActionKind::ask);
    EXPECT_EQ(session->assistSelection().text, "beta") << "read at the press, no worker";
    // A selection in this process's own window is read at once, so routing never waits for a
    // worker.
    EXPECT_FALSE(session->isRouteWaiting());
}

TEST_F(DictationSessionTest, TwoAnswerInsertsBothLandAndOnlyTheLastClearsTheTask) {
    session->insertAnswer("one");
    session->insertAnswer("two");
    ASSERT_TRUE(waitUntil([&] { return injector->injected().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !session->hasRunningRun(); }));
    // Each insertAnswer call takes the next generation, so two inserts leave it at 2.
    EXPECT_EQ(session->cleanupGeneration(), 2u);
}

TEST_F(DictationSessionTest, KeyMonitorFailuresReachTheUser) {
    // A registration failure shows on the indicator without a host prompt.
    session->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::registrationFailed());
    EXPECT_EQ(indicator->last(), "error(Your shortcuts couldn't start. Please relaunch Halvoro.)");
    EXPECT_TRUE(host.calls.isEmpty());

    // Lost while a dictation records: the session ends, and the alert waits for no one.
    press(ActionKind::dictate);
    session->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::permissionLost());
    EXPECT_FALSE(session->isBusy());
    EXPECT_TRUE(calls->contains("capture.stop"));
    EXPECT_EQ(host.calls,
              QStringList({"prompt Keyboard access is required @ Privacy_ListenEvent"}));
}

TEST_F(DictationSessionTest, APromptDuringADictationBecomesAnIndicatorError) {
    // A dictation is recording when the accessibility denial arrives, so an indicator error is
    // shown in place of the host's alert.
    press(ActionKind::dictate);
    injector->outcome =
        InjectionOutcome::failed({ZemError::Code::accessibilityDenied, "Denied.", "x"});
    session->insertAnswer("An answer.");
    ASSERT_TRUE(waitUntil([&] {
        return indicator->last() ==
               "error(Permission lost. Open Halvoro's Settings to re-enable it.)";
    }));
    EXPECT_TRUE(host.calls.isEmpty()) << "no focus-stealing alert";
}

TEST_F(DictationSessionTest, CorrectionBecomesAnAcceptedDictionaryTerm) {
    // The observer reads the front field through the fake reader. Its two values play the inserted
    // text followed by the user's edit of it.
    observer = std::make_shared<CorrectionObserver>(reader, 2, 1'000'000);
    TearDown();
    makeSession();
    session->setStore(store);
    reader->values = {"Ship it to Cooper today.", "Ship it to Kubernetes today."};
    dictate(ActionKind::dictate, {"ship it to cooper netties today"});
    ASSERT_TRUE(cleanupOpened());
    cleanup->scripted.send({CleanupEvent::Done{"Ship it to Cooper today."}});
    ASSERT_TRUE(waitUntil([&] { return !suggestions->shown.isEmpty(); }));
    // One word of the inserted text was edited; the log gives only lengths: 6 characters offered
    // as 10.
    EXPECT_EQ(suggestions->shown, QStringList({"Cooper -> Kubernetes"}));
    EXPECT_TRUE(logs.contains("store info dictionary suggestion: offer 6 → 10 chars"));
    // The app reloads the dictionary for all its users; this one reloads it from the store.
    host.onDictionaryChanged = [this] {
        auto all = fetch(store->dictionary.all());
        ASSERT_TRUE(all);
        session->setDictionary(DictionaryTerms::terms(*all), *all);
    };
    // Accepting the suggestion writes a dictionary entry and tells the host the dictionary
    // changed.
    suggestions->onAdd();
    ASSERT_TRUE(waitUntil(
        [&] { return logs.contains("store info dictionary suggestion: added 10 chars"); }));
    EXPECT_EQ(host.calls, QStringList({"dictionaryChanged"}));
    auto entries = fetch(store->dictionary.all());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    // An accepted suggestion is stored with the suggested source, not as a manual entry.
    EXPECT_EQ((*entries)[0].source, DictionaryEntry::Source::suggested);

    // The reloaded dictionary biases the next recognition.
    ASSERT_TRUE(waitUntil([&] {
        // Each try starts a recognition, reads its start call and cancels, until the reloaded
        // dictionary has reached the session.
        calls->clear();
        press(ActionKind::dictate, 50.0);
        const bool biased = calls->value(0).endsWith("| Kubernetes");
        session->cancelSession();
        return biased;
    }));
}

TEST_F(DictationSessionTest, RetentionTurnedOffDuringTheObservationKeepsTheCorrectionOut) {
    observer = std::make_shared<CorrectionObserver>(reader, 2, 200'000'000);
    TearDown();
    makeSession();
    session->setStore(store);
    reader->values = {"Ship it to Cooper today.", "Ship it to Kubernetes today."};
    dictate(ActionKind::dictate, {"ship it"});
    ASSERT_TRUE(cleanupOpened());
    cleanup->scripted.send({CleanupEvent::Done{"Ship it to Cooper today."}});
    // The observation has read the field once and now waits for the user's edit.
    ASSERT_TRUE(waitUntil([&] {
        const QMutexLocker lock(&reader->mutex);
        return reader->values.size() == 1;
    }));
    // Turned off while the observation waits for the edit, so the correction found afterwards is
    // not stored.
    AppPreferences::setTranscriptRetention(false, defaults);
    ASSERT_TRUE(waitUntil(
        [&] {
            return logs.contains("store info correction capture: retention off — not persisted");
        },
        3s));
    // Not one correction row is written.
    EXPECT_EQ(fetch(store->corrections.count()), 0);
}

TEST_F(DictationSessionTest, SuggestionDuringANewDictationIsDropped) {
    observer = std::make_shared<CorrectionObserver>(reader, 2, 200'000'000);
    TearDown();
    makeSession();
    session->setStore(store);
    reader->values = {"Ship it to Cooper today.", "Ship it to Kubernetes today."};
    dictate(ActionKind::dictate, {"ship it"});
    ASSERT_TRUE(cleanupOpened());
    cleanup->scripted.send({CleanupEvent::Done{"Ship it to Cooper today."}});
    ASSERT_TRUE(waitUntil([&] { return !injector->injected().isEmpty(); }));
    // Gives the observation time to start before the next press.
    test::spin(50ms);
    press(ActionKind::translate, 60.0);  // stops the observation
    // Waits long enough that a suggestion, if one were still coming, would have been shown.
    test::spin(600ms);
    EXPECT_TRUE(suggestions->shown.isEmpty());
}

// The ways a dictation fails short of the backend: a service missing since launch, a store
// that refuses, an answer with nothing to insert, a front application that never answers.
TEST_F(DictationSessionTest, FailuresOffTheHappyPathAreLoggedAndShown) {
    struct Case {
        const char* name;
        std::function<void()> before;  // before the session is made
        std::function<void()> run;
        const char* line;       // the log line, or its start
        const char* indicator;  // among the indicator's states; null: not checked
    };
    std::unique_ptr<test::StoreFaults> faults;
    std::size_t firstTimer = 0;  // the latest session's timers start here, the watchdog first
    // Records and cleans up one dictation, then ends cleanup with the given text.
    const auto dictated = [this](const QString& cleaned) {
        dictate(ActionKind::dictate, {"hello there"});
        ASSERT_TRUE(cleanupOpened());
        cleanup->scripted.send({CleanupEvent::Done{cleaned}});
    };
    const Case cases[] = {
        {"cleanup missing", [this] { cleanup = nullptr; },
         [this] { dictate(ActionKind::dictate, {"hello there"}); },
         "cleanup error cleanup client missing (init failed?)",
         "error(Cleanup is unavailable. Please relaunch.)"},
        {"injector missing", [this] { injector = nullptr; }, [&] { dictated("Hello there."); },
         "injector error injector missing (init failed?)",
         "error(Injection is unavailable. Please relaunch.)"},
        {"nothing to insert over a selection", [this] { reader->selection = "teh draft"; },
         [this] {
             dictate(ActionKind::ask, {"fix it"});
             ASSERT_TRUE(assistOpened());
             assist->scripted.send({AssistEvent::Meta{AssistDisposition::replace}});
             assist->scripted.send({AssistEvent::Done{" <EMPTY> "}});
         },
         "assist info assist replace returned empty/sentinel — nothing to insert",
         "notice(Nothing to insert.)"},
        {"dictation log refused",
         [&] {
             // Faults are put into the store's database queue before the session sees the store,
             // so the session's log write fails.
             faults = std::make_unique<test::StoreFaults>(*store->dbQueue);
             faults->failWrites("dictation_log");
         },
         [&] {
             session->setStore(store);
             dictated("Hello there.");
         },
         "store error dictation log write failed: ", nullptr},
        {"suggestion refused",
         [&] {
             // The same edit scenario as above, with dictionary writes refused, so accepting the
             // suggestion fails in the store.
             observer = std::make_shared<CorrectionObserver>(reader, 2, 1'000'000);
             reader->values = {"Ship it to Cooper today.", "Ship it to Kubernetes today."};
             faults = std::make_unique<test::StoreFaults>(*store->dbQueue);
             faults->failWrites("dictionary_entries");
         },
         [&] {
             session->setStore(store);
             dictated("Ship it to Cooper today.");
             ASSERT_TRUE(waitUntil([&] { return !suggestions->shown.isEmpty(); }));
             suggestions->onAdd();
         },
         "store error dictionary suggestion add failed: ", nullptr},
        {"front application read never answers", [this] { reader->hang = true; },
         [&] {
             press(ActionKind::dictate, 1.0);
             uptime += 1'500'000'000;
             release(ActionKind::dictate, 2.5);
             asr(finalText("hello there"));
             asr(ASREvent::Done{});
             ASSERT_TRUE(session->isRouteWaiting());
             // The third timer of this session bounds the wait for the front application. Firing
             // it routes without that information.
             ASSERT_TRUE(timers[firstTimer + 2].fire()) << "the wait for the front application";
             EXPECT_TRUE(cleanupOpened()) << "routed without the front application";
             reader->hang = false;
         },
         "app warning front application read did not answer; routing without it", nullptr},
    };
    // Each case starts from new fakes and a new store, then runs its before step before
    // makeSession, so a missing service is missing from launch on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        faults.reset();
        cleanup = std::make_shared<test::FakeCleanupClient>();
        injector = std::make_shared<test::FakeInjector>();
        observer.reset();
        reader = std::make_shared<test::FakeFrontReader>();
        store = *LocalStore::inMemory();
        c.before();
        // Records where this session's timers begin, so the run step can find them by offset.
        firstTimer = timers.size();
        makeSession();
        c.run();
        // Cleared in case the run step stopped early, so the front reader does not stay hung.
        reader->hang = false;
        EXPECT_TRUE(waitUntil([&] { return logs.anyStartsWith(c.line); }, 3s));
        if (c.indicator) {
            EXPECT_TRUE(indicator->states.contains(c.indicator))
                << indicator->states.join(", ").toStdString();
        }
        TearDown();
    }
}

TEST_F(DictationSessionTest, AConflictingKeyAtLaunchIsShownAndACautionOnlyLogged) {
    // Bindings that collide at launch: one to a key that conflicts, one that only draws a caution,
    // and one disabled.
    AppPreferences::saveActionBindings(
        {{"default-dictate", ActionKind::dictate, ModifierHotkey::fnGlobe, true, true},
         {"default-ask", ActionKind::ask, ModifierHotkey::rightShift, true, true},
         {"b-translate", ActionKind::translate, ModifierHotkey::leftOption, true, true},
         {"b-polish", ActionKind::polish, ModifierHotkey::rightCommand, false, true}},
        defaults);
    TearDown();
    // Only the lines logged by this launch are searched.
    const qsizetype from = logs.all().size();
    makeSession();
    const QStringList lines = logs.all().mid(from);
    const auto logged = [&](const QString& start) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_TRUE(logged("hotkey error hotkey conflict at launch (dictate): "));
    EXPECT_TRUE(logged("hotkey info hotkey caution at launch (ask): "));
    EXPECT_FALSE(logged("hotkey info hotkey caution at launch (polish)"))
        << "a binding turned off is not checked";
    EXPECT_FALSE(logged("hotkey info hotkey caution at launch (translate)"));
    // Only the conflict reaches the indicator. The caution is only logged.
    ASSERT_EQ(indicator->states.filter("error(").size(), 1) << "only the conflict is shown";
}

}  // namespace
}  // namespace halvoro
