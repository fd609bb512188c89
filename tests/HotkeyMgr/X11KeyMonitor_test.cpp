// Drives the X11 key monitor end to end: a private X server, keys pressed with XTest
// on a connection of the test's own, and a HotkeyManager listening through the real
// source.
#include <gtest/gtest.h>

#include <QProcess>

#include "FakeModifierFlagsSource.h"
#include "HotkeyMgr/HotkeyManager.h"
#include "HotkeyRecorder.h"
#include "Platform/SyntheticInput.h"
#include "Platform/X11Keyboard.h"
#include "Platform/X11KeyboardLayout.h"
#include "Platform/X11ModifierFlagsSource.h"
#include "support/ServiceProcess.h"

// After Qt: Xlib's macros clash with Qt headers.
#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace halvoro;
using namespace halvoro::test;

namespace {

ActionBinding binding(ActionKind action, ModifierHotkey key) {
    return {"id-" + toRaw(action), action, key, true, true};
}

class X11KeyMonitorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = XvfbServer::start(); }
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override {
        ASSERT_NE(server_, nullptr) << "Xvfb did not start";
        keyboard_ = XOpenDisplay(server_->display().toLocal8Bit().constData());
        ASSERT_NE(keyboard_, nullptr);
    }
    void TearDown() override {
        manager_.reset();
        if (keyboard_) {
            XCloseDisplay(keyboard_);
        }
    }

    void startMonitor(const std::vector<ActionBinding>& bindings) {
        auto source = std::make_unique<X11ModifierFlagsSource>(server_->display().toLocal8Bit());
        manager_ = std::make_unique<HotkeyManager>(bindings, recorder_.handler(), std::move(source),
                                                   wake_);
        manager_->start();
        ASSERT_TRUE(log_.waitFor("Event tap installed (flagsChanged, listen-only)"));
    }

    void key(KeySym keysym, bool press) {
        const KeyCode code = XKeysymToKeycode(keyboard_, keysym);
        ASSERT_NE(code, 0) << "no keycode for keysym " << keysym;
        XTestFakeKeyEvent(keyboard_, code, press ? True : False, CurrentTime);
        XSync(keyboard_, False);
    }
    void tap(KeySym keysym) {
        key(keysym, true);
        key(keysym, false);
    }

    // Waits for `expected` and then checks that nothing else came: the last expected
    // event is a bound key's, so every unbound key pressed earlier was processed.
    void expectEvents(const QStringList& expected) {
        EXPECT_TRUE(recorder_.waitForCount(expected.size()))
            << recorder_.summary().join(", ").toStdString();
        spin(std::chrono::milliseconds(50));
        EXPECT_EQ(recorder_.summary(), expected);
    }

    static inline std::unique_ptr<XvfbServer> server_;
    Display* keyboard_ = nullptr;
    HotkeyLogCapture log_;
    HotkeyRecorder recorder_;
    FakeWakeNotifier wake_;
    std::unique_ptr<HotkeyManager> manager_;
};

const std::vector<ActionBinding> kRightHandBindings = {
    binding(ActionKind::dictate, ModifierHotkey::rightCommand),
    binding(ActionKind::translate, ModifierHotkey::rightOption),
    binding(ActionKind::ask, ModifierHotkey::rightShift),
    binding(ActionKind::polish, ModifierHotkey::rightControl),
};

}  // namespace

TEST_F(X11KeyMonitorTest, RightHandKeysReportTheirActionsAndLeftHandKeysNothing) {
    startMonitor(kRightHandBindings);
    for (KeySym left : {XK_Super_L, XK_Alt_L, XK_Control_L, XK_Shift_L, XK_a, XK_Menu}) {
        tap(left);
    }
    tap(XK_Super_R);
    tap(XK_Alt_R);
    tap(XK_Shift_R);
    tap(XK_Control_R);
    expectEvents({"dictate down", "dictate up", "translate down", "translate up", "ask down",
                  "ask up", "polish down", "polish up"});
    double previous = 0;
    for (const auto& call : recorder_.calls()) {
        EXPECT_NE(call.thread, std::this_thread::get_id());
        EXPECT_EQ(call.threadName, "com.halvoro.hotkey");
        EXPECT_GE(call.event.timestamp, previous);
        previous = call.event.timestamp;
    }
}

TEST_F(X11KeyMonitorTest, TwoKeysHeldTogetherAreIndependent) {
    startMonitor(kRightHandBindings);
    key(XK_Super_R, true);
    key(XK_Alt_R, true);
    key(XK_Control_L, true);  // an unbound modifier changing while both are held
    key(XK_Super_R, false);
    key(XK_Control_L, false);
    key(XK_Alt_R, false);
    expectEvents({"dictate down", "translate down", "dictate up", "translate up"});
}

TEST_F(X11KeyMonitorTest, MenuKeyStandsInForFnAndLeftKeysCanBeBound) {
    startMonitor({binding(ActionKind::ask, ModifierHotkey::fnGlobe),
                  binding(ActionKind::dictate, ModifierHotkey::leftCommand),
                  binding(ActionKind::translate, ModifierHotkey::leftOption)});
    tap(XK_Super_R);
    tap(XK_Alt_R);
    tap(XK_Menu);
    tap(XK_Super_L);
    tap(XK_Alt_L);
    expectEvents(
        {"ask down", "ask up", "dictate down", "dictate up", "translate down", "translate up"});
}

