#include <gtest/gtest.h>

#include "EventPrinters.h"
#include "LLM/CleanupEventAction.h"
#include "LLM/CleanupOutcome.h"
#include "LLM/CleanupStreamWatchdogTimer.h"
#include "LLM/ProxyHTTPErrorEnvelope.h"
#include "support/TestUtil.h"

using namespace halvoro;

TEST(CleanupOutcome, EmptyOnlyForBlankOrTheSentinel) {
    const struct {
        QString text;
        CleanupOutcome expected;
    } cases[] = {
        {"", {CleanupOutcome::Empty{}}},
        {" \n\t\u3000", {CleanupOutcome::Empty{}}},
        {"\n <EMPTY> \n", {CleanupOutcome::Empty{}}},
        {"<empty>", {CleanupOutcome::Inject{"<empty>"}}},
        {"<EMPTY>.", {CleanupOutcome::Inject{"<EMPTY>."}}},
        {"Hello there  \n", {CleanupOutcome::Inject{"Hello there  \n"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CleanupOutcome::from(c.text), c.expected) << c.text.toStdString();
    }
}

TEST(CleanupEventAction, MapsEachEvent) {
    const ZemError error{ZemError::Code::cleanupFailed, "m", "d"};
    EXPECT_EQ(CleanupEventAction::from({CleanupEvent::Token{" a"}}),
              (CleanupEventAction{CleanupEventAction::AppendToken{" a"}}));
    EXPECT_EQ(CleanupEventAction::from({CleanupEvent::Done{"Hi "}}),
              (CleanupEventAction{CleanupEventAction::Inject{"Hi "}}));
    EXPECT_EQ(CleanupEventAction::from({CleanupEvent::Done{" <EMPTY>"}}),
              (CleanupEventAction{CleanupEventAction::HideEmpty{}}));
    EXPECT_EQ(CleanupEventAction::from({CleanupEvent::Error{error}}),
              (CleanupEventAction{CleanupEventAction::SurfaceError{error}}));
}

TEST(ProxyHTTPErrorEnvelope, DecodesOnlyTheFullShape) {
    EXPECT_EQ(ProxyHTTPErrorEnvelope::decode(
                  R"({"error":{"code":"rate_limited","message":"slow down","x":1},"y":2})"),
              (ProxyHTTPErrorEnvelope{{"rate_limited", "slow down"}}));
    for (const char* body : {"", "not json", "[]", R"({"error":{"code":"c"}})",
                             R"({"error":{"code":"c","message":7}})",
                             R"({"code":"c","message":"m"})", R"({"error":"c"})"}) {
        EXPECT_EQ(ProxyHTTPErrorEnvelope::decode(body), std::nullopt) << body;
    }
}

TEST(CleanupStreamWatchdog, TimeoutErrorNamesTheDeadlineThatPassed) {
    const CleanupStreamWatchdog watchdog;
    EXPECT_EQ(watchdog, (CleanupStreamWatchdog{8000, 20000}));
    EXPECT_EQ(watchdog.timeoutError(false),
              (ZemError{ZemError::Code::cleanupTimeout, "Cleanup took too long. Please try again.",
                        "client watchdog: no first token within 8000 ms"}));
    EXPECT_EQ(watchdog.timeoutError(true).debugDetail,
              "client watchdog: inter-token stall after 20000 ms");
}

TEST(CleanupStreamWatchdogTimer, FiresOnceForTheMissingFirstToken) {
    std::vector<ZemError> fired;
    CleanupStreamWatchdogTimer watchdog({40, 5000}, [&](const ZemError& e) { fired.push_back(e); });
    watchdog.start();
    ASSERT_TRUE(test::waitUntil([&] { return !fired.empty(); }));
    test::spin(std::chrono::milliseconds(100));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].debugDetail, "client watchdog: no first token within 40 ms");
}

TEST(CleanupStreamWatchdogTimer, TokensRearmAndTheEndStopsIt) {
    std::vector<ZemError> fired;
    CleanupStreamWatchdogTimer watchdog({5000, 60}, [&](const ZemError& e) { fired.push_back(e); });
    watchdog.start();
    watchdog.note({CleanupEvent::Token{"a"}});
    EXPECT_TRUE(watchdog.hadFirstToken());
    ASSERT_TRUE(test::waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired[0].debugDetail, "client watchdog: inter-token stall after 60 ms");

    fired.clear();
    watchdog.start();
    EXPECT_FALSE(watchdog.hadFirstToken());
    watchdog.note({CleanupEvent::Token{"a"}});
    watchdog.note({CleanupEvent::Done{"a"}});
    test::spin(std::chrono::milliseconds(150));
    EXPECT_TRUE(fired.empty());
}
