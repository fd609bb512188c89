/*
 * Drives one dictation at a time on the main thread. A hotkey event passes the gates in
 * handleHotkeyEvent, and the activations turn it into start or stop. startSession reads the front
 * context and opens a recognition exchange while capture feeds it audio. The done event hands the
 * transcript to routing, through the front-context wait. sessionActive_ spans the press to the end
 * of recognition, and hotkeyCapturing_ spans the microphone time; together they decide which keys
 * are ignored and whether a deadline or error may still end the session. Audio callbacks post
 * their counters and level updates back to this object, and the later stages share values_,
 * alerts_ and services_.
 */
#include "App/Session/LiveDictationSession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <chrono>
#include <utility>

#include "App/Session/ActionActivations.h"
#include "App/Session/CleanupAndAssistRuns.h"
#include "App/Session/CorrectionObservation.h"
#include "App/Session/DictationRecorder.h"
#include "App/Session/FrontContextReader.h"
#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionHost.h"
#include "App/Session/SessionText.h"
#include "App/Session/TranscriptRouting.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "Support/ActionIndicatorLabel.h"
#include "Support/AppPreferences.h"
#include "Support/HotkeyConflictChecker.h"
#include "Support/Log.h"
#include "Support/MainThread.h"
#include "Support/Uuid.h"

