#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ASR/ASREvent.h"
#include "App/Session/ActionActivations.h"
#include "App/Session/CleanupAndAssistRuns.h"
#include "App/Session/CorrectionObservation.h"
#include "App/Session/DictationRecorder.h"
#include "App/Session/DictationSession.h"
#include "App/Session/FrontContextReader.h"
#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionClocks.h"
#include "App/Session/SessionDictionary.h"
#include "App/Session/SessionServices.h"
#include "App/Session/SessionValues.h"
#include "App/Session/TextInsertion.h"
#include "App/Session/TranscriptRouting.h"
#include "Assist/SelectionSnapshot.h"
#include "HotkeyMgr/HotkeyEvent.h"
#include "Injector/InjectionReport.h"
#include "Platform/PanelTimer.h"
#include "Support/ActionKind.h"
#include "Support/PracticeHost.h"
#include "Support/PracticeSink.h"
#include "Support/ZemError.h"

namespace halvoro {

class SessionHost;
class UserDefaults;

// One dictation at a time, from the key press to the inserted text, the answer panel or
// the dictionary suggestion, and its dictation-log row. Lives on the main thread: key,
// audio and recognition events reach it as queued calls, and what blocks (injection,
// correction observation, reading the front application) runs on workers whose results
// are dropped once a newer run or session has begun.
//
// It handles the presses, the start, the capture and the recognition events itself, and
// hands the rest to its steps: the front application's read, the transcript's routing, the
// cleanup and assistant runs, the insertion, the correction observation, the log row, and
// the errors and prompts.
class LiveDictationSession : public QObject, public DictationSession, public PracticeHost {
  public:
    using Services = SessionServices;

    // Builds the services at launch; the session's entry points are ready by then.
    using ServiceFactory =
        std::function<Services(AccessTokenProvider& tokens, LiveDictationSession& session)>;

    using Clocks = SessionClocks;

    static constexpr std::int64_t recognitionDeadlineMs = 60'000;
    static constexpr std::int64_t quitGraceMs = TextInsertion::quitGraceMs;

    LiveDictationSession(SessionHost& host, UserDefaults& defaults, ServiceFactory makeServices,
                         PanelTimerFactory timers, Clocks clocks = systemClocks());
    ~LiveDictationSession() override;

    static Clocks systemClocks();

    // DictationSession
    void launch(AccessTokenProvider& tokens) override;
    bool isBusy() const override { return sessionActive_ || hotkeyCapturing_; }
    bool isInsertionPending() const override;
    bool isCapturing() const override { return hotkeyCapturing_; }
    void stopCapture() override;
    void cancelSession() override;
    void applyHotkeyBindings() override { activations_.applyHotkeyBindings(); }
    void rebindHotkeys() override;
    void setStore(std::shared_ptr<LocalStore> store) override {
        dictationRecorder_.setStore(store);
        corrections_.setStore(std::move(store));
    }
    void setDictionary(const QStringList& terms,
                       const std::vector<DictionaryEntry>& entries) override {
        dictionary_ = {terms, entries};
    }
    void finishPending(std::function<void()> done) override {
        insertion_.finishPending(std::move(done));
    }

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
    void recordInjectionReport(const InjectionReport& report) {  // any thread
        insertion_.recordInjectionReport(report);
    }
    // The injection chain's report callback; it may outlive the session.
    std::function<void(const InjectionReport&)> injectionReportCallback() const {
        return insertion_.injectionReportCallback();
    }

    // Main thread.
    void handleHotkeyEvent(ActionKind action, HotkeyEvent event);
    void handleASREvent(const ASREvent& event);
    void handleAudioError(const ZemError& error);
    void insertAnswer(const QString& text) { runs_.insertAnswer(text); }
    void answerPanelClosed() { runs_.answerPanelClosed(); }
    void checkHotkeyConflictsAtLaunch() { activations_.checkHotkeyConflictsAtLaunch(); }

    // For the app's own tests and diagnostics.
    bool sessionActive() const { return sessionActive_; }
    bool sessionCancelled() const { return sessionCancelled_; }
    std::optional<ActionKind> sessionAction() const { return sessionAction_; }
    std::uint64_t cleanupGeneration() const { return runs_.cleanupGeneration(); }
    // The transcript waits for the front application's read before it is routed.
    bool isRouteWaiting() const { return frontContext_.isRouteWaiting(); }
    bool hasRunningRun() const { return runs_.hasRunningRun(); }
    const SelectionSnapshot& assistSelection() const { return values_.assistSelection; }
    std::optional<QString> sessionBundleID() const { return values_.sessionBundleID; }

  private:
    // Made in this order at construction, before the steps that take them.
    struct Timers {
        std::unique_ptr<PanelTimer> watchdog, recognitionDeadline, frontContextWait, quitGrace;
    };

    LiveDictationSession(SessionHost& host, UserDefaults& defaults, ServiceFactory makeServices,
                         Clocks clocks, Timers timers);

    void startSession(ActionKind action);
    void applyTerminalHeal();
    void endCaptureClock();
    void forwardTranscriptText(const QString& text);
    void routeTranscript();
    PracticeSink* sink() const { return practiceSink_.data(); }

    SessionHost& host_;
    UserDefaults& defaults_;
    ServiceFactory makeServices_;
    Clocks clocks_;
    Services services_;
    std::unique_ptr<PanelTimer> recognitionDeadline_;

    QPointer<PracticeSink> practiceSink_;
    SessionDictionary dictionary_;

    // The session.
    std::optional<ActionKind> sessionAction_;
    bool sessionActive_ = false;
    bool hotkeyCapturing_ = false;
    bool sessionCancelled_ = false;
    ASRExchangeId exchange_ = 0;
    std::int64_t chunkCount_ = 0;
    std::int64_t byteCount_ = 0;
    std::optional<std::int64_t> sessionStartNanos_;
    bool wantSelection_ = false;
    SessionValues values_;

    // The steps, each with its own state and workers; each knows only those before it.
    SessionAlerts alerts_;
    ActionActivations activations_;
    DictationRecorder dictationRecorder_;
    CorrectionObservation corrections_;
    TextInsertion insertion_;
    CleanupAndAssistRuns runs_;
    TranscriptRouting routing_;
    FrontContextReader frontContext_;
};

}  // namespace halvoro
