#pragma once

#include <functional>
#include <memory>

#include "App/Session/SessionAnswerPanel.h"
#include "App/Session/SessionCapture.h"
#include "App/Session/SessionIndicator.h"
#include "App/Session/SessionRecognition.h"
#include "App/Session/SessionSuggestions.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "Platform/WakeNotifier.h"

namespace halvoro {

class AXValueReading;
class AssistClient;
class CleanupClient;
class CorrectionObserver;
class Injector;

// What the dictation session drives. Any of them may be missing; the step that needs it then
// does nothing (or says that it is unavailable).
struct SessionServices {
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

}  // namespace halvoro
