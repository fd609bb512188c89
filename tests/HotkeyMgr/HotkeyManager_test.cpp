/*
 * Tests HotkeyManager against a fake modifier-flags source, a fake wake notifier and a recorder of
 * handler calls. Each test builds the manager through make or startRunning, drives flag changes
 * with source->sendFlags, and reads back what the handler saw through recorder.summary and the
 * thread ids it recorded. The shared Probe counts spawns, installs, enables and permission
 * requests. It also exposes switches such as listenAllowed, holdInstall and installSucceeds, which
 * tests set before or during start to steer the loop. source->sync is called before checking that
 * nothing more was reported.
 */
#include <gtest/gtest.h>

#include "FakeModifierFlagsSource.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "HotkeyRecorder.h"
#include "Platform/ModifierFlags.h"
#include "Support/Clock.h"

using namespace halvoro;
using namespace halvoro::test;

namespace {

namespace F = ModifierFlags;

// A right-hand modifier as the tracker reports it: the side bit together with the generic bit, so
// each sent word looks like a real press.
constexpr std::uint64_t kRightCmd = F::kRightCommand | F::kCommand;
constexpr std::uint64_t kRightOpt = F::kRightOption | F::kOption;
constexpr std::uint64_t kFn = F::kSecondaryFunction;

// Builds a binding whose id is "id-" plus the action's raw name; the last field is passed as true
// in every test here.
ActionBinding binding(ActionKind action, ModifierHotkey key, bool enabled = true) {
    return {"id-" + toRaw(action), action, key, enabled, true};
}

class HotkeyManagerTest : public ::testing::Test {
  protected:
    // The probe is shared with the fake source, so tests can still read it after the manager,
    // which owns the source, has been destroyed.
    HotkeyManagerTest() : probe(std::make_shared<FakeModifierFlagsSource::Probe>()) {}

    // Builds the manager without starting it. source is kept as a raw pointer before ownership
    // moves into the manager, so it is valid only while manager lives.
    void make(const std::vector<ActionBinding>& bindings) {
        auto owned = std::make_unique<FakeModifierFlagsSource>(probe);
        source = owned.get();
        manager =
            std::make_unique<HotkeyManager>(bindings, recorder.handler(), std::move(owned), wake);
    }
    // Starts the manager and waits until the fake reports its loop running, so flags sent
    // afterwards go to a loop that is already listening.
    void startRunning(const std::vector<ActionBinding>& bindings) {
        make(bindings);
        manager->start();
        ASSERT_TRUE(waitUntil([&] { return probe->loopRunning.load(); }));
    }
    // Reads the loop thread id under the probe's mutex that guards it.
    std::thread::id loopThread() {
        std::lock_guard lock(probe->mutex);
        return probe->loopThread;
    }

    HotkeyLogCapture log;  // outlives the manager, whose thread logs
    HotkeyRecorder recorder;
    FakeWakeNotifier wake;
    std::shared_ptr<FakeModifierFlagsSource::Probe> probe;
    FakeModifierFlagsSource* source = nullptr;  // owned by the manager
    // Declared last so it is destroyed first, before the recorder and wake notifier that its
    // handler and subscription refer to.
    std::unique_ptr<HotkeyManager> manager;
};

}  // namespace

