/*
 * Inserts dictated text at the cursor on a worker, writes its log row when the worker's result
 * comes back, and keeps a quit from cutting an insertion short. inject lists each insertion in
 * insertions_ until it ends; finishPending lets a quit wait for that list to empty, up to a grace
 * timer after which recordUnfinishedInsertions stops the workers and logs what stands. The
 * strategy the injector reports can arrive on any thread into a mutex-guarded shared slot, which
 * inject clears before each insertion and the log row reads. The recorded flag keeps each
 * insertion's row to at most one write, by its result or by the quit.
 */
#include "App/Session/TextInsertion.h"

#include <QCoreApplication>
#include <chrono>
#include <utility>

#include "App/Session/CorrectionObservation.h"
#include "App/Session/DictationRecorder.h"
#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionClocks.h"
#include "App/Session/SessionServices.h"
#include "App/Session/SessionText.h"
#include "Injector/Injector.h"
#include "Support/Graphemes.h"
#include "Support/Log.h"
#include "Support/WorkerTask.h"

namespace halvoro {

using SessionText::orQuestionMark;

// An insertion on a worker; its row is written when it ends, or at a quit that could not
// wait for it.
struct TextInsertion::Insertion {
    QString dictationID;
    QString text;
    // The run whose stop token the worker watches; once it is cancelled a newer session has begun
    // and the result is dropped.
    std::shared_ptr<Run> run;
    // Set by whichever of the result callback and the quit writes the row first, so the other
    // skips it.
    bool recorded = false;
};

TextInsertion::TextInsertion(const SessionServices& services,
                             const QPointer<PracticeSink>& practiceSink,
                             const SessionClocks& clocks, SessionAlerts& alerts,
                             CorrectionObservation& corrections, DictationRecorder& recorder,
                             std::unique_ptr<PanelTimer> quitGrace)
    : services_(services),
      practiceSink_(practiceSink),
      clocks_(clocks),
      alerts_(alerts),
      corrections_(corrections),
      recorder_(recorder),
      quitGrace_(std::move(quitGrace)) {}

// Asks every worker still running to stop: quit_ reaches all of them, each run's source the one it
// started.
TextInsertion::~TextInsertion() {
    quit_.request_stop();
    for (const auto& insertion : insertions_) {
        insertion->run->stop.request_stop();
    }
}

void TextInsertion::inject(const QString& text, bool observeCorrections,
                           std::optional<std::int64_t> replacingCount, std::shared_ptr<Run> run,
                           std::function<void()> then) {
    // A practice step takes the text itself: nothing is injected, no row is written and no
    // correction is observed.
    if (sink()) {
        sink()->deliver(text, PracticeOutputKind::replaceOrDictation);
        alerts_.setIndicator(IndicatorState::hidden());
        then();
        return;
    }
    // then still runs here, so the caller's next step goes on although nothing was inserted and no
    // row is written.
    if (!services_.injector) {
        qCCritical(Log::injector()) << "injector missing (init failed?)";
        alerts_.setIndicator(IndicatorState::error(QCoreApplication::translate(
            "DictationSession", "Injection is unavailable. Please relaunch.")));
        then();
        return;
    }
    qCInfo(Log::injector()).noquote()
        << QStringLiteral("inject start chars=%1").arg(Graphemes::count(text));
    {
        // Clears the previous report before the worker starts, so the row below carries only a
        // strategy reported since this insertion began, or none.
        const std::lock_guard lock(injectionStrategy_->mutex);
        injectionStrategy_->strategy.reset();
    }
    auto insertion = std::make_shared<Insertion>(Insertion{clocks_.makeID(), text, run});
    // Listed until it ends, so finishPending knows a quit must wait.
    insertions_.push_back(insertion);
    runOnWorker<InjectionOutcome>(
        this,
        [injector = services_.injector, text, replacingCount,
         stop = InjectionStop{run->stop.get_token(), quit_.get_token()}] {
            return injector->injectReplacing(text, replacingCount, stop);
        },
        [this, insertion, observeCorrections, then](InjectionOutcome outcome) {
            // A newer session cancelled the run: nothing is shown or logged, and then is not
            // called.
            if (insertion->run->cancelled) {
                qCInfo(Log::injector())
                    << "inject result discarded: new session started mid-inject";
                insertionEnded(insertion);
                return;
            }
            // recordUnfinishedInsertions already wrote the row and released the quit's waiters;
            // only the caller's continuation is left.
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
                alerts_.setIndicator(IndicatorState::notice(QCoreApplication::translate(
                    "DictationSession", "Couldn't verify the text landed here.")));
            } else if (outcome.isFailed()) {
                // Lost Accessibility goes through the permission prompt, which becomes an
                // indicator error while the session is busy.
                if (outcome.error().code == ZemError::Code::accessibilityDenied) {
                    alerts_.promptForPermission(
                        QCoreApplication::translate("DictationSession",
                                                    "Accessibility access is required"),
                        QCoreApplication::translate("DictationSession",
                                                    "Halvoro needs Accessibility to insert "
                                                    "the cleaned text at your cursor."),
                        QStringLiteral("Privacy_Accessibility"));
                } else {
                    alerts_.setIndicator(IndicatorState::error(outcome.error().userMessage));
                }
            } else {
                alerts_.setIndicator(IndicatorState::hidden());
                // Corrections are watched only after an insertion that neither failed nor was
                // undetectable, and only when the caller asked for it.
                if (observeCorrections) {
                    corrections_.startCorrectionObservation(insertion->dictationID,
                                                            insertion->text);
                }
            }
            // The row counts the insertion as landed whenever the outcome did not fail; its
            // strategy is whatever was reported since the reset above.
            recorder_.recordDictation(insertion->dictationID, insertion->text, !outcome.isFailed(),
                                      reportedStrategy());
            insertion->recorded = true;
            insertionEnded(insertion);
            then();
        });
}

