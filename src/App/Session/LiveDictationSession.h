#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "ASR/ASREvent.h"
#include "App/Session/DictationSession.h"
#include "App/Session/SessionAnswerPanel.h"
#include "App/Session/SessionCapture.h"
#include "App/Session/SessionIndicator.h"
#include "App/Session/SessionRecognition.h"
#include "App/Session/SessionSuggestions.h"
#include "Assist/AssistMode.h"
#include "Assist/AssistRequestBody.h"
#include "Assist/AssistRoute.h"
#include "Assist/SelectionSnapshot.h"
#include "HotkeyMgr/HotkeyActivation.h"
#include "HotkeyMgr/HotkeyEvent.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "Indicator/IndicatorState.h"
#include "Injector/InjectionOutcome.h"
#include "Injector/InjectionReport.h"
#include "Injector/InjectionStrategyKind.h"
#include "Platform/PanelTimer.h"
#include "Support/ActionKind.h"
#include "Support/PracticeHost.h"
#include "Support/PracticeSink.h"
#include "Support/ZemError.h"

namespace halvoro {

class AXValueReading;
class AssistClient;
class CleanupClient;
class CorrectionObserver;
class Injector;
class SessionHost;
class UserDefaults;
struct AssistEvent;
struct CleanupEvent;

// One dictation at a time, from the key press to the inserted text, the answer panel or
// the dictionary suggestion, and its dictation-log row. Lives on the main thread: key,
// audio and recognition events reach it as queued calls, and what blocks (injection,
// correction observation, reading the front application) runs on workers whose results
// are dropped once a newer run or session has begun.
class LiveDictationSession : public QObject, public DictationSession, public PracticeHost {
  public:
    // What the session drives. Any of them may be missing; the step that needs it then
    // does nothing (or says that it is unavailable).
    struct Services {
        std::unique_ptr<SessionRecognition> recognition;
        std::unique_ptr<SessionCapture> capture;
        // Shared with the coordinator, which shows its own notices in it.
        std::shared_ptr<SessionIndicator> indicator;
        std::unique_ptr<SessionAnswerPanel> answerPanel;
        std::unique_ptr<SessionSuggestions> suggestions;
        std::shared_ptr<CleanupClient> cleanup;
        std::shared_ptr<AssistClient> assist;
        std::shared_ptr<Injector> injector;
        // The front application and its selection; blocks, so it is read on a worker.
        std::shared_ptr<const AXValueReading> frontReader;
        std::shared_ptr<const CorrectionObserver> correctionObserver;
        std::unique_ptr<WakeNotifier> wakeNotifier;  // outlives the hotkey monitor
        std::unique_ptr<HotkeyManager> hotkeys;
        // Feeds the voice-activity gate from the audio thread; may be empty.
        std::function<void(float level)> feedVoiced;
        // Resets the voice-activity gate and starts capture inside that reset.
        std::function<void(const std::function<void()>& start)> resetVoicedAndStart;
    };

    // Builds the services at launch; the session's entry points are ready by then.
    using ServiceFactory =
        std::function<Services(AccessTokenProvider& tokens, LiveDictationSession& session)>;

    struct Clocks {
        std::function<std::int64_t()> uptimeNanos;  // monotonic
        std::function<std::int64_t()> unixSeconds;
        std::function<QString()> makeID;
    };

    static constexpr std::int64_t recognitionDeadlineMs = 60'000;
    static constexpr std::int64_t frontContextWaitMs = 1'500;
    // How long a quit waits for an insertion under way before it logs the dictation from
    // what is known and stops the insertion.
    static constexpr std::int64_t quitGraceMs = 3'000;

    LiveDictationSession(SessionHost& host, UserDefaults& defaults, ServiceFactory makeServices,
                         PanelTimerFactory timers, Clocks clocks = systemClocks());
    ~LiveDictationSession() override;

    static Clocks systemClocks();

    // DictationSession
    void launch(AccessTokenProvider& tokens) override;
    bool isBusy() const override { return sessionActive_ || hotkeyCapturing_; }
    bool isCapturing() const override { return hotkeyCapturing_; }
    void stopCapture() override;
    void cancelSession() override;
    void applyHotkeyBindings() override;
    void rebindHotkeys() override;
    void setStore(std::shared_ptr<LocalStore> store) override;
    void setDictionary(const QStringList& terms,
                       const std::vector<DictionaryEntry>& entries) override;
    void finishPending(std::function<void()> done) override;

    // PracticeHost
    bool isSignedIn() const override;
    void attach(PracticeSink* sink) override;
    void startMicMonitor() override;
    void stopMicMonitor() override;
    void detach(PracticeSink* sink) override;

    // Entry points of the services, from any thread; each hops to the main thread.
    void postHotkeyEvent(ActionKind action, HotkeyEvent event);
    void postASREvent(const ASREvent& event);
    void audioChunk(const QByteArray& chunk);  // audio thread
    void audioLevel(float level);              // audio thread
    void voicedFrame();                        // audio thread
    void postAudioError(const ZemError& error);
    void recordInjectionReport(const InjectionReport& report);  // any thread
    // The injection chain's report callback; it may outlive the session.
    std::function<void(const InjectionReport&)> injectionReportCallback() const;

    // Main thread.
    void handleHotkeyEvent(ActionKind action, HotkeyEvent event);
    void handleASREvent(const ASREvent& event);
    void handleAudioError(const ZemError& error);
    void insertAnswer(const QString& text);
    void answerPanelClosed();
    void checkHotkeyConflictsAtLaunch();