namespace halvoro {

using namespace AppPreferences;

// Three clocks: a monotonic nanosecond count that ignores wall-clock changes, wall-clock seconds
// for row timestamps, and a new UUID string on each call.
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

// Calls the timer factory four times, once for each Timers member in declaration order.
LiveDictationSession::LiveDictationSession(SessionHost& host, UserDefaults& defaults,
                                           ServiceFactory makeServices, PanelTimerFactory timers,
                                           Clocks clocks)
    : LiveDictationSession(host, defaults, std::move(makeServices), std::move(clocks),
                           Timers{timers(), timers(), timers(), timers()}) {}

// The helpers keep references to services_, which stays empty until launch fills it. Their lambdas
// read isBusy and sessionActive_ when called, not when built.
LiveDictationSession::LiveDictationSession(SessionHost& host, UserDefaults& defaults,
                                           ServiceFactory makeServices, Clocks clocks,
                                           Timers timers)
    : host_(host),
      defaults_(defaults),
      makeServices_(std::move(makeServices)),
      clocks_(std::move(clocks)),
      recognitionDeadline_(std::move(timers.recognitionDeadline)),
      alerts_(host_, services_, practiceSink_, [this] { return isBusy(); }),
      activations_(defaults_, alerts_),
      dictationRecorder_(defaults_, clocks_, values_),
      corrections_(host_, defaults_, services_, clocks_, dictionary_,
                   [this] { return sessionActive_; }),
      insertion_(services_, practiceSink_, clocks_, alerts_, corrections_, dictationRecorder_,
                 std::move(timers.quitGrace)),
      runs_(defaults_, services_, practiceSink_, values_, dictionary_, alerts_, insertion_,
            std::move(timers.watchdog)),
      routing_(defaults_, values_, dictionary_, alerts_, runs_),
      frontContext_(
          services_, values_, [this] { routeTranscript(); }, std::move(timers.frontContextWait)) {}

LiveDictationSession::~LiveDictationSession() {
    // The audio thread reaches the other services; it ends first.
    services_.capture.reset();
    // The monitor's thread ends before the rest goes; the steps stop their workers as they go.
    services_.hotkeys.reset();
}

// Builds the services, then the activations and the key monitor, and checks the bound keys.
void LiveDictationSession::launch(AccessTokenProvider& tokens) {
    // Without a factory, services_ stays empty, and every step below that checks a service skips
    // it.
    if (makeServices_) {
        services_ = makeServices_(tokens, *this);
    }
    // The activations are built from the stored bindings before the monitor starts, so its first
    // event finds them.
    applyHotkeyBindings();
    if (services_.hotkeys) {
        services_.hotkeys->start();
    }
    checkHotkeyConflictsAtLaunch();
}

bool LiveDictationSession::isInsertionPending() const {
    // Recognizing means capture has stopped but the done or error event has not come in yet. After
    // that, the front-context wait, a running cleanup or assist run, or the insertion keeps the
    // insertion pending.
    const bool recognizing = sessionActive_ && !hotkeyCapturing_;
    return recognizing || frontContext_.isRouteWaiting() || runs_.hasRunningRun() ||
           insertion_.isUnderWay();
}

// --- Hotkeys -------------------------------------------------------------------------

void LiveDictationSession::rebindHotkeys() {
    if (services_.hotkeys) {
        services_.hotkeys->rebind(loadActionBindings(defaults_));
    }
}

void LiveDictationSession::postHotkeyEvent(ActionKind action, HotkeyEvent event) {
    // Posts to this object, so handleHotkeyEvent runs on its thread whatever thread reports the
    // event.
    postTo(this, [this, action, event] { handleHotkeyEvent(action, event); });
}

void LiveDictationSession::handleHotkeyEvent(ActionKind action, HotkeyEvent event) {
    switch (event.kind) {
        case HotkeyEvent::Kind::permissionLost:
            qCCritical(Log::hotkey()) << "Input Monitoring permission lost mid-session; cancelling "
                                         "session before prompting";
            // A dictation under way is stopped and marked over before the prompt appears. The
            // hotkey monitor keeps its own state.
            if (isBusy()) {
                stopCapture();
                sessionActive_ = false;
            }
            if (sink()) {
                sink()->reset();
            }
            alerts_.promptForPermission(
                QCoreApplication::translate("DictationSession", "Keyboard access is required"),
                QCoreApplication::translate(
                    "DictationSession",
                    "Halvoro needs keyboard access to detect your shortcuts. They work in an X11 "
                    "session."),
                QStringLiteral("Privacy_ListenEvent"));
            return;
        case HotkeyEvent::Kind::registrationFailed:
            qCCritical(Log::hotkey())
                << "Hotkey registration failed despite Input Monitoring; surfacing error band";
            alerts_.setIndicator(IndicatorState::error(QCoreApplication::translate(
                "DictationSession", "Your shortcuts couldn't start. Please relaunch Halvoro.")));
            return;
        case HotkeyEvent::Kind::hotkeyUp: {
            // A key-up for another action during a dictation is dropped. So is a key-up of the
            // practised key in a hotkey test, since the test counts presses only.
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
            // the keyboard: a dictation now would type into it, and a space would press its
            // default button. One behind another application's window gets no keys.
            if (!isBusy()) {
                if (const QString modal = host_.modalWindowShowing(); !modal.isEmpty()) {
                    qCInfo(Log::hotkey()).noquote()
                        << QStringLiteral("hotkey ignored: %1 showing, %2 pressed")
                               .arg(modal, toRaw(action));
                    alerts_.setIndicator(IndicatorState::notice(QCoreApplication::translate(
                        "DictationSession", "Shortcut ignored: answer the Halvoro window first.")));
                    return;
                }
            }
            // In practice mode only the practised action passes. A practice with no action is the
            // mic test, logged as "mic-test". A hotkey test consumes the press without starting
            // capture.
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
            // Sign-in is checked only for a press that starts a dictation. A press that ends a
            // running capture still goes through.
            if (!hotkeyCapturing_ && !host_.isSignedIn()) {
                qCInfo(Log::app()) << "hotkey ignored: not signed in";
                alerts_.setIndicator(IndicatorState::error(
                    QCoreApplication::translate("DictationSession", "Sign in to dictate")));
                host_.showMainWindow();
                return;
            }
            if (action == ActionKind::ask && !hotkeyCapturing_) {
                // The selection is read only when the practice sink, if any, asks for it.
                // startSession consumes this flag and clears it.
                wantSelection_ = !sink() || sink()->capturesSelection();
            }
            break;
        }
    }

    // The activations map the event, under the action's activation mode, to a command. none leaves
    // the session as it is.
    switch (activations_.handle(action, event)) {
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
    // Cleared before the read, because a read still on the worker leaves the bundle ID untouched.
    // Otherwise the previous dictation's application would stay set.
    values_.sessionBundleID.reset();
    frontContext_.readFrontContext(action == ActionKind::ask && wantSelection_);
    wantSelection_ = false;
    sessionAction_ = action;
    if (services_.answerPanel) {
        services_.answerPanel->hide();
    }
    sessionCancelled_ = false;
    chunkCount_ = 0;
    byteCount_ = 0;
    values_.finalSegments.clear();
    values_.segmentLanguages.clear();
    values_.sessionRawTranscript.reset();
    // Ends the previous dictation's run, watchdog, correction observation, recognition deadline
    // and suggestion, so their late results cannot reach this one.
    runs_.cancelRun();
    runs_.cancelWatchdog();
    corrections_.cancel();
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
        // Events that carry any earlier exchange are dropped in handleASREvent.
        exchange_ =
            services_.recognition->start(languageHints(defaults_), dictionary_.dictionaryTerms);
    }
    // Taken before capture starts; endCaptureClock turns it into the logged duration.
    sessionStartNanos_ = clocks_.uptimeNanos();
    if (services_.resetVoicedAndStart && services_.capture) {
        // Capture starts only through this callback, so nothing is captured unless both the
        // callback and the capture exist.
        services_.resetVoicedAndStart([this] { services_.capture->start(); });
    }
    if (sink()) {
        sink()->recordingStarted();
    }
}

void LiveDictationSession::audioChunk(const QByteArray& chunk) {
    if (services_.recognition) {
        // Audio goes to recognition straight from the calling thread. Only the counters are
        // updated through the posted task.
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
        // For example, 2,500,000,000 ns gives 2500 ms, and a zero or negative span gives 0. The
        // reset makes a second call in the same capture a no-op.
        const std::int64_t elapsed = clocks_.uptimeNanos() - *sessionStartNanos_;
        values_.lastSessionDurationMs = elapsed > 0 ? elapsed / 1'000'000 : 0;
        sessionStartNanos_.reset();
    }
}

void LiveDictationSession::stopCapture() {
    // Repeated stops do nothing, since the first one clears hotkeyCapturing_.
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
            // Fires only while recognition is still owed: a new capture or an ended session makes
            // it a no-op.
            if (!sessionActive_ || hotkeyCapturing_) {
                return;
            }
            qCCritical(Log::asr()).noquote()
                << QStringLiteral("ASR error: no final event %1 ms after the end frame")
                       .arg(recognitionDeadlineMs);
            applyTerminalHeal();
            sessionActive_ = false;
            services_.recognition->cancel();
            alerts_.surfaceError(
                ZemError::Code::asrTimeout,
                QCoreApplication::translate("DictationSession",
                                            "Recognition took too long. Please try again."));
        });
    }
    qCInfo(Log::audio()).noquote()
        << QStringLiteral("Captured %1 chunks, %2 bytes (~%3s of 16 kHz mono)")
               .arg(chunkCount_)
               .arg(byteCount_)
               .arg(static_cast<double>(byteCount_) / 32000.0, 0, 'f', 2);
    // An error event during capture may already have ended the session; then no processing
    // indicator is shown.
    if (sessionActive_) {
        alerts_.setIndicator(IndicatorState::processing());
    }
}

