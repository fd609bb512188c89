/*
 * Tests the pure rules applied to cleanup results: CleanupOutcome decides between hiding and
 * inserting, CleanupEventAction maps each stream event to a UI action, and CappedAnswer keeps
 * whole characters up to the UTF-16 cap while counting everything received. The rest cover
 * decoding of the proxy's HTTP error envelope and the watchdog's deadlines, errors and timer
 * behaviour.
 */
#include <gtest/gtest.h>

#include "EventPrinters.h"
#include "LLM/CappedAnswer.h"
#include "LLM/CleanupEventAction.h"
#include "LLM/CleanupOutcome.h"
#include "LLM/CleanupStreamWatchdogTimer.h"
#include "LLM/ProxyHTTPErrorEnvelope.h"
#include "support/TestUtil.h"

using namespace halvoro;

// Text that is blank once trimmed, or whose trimmed form is exactly "<EMPTY>", is Empty; the
// sentinel is case-sensitive and must stand alone. Inject keeps the text untrimmed.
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

// A token appends, done injects or hides by the CleanupOutcome rule, and an error is surfaced
// unchanged.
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
    // A cut text is never inserted, however it reads.
    EXPECT_EQ(CleanupEventAction::from({CleanupEvent::Done{"Hi ", true}}),
              (CleanupEventAction{
                  CleanupEventAction::SurfaceError{CappedAnswer::tooLongToInsert("cleanup")}}));
}

TEST(CappedAnswer, KeepsWholeCharactersUpToTheCap) {
    constexpr qsizetype cap = AnswerCap::kUTF16Units;
    const QString flagF = QString::fromUtf8("\U0001F1EB");
    const QString flagR = QString::fromUtf8("\U0001F1F7");
    const struct {
        const char* name;
        QStringList tokens;
        qsizetype kept;        // UTF-16 units
        qsizetype lastPassed;  // of the last token, what goes on to the consumer
        // Example rows: (cap − 3) + 5 = cap + 2, so only "bcd" is kept, yet all 5 units are passed
        // on; (cap − 10) + 1000 passes 10 up to the cap plus 64 more, 74 in all. A surrogate pair,
        // flag pair or letter with a combining mark that would straddle the cap is left out whole,
        // keeping fewer than cap units.
        bool cut;
    } cases[] = {
        {"an answer that fills the cap", {QString(cap - 5, 'a'), "bcdef"}, cap, 5, false},
        {"the token past the cap keeps what fits", {QString(cap - 3, 'a'), "bcdef"}, cap, 5, true},
        {"the passed-on start of a long token stops a little past the cap",
         {QString(cap - 10, 'a'), QString(1000, 'b')},
         cap,
         10 + 64,
         true},
        {"a surrogate pair across the cap is left out",
         {QString(cap - 1, 'a'), QString::fromUtf8("\U0001F44D") + "z"},
         cap - 1,
         3,
         true},
        {"a flag whose second half comes past the cap is left out whole",
         {QString(cap - 2, 'a'), flagF, flagR},
         cap - 2,
         2,
         true},
        {"a mark that would take the last letter past the cap leaves it out",
         {QString(cap - 1, 'a'), "e", QString::fromUtf8("\u0301")},
         cap - 1,
         1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CappedAnswer answer;
        QString lastPassed;
        qint64 sent = 0;
        for (const QString& token : c.tokens) {
            lastPassed = answer.append(token);
            sent += token.size();
        }
        EXPECT_EQ(answer.isCut(), c.cut);
        EXPECT_EQ(answer.text().size(), c.kept);
        // Every kept character here is a single unit, so the character count equals the unit
        // count.
        EXPECT_EQ(answer.characters(), c.kept);  // one unit per kept character here
        EXPECT_EQ(lastPassed, c.tokens.last().left(c.lastPassed));
        // receivedUnits counts every unit given, including the part cut off.
        EXPECT_EQ(answer.receivedUnits(), sent);
        if (c.cut) {
            // After a cut, append passes nothing on and no longer counts what it receives.
            EXPECT_TRUE(answer.append("more").isEmpty());
            EXPECT_EQ(answer.receivedUnits(), sent) << "nothing is taken after the cut";
        }
    }
}

TEST(ProxyHTTPErrorEnvelope, DecodesOnlyTheFullShape) {
    // Needs an "error" object with string code and message; extra keys inside or outside it are
    // ignored.
    EXPECT_EQ(ProxyHTTPErrorEnvelope::decode(
                  R"({"error":{"code":"rate_limited","message":"slow down","x":1},"y":2})"),
              (ProxyHTTPErrorEnvelope{{"rate_limited", "slow down"}}));
    // Rejected shapes: an empty or non-JSON body, an array, a missing or non-string message,
    // fields not inside "error", and "error" as a plain string.
    for (const char* body : {"", "not json", "[]", R"({"error":{"code":"c"}})",
                             R"({"error":{"code":"c","message":7}})",
                             R"({"code":"c","message":"m"})", R"({"error":"c"})"}) {
        EXPECT_EQ(ProxyHTTPErrorEnvelope::decode(body), std::nullopt) << body;
    }
}

TEST(CleanupStreamWatchdog, TimeoutErrorNamesTheDeadlineThatPassed) {
    const CleanupStreamWatchdog watchdog;
    // Default deadlines are 8000 ms for the first token and 20000 ms between tokens.
    EXPECT_EQ(watchdog, (CleanupStreamWatchdog{8000, 20000}));
    // timeoutError(false) names the first-token deadline and timeoutError(true) the inter-token
    // one; the user message is the same.
    EXPECT_EQ(watchdog.timeoutError(false),
              (ZemError{ZemError::Code::cleanupTimeout, "Cleanup took too long. Please try again.",
                        "client watchdog: no first token within 8000 ms"}));
    EXPECT_EQ(watchdog.timeoutError(true).debugDetail,
              "client watchdog: inter-token stall after 20000 ms");
}

TEST(CleanupStreamWatchdogTimer, FiresOnceForTheMissingFirstToken) {
    std::vector<ZemError> fired;
    // With a 40 ms first-token deadline and no events, the callback fires once and not again
    // within the following 100 ms.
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
    // After a token the inter-token deadline, 60 ms here, takes over from the 5000 ms first-token
    // one.
    watchdog.note({CleanupEvent::Token{"a"}});
    EXPECT_TRUE(watchdog.hadFirstToken());
    ASSERT_TRUE(test::waitUntil([&] { return !fired.empty(); }));
    EXPECT_EQ(fired[0].debugDetail, "client watchdog: inter-token stall after 60 ms");

    fired.clear();
    // start() rearms the timer and clears hadFirstToken, so one timer can serve consecutive runs.
    watchdog.start();
    EXPECT_FALSE(watchdog.hadFirstToken());
    watchdog.note({CleanupEvent::Token{"a"}});
    // A terminal event stops the timer: nothing fires across 150 ms, well past the 60 ms deadline.
    watchdog.note({CleanupEvent::Done{"a"}});
    test::spin(std::chrono::milliseconds(150));
    EXPECT_TRUE(fired.empty());
}