TEST_F(X11KeyMonitorTest, KeyHeldAcrossARebind) {
    startMonitor({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    key(XK_Super_R, true);
    ASSERT_TRUE(recorder_.waitForCount(1));

    manager_->rebind({binding(ActionKind::dictate, ModifierHotkey::rightCommand),
                      binding(ActionKind::ask, ModifierHotkey::fnGlobe)});
    ASSERT_TRUE(log_.waitFor("Hotkey bindings rebound: 2 keys"));
    key(XK_Super_R, false);  // every key starts up after a rebind: no release reported
    key(XK_Super_R, true);
    tap(XK_Menu);
    key(XK_Super_R, false);
    expectEvents({"dictate down", "dictate down", "ask down", "ask up", "dictate up"});

    // Held across a second rebind, the key is reported as soon as another modifier moves.
    key(XK_Super_R, true);
    ASSERT_TRUE(recorder_.waitForCount(6));
    manager_->rebind({binding(ActionKind::dictate, ModifierHotkey::rightCommand)});
    ASSERT_TRUE(log_.waitFor("Hotkey bindings rebound: 1 keys"));
    tap(XK_Shift_L);
    key(XK_Super_R, false);
    expectEvents({"dictate down", "dictate down", "ask down", "ask up", "dictate up",
                  "dictate down", "dictate down", "dictate up"});
}

TEST_F(X11KeyMonitorTest, WakeReArmsAndKeysKeepComing) {
    startMonitor(kRightHandBindings);
    key(XK_Super_R, true);
    ASSERT_TRUE(recorder_.waitForCount(1));
    wake_.fire();
    ASSERT_TRUE(log_.waitFor("Re-armed event tap after wake"));
    key(XK_Super_R, false);
    tap(XK_Shift_R);
    expectEvents({"dictate down", "dictate up", "ask down", "ask up"});
}

TEST_F(X11KeyMonitorTest, KeyAlreadyHeldAtStartCountsAsHeld) {
    // Like any held key the detector has not seen go down: reported once another
    // modifier moves, and its release is then reported too.
    key(XK_Super_R, true);
    startMonitor(kRightHandBindings);
    tap(XK_Alt_R);
    key(XK_Super_R, false);
    expectEvents({"dictate down", "translate down", "translate up", "dictate up"});
    key(XK_Super_R, true);
    key(XK_Super_R, false);
    expectEvents({"dictate down", "translate down", "translate up", "dictate up", "dictate down",
                  "dictate up"});
}

namespace {

// Sets the layout of the test server's keyboard; the Xvfb default is "us".
bool setLayout(const QString& display, const QString& layout) {
    QProcess setxkbmap;
    setxkbmap.start("setxkbmap", {"-display", display, layout});
    return setxkbmap.waitForFinished(10000) && setxkbmap.exitStatus() == QProcess::NormalExit &&
           setxkbmap.exitCode() == 0;
}

}  // namespace

// On a German layout right Alt is AltGr: AltGr+Q types "@" and must start nothing, while
// a plain tap and a hold still report the bound key, the hold with its own press time.
TEST_F(X11KeyMonitorTest, AltGrTypingACharacterReportsNothing) {
    const KeyCode rightAlt = XKeysymToKeycode(keyboard_, XK_Alt_R);
    const KeyCode q = XKeysymToKeycode(keyboard_, XK_q);
    const KeyCode e = XKeysymToKeycode(keyboard_, XK_e);
    ASSERT_NE(rightAlt, 0);
    const QByteArray display = server_->display().toLocal8Bit();
    EXPECT_FALSE(X11KeyboardLayout::rightAltIsAltGr(display));
    ASSERT_TRUE(setLayout(server_->display(), "de"));
    EXPECT_TRUE(X11KeyboardLayout::rightAltIsAltGr(display));
    struct RestoreLayout {
        ~RestoreLayout() { setLayout(server_->display(), "us"); }
    } restore;
    auto rawKey = [&](KeyCode code, bool press) {
        XTestFakeKeyEvent(keyboard_, code, press ? True : False, CurrentTime);
        XSync(keyboard_, False);
    };
    startMonitor({binding(ActionKind::translate, ModifierHotkey::rightOption),
                  binding(ActionKind::dictate, ModifierHotkey::rightCommand)});

    rawKey(rightAlt, true);
    rawKey(q, true);  // "@"
    rawKey(q, false);
    rawKey(e, true);  // "€", AltGr still held
    rawKey(e, false);
    spin(HotkeyManager::kCharacterWindow + std::chrono::milliseconds(100));
    rawKey(rightAlt, false);
    tap(XK_Super_R);  // a bound key that is not AltGr: unchanged
    expectEvents({"dictate down", "dictate up"});

    rawKey(rightAlt, true);  // a plain tap
    rawKey(rightAlt, false);
    expectEvents({"dictate down", "dictate up", "translate down", "translate up"});

    rawKey(rightAlt, true);  // a hold: reported once the window has passed, key still down
    EXPECT_TRUE(recorder_.waitForCount(5));
    spin(std::chrono::milliseconds(300));
    rawKey(rightAlt, false);
    expectEvents({"dictate down", "dictate up", "translate down", "translate up", "translate down",
                  "translate up"});
    const auto calls = recorder_.calls();
    EXPECT_GE(calls[5].event.timestamp - calls[4].event.timestamp,
              std::chrono::duration<double>(HotkeyManager::kCharacterWindow).count())
        << "the press keeps its own time";
}

// With right Alt a plain Alt (US layout), a chord with it is not held back.
TEST_F(X11KeyMonitorTest, RightAltOnALayoutWithoutAltGrIsUnchanged) {
    startMonitor({binding(ActionKind::translate, ModifierHotkey::rightOption)});
    key(XK_Alt_R, true);
    ASSERT_TRUE(recorder_.waitForCount(1, std::chrono::milliseconds(200)))
        << "reported at once, not after a window";
    tap(XK_q);
    key(XK_Alt_R, false);
    expectEvents({"translate down", "translate up"});
}

// Under Wayland the X display is XWayland's: the monitor refuses to install and says why.
TEST_F(X11KeyMonitorTest, AWaylandSessionFailsToInstallNamingWayland) {
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", server_->display().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    auto manager = std::make_unique<HotkeyManager>(
        std::vector<ActionBinding>{binding(ActionKind::dictate, ModifierHotkey::rightCommand)},
        recorder_.handler(), std::make_unique<X11ModifierFlagsSource>(), wake_);
    manager->start();
    EXPECT_TRUE(recorder_.waitForCount(1));
    manager.reset();
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("DISPLAY", savedDisplay);
    EXPECT_EQ(recorder_.summary(), QStringList{"dictate registrationFailed"});
    EXPECT_TRUE(
        log_.waitFor("key monitor: global keys are not available in a Wayland session "
                     "(WAYLAND_DISPLAY=wayland-0); log in to an X11 session to use them"));
}

TEST_F(X11KeyMonitorTest, HoldToTalkKeyStaysHeldWhileWeTypeCapitals) {
    startMonitor(kRightHandBindings);
    key(XK_Super_R, true);
    ASSERT_TRUE(recorder_.waitForCount(1));

    // Our typing presses Shift through the same XTest device the user's keys came from.
    qputenv("DISPLAY", server_->display().toLocal8Bit());
    const auto keyboard = X11Keyboard::open();
    ASSERT_NE(keyboard, nullptr);
    {
        const auto session = keyboard->beginTyping();
        for (const std::u32string_view burst : {U"ABC Def", U" GHI jkl MNO"}) {
            ASSERT_TRUE(session->typeBurst(burst, std::chrono::milliseconds(100)));
        }
    }
    spin(std::chrono::milliseconds(300));
    EXPECT_EQ(recorder_.summary(), QStringList{"dictate down"}) << "still held, nothing else";

    // Once our keys have settled, keys through XTest count again.
    key(XK_Super_R, false);
    tap(XK_Shift_R);
    expectEvents({"dictate down", "dictate up", "ask down", "ask up"});
}

TEST_F(X11KeyMonitorTest, OurSyntheticKeysInFlightAreNotTheUsers) {
    startMonitor(kRightHandBindings);
    // The X server's own keyboard device stands for a keyboard the user types on.
    XDevice* userKeyboard = nullptr;
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(keyboard_, XIAllDevices, &count);
    for (int i = 0; i < count && !userKeyboard; ++i) {
        if (devices[i].use == XISlaveKeyboard &&
            !std::string_view(devices[i].name).ends_with("XTEST keyboard")) {
            userKeyboard = XOpenDevice(keyboard_, static_cast<XID>(devices[i].deviceid));
        }
    }
    XIFreeDeviceInfo(devices);
    ASSERT_NE(userKeyboard, nullptr);
    const auto userTap = [&](KeySym keysym) {
        const KeyCode code = XKeysymToKeycode(keyboard_, keysym);
        XTestFakeDeviceKeyEvent(keyboard_, userKeyboard, code, True, nullptr, 0, CurrentTime);
        XTestFakeDeviceKeyEvent(keyboard_, userKeyboard, code, False, nullptr, 0, CurrentTime);
        XSync(keyboard_, False);
    };

    SyntheticInput::markInFlightUntil(std::chrono::steady_clock::now() + std::chrono::seconds(5));
    tap(XK_Super_R);  // through the XTest device, as our typing would
    userTap(XK_Alt_R);
    EXPECT_TRUE(recorder_.waitForCount(2));
    SyntheticInput::markInFlightUntil(std::chrono::steady_clock::now());
    tap(XK_Shift_R);  // XTest keys of others count again once ours have settled
    expectEvents({"translate down", "translate up", "ask down", "ask up"});
    XCloseDevice(keyboard_, userKeyboard);
}
