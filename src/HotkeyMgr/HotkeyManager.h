#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "HotkeyMgr/DelayedCall.h"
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
//
// Where the right Option key is AltGr (it types characters), a bound right Option press
// is held back for up to kCharacterWindow: a key that goes down meanwhile makes it the
// start of a typed character, and that press and its release report nothing. Released
// or still held at the end of the window, the press is reported with its own timestamp.
class HotkeyManager {
  public:
    static constexpr std::chrono::milliseconds kCharacterWindow{350};

    using Handler = std::function<void(ActionKind, HotkeyEvent)>;

    HotkeyManager(const std::vector<ActionBinding>& bindings, Handler handler,
                  std::unique_ptr<ModifierFlagsSource> source, WakeNotifier& wakeNotifier);
    ~HotkeyManager();
    HotkeyManager(const HotkeyManager&) = delete;
    HotkeyManager& operator=(const HotkeyManager&) = delete;

    // Starts one loop; later calls do nothing.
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
    void handleKeyDownWhileModifierHeld();
    void endCharacterWindow(std::uint64_t press);
    bool holdsBackRightOption() const;
    void process(std::uint64_t flags, double timestamp);

    // A right Option press held back while it may still begin a typed character.
    struct HeldBackPress {
        std::uint64_t serial = 0;
        double downAt = 0.0;
        bool typing = false;  // a key went down meanwhile: report nothing
    };

    const Handler handler_;
    const std::unique_ptr<ModifierFlagsSource> source_;
    WakeNotifier& wakeNotifier_;
    std::unique_ptr<WakeNotifier::Subscription> wakeSubscription_;

    MultiKeyDetector detector_;  // loop thread once a loop thread exists
    // Loop thread, as the detector.
    std::uint64_t flags_ = 0;          // the last flags word seen
    std::uint64_t detectorFlags_ = 0;  // the last flags word the detector was given
    std::optional<HeldBackPress> heldBack_;
    std::uint64_t pressSerial_ = 0;

    std::mutex mutex_;
    LoopState loopState_ = LoopState::notStarted;
    // Bindings that changed while no loop ran; the next loop starts with them.
    std::optional<std::vector<MultiKeyDetector::Key>> pendingKeys_;
    bool started_ = false;

    DelayedCall characterWindow_;  // first destroyed: nothing is posted after the loop ends
};

}  // namespace halvoro
