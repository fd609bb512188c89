#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "HotkeyMgr/HotkeyEvent.h"
#include "HotkeyMgr/MultiKeyDetector.h"
#include "Platform/ModifierFlagsSource.h"
#include "Platform/WakeNotifier.h"
#include "Support/ActionBinding.h"
#include "Support/ActionKind.h"
#include "Support/ModifierHotkey.h"

namespace halvoro {

// Watches the bound modifier keys system-wide and reports each press and release of a
// bound key, with its action, to the handler.
//
// Threads: start() and rebind() on the main thread; rearmAfterWake() on the wake
// notifier's thread. The handler runs on the source's loop thread for key events and
// registrationFailed, and on the caller of start() for permissionLost; it must return
// quickly. The detector belongs to the loop thread once the loop runs; the loop's
// lifecycle and pending bindings are guarded by a mutex.
//
// Destroying the manager ends the wake subscription and the loop thread; no handler
// call happens after the destructor returns.
class HotkeyManager {
  public:
    using Handler = std::function<void(ActionKind, HotkeyEvent)>;

    HotkeyManager(const std::vector<ActionBinding>& bindings, Handler handler,
                  std::unique_ptr<ModifierFlagsSource> source, WakeNotifier& wakeNotifier);
    ~HotkeyManager();
    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;

    // Called once.
    void start();
    void rebind(const std::vector<ActionBinding>& bindings);
    void rearmAfterWake();

    static std::uint64_t flagMask(ModifierHotkey hotkey);
    // The enabled bindings, in list order, as (action, flag mask).
    static std::vector<MultiKeyDetector::Key> detectorKeys(
        const std::vector<ActionBinding>& bindings);

  private:
    enum class LoopState {
        notStarted,  // before start(), or listening not allowed
        starting,    // a loop thread is installing its tap
        running,     // the loop runs and takes posted blocks
        failed,      // the last loop thread could not install its tap and ended
    };

    void spawnTapThread();  // the caller has set loopState_ to starting
    void runTapThread();
    bool installTap();
    void applyKeys(const std::vector<MultiKeyDetector::Key>& keys);
    void rearmOnLoop();
    void handleFlagsChanged(std::uint64_t flags);
    void handleTapDisabled(std::uint32_t reason);

    const Handler handler_;
    const std::unique_ptr<ModifierFlagsSource> source_;
    WakeNotifier& wakeNotifier_;
    std::unique_ptr<WakeNotifier::Subscription> wakeSubscription_;

    MultiKeyDetector detector_;  // loop thread once a loop thread exists

    std::mutex mutex_;
    LoopState loopState_ = LoopState::notStarted;
    // Bindings that changed while no loop ran; the next loop starts with them.
    std::optional<std::vector<MultiKeyDetector::Key>> pendingKeys_;
};

}  // namespace halvoro
