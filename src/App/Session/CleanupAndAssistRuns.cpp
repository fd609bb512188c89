/*
 * Starts cleanup and assistant streams, each as a Run with a fresh generation from one shared
 * counter, and feeds their events through handleCleanupEvent or handleAssistEvent. These
 * accumulate tokens, show partial text in the practice sink, indicator or answer panel, and re-arm
 * one shared watchdog. A terminal event cancels the watchdog and either hands the text to
 * TextInsertion, whose completion calls endRun, or shows an answer, notice or error and calls
 * endRun at once. When the watchdog fires it marks the stream stalled, so later events are
 * dropped, surfaces a timeout and cancels the run.
 */
#include "App/Session/CleanupAndAssistRuns.h"

#include <QCoreApplication>
#include <chrono>

#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionDictionary.h"
#include "App/Session/SessionServices.h"
#include "App/Session/SessionText.h"
#include "App/Session/SessionValues.h"
#include "App/Session/TextInsertion.h"
#include "Assist/AssistClient.h"
#include "Assist/AssistDoneAction.h"
#include "Assist/AssistEvent.h"
#include "Assist/AssistStreamWatchdog.h"
#include "LLM/CleanupClient.h"
#include "LLM/CleanupEvent.h"
#include "LLM/CleanupEventAction.h"
#include "LLM/CleanupRequestContext.h"
#include "LLM/CleanupStreamWatchdog.h"
#include "LLM/Tone.h"
#include "Store/DictionarySnapper.h"
#include "Support/AppPreferences.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"

