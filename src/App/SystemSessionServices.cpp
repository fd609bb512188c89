/*
 * Builds the factory that assembles one dictation session's services on this desktop. Each call
 * receives the session and its token provider and returns fresh recognition, audio, backend
 * clients, panels, injection and hotkey services. Recognition, audio and hotkey callbacks reach
 * the session through a raw pointer. Panel callbacks hold a QPointer and drop their events once
 * the session is gone. The factory captures defaults and screens by reference, so both must
 * outlive every session it makes.
 */
#include "App/SystemSessionServices.h"

#include <QPointer>

#include "App/MicrophoneCapture.h"
#include "App/PanelAnswer.h"
#include "App/PanelSuggestions.h"
#include "App/WebSocketRecognition.h"
#include "Assist/URLSessionAssistClient.h"
#include "CorrectionCapture/CorrectionObserver.h"
#include "Injector/ChainOrchestrator.h"
#include "Injector/NoStrategyOverrides.h"
#include "Injector/SystemAXValueReader.h"
#include "Injector/SystemAccessibilityAuthorizer.h"
#include "LLM/URLSessionCleanupClient.h"
#include "Platform/LogindWakeNotifier.h"
#include "Platform/QtPanelTimer.h"
#include "Platform/X11ModifierFlagsSource.h"
#include "Support/AppPreferences.h"
#include "Support/Log.h"
#include "Support/VoicedSessionWiring.h"

namespace halvoro {

namespace {

// In nanoseconds, so this is 200 ms.
constexpr std::uint64_t kInjectionSettleDelayNs = 200'000'000;
constexpr std::int64_t kCorrectionPolls = 5;
// Five polls 600 ms apart give the correction observer about three seconds.
constexpr std::uint64_t kCorrectionPollIntervalNs = 600'000'000;
constexpr std::int64_t kVoicedFrames = 2;
constexpr float kVoicedThreshold = 0.015f;

// An endpoint on the backend: HTTPS (HTTP for a loopback peer), WSS (WS) for the stream.
QUrl endpoint(const QUrl& given, QUrl base, const QString& path, bool socket) {
    // An explicit URL from the environment is used as given, scheme included.
    if (!given.isEmpty()) {
        return given;
    }
    if (socket) {
        // Only http maps to ws; https or any other scheme becomes wss, with host and port kept.
        base.setScheme(base.scheme() == QLatin1String("http") ? QStringLiteral("ws")
                                                              : QStringLiteral("wss"));
    }
    // base is a copy, and setPath replaces any path the base had, so a base ending in a path
    // segment loses it here.
    base.setPath(path);
    return base;
}

}  // namespace

LiveDictationSession::ServiceFactory systemSessionServices(
    AppEnvironment environment, UserDefaults& defaults, DesktopScreens& screens,
    std::function<std::shared_ptr<SessionIndicator>()> indicator) {
    // The environment and the indicator factory move into the closure and are reused by every
    // call.
    return [environment = std::move(environment), &defaults, &screens,
            indicator = std::move(indicator)](AccessTokenProvider& tokens,
                                              LiveDictationSession& session) {
        LiveDictationSession::Services services;
        // self lets the panel callbacks check that the session still exists. raw is used by the
        // recognition, audio and hotkey callbacks, which call straight through.
        QPointer<LiveDictationSession> self(&session);
        LiveDictationSession* raw = &session;

        auto asr = std::make_unique<ProxyWebSocketASR>(
            endpoint(environment.asrURL, environment.backendURL, QStringLiteral("/v1/asr/stream"),
                     true),
            tokens, ProxyWebSocketASR::Callbacks{[raw](const ASREvent& event) {
                raw->postASREvent(event);
            }});
        services.recognition = std::make_unique<WebSocketRecognition>(std::move(asr));

        // Shared, so both session hooks below use the same wiring and keep it alive as long as
        // either exists.
        auto wiring = std::make_shared<VoicedSessionWiring>(
            kVoicedFrames, [raw] { raw->voicedFrame(); },
            [](float level) {
                qCInfo(Log::asr()).noquote()
                    << QStringLiteral(
                           "voiced: first voiced energy this session at rms=%1 "
                           "(≥ threshold → strict bound armed)")
                           .arg(level);
            },
            kVoicedThreshold);
        services.feedVoiced = [wiring](float level) { wiring->feed(level); };
        services.resetVoicedAndStart = [wiring](const std::function<void()>& start) {
            wiring->resetAndStart(start);
        };

        services.cleanup = std::make_shared<URLSessionCleanupClient>(
            endpoint(environment.cleanupURL, environment.backendURL, QStringLiteral("/v1/cleanup"),
                     false),
            tokens);
        services.assist = std::make_shared<URLSessionAssistClient>(
            endpoint(environment.assistURL, environment.backendURL, QStringLiteral("/v1/assist"),
                     false),
            tokens);

        // Without an indicator factory the session gets a null indicator.
        services.indicator = indicator ? indicator() : nullptr;
        services.answerPanel = std::make_unique<PanelAnswer>(
            [self](const QString& text) {
                if (self) {
                    self->insertAnswer(text);
                }
            },
            [self] {
                if (self) {
                    self->answerPanelClosed();
                }
            },
            AnswerPanelController::Dependencies{screens, defaults, QtPanelTimer::factory(), {}});
        services.suggestions = std::make_unique<PanelSuggestions>(
            SuggestionController::Dependencies{screens, QtPanelTimer::factory()});

        // One reader serves the injection chain, the front reader and the correction observer.
        auto reader = std::make_shared<SystemAXValueReader>();
        services.injector = std::make_shared<ChainOrchestrator>(
            ChainOrchestrator::defaultStrategies(), std::make_shared<NoStrategyOverrides>(), reader,
            std::make_shared<SystemAccessibilityAuthorizer>(), kInjectionSettleDelayNs,
            session.injectionReportCallback());
        services.frontReader = reader;
        services.correctionObserver = std::make_shared<CorrectionObserver>(
            reader, kCorrectionPolls, kCorrectionPollIntervalNs);

        services.capture = std::make_unique<MicrophoneCapture>(
            std::make_unique<AudioCaptureEngine>(AudioCaptureEngine::Callbacks{
                [raw](const QByteArray& chunk) { raw->audioChunk(chunk); },
                [raw](float level) { raw->audioLevel(level); },
                [raw](const ZemError& error) { raw->postAudioError(error); }}));

        // Created before hotkeys, because HotkeyManager is handed a reference to it and services
        // keeps both.
        services.wakeNotifier = std::make_unique<LogindWakeNotifier>();
        services.hotkeys = std::make_unique<HotkeyManager>(
            AppPreferences::loadActionBindings(defaults),
            [raw](ActionKind action, HotkeyEvent event) { raw->postHotkeyEvent(action, event); },
            std::make_unique<X11ModifierFlagsSource>(), *services.wakeNotifier);
        return services;
    };
}

}  // namespace halvoro