// Only translate is bound, yet permissionLost is reported for dictate. Start asks for access once,
// spawns no loop and subscribes to no wake.
TEST_F(HotkeyManagerTest, WithoutListenAccessReportsPermissionLostOnceAndStartsNothing) {
    probe->listenAllowed = false;
    make({binding(ActionKind::translate, ModifierHotkey::rightOption)});
    manager->start();

    // Synchronously, on the calling thread, always for dictate.
    ASSERT_EQ(recorder.summary(), QStringList{"dictate permissionLost"});
    EXPECT_EQ(recorder.calls()[0].thread, std::this_thread::get_id());
    EXPECT_EQ(probe->requests, 1);
    EXPECT_EQ(probe->spawns, 0);
    EXPECT_EQ(wake.subscriberCount(), 0u);
    EXPECT_TRUE(log.messages().contains("Input Monitoring not granted; requesting access"));

    // Neither a re-arm nor a rebind after a refused start may spawn a loop; the 20 ms spin gives a
    // stray thread time to show up.
    manager->rearmAfterWake();
    manager->rebind({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    spin(std::chrono::milliseconds(20));
    EXPECT_EQ(probe->spawns, 0);
    EXPECT_EQ(recorder.count(), 1u);
}

// A second start while the loop runs changes none of the counts. 0x10 is Right Command's mask in
// the flagMask table, so the one loop still reports dictate.
TEST_F(HotkeyManagerTest, StartingTwiceStartsOneLoop) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    manager->start();
    spin(std::chrono::milliseconds(20));
    EXPECT_EQ(probe->spawns, 1);
    EXPECT_EQ(probe->installs, 1);
    EXPECT_EQ(wake.subscriberCount(), 1u);
    source->sendFlags(0x10);
    EXPECT_TRUE(recorder.waitForCount(1));
    source->sync();
    EXPECT_EQ(recorder.summary(), QStringList{"dictate down"});
}

TEST_F(HotkeyManagerTest, KeyEventsReachTheHandlerOnTheLoopThread) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand),
                  binding(ActionKind::translate, ModifierHotkey::rightOption)});
    EXPECT_TRUE(log.messages().contains("Event tap installed (flagsChanged, listen-only)"));
    EXPECT_EQ(wake.subscriberCount(), 1u);

    // Bracketing readings: each reported timestamp must lie between them and must not decrease
    // from one call to the next.
    const double before = Clock::uptimeSeconds();
    // Cmd down, then Opt added, then Cmd released, then all released: each change moves exactly
    // one bound key, giving four calls in this order.
    source->sendFlags(kRightCmd);
    source->sendFlags(kRightCmd | kRightOpt);
    source->sendFlags(kRightOpt);
    source->sendFlags(0);
    ASSERT_TRUE(recorder.waitForCount(4));
    const double after = Clock::uptimeSeconds();

    EXPECT_EQ(recorder.summary(),
              (QStringList{"dictate down", "translate down", "dictate up", "translate up"}));
    double previous = before;
    for (const auto& call : recorder.calls()) {
        EXPECT_EQ(call.thread, loopThread());
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_GE(call.event.timestamp, previous);
        EXPECT_LE(call.event.timestamp, after);
        previous = call.event.timestamp;
    }
    {
        std::lock_guard lock(probe->mutex);
        // The fake records which thread last called into the tap; it must be the loop thread too.
        EXPECT_EQ(probe->lastTapCallThread, probe->loopThread);
    }
}

// After a rebind every key counts as up, so the release of the Right Command held before it is not
// reported. Ask on fnGlobe is disabled and stays silent, so only translate's press follows. The
// log counts 2 keys because the disabled binding is left out.
TEST_F(HotkeyManagerTest, RebindStartsEveryKeyUp) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    source->sendFlags(kRightCmd);
    ASSERT_TRUE(recorder.waitForCount(1));

    // Right Command stays held across the rebind; translate moves onto Right Option.
    manager->rebind({binding(ActionKind::dictate, ModifierHotkey::rightCommand),
                     binding(ActionKind::translate, ModifierHotkey::rightOption),
                     binding(ActionKind::ask, ModifierHotkey::fnGlobe, false)});
    source->sendFlags(0);    // the held key's release is not reported
    source->sendFlags(kFn);  // disabled binding
    source->sendFlags(kFn | kRightOpt);
    source->sendFlags(kRightOpt);
    source->sync();
    EXPECT_EQ(recorder.summary(), (QStringList{"dictate down", "translate down"}));
    EXPECT_TRUE(log.messages().contains("Hotkey bindings rebound: 2 keys"));
}

