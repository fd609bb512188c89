#pragma once

#include <QByteArray>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/ModifierFlagsSource.h"
#include "Platform/ModifierKeyTracker.h"

namespace halvoro {

// Modifier flags from an X server: XInput 2 raw key events of the master devices,
// selected on the root window of screen 0 over a connection of its own. Raw events
// reach every client that asks for them, so nothing is grabbed and every other
// client still sees every key.
//
// Listening is allowed when the display offers XInput 2.1 or later. The loop thread
// polls the X connection and a wake-up descriptor for posted blocks. The tap is the
// connection: re-enabling it selects the events again and takes a fresh snapshot of
// the held keys, so a key released while the events were not seen ends up up.
// A broken X connection goes first to Xlib's process-wide I/O error handler, whose
// default ends the process; only when the application installs one that returns does
// the loop close the tap, so that isTapInstalled() turns false and a re-arm retries.
//
// In a Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE "wayland") the tap is
// not installed when the display comes from the environment: XWayland would show keys
// only while one of its own windows has the focus.
class X11ModifierFlagsSource final : public ModifierFlagsSource {
  public:
    // `displayName` as XOpenDisplay takes it; empty means the DISPLAY environment.
    explicit X11ModifierFlagsSource(QByteArray displayName = {});
    ~X11ModifierFlagsSource() override;
    X11ModifierFlagsSource(const X11ModifierFlagsSource&) = delete;
    X11ModifierFlagsSource& operator=(const X11ModifierFlagsSource&) = delete;

    bool preflightListenAccess() override;
    void requestListenAccess() override;

    void spawnLoopThread(std::function<void()> body) override;
    void stopLoopThread() override;

    bool installTap(Callbacks callbacks) override;
    bool isTapInstalled() const override;
    void enableTap() override;
    void runLoop() override;

    void post(std::function<void()> block) override;
    bool rightOptionTypesCharacters() const override { return rightAltIsLevel3Shift_; }

  private:
    struct Connection;

    void runPostedBlocks();
    void drainEvents();
    void selectEvents();
    bool loadKeymap();
    bool syncHeldKeys();
    void deliverFlags();
    void noteKeyDownWhileModifierHeld(int keycode);
    void closeConnection();

    const QByteArray displayName_;
    const int wakeFd_;
    std::atomic<bool> stopping_ = false;

    std::mutex threadMutex_;  // spawn and stop
    std::thread thread_;

    std::mutex postMutex_;
    std::deque<std::function<void()>> posted_;

    // Loop thread only.
    std::unique_ptr<Connection> connection_;
    Callbacks callbacks_;
    ModifierKeyTracker tracker_;
    bool rightAltIsLevel3Shift_ = false;
};

}  // namespace halvoro