std::optional<InjectionStrategyKind> TextInsertion::reportedStrategy() const {
    const std::lock_guard lock(injectionStrategy_->mutex);
    return injectionStrategy_->strategy;
}

void TextInsertion::insertionEnded(const std::shared_ptr<Insertion>& insertion) {
    // Waiters are released only when the last insertion ends: with two under way, the first to end
    // returns here and the second cancels the grace timer and calls them.
    std::erase(insertions_, insertion);
    if (!insertions_.empty() || quitWaiters_.empty()) {
        return;
    }
    quitGrace_->cancel();
    for (const auto& done : std::exchange(quitWaiters_, {})) {
        done();
    }
}

void TextInsertion::finishPending(std::function<void()> done) {
    // Nothing under way: the quit goes on at once.
    if (insertions_.empty()) {
        done();
        return;
    }
    qCInfo(Log::injector()) << "quit: waiting for the insertion under way";
    quitWaiters_.push_back(std::move(done));
    // Later waiters join the running timer, so the grace counts from the first quit request.
    if (!quitGrace_->isActive()) {
        quitGrace_->start(std::chrono::milliseconds(quitGraceMs),
                          [this] { recordUnfinishedInsertions(); });
    }
}

// The quit cannot wait any longer: a strategy that reported has typed the text, which is
// logged as unverified; else nothing is known to have landed. The insertion is stopped so
// that it types nothing after the quit, and a paste gives the user's clipboard back now.
void TextInsertion::recordUnfinishedInsertions() {
    qCWarning(Log::injector()).noquote()
        << QStringLiteral("quit: insertion still under way after %1 ms; logged as it stands")
               .arg(quitGraceMs);
    // Read once for all insertions, since the slot holds only the latest report.
    const std::optional<InjectionStrategyKind> strategy = reportedStrategy();
    quit_.request_stop();
    // The list is emptied here, so each late result callback's insertionEnded finds nothing left
    // to release.
    for (const auto& insertion : std::exchange(insertions_, {})) {
        insertion->run->stop.request_stop();
        // Cancelled runs get no row, as in inject; an insertion is logged as landed only if some
        // strategy reported.
        if (!insertion->run->cancelled && !insertion->recorded) {
            recorder_.recordDictation(insertion->dictationID, insertion->text, strategy.has_value(),
                                      strategy);
            insertion->recorded = true;
        }
    }
    for (const auto& done : std::exchange(quitWaiters_, {})) {
        done();
    }
}

namespace {

// Used by both report paths; only the store is under the lock, the log line is written after it.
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

void TextInsertion::recordInjectionReport(const InjectionReport& report) {
    storeReport(injectionStrategy_->mutex, injectionStrategy_->strategy, report);
}

std::function<void(const InjectionReport&)> TextInsertion::injectionReportCallback() const {
    // Captures the shared slot rather than this, so a report that arrives after the session is
    // gone still has somewhere to land.
    return [slot = injectionStrategy_](const InjectionReport& report) {
        storeReport(slot->mutex, slot->strategy, report);
    };
}

}  // namespace halvoro
