/*
 * Drives SystemAccessibilityAuthorizer with scripted reads of the accessibility bus switch and
 * scripted answers to the request to turn it on, then checks the Trust it returns and how many
 * reads and requests it made. The first test fixes the decision for a single call. The second also
 * injects a clock and checks that an unanswered outcome skips both the read and the request for
 * kSilentFor, after which the switch is read again.
 */
#include <gtest/gtest.h>

#include <deque>

#include "Injector/SystemAccessibilityAuthorizer.h"

namespace halvoro {
namespace {

using Switch = AccessibilityBusStatus::Switch;
using Change = AccessibilityBusStatus::Change;
using Trust = AccessibilityAuthorizing::Trust;

// Only a switch that reads off and cannot be turned on refuses; a switch that does not
// answer is asked once and never asked to change.
TEST(SystemAccessibilityAuthorizerTest, OnlyAnOffSwitchThatStaysOffRefuses) {
    struct Case {
        const char* name;
        bool prompt;
        std::deque<Switch> reads;  // in order; the first is the check
        Change enable;
        Trust expected;
        int enables;
    };
    // The request is made only when prompting and the first read is off or missing. After a done
    // request a second read decides; a refused request gives denied and an unanswered one gives
    // unanswered, with no second read in either case.
    const std::vector<Case> cases{
        {"on", true, {Switch::on}, Change::done, Trust::trusted, 0},
        {"unanswered check", true, {Switch::unanswered}, Change::done, Trust::unanswered, 0},
        {"unanswered without prompt",
         false,
         {Switch::unanswered},
         Change::done,
         Trust::unanswered,
         0},
        {"off, turned on", true, {Switch::off, Switch::on}, Change::done, Trust::trusted, 1},
        {"off, refused", true, {Switch::off}, Change::refused, Trust::denied, 1},
        {"no service, refused", true, {Switch::missing}, Change::refused, Trust::denied, 1},
        {"off without prompt", false, {Switch::off}, Change::done, Trust::denied, 0},
        {"off, the request unanswered",
         true,
         {Switch::off},
         Change::unanswered,
         Trust::unanswered,
         1},
        {"off, turned on, the second read unanswered",
         true,
         {Switch::off, Switch::unanswered},
         Change::done,
         Trust::unanswered,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<Switch> reads = c.reads;
        int enables = 0;
        const SystemAccessibilityAuthorizer authorizer({
            [&] {
                // An extra read fails the case and answers missing; the emptiness check after the
                // call makes sure every scripted read was used.
                EXPECT_FALSE(reads.empty()) << "read once more than expected";
                if (reads.empty()) {
                    return Switch::missing;
                }
                const Switch next = reads.front();
                reads.pop_front();
                return next;
            },
            [&] {
                ++enables;
                return c.enable;
            },
        });
        EXPECT_EQ(authorizer.isTrusted(c.prompt), c.expected);
        EXPECT_EQ(enables, c.enables);
        EXPECT_TRUE(reads.empty());
    }
}

// A check the session bus left unanswered stands for the next ones for a while, so that each
// dictation does not wait its deadline again; after that the switch is asked again, and any
// answer ends the while at once.
TEST(SystemAccessibilityAuthorizerTest, AnUnansweredCheckIsRememberedForAWhile) {
    using namespace std::chrono_literals;
    using Clock = SystemAccessibilityAuthorizer::Clock;
    // The clock starts at its epoch, and each step advances it by that step's after.
    Clock::time_point now{};
    std::deque<Switch> reads;
    std::deque<Change> changes;
    int readCount = 0;
    int enableCount = 0;
    const SystemAccessibilityAuthorizer authorizer({
        [&] {
            ++readCount;
            const Switch next = reads.empty() ? Switch::unanswered : reads.front();
            if (!reads.empty()) {
                reads.pop_front();
            }
            return next;
        },
        [&] {
            ++enableCount;
            const Change next = changes.empty() ? Change::unanswered : changes.front();
            if (!changes.empty()) {
                changes.pop_front();
            }
            return next;
        },
        [&] { return now; },
    });
    const auto silent = SystemAccessibilityAuthorizer::kSilentFor;
    struct Step {
        const char* name;
        Clock::duration after;  // since the previous step
        std::deque<Switch> reads;
        std::deque<Change> changes;
        Trust expected;
        int readsMade;
        int enablesMade;
    };
    // The times add up: the unanswered read at 0 still stands at 1 s and at silent - 1 s, and at
    // exactly silent the switch is read again. An unanswered request to turn it on is remembered
    // the same way, with reads and requests both skipped, until silent later.
    const std::vector<Step> steps{
        {"unanswered", 0s, {Switch::unanswered}, {}, Trust::unanswered, 1, 0},
        {"soon after: not asked", 1s, {}, {}, Trust::unanswered, 0, 0},
        {"just before the while ends", silent - 2s, {}, {}, Trust::unanswered, 0, 0},
        {"the while over: asked, answered", 1s, {Switch::on}, {}, Trust::trusted, 1, 0},
        {"an answer ended it: asked again",
         1s,
         {Switch::off, Switch::on},
         {Change::done},
         Trust::trusted,
         2,
         1},
        {"the request to enable unanswered",
         1s,
         {Switch::off},
         {Change::unanswered},
         Trust::unanswered,
         1,
         1},
        {"remembered too", 1s, {}, {}, Trust::unanswered, 0, 0},
        {"asked once the while is over",
         silent,
         {Switch::missing},
         {Change::refused},
         Trust::denied,
         1,
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        now += step.after;
        reads = step.reads;
        changes = step.changes;
        // Counts restart each step, so readsMade and enablesMade are per call.
        readCount = enableCount = 0;
        EXPECT_EQ(authorizer.isTrusted(true), step.expected);
        EXPECT_EQ(readCount, step.readsMade);
        EXPECT_EQ(enableCount, step.enablesMade);
    }
}

}  // namespace
}  // namespace halvoro
