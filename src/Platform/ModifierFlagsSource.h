#pragma once

#include <cstdint>
#include <functional>

namespace halvoro {

// A listen-only feed of the keyboard's modifier-flags word (ModifierFlags.h). It owns
// one loop thread, named "com.halvoro.hotkey", whose loop delivers flag changes and
// also runs blocks posted from other threads. It never grabs, alters or swallows a
// key event.
//
// The listening itself (the "tap") is installed, re-enabled and queried on the loop
// thread only; posting is safe from any thread.
class ModifierFlagsSource {
  public:
    struct Callbacks {
        // Loop thread, from inside runLoop(): the flags word after every change.
        std::function<void(std::uint64_t flags)> onFlagsChanged;
        // Loop thread, from inside runLoop(): the system stopped delivering to the tap;
        // `reason` is a platform code. enableTap() resumes it.
        std::function<void(std::uint32_t reason)> onTapDisabled;
        // Loop thread, from inside runLoop(): some key that is not a modifier went down
        // while a modifier was held. Only the fact: which key is never told.
        std::function<void()> onKeyDownWhileModifierHeld;
    };

    virtual ~ModifierFlagsSource() = default;

    // Whether this process may listen to key events at all. Any thread.
    virtual bool preflightListenAccess() = 0;
    // Asks the system to grant listening. Any thread.
    virtual void requestListenAccess() = 0;

    // Starts a new loop thread running `body`. A previous loop thread must have
    // finished its body; it is joined first. At most one loop thread exists.
    virtual void spawnLoopThread(std::function<void()> body) = 0;
    // Ends the loop, joins the loop thread and drops posted blocks not yet run. No
    // callback or block runs after it returns. Any thread but the loop thread.
    virtual void stopLoopThread() = 0;

    // Loop thread only.
    virtual bool installTap(Callbacks callbacks) = 0;
    virtual bool isTapInstalled() const = 0;
    virtual void enableTap() = 0;
    // Runs the loop: delivers callbacks and posted blocks until stopLoopThread().
    virtual void runLoop() = 0;
    // Whether the right Option key types characters on the current layout (AltGr, the
    // third-level shift), so a press of it may begin a typed character.
    virtual bool rightOptionTypesCharacters() const { return false; }

    // Any thread: runs `block` on the loop thread, in posting order, and wakes the loop.
    virtual void post(std::function<void()> block) = 0;
};

}  // namespace halvoro
