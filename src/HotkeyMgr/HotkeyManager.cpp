/*
 * Turns modifier-flag changes from a listen-only event tap into per-action hotkey events. start
 * checks input access, then spawns the tap's loop thread, which installs the tap, applies bindings
 * queued meanwhile and runs the loop; callbacks and posted tasks run there. loopState_, guarded by
 * mutex_, tells rebind and wake handling whether to queue, post or respawn. When right Option
 * types characters and a binding uses it, its press is held back from the detector for
 * kCharacterWindow, so that typing cancels it.
 */
#include "HotkeyMgr/HotkeyManager.h"

#include <utility>

#include "Platform/ModifierFlags.h"
#include "Support/Clock.h"
#include "Support/Log.h"

namespace halvoro {

HotkeyManager::HotkeyManager(const std::vector<ActionBinding>& bindings, Handler handler,
                             std::unique_ptr<ModifierFlagsSource> source,
                             WakeNotifier& wakeNotifier)
    : handler_(std::move(handler)),
      source_(std::move(source)),
      wakeNotifier_(wakeNotifier),
      detector_(detectorKeys(bindings)) {}

// The wake subscription is dropped first so that no re-arm posts or respawns while the loop thread
// stops.
HotkeyManager::~HotkeyManager() {
    wakeSubscription_.reset();
    source_->stopLoopThread();
}

std::uint64_t HotkeyManager::flagMask(ModifierHotkey hotkey) {
    switch (hotkey) {
        case ModifierHotkey::rightCommand:
            return ModifierFlags::kRightCommand;
        case ModifierHotkey::rightOption:
            return ModifierFlags::kRightOption;
        case ModifierHotkey::leftCommand:
            return ModifierFlags::kLeftCommand;
        case ModifierHotkey::leftOption:
            return ModifierFlags::kLeftOption;
        case ModifierHotkey::rightControl:
            return ModifierFlags::kRightControl;
        case ModifierHotkey::rightShift:
            return ModifierFlags::kRightShift;
        case ModifierHotkey::fnGlobe:
            return ModifierFlags::kSecondaryFunction;
    }
    return 0;
}

std::vector<MultiKeyDetector::Key> HotkeyManager::detectorKeys(
    const std::vector<ActionBinding>& bindings) {
    std::vector<MultiKeyDetector::Key> keys;
    for (const ActionBinding& binding : bindings) {
        // Disabled bindings get no detector key, so their action never fires.
        if (binding.enabled) {
            keys.emplace_back(binding.action, flagMask(binding.hotkey));
        }
    }
    return keys;
}

void HotkeyManager::start() {
    // start runs at most once, even when it returned early for missing access.
    if (std::exchange(started_, true)) {
        return;
    }
    if (!source_->preflightListenAccess()) {
        qCCritical(Log::hotkey()) << "Input Monitoring not granted; requesting access";
        source_->requestListenAccess();
        handler_(ActionKind::dictate, HotkeyEvent::permissionLost());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Marked starting before the spawn, so a rebind in between queues into pendingKeys_
        // instead of posting to a loop not yet running.
        loopState_ = LoopState::starting;
    }
    spawnTapThread();
    wakeSubscription_ = wakeNotifier_.subscribe([this] { rearmAfterWake(); });
}

void HotkeyManager::spawnTapThread() {
    source_->spawnLoopThread([this] { runTapThread(); });
}

void HotkeyManager::runTapThread() {
    if (!installTap()) {
        {
            std::lock_guard lock(mutex_);
            loopState_ = LoopState::failed;
        }
        handler_(ActionKind::dictate, HotkeyEvent::registrationFailed());
        return;
    }
    std::optional<std::vector<MultiKeyDetector::Key>> pending;
    {
        std::lock_guard lock(mutex_);
        // Taking the queued keys and marking running in one lock means a later rebind posts
        // instead of queuing, so no binding set is lost.
        pending.swap(pendingKeys_);
        loopState_ = LoopState::running;
    }
    // Applied before the loop runs, so no key change and no later rebind overtakes it.
    if (pending) {
        applyKeys(*pending);
    }
    source_->runLoop();
}

bool HotkeyManager::installTap() {
    const bool installed = source_->installTap({
        .onFlagsChanged = [this](std::uint64_t flags) { handleFlagsChanged(flags); },
        .onTapDisabled = [this](std::uint32_t reason) { handleTapDisabled(reason); },
        .onKeyDownWhileModifierHeld = [this] { handleKeyDownWhileModifierHeld(); },
    });
    if (!installed) {
        qCCritical(Log::hotkey()) << "CGEvent.tapCreate returned nil (Input Monitoring?)";
        return false;
    }
    qCInfo(Log::hotkey()) << "Event tap installed (flagsChanged, listen-only)";
    return true;
}

void HotkeyManager::rebind(const std::vector<ActionBinding>& bindings) {
    auto keys = detectorKeys(bindings);
    std::lock_guard lock(mutex_);
    if (loopState_ != LoopState::running) {
        // Only the newest queued set is kept.
        pendingKeys_ = std::move(keys);
        return;
    }
    source_->post([this, keys = std::move(keys)] { applyKeys(keys); });
}

void HotkeyManager::applyKeys(const std::vector<MultiKeyDetector::Key>& keys) {
    detector_ = MultiKeyDetector(keys);
    // Clearing the held-back press also makes any pending window end return early, so a press made
    // under the old bindings is never replayed.
    detectorFlags_ = 0;
    heldBack_.reset();
    qCInfo(Log::hotkey()).nospace() << "Hotkey bindings rebound: " << keys.size() << " keys";
}

void HotkeyManager::rearmAfterWake() {
    std::unique_lock lock(mutex_);
    switch (loopState_) {
        case LoopState::notStarted:
        case LoopState::starting:
            // A loop that is still installing its tap is as fresh as a re-arm would make it.
            return;
        case LoopState::running:
            source_->post([this] { rearmOnLoop(); });
            return;
        case LoopState::failed:
            // Set to starting while still locked, so a second wake cannot spawn another thread.
            loopState_ = LoopState::starting;
            lock.unlock();
            spawnTapThread();
            return;
    }
}

void HotkeyManager::rearmOnLoop() {
    if (!source_->isTapInstalled()) {
        if (!installTap()) {
            handler_(ActionKind::dictate, HotkeyEvent::registrationFailed());
        }
        return;
    }
    source_->enableTap();
    qCInfo(Log::hotkey()) << "Re-armed event tap after wake";
}

void HotkeyManager::handleFlagsChanged(std::uint64_t flags) {
    const double timestamp = Clock::uptimeSeconds();
    constexpr std::uint64_t rightOption = ModifierFlags::kRightOption;
    // flags_ is the raw state for edge detection; detectorFlags_ is what the detector last saw,
    // which may lack a held-back right Option.
    const bool wasDown = (flags_ & rightOption) != 0;
    const bool isDown = (flags & rightOption) != 0;
    flags_ = flags;
    if (heldBack_) {
        if (isDown) {
            // While the press is held back, other modifier changes still reach the detector, with
            // right Option masked out.
            process(flags & ~rightOption, timestamp);
            return;
        }
        const HeldBackPress press = *heldBack_;
        heldBack_.reset();
        // If a character was typed, the press never reaches the detector. For example, a press at
        // 5.00 released at 5.10 with no typing is delivered as a press at 5.00, then a release at
        // 5.10.
        if (!press.typing) {
            // A plain tap: its press, then its release, each at its own time.
            process(detectorFlags_ | rightOption, press.downAt);
        }
        process(flags, timestamp);
        return;
    }
    // Only a fresh press edge starts a hold-back.
    if (isDown && !wasDown && holdsBackRightOption()) {
        // The serial lets a window end for an earlier press recognise that it is stale.
        const std::uint64_t serial = ++pressSerial_;
        heldBack_ = HeldBackPress{serial, timestamp, false};
        // The timer fires on DelayedCall's own thread, so it only posts; the window end runs on
        // the loop thread with all detector state.
        characterWindow_.schedule(kCharacterWindow, [this, serial] {
            source_->post([this, serial] { endCharacterWindow(serial); });
        });
        process(flags & ~rightOption, timestamp);
        return;
    }
    process(flags, timestamp);
}

void HotkeyManager::handleKeyDownWhileModifierHeld() {
    if (heldBack_) {
        heldBack_->typing = true;
    }
}

void HotkeyManager::endCharacterWindow(std::uint64_t press) {
    if (!heldBack_ || heldBack_->serial != press || heldBack_->typing) {
        return;  // released, replaced, or a typed character whose release ends it
    }
    const double downAt = heldBack_->downAt;
    heldBack_.reset();
    // The window passed with no typing: the press is delivered late with its real press time, so a
    // hold is measured from the actual press.
    process(detectorFlags_ | ModifierFlags::kRightOption, downAt);
}

bool HotkeyManager::holdsBackRightOption() const {
    if (!source_->rightOptionTypesCharacters()) {
        return false;
    }
    for (const auto& [action, detector] : detector_.detectors) {
        if (detector.mask & ModifierFlags::kRightOption) {
            return true;
        }
    }
    return false;
}

void HotkeyManager::process(std::uint64_t flags, double timestamp) {
    detectorFlags_ = flags;
    // The handler runs on the loop thread, once for each event the detector emits.
    for (const auto& [action, event] : detector_.process(flags, timestamp)) {
        handler_(action, event);
    }
}

void HotkeyManager::handleTapDisabled(std::uint32_t reason) {
    if (!source_->isTapInstalled()) {
        return;
    }
    source_->enableTap();
    qCCritical(Log::hotkey()).noquote()
        << QString("Event tap was disabled (type %1); re-enabled").arg(reason);
}

}  // namespace halvoro
