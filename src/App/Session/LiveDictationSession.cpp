#include "App/Session/LiveDictationSession.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <chrono>
#include <utility>

#include "App/Session/SessionAnswerPanel.h"
#include "App/Session/SessionCapture.h"
#include "App/Session/SessionHost.h"
#include "App/Session/SessionIndicator.h"
#include "App/Session/SessionRecognition.h"
#include "App/Session/SessionSuggestions.h"
#include "Assist/AssistClient.h"
#include "Assist/AssistDoneAction.h"
#include "Assist/AssistEvent.h"
#include "Assist/AssistRouteTracker.h"
#include "Assist/AssistSessionPlan.h"
#include "Assist/AssistStreamWatchdog.h"
#include "Assist/DictationRoute.h"
#include "CorrectionCapture/CorrectionObserver.h"
#include "CorrectionCapture/CorrectionRecorder.h"
#include "CorrectionCapture/DictionarySuggester.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "Injector/AXValueReading.h"
#include "Injector/Injector.h"
#include "LLM/CleanupClient.h"
#include "LLM/CleanupEvent.h"
#include "LLM/CleanupEventAction.h"
#include "LLM/CleanupRequestContext.h"
#include "LLM/CleanupStreamWatchdog.h"
#include "LLM/DominantLanguage.h"
#include "LLM/Tone.h"
#include "LLM/Transcript.h"
#include "Platform/UserDefaults.h"
#include "Store/DictionarySnapper.h"
#include "Store/DictionaryTerms.h"
#include "Store/LocalStore.h"
#include "Support/ActionIndicatorLabel.h"
#include "Support/AppPreferences.h"
#include "Support/Graphemes.h"
#include "Support/HotkeyConflictChecker.h"
#include "Support/Log.h"
#include "Support/MainThread.h"
#include "Support/Uuid.h"
#include "Support/WordCounter.h"
#include "Support/WorkerTask.h"

namespace halvoro {

using namespace AppPreferences;

// One cleanup or assistant run, or an answer insert from the panel.
struct LiveDictationSession::Run {
    std::uint64_t generation = 0;
    StreamKind kind = StreamKind::cleanup;
    std::unique_ptr<Cancellable> stream;
    std::stop_source stop;
    bool cancelled = false;
    QString accumulated;
    // Assistant runs.
    AssistMode mode = AssistMode::ask;
    std::optional<AssistRouteTracker> routeTracker;
    // The route in force, set when the tracker fixes one.
    std::optional<AssistRoute> route;
    bool hadFirstToken = false;

