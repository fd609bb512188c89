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

}  // namespace
}  // namespace halvoro