    // For the app's own tests and diagnostics.
    bool sessionActive() const { return sessionActive_; }
    bool sessionCancelled() const { return sessionCancelled_; }
    std::optional<ActionKind> sessionAction() const { return sessionAction_; }
    std::uint64_t cleanupGeneration() const { return cleanupGeneration_; }
    // The transcript waits for the front application's read before it is routed.
    bool isRouteWaiting() const { return routeWaiting_; }
    bool hasRunningRun() const { return static_cast<bool>(cleanupTask_); }
    const SelectionSnapshot& assistSelection() const { return assistSelection_; }
    std::optional<QString> sessionBundleID() const { return sessionBundleID_; }

  private:
    struct Run;
    struct Insertion;
    enum class StreamKind { cleanup, assist };

    void startSession(ActionKind action);
    void readFrontContext(bool wantSelection);
    void applyTerminalHeal();
    void endCaptureClock();
    void forwardTranscriptText(const QString& text);
    void routeTranscript();
    QString transcript() const;

    void finishDictate();
    void finishTranslate();
    void finishPolish();
    void finishAsk();
    void runCleanup(const QString& transcript);
    void runAssist(const AssistRequestBody& body);
    void handleCleanupEvent(const std::shared_ptr<Run>& run, const CleanupEvent& event);
    void handleAssistEvent(const std::shared_ptr<Run>& run, const AssistEvent& event);
    void openAnswer();
    void decideRoute(Run& run, std::optional<AssistRoute> route);
    void endRun(const std::shared_ptr<Run>& run);
    void cancelRun();
    void armStreamWatchdog(StreamKind kind, std::int64_t sleepMs, bool hadFirstToken);
    void cancelWatchdog();

    void inject(const QString& text, bool observeCorrections,
                std::optional<std::int64_t> replacingCount, std::shared_ptr<Run> run,
                std::function<void()> then);
    void startCorrectionObservation(const QString& dictationID, const QString& injectedText);
    void recordDictation(const QString& dictationID, const QString& text, bool success,
                         std::optional<InjectionStrategyKind> strategy);
    std::optional<InjectionStrategyKind> reportedStrategy() const;
    void insertionEnded(const std::shared_ptr<Insertion>& insertion);
    void recordUnfinishedInsertions();
    void offerSuggestion(const QString& phrase, const QString& canonical);
    void acceptSuggestion(const QString& phrase, const QString& canonical);

    void surfaceError(ZemError::Code code, const QString& message);
    void surfaceAssistError(ZemError::Code code, const QString& message, bool toAnswerPanel);
    void promptForPermission(const QString& title, const QString& message, const QString& pane);
    // Nothing to show: the practice step goes idle, else the indicator hides.
    void settleQuietly();
    void setIndicator(const IndicatorState& state);
    PracticeSink* sink() const { return practiceSink_.data(); }

    SessionHost& host_;
    UserDefaults& defaults_;
    ServiceFactory makeServices_;
    Clocks clocks_;
    Services services_;
    std::unique_ptr<PanelTimer> watchdog_;
    std::unique_ptr<PanelTimer> recognitionDeadline_;
    std::unique_ptr<PanelTimer> frontContextWait_;
    std::unique_ptr<PanelTimer> quitGrace_;

    std::map<ActionKind, HotkeyActivation> activations_;
    QPointer<PracticeSink> practiceSink_;
    std::shared_ptr<LocalStore> store_;
    QStringList dictionaryTerms_;
    std::vector<DictionaryEntry> dictionarySnapEntries_;

    // The session.
    std::optional<ActionKind> sessionAction_;
    bool sessionActive_ = false;
    bool hotkeyCapturing_ = false;
    bool sessionCancelled_ = false;
    std::optional<QString> sessionBundleID_;
    ASRExchangeId exchange_ = 0;
    std::int64_t chunkCount_ = 0;
    std::int64_t byteCount_ = 0;
    QStringList finalSegments_;
    QStringList segmentLanguages_;
    std::optional<std::int64_t> sessionStartNanos_;
    std::optional<std::int64_t> lastSessionDurationMs_;
    std::optional<QString> sessionRawTranscript_;
    SelectionSnapshot assistSelection_;
    bool selectionTruncated_ = false;
    std::optional<QString> pendingAssistQuestion_;
    bool wantSelection_ = false;
    // The front application read of the current session; routing waits for it.
    std::uint64_t contextSerial_ = 0;
    bool contextPending_ = false;
    bool routeWaiting_ = false;

    // The cleanup or assistant run.
    std::shared_ptr<Run> cleanupTask_;
    bool cleanupStalled_ = false;
    std::uint64_t cleanupGeneration_ = 0;
    std::stop_source correctionTask_;
    // Insertions on a worker whose row is not written yet, and the quits that wait for them.
    std::vector<std::shared_ptr<Insertion>> insertions_;
    std::vector<std::function<void()>> quitWaiters_;

    // The strategy the chain reported for the running insertion, shared with the chain's
    // callback, which runs on the injecting thread.
    struct StrategySlot {
        std::mutex mutex;
        std::optional<InjectionStrategyKind> strategy;
    };
    const std::shared_ptr<StrategySlot> injectionStrategy_ = std::make_shared<StrategySlot>();
};

}  // namespace halvoro