    void cancel() {
        cancelled = true;
        stop.request_stop();
        if (stream) {
            stream->cancel();
        }
    }
};

// An insertion on a worker; its row is written when it ends, or at a quit that could not
// wait for it.
struct LiveDictationSession::Insertion {
    QString dictationID;
    QString text;
    std::shared_ptr<Run> run;
    bool recorded = false;
};

namespace {

QString localized(const char* text) {
    return QCoreApplication::translate("DictationSession", text);
}

QString orQuestionMark(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("?");
}

QString scriptPreferenceRaw(const UserDefaults& defaults) {
    return scriptPreference(defaults) == ScriptPreference::traditional
               ? QStringLiteral("traditional")
               : QStringLiteral("simplified");
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The selection of our own focused text editor, read on the main thread.
std::optional<QString> ownSelection() {
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        return nonEmpty(line->selectedText());
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        return nonEmpty(text->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        return nonEmpty(
            plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'));
    }
    return std::nullopt;
}

struct FrontContext {
    std::optional<QString> bundleID;
    std::optional<QString> selection;
};

}  // namespace

LiveDictationSession::Clocks LiveDictationSession::systemClocks() {
    return {
        [] {
            return static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count());
        },
        [] { return QDateTime::currentSecsSinceEpoch(); },
        [] { return makeUuidString(); },
    };
}

LiveDictationSession::LiveDictationSession(SessionHost& host, UserDefaults& defaults,
                                           ServiceFactory makeServices, PanelTimerFactory timers,
                                           Clocks clocks)
    : host_(host),
      defaults_(defaults),
      makeServices_(std::move(makeServices)),
      clocks_(std::move(clocks)),
      watchdog_(timers()),
      recognitionDeadline_(timers()),
      frontContextWait_(timers()),
      quitGrace_(timers()) {}

LiveDictationSession::~LiveDictationSession() {
    // The audio thread reaches the other services; it ends first.
    services_.capture.reset();
    correctionTask_.request_stop();
    if (cleanupTask_) {
        cleanupTask_->cancel();
    }
    for (const auto& insertion : insertions_) {
        insertion->run->stop.request_stop();
    }
    // The monitor's thread ends before the rest goes.
    services_.hotkeys.reset();
}

// Launch steps 12 to 15, 17 to 21.
void LiveDictationSession::launch(AccessTokenProvider& tokens) {
    if (makeServices_) {
        services_ = makeServices_(tokens, *this);
    }
    applyHotkeyBindings();
    if (services_.hotkeys) {
        services_.hotkeys->start();
    }
    checkHotkeyConflictsAtLaunch();
}

// --- Hotkeys -------------------------------------------------------------------------

void LiveDictationSession::applyHotkeyBindings() {
    const HotkeyActivationMode mode = activationMode(defaults_);
    std::map<ActionKind, HotkeyActivation> activations;
    for (const ActionBinding& binding : loadActionBindings(defaults_)) {
        if (binding.enabled && !activations.contains(binding.action)) {
            activations.emplace(binding.action,
                                HotkeyActivation(mode, HotkeyActivation::defaultHoldThreshold));
        }
    }
    activations_ = std::move(activations);
}

void LiveDictationSession::rebindHotkeys() {
    if (services_.hotkeys) {
        services_.hotkeys->rebind(loadActionBindings(defaults_));
    }
}

void LiveDictationSession::checkHotkeyConflictsAtLaunch() {
    for (const ActionBinding& binding : loadActionBindings(defaults_)) {
        if (!binding.enabled) {
            continue;
        }
        const auto conflict = HotkeyConflictChecker::check(binding.hotkey);
        if (!conflict) {
            continue;
        }
        if (conflict->severity == HotkeyConflict::Severity::caution) {
            qCInfo(Log::hotkey()).noquote() << QStringLiteral("hotkey caution at launch (%1): %2")
                                                   .arg(toRaw(binding.action), conflict->reason);
        } else {
            qCCritical(Log::hotkey()).noquote()
                << QStringLiteral("hotkey conflict at launch (%1): %2")
                       .arg(toRaw(binding.action), conflict->reason);
            setIndicator(IndicatorState::error(conflict->reason));
        }
    }
}

void LiveDictationSession::postHotkeyEvent(ActionKind action, HotkeyEvent event) {
    postTo(this, [this, action, event] { handleHotkeyEvent(action, event); });
}

void LiveDictationSession::handleHotkeyEvent(ActionKind action, HotkeyEvent event) {
    switch (event.kind) {
        case HotkeyEvent::Kind::permissionLost:
            qCCritical(Log::hotkey()) << "Input Monitoring permission lost mid-session; cancelling "
                                         "session before prompting";
            if (isBusy()) {
                stopCapture();
                sessionActive_ = false;
            }
            if (sink()) {
                sink()->reset();
            }
            promptForPermission(
                localized("Input Monitoring access is required"),
                localized("Halvoro needs Input Monitoring to detect your shortcuts."),
                QStringLiteral("Privacy_ListenEvent"));
            return;
        case HotkeyEvent::Kind::registrationFailed:
            qCCritical(Log::hotkey())
                << "Hotkey registration failed despite Input Monitoring; surfacing error band";
            setIndicator(IndicatorState::error(
                localized("Your shortcuts couldn't start. Please relaunch Halvoro.")));
            return;
        case HotkeyEvent::Kind::hotkeyUp: {
            if (isBusy() && sessionAction_ != action) {
                return;
            }
            if (sink() && sink()->isHotkeyTest() && sink()->practiceAction() == action) {
                return;
            }
            break;
        }
        case HotkeyEvent::Kind::hotkeyDown: {
            if (isBusy() && sessionAction_ != action) {
                qCInfo(Log::hotkey()).noquote()
                    << QStringLiteral("hotkey ignored: %1 active, %2 pressed")
                           .arg(toRaw(*sessionAction_), toRaw(action));
                return;
            }
            // A second press while the first dictation still waits for its transcript would
            // start a new exchange and drop the first one without a trace.
            if (sessionActive_ && !hotkeyCapturing_) {
                qCInfo(Log::hotkey()).noquote()
                    << QStringLiteral("hotkey ignored: %1 still processing, %1 pressed")
                           .arg(toRaw(action));
                return;
            }
            // A modal window of ours (an alert, a notice, a confirmation, a file dialog) holds
            // the focus: a dictation now would type into it, and a space would press its
            // default button.
            if (!isBusy()) {
                if (const QString modal = host_.modalWindowShowing(); !modal.isEmpty()) {
                    qCInfo(Log::hotkey()).noquote()
                        << QStringLiteral("hotkey ignored: %1 showing, %2 pressed")
                               .arg(modal, toRaw(action));
                    return;
                }
            }
            if (PracticeSink* practice = sink()) {
                const auto practised = practice->practiceAction();
                if (practised != action) {
                    qCInfo(Log::hotkey()).noquote()
                        << QStringLiteral("hotkey ignored: practice mode (%1), %2 pressed")
                               .arg(practised ? toRaw(*practised) : QStringLiteral("mic-test"),
                                    toRaw(action));
                    return;
                }
                if (practice->isHotkeyTest()) {
                    qCInfo(Log::hotkey()).noquote()
                        << QStringLiteral("hotkey test: %1 pressed").arg(toRaw(action));
                    practice->hotkeyPressed();
                    return;
                }
            }
            if (!hotkeyCapturing_ && !host_.isSignedIn()) {
                qCInfo(Log::app()) << "hotkey ignored: not signed in";
                setIndicator(IndicatorState::error(localized("Sign in to dictate")));
                host_.showMainWindow();
                return;
            }
            if (action == ActionKind::ask && !hotkeyCapturing_) {
                wantSelection_ = !sink() || sink()->capturesSelection();
            }
            break;
        }
    }

    auto found = activations_.find(action);
    if (found == activations_.end()) {
        return;
    }
    switch (found->second.handle(event)) {
        case ActivationCommand::start:
            startSession(action);
            break;
        case ActivationCommand::stop:
            stopCapture();
            break;
        case ActivationCommand::none:
            break;
    }
}

// --- Session start, capture and recognition ------------------------------------------

void LiveDictationSession::startSession(ActionKind action) {
    sessionBundleID_.reset();
    readFrontContext(action == ActionKind::ask && wantSelection_);
    wantSelection_ = false;
    sessionAction_ = action;
    if (services_.answerPanel) {
        services_.answerPanel->hide();
    }
    sessionCancelled_ = false;
    chunkCount_ = 0;
    byteCount_ = 0;
    finalSegments_.clear();
    segmentLanguages_.clear();
    sessionRawTranscript_.reset();
    cancelRun();
    cancelWatchdog();
    correctionTask_.request_stop();
    recognitionDeadline_->cancel();
    if (services_.suggestions) {
        services_.suggestions->dismiss();
    }
    sessionActive_ = true;
    hotkeyCapturing_ = true;
    if (services_.indicator) {
        services_.indicator->set(IndicatorState::recording());
        services_.indicator->setModeLabel(
            indicatorLabel(action, translationTargetLanguage(defaults_)));
    }
    if (services_.recognition) {
        exchange_ = services_.recognition->start(languageHints(defaults_), dictionaryTerms_);
    }
    sessionStartNanos_ = clocks_.uptimeNanos();
    if (services_.resetVoicedAndStart && services_.capture) {
        services_.resetVoicedAndStart([this] { services_.capture->start(); });
    }
    if (sink()) {
        sink()->recordingStarted();
    }
}

// The front application (and for "Ask" its selection) at the press. Over AT-SPI and X it
// may block, so it runs on a worker; our own windows are read here, at once.
void LiveDictationSession::readFrontContext(bool wantSelection) {
    const std::uint64_t serial = ++contextSerial_;
    routeWaiting_ = false;
    frontContextWait_->cancel();
    auto apply = [this, wantSelection](const FrontContext& context) {
        sessionBundleID_ = context.bundleID;
        if (wantSelection) {
            selectionTruncated_ =
                context.selection && context.selection->size() > SelectionSnapshot::maxTextUTF16;
            assistSelection_ = SelectionSnapshot::make(context.selection, context.bundleID);
        } else {
            selectionTruncated_ = false;
            assistSelection_ = {};
        }
    };
    if (QApplication::activeWindow() != nullptr) {
        apply({nonEmpty(QGuiApplication::desktopFileName()),
               wantSelection ? ownSelection() : std::nullopt});
        contextPending_ = false;
        return;
    }
    if (!services_.frontReader) {
        apply({});
        contextPending_ = false;
        return;
    }
    contextPending_ = true;
    assistSelection_ = {};
    selectionTruncated_ = false;
    runOnWorker<FrontContext>(
        this,
        [reader = services_.frontReader, wantSelection] {
            FrontContext context;
            context.bundleID = reader->frontmostBundleID();
            if (wantSelection) {
                context.selection = reader->selectedText();
            }
            return context;
        },
        [this, serial, apply](FrontContext context) {
            if (serial != contextSerial_ || !contextPending_) {
                return;
            }
            apply(context);
            contextPending_ = false;
            if (routeWaiting_) {
                frontContextWait_->cancel();
                routeWaiting_ = false;
                routeTranscript();
            }
        });
}

void LiveDictationSession::audioChunk(const QByteArray& chunk) {
    if (services_.recognition) {
        services_.recognition->sendAudio(chunk);
    }
    const auto bytes = static_cast<std::int64_t>(chunk.size());
    postTo(this, [this, bytes] {
        ++chunkCount_;
        byteCount_ += bytes;
    });
}

void LiveDictationSession::audioLevel(float level) {
    if (services_.feedVoiced) {
        services_.feedVoiced(level);
    }
    postTo(this, [this, level] {
        if (services_.indicator) {
            services_.indicator->setLevel(level);
        }
        if (sink()) {
            sink()->levelChanged(level);
        }
    });
}

void LiveDictationSession::voicedFrame() {
    if (services_.recognition) {
        services_.recognition->sendVoiced();
    }
}

void LiveDictationSession::postAudioError(const ZemError& error) {
    postTo(this, [this, error] { handleAudioError(error); });
}

void LiveDictationSession::postASREvent(const ASREvent& event) {
    postTo(this, [this, event] { handleASREvent(event); });
}

void LiveDictationSession::endCaptureClock() {
    if (sessionStartNanos_) {
        const std::int64_t elapsed = clocks_.uptimeNanos() - *sessionStartNanos_;
        lastSessionDurationMs_ = elapsed > 0 ? elapsed / 1'000'000 : 0;
        sessionStartNanos_.reset();
    }
}

void LiveDictationSession::stopCapture() {
    if (!hotkeyCapturing_) {
        return;
    }
    hotkeyCapturing_ = false;
    if (services_.capture) {
        services_.capture->stop();
    }
    endCaptureClock();
    if (services_.recognition) {
        services_.recognition->finish();
        // The backend may never answer the end frame; the dictation must still end.
        recognitionDeadline_->start(std::chrono::milliseconds(recognitionDeadlineMs), [this] {
            if (!sessionActive_ || hotkeyCapturing_) {
                return;
            }
            qCCritical(Log::asr()).noquote()
                << QStringLiteral("ASR error: no final event %1 ms after the end frame")
                       .arg(recognitionDeadlineMs);
            applyTerminalHeal();
            sessionActive_ = false;
            services_.recognition->cancel();
            surfaceError(ZemError::Code::asrTimeout,
                         localized("Recognition took too long. Please try again."));
        });
    }
    qCInfo(Log::audio()).noquote()
        << QStringLiteral("Captured %1 chunks, %2 bytes (~%3s of 16 kHz mono)")
               .arg(chunkCount_)
               .arg(byteCount_)
               .arg(static_cast<double>(byteCount_) / 32000.0, 0, 'f', 2);
    if (sessionActive_) {
        setIndicator(IndicatorState::processing());
    }
}

void LiveDictationSession::cancelSession() {
    if (hotkeyCapturing_) {
        if (services_.capture) {
            services_.capture->stop();
        }
        if (services_.recognition) {
            services_.recognition->cancel();
        }
        hotkeyCapturing_ = false;
    }
    recognitionDeadline_->cancel();
    frontContextWait_->cancel();
    routeWaiting_ = false;
    cancelRun();
    cancelWatchdog();
    if (sessionAction_) {
        if (auto found = activations_.find(*sessionAction_); found != activations_.end()) {
            found->second.reset();
        }
    }
    sessionCancelled_ = true;
    sessionActive_ = false;
    if (services_.answerPanel) {
        services_.answerPanel->hide();
    }
    setIndicator(IndicatorState::hidden());
    if (sink()) {
        sink()->reset();
    }
}

void LiveDictationSession::handleASREvent(const ASREvent& event) {
    if (event.exchange != exchange_) {
        return;  // an exchange this session has already left
    }
    if (const auto* partial = std::get_if<ASREvent::Partial>(&event.payload)) {
        forwardTranscriptText(partial->text);
        return;
    }
    if (const auto* final = std::get_if<ASREvent::Final>(&event.payload)) {
        forwardTranscriptText(final->text);
        finalSegments_.append(final->text);
        if (final->language) {
            segmentLanguages_.append(*final->language);
        }
        // The words stay out of the log.
        qCInfo(Log::asr()).noquote()
            << QStringLiteral("ASR final: %1 chars").arg(final->text.size());
        return;
    }
    recognitionDeadline_->cancel();
    if (const auto* failure = std::get_if<ASREvent::Error>(&event.payload)) {
        applyTerminalHeal();
        sessionActive_ = false;
        qCCritical(Log::asr()).noquote()
            << QStringLiteral("ASR error: %1").arg(failure->error.debugDetail);
        if (hotkeyCapturing_) {
            hotkeyCapturing_ = false;
            endCaptureClock();
        }
        if (services_.capture) {
            services_.capture->stop();
        }
        if (services_.recognition) {
            services_.recognition->cancel();
        }
        if (sessionCancelled_) {
            qCInfo(Log::asr()) << "ASR .error ignored: session was cancelled by the user";
            return;
        }
        surfaceError(failure->error.code, failure->error.userMessage);
        return;
    }
    applyTerminalHeal();
    sessionActive_ = false;
    qCInfo(Log::asr()) << "ASR session done";
    if (sessionCancelled_) {
        qCInfo(Log::asr()) << "ASR .done ignored: session was cancelled by the user";
        return;
    }
    if (sink()) {
        sink()->processingStarted(transcript());
    }
    if (contextPending_) {
        routeWaiting_ = true;
        frontContextWait_->start(std::chrono::milliseconds(frontContextWaitMs), [this] {
            if (!routeWaiting_) {
                return;
            }
            qCWarning(Log::app()) << "front application read did not answer; routing without it";
            contextPending_ = false;
            routeWaiting_ = false;
            routeTranscript();
        });
        return;
    }
    routeTranscript();
}

void LiveDictationSession::forwardTranscriptText(const QString& text) {
    if (sink()) {
        sink()->partialTranscript(text);
    }
    if (services_.indicator && indicatorShowsTranscript(defaults_)) {
        services_.indicator->setTranscript(text);
    }
}

void LiveDictationSession::applyTerminalHeal() {
    if (!sessionAction_) {
        return;
    }
    auto found = activations_.find(*sessionAction_);
    if (found == activations_.end() || found->second.mode() == HotkeyActivationMode::holdToTalk) {
        return;
    }
    if (hotkeyCapturing_) {
        hotkeyCapturing_ = false;
        if (services_.capture) {
            services_.capture->stop();
        }
        endCaptureClock();
        if (services_.recognition) {
            services_.recognition->cancel();
        }
        setIndicator(IndicatorState::processing());
    }
    found->second.reset();
}

void LiveDictationSession::handleAudioError(const ZemError& error) {
    qCCritical(Log::audio()).noquote() << QStringLiteral("Audio error: %1").arg(error.debugDetail);
    if (services_.recognition) {
        services_.recognition->cancel();
    }
    if (error.code != ZemError::Code::microphonePermissionDenied) {
        // With the capture gone the session can only end; left set, the flags would block
        // every other key and window for good.
        if (isBusy()) {
            cancelSession();
        }
        surfaceError(error.code, error.userMessage);
        return;
    }
    if (isBusy()) {
        stopCapture();
        recognitionDeadline_->cancel();
        sessionActive_ = false;
    }
    promptForPermission(localized("Microphone access is required"),
                        localized("Halvoro needs the microphone to capture your speech."),
                        QStringLiteral("Privacy_Microphone"));
}

// --- Routing -------------------------------------------------------------------------

QString LiveDictationSession::transcript() const {
    return Transcript::join(finalSegments_).trimmed();
}

void LiveDictationSession::routeTranscript() {
    if (!sessionAction_) {
        return;
    }
    switch (*sessionAction_) {
        case ActionKind::dictate:
            finishDictate();
            break;
        case ActionKind::translate:
            finishTranslate();
            break;
        case ActionKind::polish:
            finishPolish();
            break;
        case ActionKind::ask:
            finishAsk();
            break;
    }
}

void LiveDictationSession::finishDictate() {
    const QString text = transcript();
    if (text.isEmpty()) {
        qCInfo(Log::cleanup()) << "cleanup skipped: empty transcript after trim";
        settleQuietly();
        return;
    }
    sessionRawTranscript_ = text;
    if (dictationRoute(polishedPhrasing(defaults_)) == DictationRoute::cleanup) {
        runCleanup(text);
        return;
    }
    const QString style = styleNotes(defaults_);
    runAssist({AssistRequestBody::Polish{
        text,
        toRaw(resolveTone(sessionBundleID_, appToneOverrides(defaults_), toneOverride(defaults_))),
        dictionaryTerms_, nonEmpty(style), dominantLanguage(segmentLanguages_),
        scriptPreferenceRaw(defaults_)}});
}

void LiveDictationSession::finishTranslate() {
    const QString text = transcript();
    if (text.isEmpty()) {
        qCInfo(Log::cleanup()) << "translate skipped: empty transcript after trim";
        settleQuietly();
        return;
    }
    sessionRawTranscript_ = text;
    const QString target = translationTargetLanguage(defaults_).trimmed();
    if (target.isEmpty()) {
        surfaceError(ZemError::Code::unexpected,
                     localized("Set a translation language in Voice & Language settings first."));
        return;
    }
    runAssist({AssistRequestBody::Translate{text, target, dictionaryTerms_,
                                            dominantLanguage(segmentLanguages_),
                                            scriptPreferenceRaw(defaults_)}});
}

void LiveDictationSession::finishPolish() {
    const QString text = transcript();
    if (text.isEmpty()) {
        qCInfo(Log::cleanup()) << "polish skipped: empty transcript after trim";
        settleQuietly();
        return;
    }
    sessionRawTranscript_ = text;
    runAssist({AssistRequestBody::Polish{
        text,
        toRaw(resolveTone(sessionBundleID_, appToneOverrides(defaults_), toneOverride(defaults_))),
        dictionaryTerms_, nonEmpty(styleNotes(defaults_)), dominantLanguage(segmentLanguages_),
        scriptPreferenceRaw(defaults_)}});
}

void LiveDictationSession::finishAsk() {
    const QString text = transcript();
    sessionRawTranscript_ = text;
    const AssistSessionPlan plan = AssistSessionPlan::make(text, assistSelection_.text);
    if (std::holds_alternative<AssistSessionPlan::EmptyCommand>(plan.value)) {
        qCInfo(Log::assist()) << "assist skipped: empty command after trim";
        surfaceError(ZemError::Code::unexpected, localized("Didn't catch a command — try again."));
        return;
    }
    const QString language = dominantLanguage(segmentLanguages_);
    if (const auto* ask = std::get_if<AssistSessionPlan::Ask>(&plan.value)) {
        pendingAssistQuestion_ = ask->question;
        runAssist({AssistRequestBody::Ask{ask->question, std::nullopt, language,
                                          scriptPreferenceRaw(defaults_)}});
        return;
    }
    const auto& selection = std::get<AssistSessionPlan::Selection>(plan.value);
    pendingAssistQuestion_ = selection.command;
    const auto& toneBundle =
        assistSelection_.bundleID ? assistSelection_.bundleID : sessionBundleID_;
    runAssist({AssistRequestBody::Selection{
        selection.command, selection.selectedText,
        toRaw(resolveTone(toneBundle, appToneOverrides(defaults_), toneOverride(defaults_))),
        nonEmpty(styleNotes(defaults_)), language, scriptPreferenceRaw(defaults_)}});
}

// --- Streams -------------------------------------------------------------------------

void LiveDictationSession::runCleanup(const QString& text) {
    if (!services_.cleanup) {
        qCCritical(Log::cleanup()) << "cleanup client missing (init failed?)";
        setIndicator(IndicatorState::error(localized("Cleanup is unavailable. Please relaunch.")));
        return;
    }
    const CleanupRequestContext context{sessionBundleID_, segmentLanguages_, dictionaryTerms_,
                                        scriptPreferenceRaw(defaults_)};
    const CleanupRequestBody body = context.makeBody(
        text, resolveTone(sessionBundleID_, appToneOverrides(defaults_), toneOverride(defaults_)));
    qCInfo(Log::cleanup()).noquote()
        << QStringLiteral("cleanup start tone=%1 lang=%2 script=%3 chars=%4 bundle=%5")
               .arg(body.tone, body.language, body.scriptPreference)
               .arg(text.size())
               .arg(orQuestionMark(sessionBundleID_));
    auto run = std::make_shared<Run>();
    run->kind = StreamKind::cleanup;
    run->generation = ++cleanupGeneration_;
    cleanupTask_ = run;
    cleanupStalled_ = false;
    armStreamWatchdog(StreamKind::cleanup, CleanupStreamWatchdog{}.firstTokenDeadlineMs, false);
    std::weak_ptr<Run> weak = run;
    run->stream = services_.cleanup->stream(body, [this, weak](const CleanupEvent& event) {
        if (auto live = weak.lock()) {
            handleCleanupEvent(live, event);
        }
    });
}

void LiveDictationSession::handleCleanupEvent(const std::shared_ptr<Run>& run,
                                              const CleanupEvent& event) {
    if (run->cancelled || cleanupStalled_) {
        return;
    }
    const CleanupEventAction action = CleanupEventAction::from(event);
    if (const auto* token = std::get_if<CleanupEventAction::AppendToken>(&action.value)) {
        run->accumulated += token->text;
        run->hadFirstToken = true;
        if (sink()) {
            sink()->partialTranscript(run->accumulated);
        }
        if (services_.indicator && indicatorShowsTranscript(defaults_)) {
            services_.indicator->setTranscript(run->accumulated);
        }
        armStreamWatchdog(StreamKind::cleanup, CleanupStreamWatchdog{}.interTokenDeadlineMs, true);
        return;
    }
    cancelWatchdog();
    if (const auto* insert = std::get_if<CleanupEventAction::Inject>(&action.value)) {
        const QString snapped = DictionarySnapper::snap(insert->text, dictionarySnapEntries_);
        inject(snapped, true, std::nullopt, run, [this, run] { endRun(run); });
        return;
    }
    if (std::holds_alternative<CleanupEventAction::HideEmpty>(action.value)) {
        qCInfo(Log::cleanup()) << "cleanup returned empty/sentinel — nothing to inject";
        settleQuietly();
        endRun(run);
        return;
    }
    const ZemError& failure = std::get<CleanupEventAction::SurfaceError>(action.value).error;
    qCCritical(Log::cleanup()).noquote()
        << QStringLiteral("cleanup error: %1").arg(failure.debugDetail);
    surfaceError(failure.code, failure.userMessage);
    endRun(run);
}

void LiveDictationSession::runAssist(const AssistRequestBody& body) {
    if (!services_.assist) {
        qCCritical(Log::assist()) << "assist client missing (init failed?)";
        setIndicator(
            IndicatorState::error(localized("The assistant is unavailable. Please relaunch.")));
        return;
    }
    qCInfo(Log::assist()).noquote()
        << QStringLiteral("assist start mode=%1 bundle=%2")
               .arg(toRaw(body.mode()), orQuestionMark(sessionBundleID_));
    auto run = std::make_shared<Run>();
    run->kind = StreamKind::assist;
    run->mode = body.mode();
    run->generation = ++cleanupGeneration_;
    cleanupTask_ = run;
    cleanupStalled_ = false;
    run->routeTracker.emplace(run->mode);
    if (const auto route = run->routeTracker->route()) {
        decideRoute(*run, *route);
    }
    armStreamWatchdog(StreamKind::assist, AssistStreamWatchdog{}.firstTokenDeadlineMs, false);
    std::weak_ptr<Run> weak = run;
    run->stream = services_.assist->stream(body, [this, weak](const AssistEvent& event) {
        if (auto live = weak.lock()) {
            handleAssistEvent(live, event);
        }
    });
}

void LiveDictationSession::openAnswer() {
    setIndicator(IndicatorState::hidden());
    if (!sink() && services_.answerPanel) {
        services_.answerPanel->begin(pendingAssistQuestion_.value_or(QString()));
    }
}

void LiveDictationSession::decideRoute(Run& run, std::optional<AssistRoute> route) {
    // A selection cut short must not be replaced whole by an edit of its first part.
    if (route == AssistRoute::injectReplacement && run.mode == AssistMode::selection &&
        selectionTruncated_) {
        route = AssistRoute::showAnswer;
    }
    run.route = route;
    if (route == AssistRoute::showAnswer) {
        openAnswer();
    }
}

void LiveDictationSession::handleAssistEvent(const std::shared_ptr<Run>& run,
                                             const AssistEvent& event) {
    if (run->cancelled || cleanupStalled_) {
        return;
    }
    const AssistStreamWatchdog deadlines;
    if (std::holds_alternative<AssistEvent::Meta>(event.value)) {
        if (const auto route = run->routeTracker->note(event)) {
            decideRoute(*run, *route);
        } else {
            qCCritical(Log::assist()) << "assist meta after route lock — ignored";
        }
        run->hadFirstToken = true;
        armStreamWatchdog(StreamKind::assist, deadlines.interTokenDeadlineMs, true);
        return;
    }
    if (const auto* token = std::get_if<AssistEvent::Token>(&event.value)) {
        if (const auto route = run->routeTracker->note(event)) {
            decideRoute(*run, *route);
        }
        run->accumulated += token->text;
        if (run->route == AssistRoute::injectReplacement) {
            if (sink()) {
                sink()->partialTranscript(run->accumulated);
            }
            if (services_.indicator && indicatorShowsTranscript(defaults_)) {
                services_.indicator->setTranscript(run->accumulated);
            }
        } else if (sink()) {
            sink()->partialTranscript(run->accumulated);
        } else if (services_.answerPanel) {
            services_.answerPanel->appendToken(token->text);
        }
        run->hadFirstToken = true;
        armStreamWatchdog(StreamKind::assist, deadlines.interTokenDeadlineMs, true);
        return;
    }
    if (std::holds_alternative<AssistEvent::Heartbeat>(event.value)) {
        armStreamWatchdog(
            StreamKind::assist,
            run->hadFirstToken ? deadlines.interTokenDeadlineMs : deadlines.firstTokenDeadlineMs,
            run->hadFirstToken);
        return;
    }
    cancelWatchdog();
    if (const auto* done = std::get_if<AssistEvent::Done>(&event.value)) {
        if (!run->route) {
            // Nothing streamed before the end: the mode alone routes the run, and an answer
            // opens as it would at a first token, or the indicator would stay processing.
            decideRoute(*run, assistRoute(run->mode, std::nullopt));
        }
        const AssistDoneAction action =
            AssistDoneAction::make(run->mode, *run->route, done->fullText);
        if (const auto* insert = std::get_if<AssistDoneAction::Inject>(&action.value)) {
            std::optional<std::int64_t> replacing;
            if (run->mode == AssistMode::selection && assistSelection_.text) {
                replacing = Graphemes::count(*assistSelection_.text);
            }
            inject(insert->text, false, replacing, run, [this, run] { endRun(run); });
            return;
        }
        if (std::holds_alternative<AssistDoneAction::NothingToInsert>(action.value)) {
            qCInfo(Log::assist()) << "assist replace returned empty/sentinel — nothing to insert";
            if (sink()) {
                sink()->reset();
            } else {
                setIndicator(IndicatorState::notice(localized("Nothing to insert.")));
            }
        } else if (std::holds_alternative<AssistDoneAction::HideEmpty>(action.value)) {
            qCInfo(Log::assist()) << "assist returned empty/sentinel — nothing to inject";
            settleQuietly();
        } else if (std::holds_alternative<AssistDoneAction::DisplayAnswer>(action.value)) {
            // An answer sent whole in the end event, without tokens, is shown whole.
            const bool streamed = !run->accumulated.isEmpty();
            if (sink()) {
                sink()->deliver(streamed ? run->accumulated : done->fullText,
                                PracticeOutputKind::answer);
            } else if (services_.answerPanel) {
                if (!streamed) {
                    services_.answerPanel->appendToken(done->fullText);
                }
                services_.answerPanel->finishStreaming();
            }
        } else {
            qCInfo(Log::assist()) << "assist answer returned empty/sentinel — nothing to show";
            if (sink()) {
                sink()->failed(localized("The assistant had nothing to say."));
            } else {
                if (services_.answerPanel) {
                    services_.answerPanel->hide();
                }
                setIndicator(
                    IndicatorState::notice(localized("The assistant had nothing to say.")));
            }
        }
        endRun(run);
        return;
    }
    const auto& failure = std::get<AssistEvent::Error>(event.value).error;
    qCCritical(Log::assist()).noquote()
        << QStringLiteral("assist error: %1").arg(failure.debugDetail);
    surfaceAssistError(failure.code, failure.userMessage, run->route == AssistRoute::showAnswer);
    endRun(run);
}

void LiveDictationSession::endRun(const std::shared_ptr<Run>& run) {
    if (run->generation != cleanupGeneration_) {
        return;  // a newer run owns the task and the watchdog
    }
    cancelWatchdog();
    if (cleanupTask_ == run) {
        cleanupTask_.reset();
    }
}

void LiveDictationSession::cancelRun() {
    if (cleanupTask_) {
        cleanupTask_->cancel();
        cleanupTask_.reset();
    }
}

void LiveDictationSession::armStreamWatchdog(StreamKind kind, std::int64_t sleepMs,
                                             bool hadFirstToken) {
    watchdog_->cancel();
    watchdog_->start(std::chrono::milliseconds(sleepMs), [this, kind, sleepMs, hadFirstToken] {
        const QString line =
            QStringLiteral("client %1 watchdog fired hadFirstToken=%2 after %3ms")
                .arg(kind == StreamKind::cleanup ? QStringLiteral("cleanup")
                                                 : QStringLiteral("assist"))
                .arg(hadFirstToken ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(sleepMs);
        if (kind == StreamKind::cleanup) {
            qCCritical(Log::cleanup()).noquote() << line;
        } else {
            qCCritical(Log::assist()).noquote() << line;
        }
        cleanupStalled_ = true;
        if (kind == StreamKind::assist && services_.answerPanel &&
            services_.answerPanel->isStreaming()) {
            services_.answerPanel->hide();
        }
        const ZemError timeout = kind == StreamKind::cleanup
                                     ? CleanupStreamWatchdog{}.timeoutError(hadFirstToken)
                                     : AssistStreamWatchdog{}.timeoutError(hadFirstToken);
        surfaceError(timeout.code, timeout.userMessage);
        cancelRun();
    });
}

void LiveDictationSession::cancelWatchdog() {
    watchdog_->cancel();
}

// --- Insertion -----------------------------------------------------------------------

void LiveDictationSession::inject(const QString& text, bool observeCorrections,
                                  std::optional<std::int64_t> replacingCount,
                                  std::shared_ptr<Run> run, std::function<void()> then) {
    if (sink()) {
        sink()->deliver(text, PracticeOutputKind::replaceOrDictation);
        setIndicator(IndicatorState::hidden());
        then();
        return;
    }
    if (!services_.injector) {
        qCCritical(Log::injector()) << "injector missing (init failed?)";
        setIndicator(
            IndicatorState::error(localized("Injection is unavailable. Please relaunch.")));
        then();
        return;
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject start chars=%1").arg(Graphemes::count(text));
    {
        const std::lock_guard lock(injectionStrategy_->mutex);
        injectionStrategy_->strategy.reset();
    }
    auto insertion = std::make_shared<Insertion>(Insertion{clocks_.makeID(), text, run});
    insertions_.push_back(insertion);
    runOnWorker<InjectionOutcome>(
        this,
        [injector = services_.injector, text, replacingCount, stop = run->stop.get_token()] {
            return injector->injectReplacing(text, replacingCount, stop);
        },
        [this, insertion, observeCorrections, then](InjectionOutcome outcome) {
            if (insertion->run->cancelled) {
                qCInfo(Log::injector())
                    << "inject result discarded: new session started mid-inject";
                insertionEnded(insertion);
                return;
            }
            if (insertion->recorded) {  // a quit logged it already
                insertionEnded(insertion);
                then();
                return;
            }
            if (outcome.isUndetectable()) {
                qCInfo(Log::injector()).noquote() << QStringLiteral(
                                                         "inject undetectable target — consider "
                                                         "docs/INJECTION.md entry bundle=%1")
                                                         .arg(orQuestionMark(outcome.bundleID()));
                setIndicator(
                    IndicatorState::notice(localized("Couldn't verify the text landed here.")));
            } else if (outcome.isFailed()) {
                if (outcome.error().code == ZemError::Code::accessibilityDenied) {
                    promptForPermission(localized("Accessibility access is required"),
                                        localized("Halvoro needs Accessibility to insert the "
                                                  "cleaned text at your cursor."),
                                        QStringLiteral("Privacy_Accessibility"));
                } else {
                    setIndicator(IndicatorState::error(outcome.error().userMessage));
                }
            } else {
                setIndicator(IndicatorState::hidden());
                if (observeCorrections) {
                    startCorrectionObservation(insertion->dictationID, insertion->text);
                }
            }
            recordDictation(insertion->dictationID, insertion->text, !outcome.isFailed(),
                            reportedStrategy());
            insertion->recorded = true;
            insertionEnded(insertion);
            then();
        });
}

std::optional<InjectionStrategyKind> LiveDictationSession::reportedStrategy() const {
    const std::lock_guard lock(injectionStrategy_->mutex);
    return injectionStrategy_->strategy;
}

void LiveDictationSession::insertionEnded(const std::shared_ptr<Insertion>& insertion) {
    std::erase(insertions_, insertion);
    if (!insertions_.empty() || quitWaiters_.empty()) {
        return;
    }
    quitGrace_->cancel();
    for (const auto& done : std::exchange(quitWaiters_, {})) {
        done();
    }
}

void LiveDictationSession::finishPending(std::function<void()> done) {
    if (insertions_.empty()) {
        done();
        return;
    }
    qCInfo(Log::injector()) << "quit: waiting for the insertion under way";
    quitWaiters_.push_back(std::move(done));
    if (!quitGrace_->isActive()) {
        quitGrace_->start(std::chrono::milliseconds(quitGraceMs),
                          [this] { recordUnfinishedInsertions(); });
    }
}

// The quit cannot wait any longer: a strategy that reported has typed the text, which is
// logged as unverified; else nothing is known to have landed. The insertion is stopped so
// that it types nothing after the quit.
void LiveDictationSession::recordUnfinishedInsertions() {
    qCWarning(Log::injector()).noquote()
        << QStringLiteral("quit: insertion still under way after %1 ms; logged as it stands")
               .arg(quitGraceMs);
    const std::optional<InjectionStrategyKind> strategy = reportedStrategy();
    for (const auto& insertion : std::exchange(insertions_, {})) {
        insertion->run->stop.request_stop();
        if (!insertion->run->cancelled && !insertion->recorded) {
            recordDictation(insertion->dictationID, insertion->text, strategy.has_value(),
                            strategy);
            insertion->recorded = true;
        }
    }
    for (const auto& done : std::exchange(quitWaiters_, {})) {
        done();
    }
}

namespace {

void storeReport(std::mutex& mutex, std::optional<InjectionStrategyKind>& slot,
                 const InjectionReport& report) {
    {
        const std::lock_guard lock(mutex);
        slot = report.strategy;
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject report: strategy=%1 bundle=%2")
               .arg(toRaw(report.strategy), orQuestionMark(report.bundleID));
}

}  // namespace

void LiveDictationSession::recordInjectionReport(const InjectionReport& report) {
    storeReport(injectionStrategy_->mutex, injectionStrategy_->strategy, report);
}

std::function<void(const InjectionReport&)> LiveDictationSession::injectionReportCallback() const {
    return [slot = injectionStrategy_](const InjectionReport& report) {
        storeReport(slot->mutex, slot->strategy, report);
    };
}

void LiveDictationSession::insertAnswer(const QString& text) {
    auto run = std::make_shared<Run>();
    run->generation = ++cleanupGeneration_;
    cleanupTask_ = run;
    inject(text, false, std::nullopt, run, [this, run] {
        if (run->generation == cleanupGeneration_ && cleanupTask_ == run) {
            cleanupTask_.reset();
        }
    });
}

void LiveDictationSession::answerPanelClosed() {
    cancelRun();
    cancelWatchdog();
}

// --- Corrections, suggestions and the dictation log -----------------------------------

void LiveDictationSession::startCorrectionObservation(const QString& dictationID,
                                                      const QString& injectedText) {
    if (!services_.correctionObserver || !store_) {
        return;
    }
    correctionTask_.request_stop();
    correctionTask_ = std::stop_source();
    // Read when the correction is recorded: the user may turn retention off meanwhile.
    const CorrectionRecorder recorder{
        store_, [defaults = &defaults_] { return transcriptRetention(*defaults); }};
    runOnWorker<std::optional<SuggestedTerm>>(
        this,
        [observer = services_.correctionObserver, recorder, injectedText, dictationID,
         entries = dictionarySnapEntries_,
         stop = correctionTask_.get_token()]() -> std::optional<SuggestedTerm> {
            const auto event = observer->observe(injectedText, stop);
            if (!event || stop.stop_requested()) {
                return std::nullopt;
            }
            recorder.record(*event, dictationID);
            if (stop.stop_requested()) {
                return std::nullopt;
            }
            return DictionarySuggester::suggest(event->original, event->correctedText, entries);
        },
        [this](std::optional<SuggestedTerm> term) {
            if (term) {
                offerSuggestion(term->phrase, term->canonical);
            }
        });
}

void LiveDictationSession::offerSuggestion(const QString& phrase, const QString& canonical) {
    if (sessionActive_) {
        qCInfo(Log::store()) << "dictionary suggestion: dropped (superseded by a new dictation)";
        return;
    }
    // The words stay out of the log.
    qCInfo(Log::store()).noquote() << QStringLiteral("dictionary suggestion: offer %1 → %2 chars")
                                          .arg(phrase.size())
                                          .arg(canonical.size());
    if (services_.suggestions) {
        QPointer<LiveDictationSession> self(this);
        services_.suggestions->show(phrase, canonical, [self, phrase, canonical] {
            if (self) {
                self->acceptSuggestion(phrase, canonical);
            }
        });
    }
}

void LiveDictationSession::acceptSuggestion(const QString& phrase, const QString& canonical) {
    if (!store_) {
        return;
    }
    const std::int64_t now = clocks_.unixSeconds();
    DictionaryEntry entry;
    entry.id = clocks_.makeID();
    entry.phrase = phrase;
    entry.canonical = canonical;
    entry.weight = 1.0;
    entry.source = DictionaryEntry::Source::suggested;
    entry.createdAt = now;
    entry.updatedAt = now;
    const auto size = canonical.size();
    store_->dictionary.save(entry).then(this, [this, size](DbResult<void> result) {
        if (!result) {
            qCCritical(Log::store()).noquote()
                << QStringLiteral("dictionary suggestion add failed: %1")
                       .arg(result.error().description());
            return;
        }
        qCInfo(Log::store()).noquote()
            << QStringLiteral("dictionary suggestion: added %1 chars").arg(size);
        // The app reloads the dictionary for everyone who shows or uses it, this session too.
        host_.dictionaryChanged();
    });
}

void LiveDictationSession::recordDictation(const QString& dictationID, const QString& text,
                                           bool success,
                                           std::optional<InjectionStrategyKind> strategy) {
    const std::optional<std::int64_t> duration = lastSessionDurationMs_;
    lastSessionDurationMs_.reset();
    if (!store_) {
        return;
    }
    DictationLogEntry row;
    row.id = dictationID;
    row.createdAt = clocks_.unixSeconds();
    row.appBundleID = sessionBundleID_;
    row.language = dominantLanguage(segmentLanguages_);
    row.rawAsr = sessionRawTranscript_;
    row.cleanedText = text;
    row.injectionStrategy = strategy ? toRaw(*strategy) : QStringLiteral("fail");
    row.success = success;
    row.durationMs = duration;
    row.billableWords = WordCounter::count(text);
    store_->dictationLog.insert(row, transcriptRetention(defaults_))
        .then(nullptr, [](DbResult<void> result) {
            if (!result) {
                qCCritical(Log::store()).noquote()
                    << QStringLiteral("dictation log write failed: %1")
                           .arg(result.error().description());
            }
        });
}

void LiveDictationSession::setStore(std::shared_ptr<LocalStore> store) {
    store_ = std::move(store);
}

void LiveDictationSession::setDictionary(const QStringList& terms,
                                         const std::vector<DictionaryEntry>& entries) {
    dictionaryTerms_ = terms;
    dictionarySnapEntries_ = entries;
}

// --- Errors --------------------------------------------------------------------------

void LiveDictationSession::setIndicator(const IndicatorState& state) {
    if (services_.indicator) {
        services_.indicator->set(state);
    }
}

void LiveDictationSession::settleQuietly() {
    if (sink()) {
        sink()->reset();
    } else {
        setIndicator(IndicatorState::hidden());
    }
}

void LiveDictationSession::surfaceError(ZemError::Code code, const QString& message) {
    if (sink() && code != ZemError::Code::sessionExpired) {
        sink()->failed(message);
        setIndicator(IndicatorState::hidden());
        return;
    }
    setIndicator(IndicatorState::error(message));
    if (code == ZemError::Code::sessionExpired) {
        postTo(this, [this] { host_.handleSessionExpired(); });
    }
}

void LiveDictationSession::surfaceAssistError(ZemError::Code code, const QString& message,
                                              bool toAnswerPanel) {
    if (sink() && code != ZemError::Code::sessionExpired) {
        sink()->failed(message);
        setIndicator(IndicatorState::hidden());
        return;
    }
    if (toAnswerPanel) {
        if (code != ZemError::Code::sessionExpired) {
            if (services_.answerPanel) {
                services_.answerPanel->showError(message);
            }
            return;
        }
        if (services_.answerPanel) {
            services_.answerPanel->hide();
        }
    }
    surfaceError(code, message);
}

void LiveDictationSession::promptForPermission(const QString& title, const QString& message,
                                               const QString& pane) {
    if (isBusy()) {
        qCCritical(Log::app()) << "permission prompt while session active: surfacing typed error "
                                  "in indicator instead of a focus-stealing alert";
        setIndicator(IndicatorState::error(
            localized("Permission lost. Open Halvoro's Settings to re-enable it.")));
        return;
    }
    setIndicator(IndicatorState::hidden());
    host_.promptForPermission(title, message, pane);
}

// --- Practice host -------------------------------------------------------------------

bool LiveDictationSession::isSignedIn() const {
    return host_.isSignedIn();
}

void LiveDictationSession::attach(PracticeSink* sink) {
    practiceSink_ = sink;
}

void LiveDictationSession::startMicMonitor() {
    if (isBusy() || !services_.capture) {
        return;
    }
    services_.capture->start();
}

void LiveDictationSession::stopMicMonitor() {
    if (isBusy() || !services_.capture) {
        return;
    }
    services_.capture->stop();
}

void LiveDictationSession::detach(PracticeSink* sink) {
    if (sink != nullptr && practiceSink_.data() != sink) {
        return;
    }
    if (isBusy()) {
        cancelSession();
    } else if (services_.capture) {
        services_.capture->stop();
    }
    practiceSink_.clear();
}

}  // namespace halvoro
