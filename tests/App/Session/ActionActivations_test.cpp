#include <gtest/gtest.h>

#include "App/Session/ActionActivations.h"
#include "App/Session/SessionAlerts.h"
#include "App/Session/SessionServices.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "support/App/SessionFakes.h"

namespace halvoro {
namespace {

class ActionActivationsTest : public testing::Test {
  public:
    UserDefaults defaults;
    test::FakeSessionHost host;
    SessionServices services;
    QPointer<PracticeSink> none;
    SessionAlerts alerts{host, services, none, [] { return false; }};
    ActionActivations activations{defaults, alerts};
};

// One activation per action that has an enabled binding, in the stored mode; a second
// binding of the action adds nothing and a disabled one starts nothing.
TEST_F(ActionActivationsTest, OneActivationPerActionWithAnEnabledBinding) {
    AppPreferences::setActivationMode(HotkeyActivationMode::holdToTalk, defaults);
    AppPreferences::saveActionBindings(
        {{"a", ActionKind::dictate, ModifierHotkey::rightCommand, true, true},
         {"b", ActionKind::dictate, ModifierHotkey::leftCommand, true, true},
         {"c", ActionKind::translate, ModifierHotkey::rightOption, false, true},
         {"d", ActionKind::ask, ModifierHotkey::rightShift, false, true},
         {"e", ActionKind::ask, ModifierHotkey::leftOption, true, true}},
        defaults);
    activations.applyHotkeyBindings();

    EXPECT_EQ(activations.mode(ActionKind::dictate), HotkeyActivationMode::holdToTalk);
    EXPECT_EQ(activations.mode(ActionKind::ask), HotkeyActivationMode::holdToTalk);
    EXPECT_EQ(activations.mode(ActionKind::translate), std::nullopt);
    EXPECT_EQ(activations.mode(ActionKind::polish), std::nullopt);
    EXPECT_EQ(activations.handle(ActionKind::translate, HotkeyEvent::hotkeyDown(1.0)),
              ActivationCommand::none);
    EXPECT_EQ(activations.handle(ActionKind::dictate, HotkeyEvent::hotkeyDown(1.0)),
              ActivationCommand::start);
    EXPECT_EQ(activations.handle(ActionKind::dictate, HotkeyEvent::hotkeyUp(1.1)),
              ActivationCommand::stop);
}

// A latched tap-to-toggle session is let go by a reset, and a rebuild forgets every state.
TEST_F(ActionActivationsTest, ResetAndRebuildDropTheLatch) {
    AppPreferences::setActivationMode(HotkeyActivationMode::tapToToggle, defaults);
    activations.applyHotkeyBindings();
    const auto latch = [this] {
        EXPECT_EQ(activations.handle(ActionKind::dictate, HotkeyEvent::hotkeyDown(1.0)),
                  ActivationCommand::start);
        EXPECT_EQ(activations.handle(ActionKind::dictate, HotkeyEvent::hotkeyUp(1.1)),
                  ActivationCommand::none);
    };
    latch();
    activations.reset(ActionKind::dictate);
    latch();  // the next press starts again instead of stopping
    activations.applyHotkeyBindings();
    latch();
}

}  // namespace
}  // namespace halvoro
