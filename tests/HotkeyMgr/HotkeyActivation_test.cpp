/*
 * Tests HotkeyActivation, a state machine turning key events into a start, stop or no command. In
 * tapToToggle a press from idle starts and keeps its timestamp; a release shorter than the
 * threshold latches, an equal or longer one stops; a press while latched stops and then waits for
 * its release before returning to idle. holdToTalk stays idle, mapping each press to start and
 * each release to stop. permissionLost and registrationFailed change nothing in either mode.
 * toggleIn reaches each state by replaying real key events, and terminalHeal is checked against a
 * table of capture state and mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HotkeyMgr/HotkeyActivation.h"

using namespace halvoro;

namespace {

using State = HotkeyActivation::State;
using Command = ActivationCommand;

const HotkeyEvent kPermissionLost = HotkeyEvent::permissionLost();
const HotkeyEvent kRegistrationFailed = HotkeyEvent::registrationFailed();

HotkeyEvent down(double t) {
    return HotkeyEvent::hotkeyDown(t);
}
HotkeyEvent up(double t) {
    return HotkeyEvent::hotkeyUp(t);
}

// A tap-to-toggle activation (threshold 0.3) driven into `state` by key events;
// heldFromStart is reached by a press at 10.0.
HotkeyActivation toggleIn(State::Kind state) {
    HotkeyActivation activation(HotkeyActivationMode::tapToToggle, 0.3);
    std::vector<HotkeyEvent> path;
    // With threshold 0.3 and a press at 10.0, the release at 10.1 is 0.1 later, short enough to
    // latch, and the press at 11.0 from latched stops.
    switch (state) {
        case State::Kind::idle:
            break;
        case State::Kind::heldFromStart:
            path = {down(10.0)};
            break;
        case State::Kind::latched:
            path = {down(10.0), up(10.1)};
            break;
        case State::Kind::stoppingAwaitingRelease:
            path = {down(10.0), up(10.1), down(11.0)};
            break;
    }
    for (const HotkeyEvent& event : path) {
        activation.handle(event);
    }
    return activation;
}

// One table row: the state toggleIn builds, the event fed in, and the expected state and command
// afterwards.
struct TransitionRow {
    const char* name;
    State::Kind before;
    HotkeyEvent event;
    State after;
    Command command;
};

}  // namespace

// Rows are grouped by starting state. A second press while held keeps the first timestamp 10.0, so
// the hold is still measured from the original press.
TEST(HotkeyActivation, TapToToggleTransitionTable) {
    using K = State::Kind;
    const std::vector<TransitionRow> rows = {
        {"idle press starts", K::idle, down(20.0), State::heldFromStart(20.0), Command::start},
        {"idle release ignored", K::idle, up(20.0), State::idle(), Command::none},
        {"idle permissionLost", K::idle, kPermissionLost, State::idle(), Command::none},
        {"idle registrationFailed", K::idle, kRegistrationFailed, State::idle(), Command::none},

        {"held second press", K::heldFromStart, down(10.1), State::heldFromStart(10.0),
         Command::none},
        {"held short release latches", K::heldFromStart, up(10.2), State::latched(), Command::none},
        {"held release just under threshold latches", K::heldFromStart, up(10.2999),
         State::latched(), Command::none},
        {"held release at 10.3 stops", K::heldFromStart, up(10.3), State::idle(), Command::stop},
        {"held long release stops", K::heldFromStart, up(12.0), State::idle(), Command::stop},
        {"held permissionLost", K::heldFromStart, kPermissionLost, State::heldFromStart(10.0),
         Command::none},
        {"held registrationFailed", K::heldFromStart, kRegistrationFailed,
         State::heldFromStart(10.0), Command::none},

        {"latched press stops", K::latched, down(15.0), State::stoppingAwaitingRelease(),
         Command::stop},
        {"latched release ignored", K::latched, up(15.0), State::latched(), Command::none},
        {"latched permissionLost", K::latched, kPermissionLost, State::latched(), Command::none},
        {"latched registrationFailed", K::latched, kRegistrationFailed, State::latched(),
         Command::none},

        {"stopping press ignored", K::stoppingAwaitingRelease, down(12.0),
         State::stoppingAwaitingRelease(), Command::none},
        {"stopping release returns to idle", K::stoppingAwaitingRelease, up(12.0), State::idle(),
         Command::none},
        {"stopping permissionLost", K::stoppingAwaitingRelease, kPermissionLost,
         State::stoppingAwaitingRelease(), Command::none},
        {"stopping registrationFailed", K::stoppingAwaitingRelease, kRegistrationFailed,
         State::stoppingAwaitingRelease(), Command::none},
    };
    for (const TransitionRow& row : rows) {
        SCOPED_TRACE(row.name);
        HotkeyActivation activation = toggleIn(row.before);
        // Guards the table: if toggleIn stopped reaching its target state, every row below would
        // test the wrong thing.
        ASSERT_EQ(activation.state().kind, row.before);
        EXPECT_EQ(activation.handle(row.event), row.command);
        EXPECT_EQ(activation.state(), row.after);
    }
}

// Press lengths 0.3, 0.25 and 0.5 against threshold 0.3: only 0.25 latches, so a release exactly
// at the threshold counts as a hold. A custom threshold of 1.0 makes a 0.9 press a tap, and the
// one-argument constructor defaults to 0.3.
TEST(HotkeyActivation, HoldThresholdComparisonIsStrict) {
    struct Row {
        double downAt;
        double upAt;
        Command release;
    };
    // The same threshold as a press length: a hold, so the release stops.
    for (const Row& row : {Row{0.0, 0.3, Command::stop}, Row{1.0, 1.25, Command::none},
                           Row{2.0, 2.5, Command::stop}}) {
        SCOPED_TRACE(row.upAt);
        HotkeyActivation activation(HotkeyActivationMode::tapToToggle, 0.3);
        EXPECT_EQ(activation.handle(down(row.downAt)), Command::start);
        EXPECT_EQ(activation.handle(up(row.upAt)), row.release);
    }
    HotkeyActivation custom(HotkeyActivationMode::tapToToggle, 1.0);
    custom.handle(down(0.0));
    EXPECT_EQ(custom.handle(up(0.9)), Command::none);
    EXPECT_EQ(HotkeyActivation(HotkeyActivationMode::tapToToggle).holdThreshold(), 0.3);
}

// The final press at 30.0 answers start, showing the hold that stopped at 21.0 left the machine
// idle.
TEST(HotkeyActivation, TapToToggleFullCycle) {
    HotkeyActivation activation(HotkeyActivationMode::tapToToggle, 0.3);
    const std::vector<std::pair<HotkeyEvent, Command>> steps = {
        {down(10.0), Command::start}, {up(10.2), Command::none},  // tap: stays on
        {down(15.0), Command::stop},  {up(15.1), Command::none},  // second tap stops it
        {down(20.0), Command::start}, {up(21.0), Command::stop},  // a hold stops on release
        {down(30.0), Command::start},
    };
    for (const auto& [event, command] : steps) {
        EXPECT_EQ(activation.handle(event), command) << event.timestamp;
    }
}

// Repeated presses each answer start and repeated releases each answer stop, since state() stays
// idle after every event; permission and registration events give none.
TEST(HotkeyActivation, HoldToTalkIgnoresHistory) {
    HotkeyActivation activation(HotkeyActivationMode::holdToTalk, 0.3);
    const std::vector<std::pair<HotkeyEvent, Command>> steps = {
        {down(1.0), Command::start},      {down(1.1), Command::start},
        {up(1.2), Command::stop},         {up(1.3), Command::stop},
        {kPermissionLost, Command::none}, {kRegistrationFailed, Command::none},
        {down(1.4), Command::start},      {up(9.0), Command::stop},
    };
    for (const auto& [event, command] : steps) {
        EXPECT_EQ(activation.handle(event), command) << event.timestamp;
        EXPECT_EQ(activation.state(), State::idle());
    }
}

// Reset must clear any state, a latch included, so the next press at 50.0 starts a fresh session.
TEST(HotkeyActivation, ResetReturnsToIdleFromEveryState) {
    using K = State::Kind;
    for (K kind : {K::idle, K::heldFromStart, K::latched, K::stoppingAwaitingRelease}) {
        HotkeyActivation activation = toggleIn(kind);
        activation.reset();
        EXPECT_EQ(activation.state(), State::idle());
        EXPECT_EQ(activation.handle(down(50.0)), Command::start);
    }
}

// Only tapToToggle asks for healing: it always resets the latch and stops capture only while
// capturing; holdToTalk asks for neither.
TEST(HotkeyActivation, TerminalHealTable) {
    struct Row {
        bool capturing;
        HotkeyActivationMode mode;
        HotkeyActivation::TerminalHeal heal;
    };
    const std::vector<Row> rows = {
        {true, HotkeyActivationMode::tapToToggle, {.stopCapture = true, .resetLatch = true}},
        {false, HotkeyActivationMode::tapToToggle, {.stopCapture = false, .resetLatch = true}},
        {true, HotkeyActivationMode::holdToTalk, {.stopCapture = false, .resetLatch = false}},
        {false, HotkeyActivationMode::holdToTalk, {.stopCapture = false, .resetLatch = false}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(HotkeyActivation::terminalHeal(row.capturing, row.mode), row.heal)
            << row.capturing << " " << static_cast<int>(row.mode);
    }
}

TEST(HotkeyActivation, HealOfALatchedSessionLetsTheNextPressStart) {
    HotkeyActivation activation = toggleIn(State::Kind::latched);
    // Without the heal, the next press would answer stop.
    EXPECT_EQ(toggleIn(State::Kind::latched).handle(down(40.0)), Command::stop);

    // Not capturing, so only resetLatch is asked for; the test applies it by calling reset.
    const auto heal = HotkeyActivation::terminalHeal(false, activation.mode());
    ASSERT_TRUE(heal.resetLatch);
    activation.reset();
    EXPECT_EQ(activation.state(), State::idle());
    EXPECT_EQ(activation.handle(down(40.0)), Command::start);
}