void LiveDictationSession::cancelSession() {
    // Recognition is cancelled only during capture. After that, its done or error event finds
    // sessionCancelled_ and is ignored.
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
    frontContext_.cancelWait();
    runs_.cancelRun();
    runs_.cancelWatchdog();
    if (sessionAction_) {
        // Resets the action's activation state, so the next press begins a new dictation.
        activations_.reset(*sessionAction_);
    }
    sessionCancelled_ = true;
    sessionActive_ = false;
    if (services_.answerPanel) {
        services_.answerPanel->hide();
    }
    alerts_.setIndicator(IndicatorState::hidden());
    if (sink()) {
        sink()->reset();
    }
}

void LiveDictationSession::handleASREvent(const ASREvent& event) {
    if (event.exchange != exchange_) {
        return;  // an exchange this session has already left
    }
    // Partials are only shown. Finals also collect in finalSegments, and their languages in
    // segmentLanguages, for routing and the log row.
    if (const auto* partial = std::get_if<ASREvent::Partial>(&event.payload)) {
        forwardTranscriptText(partial->text);
        return;
    }
    if (const auto* final = std::get_if<ASREvent::Final>(&event.payload)) {
        forwardTranscriptText(final->text);
        values_.finalSegments.append(final->text);
        if (final->language) {
            values_.segmentLanguages.append(*final->language);
        }
        // The words stay out of the log.
        qCInfo(Log::asr()).noquote()
            << QStringLiteral("ASR final: %1 chars").arg(final->text.size());
        return;
    }
    // Every payload past partial and final ends the exchange, so the deadline is no longer needed.
    recognitionDeadline_->cancel();
    if (const auto* failure = std::get_if<ASREvent::Error>(&event.payload)) {
        // On error, capture and recognition are stopped whatever the state. A cancelled session
        // logs the error but does not show it.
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
        alerts_.surfaceError(failure->error.code, failure->error.userMessage);
        return;
    }
    // The done event: the session ends here, and a cancelled one stops before routing.
    applyTerminalHeal();
    sessionActive_ = false;
    qCInfo(Log::asr()) << "ASR session done";
    if (sessionCancelled_) {
        qCInfo(Log::asr()) << "ASR .done ignored: session was cancelled by the user";
        return;
    }
    if (sink()) {
        // The practice sink gets the routed transcript before routing begins.
        sink()->processingStarted(routing_.transcript());
    }
    frontContext_.routeWhenRead();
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
    const auto mode = activations_.mode(*sessionAction_);
    // Hold-to-talk, or an action with no stored mode, is left alone.
    if (!mode || *mode == HotkeyActivationMode::holdToTalk) {
        return;
    }
    // For other modes, a terminal event that comes during capture stops the capture and
    // recognition here, since the recording would otherwise go on.
    if (hotkeyCapturing_) {
        hotkeyCapturing_ = false;
        if (services_.capture) {
            services_.capture->stop();
        }
        endCaptureClock();
        if (services_.recognition) {
            services_.recognition->cancel();
        }
        alerts_.setIndicator(IndicatorState::processing());
    }
    // The activation is reset, so the next press of this action starts a new dictation.
    activations_.reset(*sessionAction_);
}