// The rebind resets Right Command to up while it is still held. The next change, which only adds
// Left Shift, still has its bit set, so dictate is reported down a second time and then up.
TEST_F(HotkeyManagerTest, KeyHeldAcrossRebindIsPressedByTheNextFlagsChange) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    source->sendFlags(kRightCmd);
    ASSERT_TRUE(recorder.waitForCount(1));
    manager->rebind({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    source->sendFlags(kRightCmd | F::kLeftShift | F::kShift);
    source->sendFlags(0);
    source->sync();
    EXPECT_EQ(recorder.summary(), (QStringList{"dictate down", "dictate down", "dictate up"}));
}

// holdInstall stalls the loop before it installs its tap, so the rebind lands first. The loop then
// watches only ask on fnGlobe: kRightCmd reports nothing, adding kFn gives ask down, and 0 gives
// ask up.
TEST_F(HotkeyManagerTest, RebindBeforeTheLoopRunsIsAppliedWhenItStarts) {
    probe->holdInstall = true;
    make({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    manager->start();
    ASSERT_TRUE(waitUntil([&] { return probe->installWaiting.load(); }));
    manager->rebind({binding(ActionKind::ask, ModifierHotkey::fnGlobe)});
    probe->holdInstall = false;
    ASSERT_TRUE(waitUntil([&] { return probe->loopRunning.load(); }));

    source->sendFlags(kRightCmd);
    source->sendFlags(kRightCmd | kFn);
    source->sendFlags(0);
    ASSERT_TRUE(recorder.waitForCount(2));
    source->sync();
    EXPECT_EQ(recorder.summary(), (QStringList{"ask down", "ask up"}));
}

// Two wakes while the install is held back cause no second spawn, no second install and no enable
// call.
TEST_F(HotkeyManagerTest, WakeDuringStartupStartsNoSecondThread) {
    probe->holdInstall = true;
    make({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    manager->start();
    ASSERT_TRUE(waitUntil([&] { return probe->installWaiting.load(); }));
    wake.fire();
    wake.fire();
    probe->holdInstall = false;
    ASSERT_TRUE(waitUntil([&] { return probe->loopRunning.load(); }));
    source->sync();
    EXPECT_EQ(probe->spawns, 1);
    EXPECT_EQ(probe->installs, 1);
    EXPECT_EQ(probe->enables, 0);
}

TEST_F(HotkeyManagerTest, SystemDisabledTapIsReEnabledSilently) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    // The log prints this disable type as the unsigned 4294967294. The tap is enabled once and the
    // same loop keeps delivering, with no handler call for the disable itself.
    source->disableTap(0xFFFFFFFE);
    source->sendFlags(kRightCmd);
    source->sendFlags(0);
    ASSERT_TRUE(recorder.waitForCount(2));
    EXPECT_EQ(recorder.summary(), (QStringList{"dictate down", "dictate up"}));
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->spawns, 1);
    EXPECT_TRUE(log.messages().contains("Event tap was disabled (type 4294967294); re-enabled"));
}

// A wake on a running loop enables the existing tap again on the loop thread, without installing a
// new tap or spawning a thread.
TEST_F(HotkeyManagerTest, WakeReEnablesARunningTapOnTheLoopThread) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    wake.fire();
    ASSERT_TRUE(log.waitFor("Re-armed event tap after wake"));
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->installs, 1);
    EXPECT_EQ(probe->spawns, 1);
    std::lock_guard lock(probe->mutex);
    EXPECT_EQ(probe->lastTapCallThread, probe->loopThread);
}

TEST_F(HotkeyManagerTest, WakeReinstallsAMissingTapOnTheSameLoop) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    // dropTap removes the tap while the loop stays up; the wake then installs a second tap on the
    // same thread (installs 2, spawns 1).
    source->dropTap();
    source->sync();
    wake.fire();
    source->sync();
    EXPECT_EQ(probe->installs, 2);
    EXPECT_EQ(probe->spawns, 1);
    source->sendFlags(kRightCmd);
    ASSERT_TRUE(recorder.waitForCount(1));
    EXPECT_EQ(recorder.summary(), QStringList{"dictate down"});

    // A reinstall that fails is reported.
    source->dropTap();
    // With installs failing, the wake's reinstall reports registrationFailed for dictate from the
    // loop thread.
    probe->installSucceeds = false;
    wake.fire();
    ASSERT_TRUE(recorder.waitForCount(2));
    EXPECT_EQ(recorder.summary(), (QStringList{"dictate down", "dictate registrationFailed"}));
    EXPECT_EQ(recorder.calls()[1].thread, loopThread());
}

// A failed first install reports registrationFailed from a thread other than the test's and leaves
// no loop running.
TEST_F(HotkeyManagerTest, FailedInstallIsReportedAndAWakeRetriesOnANewThread) {
    probe->installSucceeds = false;
    make({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    manager->start();
    ASSERT_TRUE(recorder.waitForCount(1));
    EXPECT_EQ(recorder.summary(), QStringList{"dictate registrationFailed"});
    EXPECT_NE(recorder.calls()[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(log.messages().contains("CGEvent.tapCreate returned nil (Input Monitoring?)"));
    EXPECT_FALSE(probe->loopRunning);

    // Bindings changed meanwhile are the ones the retry watches.
    manager->rebind({binding(ActionKind::polish, ModifierHotkey::rightOption)});
    probe->installSucceeds = true;
    wake.fire();
    ASSERT_TRUE(waitUntil([&] { return probe->loopRunning.load(); }));
    EXPECT_EQ(probe->spawns, 2);
    // Only polish on Right Option is bound after the rebind, so this word reports polish down and
    // nothing for Right Command.
    source->sendFlags(kRightCmd | kRightOpt);
    ASSERT_TRUE(recorder.waitForCount(2));
    source->sync();
    EXPECT_EQ(recorder.summary(), (QStringList{"dictate registrationFailed", "polish down"}));
}

TEST_F(HotkeyManagerTest, DestructionEndsTheLoopAndTheWakeSubscription) {
    startRunning({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    source->sendFlags(kRightCmd);
    ASSERT_TRUE(recorder.waitForCount(1));
    // Resetting must stop the loop and end the wake subscription before it returns, and no release
    // is reported for the key still held.
    manager.reset();
    EXPECT_FALSE(probe->loopRunning);
    EXPECT_EQ(wake.subscriberCount(), 0u);
    EXPECT_EQ(recorder.count(), 1u);
}
