#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "App/Session/SessionRun.h"
#include "Assist/AssistRoute.h"
#include "Platform/PanelTimer.h"
#include "Support/PracticeSink.h"

namespace halvoro {

class SessionAlerts;
class TextInsertion;
class UserDefaults;
struct AssistEvent;
struct AssistRequestBody;
struct CleanupEvent;
struct SessionDictionary;
struct SessionServices;
struct SessionValues;

// The cleanup and assistant runs: each streams its request's events into the final text,
// under a watchdog that ends a stalled stream, and ends in an insertion, the answer panel or
// a notice. One run at a time; a newer run or a new dictation cancels the one before, whose
// late end then leaves the newer one's task and watchdog alone. An answer inserted from the
// panel runs here too. Main thread.
class CleanupAndAssistRuns {
  public:
    using Run = SessionRun;

    CleanupAndAssistRuns(UserDefaults& defaults, const SessionServices& services,
                         const QPointer<PracticeSink>& practiceSink, const SessionValues& values,
                         const SessionDictionary& dictionary, SessionAlerts& alerts,
                         TextInsertion& insertion, std::unique_ptr<PanelTimer> watchdog);
    ~CleanupAndAssistRuns();

    void runCleanup(const QString& transcript);
    void runAssist(const AssistRequestBody& body);
    void insertAnswer(const QString& text);
    void answerPanelClosed();
    void cancelRun();
    void cancelWatchdog();

    std::uint64_t cleanupGeneration() const { return cleanupGeneration_; }
    bool hasRunningRun() const { return static_cast<bool>(cleanupTask_); }

  private:
    void handleCleanupEvent(const std::shared_ptr<Run>& run, const CleanupEvent& event);
    void handleAssistEvent(const std::shared_ptr<Run>& run, const AssistEvent& event);
    void openAnswer();
    void decideRoute(Run& run, std::optional<AssistRoute> route);
    void endRun(const std::shared_ptr<Run>& run);
    void armStreamWatchdog(StreamKind kind, std::int64_t sleepMs, bool hadFirstToken);
    PracticeSink* sink() const { return practiceSink_.data(); }

    UserDefaults& defaults_;
    const SessionServices& services_;
    const QPointer<PracticeSink>& practiceSink_;
    const SessionValues& values_;
    const SessionDictionary& dictionary_;
    SessionAlerts& alerts_;
    TextInsertion& insertion_;
    std::unique_ptr<PanelTimer> watchdog_;

    std::shared_ptr<Run> cleanupTask_;
    bool cleanupStalled_ = false;
    std::uint64_t cleanupGeneration_ = 0;
};

}  // namespace halvoro