void LiveDictationSession::handleAudioError(const ZemError& error) {
    qCCritical(Log::audio()).noquote() << QStringLiteral("Audio error: %1").arg(error.debugDetail);
    // Recognition is cancelled on every audio error, before either branch runs.
    if (services_.recognition) {
        services_.recognition->cancel();
    }
    if (error.code != ZemError::Code::microphonePermissionDenied) {
        // With the capture gone the session can only end; left set, the flags would block
        // every other key and window for good.
        if (isBusy()) {
            cancelSession();
        }
        alerts_.surfaceError(error.code, error.userMessage);
        return;
    }
    if (isBusy()) {
        // stopCapture starts a recognition deadline, which is cancelled right away because
        // recognition was cancelled above. This branch does not set sessionCancelled_.
        stopCapture();
        recognitionDeadline_->cancel();
        sessionActive_ = false;
    }
    alerts_.promptForPermission(
        QCoreApplication::translate("DictationSession", "Microphone access is required"),
        QCoreApplication::translate("DictationSession",
                                    "Halvoro needs the microphone to capture your speech."),
        QStringLiteral("Privacy_Microphone"));
}

// --- Practice host -------------------------------------------------------------------

bool LiveDictationSession::isSignedIn() const {
    return host_.isSignedIn();
}

void LiveDictationSession::attach(PracticeSink* sink) {
    practiceSink_ = sink;
}

void LiveDictationSession::startMicMonitor() {
    // The microphone monitor runs only while no dictation is busy, so a practice never stops a
    // dictation's capture.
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
    // A detach from a sink that is no longer attached is ignored. A null sink detaches whichever
    // is attached.
    if (sink != nullptr && practiceSink_.data() != sink) {
        return;
    }
    // A busy dictation is cancelled; otherwise only the microphone monitor is stopped.
    if (isBusy()) {
        cancelSession();
    } else if (services_.capture) {
        services_.capture->stop();
    }
    practiceSink_.clear();
}
void LiveDictationSession::routeTranscript() {
    // Routing needs the action the session started with; with none, nothing is routed.
    if (sessionAction_) {
        routing_.routeTranscript(*sessionAction_);
    }
}

}  // namespace halvoro
