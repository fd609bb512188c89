#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "App/Session/SessionRun.h"
#include "Injector/InjectionReport.h"
#include "Injector/InjectionStrategyKind.h"
#include "Platform/PanelTimer.h"
#include "Support/PracticeSink.h"

namespace halvoro {

class CorrectionObservation;
class DictationRecorder;
class SessionAlerts;
struct SessionClocks;
struct SessionServices;

// Puts a finished text into the front application through the injection chain on a worker,
// and reports the outcome: the indicator, the permission prompt, the correction observation
// and the dictation-log row. With a practice step attached, the step gets the text instead.
// Main thread; an outcome whose run was cancelled meanwhile is dropped.
//
// A run's cancel (a new dictation, the indicator's cancel) stops the chain from acting
// further, but a paste already sent keeps the clipboard until the application has read it.
// Only the quit ends that hold at once, for every insertion still on a worker.
class TextInsertion : public QObject {
  public:
    using Run = SessionRun;

    // How long a quit waits for an insertion under way before it logs the dictation from
    // what is known and stops the insertion, a paste's hold on the clipboard included.
    static constexpr std::int64_t quitGraceMs = 3'000;

    TextInsertion(const SessionServices& services, const QPointer<PracticeSink>& practiceSink,
                  const SessionClocks& clocks, SessionAlerts& alerts,
                  CorrectionObservation& corrections, DictationRecorder& recorder,
                  std::unique_ptr<PanelTimer> quitGrace);
    ~TextInsertion() override;

    // `then` runs once the outcome is handled (at once without an injector or with a step).
    void inject(const QString& text, bool observeCorrections,
                std::optional<std::int64_t> replacingCount, std::shared_ptr<Run> run,
                std::function<void()> then);
    // An insertion runs on a worker: its keys may still be on their way.
    bool isUnderWay() const { return !insertions_.empty(); }
    // Before a quit: waits, at most quitGraceMs, for the insertions under way.
    void finishPending(std::function<void()> done);
    void recordInjectionReport(const InjectionReport& report);  // any thread
    // The injection chain's report callback; it may outlive the session.
    std::function<void(const InjectionReport&)> injectionReportCallback() const;

  private:
    struct Insertion;

    std::optional<InjectionStrategyKind> reportedStrategy() const;
    void insertionEnded(const std::shared_ptr<Insertion>& insertion);
    void recordUnfinishedInsertions();
    PracticeSink* sink() const { return practiceSink_.data(); }

    const SessionServices& services_;
    const QPointer<PracticeSink>& practiceSink_;
    const SessionClocks& clocks_;
    SessionAlerts& alerts_;
    CorrectionObservation& corrections_;
    DictationRecorder& recorder_;
    std::unique_ptr<PanelTimer> quitGrace_;

    // Insertions on a worker whose row is not written yet, and the quits that wait for them.
    std::vector<std::shared_ptr<Insertion>> insertions_;
    std::vector<std::function<void()>> quitWaiters_;
    // Requested once, when the quit can wait no longer or the session goes.
    std::stop_source quit_;

    // The strategy the chain reported for the running insertion, shared with the chain's
    // callback, which runs on the injecting thread.
    struct StrategySlot {
        std::mutex mutex;
        std::optional<InjectionStrategyKind> strategy;
    };
    const std::shared_ptr<StrategySlot> injectionStrategy_ = std::make_shared<StrategySlot>();
};

}  // namespace halvoro
