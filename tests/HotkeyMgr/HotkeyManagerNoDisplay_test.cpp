/*
 * Runs HotkeyManager on the real X11 flags source with DISPLAY cleared, for both an empty display
 * name and one no server answers. start must report exactly one permissionLost for the binding,
 * and the later rearmAfterWake, rebind and wake notification must add nothing and start no loop
 * thread. CountingSource forwards every call to X11ModifierFlagsSource and counts spawnLoopThread
 * requests.
 */
#include <gtest/gtest.h>

#include "FakeModifierFlagsSource.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "HotkeyRecorder.h"
#include "Platform/X11ModifierFlagsSource.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

// The X11 source, with a count of the loop threads it was asked to start.
class CountingSource final : public ModifierFlagsSource {
  public:
    CountingSource(QByteArray display, std::shared_ptr<std::atomic<int>> spawns)
        : inner_(std::move(display)), spawns_(std::move(spawns)) {}

    bool preflightListenAccess() override { return inner_.preflightListenAccess(); }
    void requestListenAccess() override { inner_.requestListenAccess(); }
    // Counts before forwarding, so any request to spawn shows up even if the inner source then
    // fails.
    void spawnLoopThread(std::function<void()> body) override {
        ++*spawns_;
        inner_.spawnLoopThread(std::move(body));
    }
    void stopLoopThread() override { inner_.stopLoopThread(); }
    bool installTap(Callbacks callbacks) override {
        return inner_.installTap(std::move(callbacks));
    }
    bool isTapInstalled() const override { return inner_.isTapInstalled(); }
    void enableTap() override { inner_.enableTap(); }
    void runLoop() override { inner_.runLoop(); }
    void post(std::function<void()> block) override { inner_.post(std::move(block)); }

  private:
    X11ModifierFlagsSource inner_;
    std::shared_ptr<std::atomic<int>> spawns_;
};

// Clears DISPLAY for the life of the guard.
class NoDisplayEnvironment {
  public:
    // qgetenv gives a null array when DISPLAY is unset, so the destructor restores it only if it
    // was set.
    NoDisplayEnvironment() : saved_(qgetenv("DISPLAY")) { qunsetenv("DISPLAY"); }
    ~NoDisplayEnvironment() {
        if (!saved_.isNull()) {
            qputenv("DISPLAY", saved_);
        }
    }

  private:
    QByteArray saved_;
};

}  // namespace

TEST(HotkeyManagerWithoutDisplay, OnePermissionLostNoThreadNoCrash) {
    NoDisplayEnvironment noDisplay;
    // No DISPLAY at all, and a display name nothing serves.
    for (const QByteArray& name : {QByteArray(), QByteArray(":5999")}) {
        SCOPED_TRACE(name.toStdString());
        HotkeyRecorder recorder;
        FakeWakeNotifier wake;
        auto spawns = std::make_shared<std::atomic<int>>(0);
        {
            HotkeyManager manager(
                {ActionBinding{"d", ActionKind::dictate, ModifierHotkey::rightCommand, true, true}},
                recorder.handler(), std::make_unique<CountingSource>(name, spawns), wake);
            manager.start();
            EXPECT_EQ(recorder.summary(), QStringList{"dictate permissionLost"});
            manager.rearmAfterWake();
            manager.rebind({});
            wake.fire();
        }
        EXPECT_EQ(*spawns, 0);
        EXPECT_EQ(recorder.count(), 1u);
    }
}