namespace halvoro {

using namespace AppPreferences;
using namespace SessionText;

CleanupAndAssistRuns::CleanupAndAssistRuns(UserDefaults& defaults, const SessionServices& services,
                                           const QPointer<PracticeSink>& practiceSink,
                                           const SessionValues& values,
                                           const SessionDictionary& dictionary,
                                           SessionAlerts& alerts, TextInsertion& insertion,
                                           std::unique_ptr<PanelTimer> watchdog)
    : defaults_(defaults),
      services_(services),
      practiceSink_(practiceSink),
      values_(values),
      dictionary_(dictionary),
      alerts_(alerts),
      insertion_(insertion),
      watchdog_(std::move(watchdog)) {}

CleanupAndAssistRuns::~CleanupAndAssistRuns() {
    // Only the run in cleanupTask_ is cancelled; a run already ended or replaced is left alone.
    if (cleanupTask_) {
        cleanupTask_->cancel();
    }
}

void CleanupAndAssistRuns::runCleanup(const QString& text) {
    // Without a client no run starts: the previous task, generation and watchdog stay as they
    // were.
    if (!services_.cleanup) {
        qCCritical(Log::cleanup()) << "cleanup client missing (init failed?)";
        alerts_.setIndicator(IndicatorState::error(QCoreApplication::translate(
            "DictationSession", "Cleanup is unavailable. Please relaunch.")));
        return;
    }
    const CleanupRequestContext context{values_.sessionBundleID, values_.segmentLanguages,
                                        dictionary_.dictionaryTerms,
                                        scriptPreferenceRaw(defaults_)};
    // Tone resolves from the session's bundle ID, the per-app overrides and the global override.
    const CleanupRequestBody body = context.makeBody(
        text,
        resolveTone(values_.sessionBundleID, appToneOverrides(defaults_), toneOverride(defaults_)));
    qCInfo(Log::cleanup()).noquote()
        << QStringLiteral("cleanup start tone=%1 lang=%2 script=%3 chars=%4 bundle=%5")
               .arg(body.tone, body.language, body.scriptPreference)
               .arg(text.size())
               .arg(orQuestionMark(values_.sessionBundleID));
    auto run = std::make_shared<Run>();
    run->kind = StreamKind::cleanup;
    // Bumping the shared counter makes this run the current one; any earlier run's endRun then
    // sees a different generation and leaves this run's task and watchdog alone. Example: a run at
    // generation 3 whose insertion finishes after a new run took generation 4 returns at once.
    run->generation = ++cleanupGeneration_;
    cleanupTask_ = run;
    // The stall flag is shared by all runs, so a new run must clear it or its events would be
    // dropped.
    cleanupStalled_ = false;
    // Until the first token the first-token deadline applies, reported with hadFirstToken false.
    armStreamWatchdog(StreamKind::cleanup, CleanupStreamWatchdog{}.firstTokenDeadlineMs, false);
    // The callback keeps only a weak reference, so an event that arrives after every owner
    // released the run is ignored rather than reviving it.
    std::weak_ptr<Run> weak = run;
    run->stream = services_.cleanup->stream(body, [this, weak](const CleanupEvent& event) {
        if (auto live = weak.lock()) {
            handleCleanupEvent(live, event);
        }
    });
}

void CleanupAndAssistRuns::handleCleanupEvent(const std::shared_ptr<Run>& run,
                                              const CleanupEvent& event) {
    // cleanupStalled_ is set by the watchdog, so an event that arrives after a timeout has already
    // been reported never injects text.
    if (run->cancelled || cleanupStalled_) {
        return;
    }
    const CleanupEventAction action = CleanupEventAction::from(event);
    if (const auto* token = std::get_if<CleanupEventAction::AppendToken>(&action.value)) {
        // The sink and the indicator always get the whole text so far, not just the new token.
        run->accumulated += token->text;
        run->hadFirstToken = true;
        if (sink()) {
            sink()->partialTranscript(run->accumulated);
        }
        if (services_.indicator && indicatorShowsTranscript(defaults_)) {
            services_.indicator->setTranscript(run->accumulated);
        }
        // Each token restarts the watchdog with the inter-token deadline, so the limit runs
        // between tokens, not over the whole stream.
        armStreamWatchdog(StreamKind::cleanup, CleanupStreamWatchdog{}.interTokenDeadlineMs, true);
        return;
    }
    // Every other event ends the stream, so the watchdog stops before the result is handled.
    cancelWatchdog();
    if (const auto* insert = std::get_if<CleanupEventAction::Inject>(&action.value)) {
        const QString snapped =
            DictionarySnapper::snap(insert->text, dictionary_.dictionarySnapEntries);
        // The run ends from the insertion's completion, not here, so it stays the current task
        // while the text is being inserted.
        insertion_.inject(snapped, true, std::nullopt, run, [this, run] { endRun(run); });
        return;
    }
    if (std::holds_alternative<CleanupEventAction::HideEmpty>(action.value)) {
        qCInfo(Log::cleanup()) << "cleanup returned empty/sentinel — nothing to inject";
        alerts_.settleQuietly();
        endRun(run);
        return;
    }
    // std::get assumes SurfaceError is the only alternative left; any other would throw
    // std::bad_variant_access.
    const ZemError& failure = std::get<CleanupEventAction::SurfaceError>(action.value).error;
    qCCritical(Log::cleanup()).noquote()
        << QStringLiteral("cleanup error: %1").arg(failure.debugDetail);
    alerts_.surfaceError(failure.code, failure.userMessage);
    endRun(run);
}

void CleanupAndAssistRuns::runAssist(const AssistRequestBody& body) {
    if (!services_.assist) {
        qCCritical(Log::assist()) << "assist client missing (init failed?)";
        alerts_.setIndicator(IndicatorState::error(QCoreApplication::translate(
            "DictationSession", "The assistant is unavailable. Please relaunch.")));
        return;
    }
    qCInfo(Log::assist()).noquote()
        << QStringLiteral("assist start mode=%1 bundle=%2")
               .arg(toRaw(body.mode()), orQuestionMark(values_.sessionBundleID));
    auto run = std::make_shared<Run>();
    run->kind = StreamKind::assist;
    run->mode = body.mode();
    // Assist runs share the cleanup counter and task slot, so a cleanup and an assist run replace
    // each other as the current one.
    run->generation = ++cleanupGeneration_;
    cleanupTask_ = run;
    cleanupStalled_ = false;
    run->routeTracker.emplace(run->mode);
    // A tracker that can route from the mode alone does so before any event, which may open the
    // answer panel right away.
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

void CleanupAndAssistRuns::openAnswer() {
    alerts_.setIndicator(IndicatorState::hidden());
    // With a practice sink the answer goes to the sink, so the panel opens only without one; the
    // indicator is hidden either way.
    if (!sink() && services_.answerPanel) {
        services_.answerPanel->begin(values_.pendingAssistQuestion.value_or(QString()));
    }
}

void CleanupAndAssistRuns::decideRoute(Run& run, std::optional<AssistRoute> route) {
    // A selection cut short must not be replaced whole by an edit of its first part.
    if (route == AssistRoute::injectReplacement && run.mode == AssistMode::selection &&
        values_.selectionTruncated) {
        // Example: selection mode with a truncated selection and a replacement route ends as
        // showAnswer, opening the panel instead of inserting.
        route = AssistRoute::showAnswer;
    }
    run.route = route;
    if (route == AssistRoute::showAnswer) {
        openAnswer();
    }
}

void CleanupAndAssistRuns::handleAssistEvent(const std::shared_ptr<Run>& run,
                                             const AssistEvent& event) {
    if (run->cancelled || cleanupStalled_) {
        return;
    }
    const AssistStreamWatchdog deadlines;
    if (std::holds_alternative<AssistEvent::Meta>(event.value)) {
        // note returns a route only while the route is not yet locked; a meta event after that is
        // logged and otherwise ignored, though it still counts as a first token for the watchdog.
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
        // Any other route, including none decided yet, shows the text in the sink or, without one,
        // appends the token to the answer panel.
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
    // A heartbeat keeps the stream alive without counting as a token: before the first token it
    // restarts the first-token deadline, after it the inter-token one.
    if (std::holds_alternative<AssistEvent::Heartbeat>(event.value)) {
        armStreamWatchdog(
            StreamKind::assist,
            run->hadFirstToken ? deadlines.interTokenDeadlineMs : deadlines.firstTokenDeadlineMs,
            run->hadFirstToken);
        return;
    }
    cancelWatchdog();
    if (const auto* done = std::get_if<AssistEvent::Done>(&event.value)) {
        // Routing through decideRoute keeps the truncated-selection downgrade in force.
        if (!run->route) {
            // Nothing streamed before the end: the mode alone routes the run, and an answer
            // opens as it would at a first token, or the indicator would stay processing.
            decideRoute(*run, assistRoute(run->mode, std::nullopt));
        }
        const AssistDoneAction action = AssistDoneAction::make(run->mode, *run->route, *done);
        if (const auto* insert = std::get_if<AssistDoneAction::Inject>(&action.value)) {
            std::optional<std::int64_t> replacing;
            // For a selection, the graphemes of the selected text are counted so the insertion
            // knows how much it replaces; other modes, or no selected text, pass no count.
            if (run->mode == AssistMode::selection && values_.assistSelection.text) {
                replacing = Graphemes::count(*values_.assistSelection.text);
            }
            // As with cleanup, the run ends from the insertion's completion; the return skips the
            // endRun below.
            insertion_.inject(insert->text, false, replacing, run, [this, run] { endRun(run); });
            return;
        }
        if (const auto* refused = std::get_if<AssistDoneAction::SurfaceError>(&action.value)) {
            qCCritical(Log::assist()).noquote()
                << QStringLiteral("assist error: %1").arg(refused->error.debugDetail);
            alerts_.surfaceAssistError(refused->error.code, refused->error.userMessage, false);
        } else if (std::holds_alternative<AssistDoneAction::NothingToInsert>(action.value)) {
            qCInfo(Log::assist()) << "assist replace returned empty/sentinel — nothing to insert";
            if (sink()) {
                sink()->reset();
            } else {
                alerts_.setIndicator(IndicatorState::notice(
                    QCoreApplication::translate("DictationSession", "Nothing to insert.")));
            }
        } else if (std::holds_alternative<AssistDoneAction::HideEmpty>(action.value)) {
            qCInfo(Log::assist()) << "assist returned empty/sentinel — nothing to inject";
            alerts_.settleQuietly();
        } else if (std::holds_alternative<AssistDoneAction::DisplayAnswer>(action.value)) {
            // An answer sent whole in the end event, without tokens, is shown whole. The
            // tokens of a cut answer go a little past its kept text.
            const bool streamed = !run->accumulated.isEmpty();
            if (sink()) {
                // Example: tokens streamed and the answer not cut gives the accumulated text; no
                // tokens, or a cut answer, gives fullText. The panel already holds any streamed
                // tokens, so it only gets fullText when nothing streamed.
                sink()->deliver(streamed && !done->cut ? run->accumulated : done->fullText,
                                PracticeOutputKind::answer);
            } else if (services_.answerPanel) {
                if (!streamed) {
                    services_.answerPanel->appendToken(done->fullText);
                }
                services_.answerPanel->finishStreaming();
            }
        } else {
            qCInfo(Log::assist()) << "assist answer returned empty/sentinel — nothing to show";
            // With a sink the emptiness is reported as a failure; without one the panel is hidden
            // and a notice shown.
            if (sink()) {
                sink()->failed(QCoreApplication::translate("DictationSession",
                                                           "The assistant had nothing to say."));
            } else {
                if (services_.answerPanel) {
                    services_.answerPanel->hide();
                }
                alerts_.setIndicator(IndicatorState::notice(QCoreApplication::translate(
                    "DictationSession", "The assistant had nothing to say.")));
            }
        }
        endRun(run);
        return;
    }
    const auto& failure = std::get<AssistEvent::Error>(event.value).error;
    qCCritical(Log::assist()).noquote()
        << QStringLiteral("assist error: %1").arg(failure.debugDetail);
    // The last argument tells the alert whether the run had been routed to the answer panel.
    alerts_.surfaceAssistError(failure.code, failure.userMessage,
                               run->route == AssistRoute::showAnswer);
    endRun(run);
}

void CleanupAndAssistRuns::endRun(const std::shared_ptr<Run>& run) {
    if (run->generation != cleanupGeneration_) {
        return;  // a newer run owns the task and the watchdog
    }
    cancelWatchdog();
    // After cancelRun the slot is already empty, so only the watchdog is cancelled.
    if (cleanupTask_ == run) {
        cleanupTask_.reset();
    }
}

void CleanupAndAssistRuns::cancelRun() {
    // The generation stays as it is and the watchdog keeps running; answerPanelClosed cancels
    // both.
    if (cleanupTask_) {
        cleanupTask_->cancel();
        cleanupTask_.reset();
    }
}

void CleanupAndAssistRuns::armStreamWatchdog(StreamKind kind, std::int64_t sleepMs,
                                             bool hadFirstToken) {
    // Cancelling first leaves at most one deadline pending, so each call replaces the previous
    // one.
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
        // Setting the flag before cancelling makes any event still in flight for this run a no-op.
        cleanupStalled_ = true;
        // The panel is hidden only while it still streams, so a finished answer stays on screen.
        if (kind == StreamKind::assist && services_.answerPanel &&
            services_.answerPanel->isStreaming()) {
            services_.answerPanel->hide();
        }
        const ZemError timeout = kind == StreamKind::cleanup
                                     ? CleanupStreamWatchdog{}.timeoutError(hadFirstToken)
                                     : AssistStreamWatchdog{}.timeoutError(hadFirstToken);
        alerts_.surfaceError(timeout.code, timeout.userMessage);
        cancelRun();
    });
}

void CleanupAndAssistRuns::cancelWatchdog() {
    watchdog_->cancel();
}

void CleanupAndAssistRuns::insertAnswer(const QString& text) {
    // The inserted answer becomes the current task without a stream or watchdog, so a later run or
    // cancelRun supersedes it like any other.
    auto run = std::make_shared<Run>();
    run->generation = ++cleanupGeneration_;
    cleanupTask_ = run;
    insertion_.inject(text, false, std::nullopt, run, [this, run] {
        // Resets the slot only if no newer run took it meanwhile.
        if (run->generation == cleanupGeneration_ && cleanupTask_ == run) {
            cleanupTask_.reset();
        }
    });
}

void CleanupAndAssistRuns::answerPanelClosed() {
    // Closing the panel drops the run and its pending deadline, and no error is shown.
    cancelRun();
    cancelWatchdog();
}
}  // namespace halvoro
