/*
 * Tests how a streamed assist response turns into events and decisions. AssistStreamReducer reads
 * each server-sent event by name and JSON data into an Emit, Finish or Ignore step, collecting the
 * token text. assistRoute and AssistRouteTracker choose between inserting the result and showing
 * it. AssistDoneAction decides what happens with the final text. The watchdog timer reports a
 * timeout when tokens stop coming; its tests run real time with test::waitUntil and test::spin.
 */
#include <gtest/gtest.h>

#include "Assist/AssistRouteTracker.h"
#include "Assist/AssistStreamReducer.h"
#include "Assist/AssistStreamWatchdogTimer.h"
#include "AssistPrinters.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

using Step = AssistStreamReducer::Step;
// Shared events for the tables: a replace meta, an answer meta and a heartbeat; token() wraps text
// as a token event.
const AssistEvent kReplace{AssistEvent::Meta{AssistDisposition::replace}};
const AssistEvent kAnswer{AssistEvent::Meta{AssistDisposition::answer}};
const AssistEvent kHeartbeat{AssistEvent::Heartbeat{}};
AssistEvent token(const QString& t) {
    return {AssistEvent::Token{t}};
}

}  // namespace

// The answer's characters are counted as its tokens come, across tokens that split one.
TEST(AssistStreamReducer, CountsTheCharactersOfTokensThatSplitThem) {
    // The tokens split characters. The combining accent arrives in the token after its e, the two
    // regional indicators of the flag come one per token, and CR and LF come apart. Each pair must
    // still count as one character.
    const QStringList tokens = {"e", "\u0301 ", "\U0001F1EB", "\U0001F1F7", "\r", "\n", "ok"};
    AssistStreamReducer reducer;
    for (const QString& text : tokens) {
        QString escaped = text;
        // CR and LF are escaped so each token's data is valid JSON; the reducer must decode them
        // back to raw characters for the joined text to match.
        escaped.replace("\r", "\\r").replace("\n", "\\n");
        reducer.reduce("token", QString(R"({"text":"%1"})").arg(escaped));
    }
    EXPECT_EQ(reducer.answer.text(), tokens.join(QString()));
    EXPECT_EQ(reducer.answer.characters(), 6);  // é, space, flag, CR LF, o, k
}

// By the table, event names match case-sensitively and unknown names are ignored. A comment (":")
// becomes a heartbeat. Meta yields answer for anything but the exact string replace, even for
// non-JSON data. Token data whose text is not a string finishes with a decode error that counts
// the data's UTF-8 bytes: é counts 2, so {"code":"é"} gives 13. Done finishes even when its data
// is not JSON. An error with upstream_timeout becomes a timeout with a fixed message; any other
// code keeps the server's message.
TEST(AssistStreamReducer, DecidesEachEventByName) {
    const QString unreadable = "The assistant produced an unreadable response. Please try again.";
    const struct {
        const char* name;
        QString event;
        QString data;
        Step expected;
    } cases[] = {
        {"meta replace",
         "meta",
         R"({"disposition":"replace"})",
         {AssistStreamReducer::Emit{kReplace}}},
        {"meta answer",
         "meta",
         R"({"disposition":"answer"})",
         {AssistStreamReducer::Emit{kAnswer}}},
        {"meta other case",
         "meta",
         R"({"disposition":"Replace"})",
         {AssistStreamReducer::Emit{kAnswer}}},
        {"meta number", "meta", R"({"disposition":1})", {AssistStreamReducer::Emit{kAnswer}}},
        {"meta not JSON", "meta", "replace", {AssistStreamReducer::Emit{kAnswer}}},
        {"token", "token", R"({"text":" hi","x":1})", {AssistStreamReducer::Emit{token(" hi")}}},
        {"token text a number",
         "token",
         R"({"text":3})",
         {AssistStreamReducer::Finish{
             {AssistEvent::Error{{ZemError::Code::cleanupFailed, unreadable,
                                  "assist: SSE JSON decode failed (10 bytes)"}}}}}},
        {"comment", ":", "anything", {AssistStreamReducer::Emit{kHeartbeat}}},
        {"done not JSON", "done", "bye", {AssistStreamReducer::Finish{{AssistEvent::Done{""}}}}},
        {"error upstream timeout",
         "error",
         R"({"code":"upstream_timeout","message":"m"})",
         {AssistStreamReducer::Finish{{AssistEvent::Error{
             {ZemError::Code::cleanupTimeout, "That took too long. Please try again.",
              "assist server: code=upstream_timeout"}}}}}},
        {"error unknown code",
         "error",
         R"({"code":"nope","message":"Server says no."})",
         {AssistStreamReducer::Finish{{AssistEvent::Error{
             {ZemError::Code::cleanupFailed, "Server says no.", "assist server: code=nope"}}}}}},
        {"error unreadable",
         "error",
         QString::fromUtf8(R"({"code":"é"})"),
         {AssistStreamReducer::Finish{
             {AssistEvent::Error{{ZemError::Code::cleanupFailed, unreadable,
                                  "assist: SSE JSON decode failed (13 bytes)"}}}}}},
        {"unknown name", "progress", "{}", {AssistStreamReducer::Ignore{}}},
        {"name in other case", "Token", R"({"text":"a"})", {AssistStreamReducer::Ignore{}}},
    };
    for (const auto& c : cases) {
        // A fresh reducer per case, so no text or state carries over between cases.
        AssistStreamReducer reducer;
        EXPECT_EQ(reducer.reduce(c.event, c.data), c.expected) << c.name;
    }
}

// Meta, comments and heartbeats add no text. The done event's own data is ignored, and Finish
// carries every token's text joined in order, whitespace and newlines kept.
TEST(AssistStreamReducer, OnlyTokensBuildTheFullText) {
    AssistStreamReducer reducer;
    reducer.reduce("meta", R"({"disposition":"replace"})");
    reducer.reduce("token", R"({"text":"Hello"})");
    reducer.reduce(":", "");
    reducer.reduce("meta", R"({"disposition":"answer"})");
    reducer.reduce("token", R"({"text":" \n world"})");
    EXPECT_EQ(reducer.reduce("done", R"({"version":"3"})"),
              (Step{AssistStreamReducer::Finish{{AssistEvent::Done{"Hello \n world"}}}}));
}

// By the table, translate and polish insert and ask shows whatever the disposition. Only selection
// follows it: it inserts on replace, and shows on answer or when no disposition arrived.
TEST(AssistRoute, FollowsModeAndDisposition) {
    using D = AssistDisposition;
    const struct {
        AssistMode mode;
        std::optional<D> disposition;
        AssistRoute expected;
    } cases[] = {
        {AssistMode::translate, D::answer, AssistRoute::injectReplacement},
        {AssistMode::translate, std::nullopt, AssistRoute::injectReplacement},
        {AssistMode::polish, D::answer, AssistRoute::injectReplacement},
        {AssistMode::selection, D::replace, AssistRoute::injectReplacement},
        {AssistMode::selection, D::answer, AssistRoute::showAnswer},
        {AssistMode::selection, std::nullopt, AssistRoute::showAnswer},
        {AssistMode::ask, D::replace, AssistRoute::showAnswer},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(assistRoute(c.mode, c.disposition), c.expected) << toRaw(c.mode).toStdString();
    }
}

// A cut text meant to be shown is still displayed as far as it was kept, but a cut text meant for
// insertion becomes the too-long error. Otherwise, shown text that is only whitespace is an
// EmptyAnswer. Insertion text that is whitespace or the "<EMPTY>" marker is hidden for translate
// and ask, and reported as nothing to insert for selection. Other insertion text goes in
// untrimmed.
TEST(AssistDoneAction, DependsOnRouteTextAndMode) {
    using A = AssistDoneAction;
    // The error every cut insertion must produce, built with the assist label.
    const A tooLong{A::SurfaceError{CappedAnswer::tooLongToInsert("assist")}};
    const struct {
        AssistRoute route;
        QString text;
        AssistMode mode;
        A expected;
        bool cut = false;
    } cases[] = {
        {AssistRoute::showAnswer, "Answer", AssistMode::ask, {A::DisplayAnswer{}}},
        {AssistRoute::showAnswer, " \n", AssistMode::selection, {A::EmptyAnswer{}}},
        {AssistRoute::injectReplacement,
         " two words ",
         AssistMode::polish,
         {A::Inject{" two words "}}},
        {AssistRoute::injectReplacement, "<EMPTY>\n", AssistMode::translate, {A::HideEmpty{}}},
        {AssistRoute::injectReplacement,
         "<EMPTY>\n",
         AssistMode::selection,
         {A::NothingToInsert{}}},
        {AssistRoute::injectReplacement, "   ", AssistMode::ask, {A::HideEmpty{}}},
        // A cut answer is shown as far as it was kept, and never inserted.
        {AssistRoute::showAnswer, "Answer", AssistMode::ask, {A::DisplayAnswer{}}, true},
        {AssistRoute::showAnswer, "Answer", AssistMode::selection, {A::DisplayAnswer{}}, true},
        {AssistRoute::injectReplacement, "Hallo", AssistMode::translate, tooLong, true},
        {AssistRoute::injectReplacement, "Words", AssistMode::polish, tooLong, true},
        {AssistRoute::injectReplacement, "Edit", AssistMode::selection, tooLong, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(A::make(c.mode, c.route, {c.text, c.cut}), c.expected)
            << c.text.toStdString() << (c.cut ? " (cut)" : "");
    }
}

// In selection mode the first meta or token fixes the route. A replace meta fixes insertion; an
// answer meta, or a token first, fixes showing. Later metas change nothing, and heartbeats do not
// count. A done after only heartbeats therefore has no route and ends as an EmptyAnswer. In ask
// and translate the route follows the mode whatever meta arrives.
TEST(AssistRouteTracker, FixesTheRouteOnceByTheFirstMetaOrToken) {
    const struct {
        const char* name;
        AssistMode mode;
        std::vector<AssistEvent> events;
        QString text;
        std::optional<AssistRoute> before;
        AssistDoneAction expected;
    } cases[] = {
        {"selection meta replace then tokens",
         AssistMode::selection,
         {kHeartbeat, kReplace, token("x")},
         "x",
         AssistRoute::injectReplacement,
         {AssistDoneAction::Inject{"x"}}},
        {"selection token first, later replace ignored",
         AssistMode::selection,
         {token("x"), kReplace},
         "x",
         AssistRoute::showAnswer,
         {AssistDoneAction::DisplayAnswer{}}},
        {"selection answer meta",
         AssistMode::selection,
         {kAnswer, kReplace},
         "x",
         AssistRoute::showAnswer,
         {AssistDoneAction::DisplayAnswer{}}},
        {"selection done before anything",
         AssistMode::selection,
         {kHeartbeat},
         "",
         std::nullopt,
         {AssistDoneAction::EmptyAnswer{}}},
        {"selection replace with empty text",
         AssistMode::selection,
         {kReplace},
         "<EMPTY>",
         AssistRoute::injectReplacement,
         {AssistDoneAction::NothingToInsert{}}},
        {"ask ignores meta",
         AssistMode::ask,
         {kReplace, token("a")},
         "a",
         AssistRoute::showAnswer,
         {AssistDoneAction::DisplayAnswer{}}},
        {"translate fixed at start",
         AssistMode::translate,
         {kAnswer},
         "Hallo",
         AssistRoute::injectReplacement,
         {AssistDoneAction::Inject{"Hallo"}}},
    };
    for (const auto& c : cases) {
        AssistRouteTracker tracker(c.mode);
        for (const auto& e : c.events) {
            tracker.note(e);
        }
        EXPECT_EQ(tracker.route(), c.before) << c.name;
        // doneAction applies the route fixed so far to the final text.
        EXPECT_EQ(tracker.doneAction({c.text}), c.expected) << c.name;
    }
    // note returns a route only for the event that fixes it: nullopt for a heartbeat, the route
    // for the first replace, and nullopt for the later answer.
    AssistRouteTracker selection(AssistMode::selection);
    EXPECT_EQ(selection.note(kHeartbeat), std::nullopt);
    EXPECT_EQ(selection.note(kReplace), AssistRoute::injectReplacement);
    EXPECT_EQ(selection.note(kAnswer), std::nullopt);
}

// The default watchdog allows 15000 ms for the first token and 30000 ms between tokens.
// timeoutError(false) reports a missing first token and timeoutError(true) an inter-token stall,
// each naming its own deadline in the debug detail.
TEST(AssistStreamWatchdog, TimeoutErrorTexts) {
    const AssistStreamWatchdog watchdog;
    EXPECT_EQ(watchdog, (AssistStreamWatchdog{15000, 30000}));
    EXPECT_EQ(
        watchdog.timeoutError(false),
        (ZemError{ZemError::Code::cleanupTimeout, "The assistant took too long. Please try again.",
                  "assist client watchdog: no first token within 15000 ms"}));
    EXPECT_EQ(watchdog.timeoutError(true).debugDetail,
              "assist client watchdog: inter-token stall after 30000 ms");
}

// A heartbeat keeps the run in its phase: before the first token it re-arms with the
// first-token deadline, after it with the inter-token one. Meta counts as a first token.
TEST(AssistStreamWatchdogTimer, HeartbeatsRearmWithThePhaseDeadline) {
    // Each case ends in a single firing whose detail shows which phase the run ended in.
    const struct {
        const char* name;
        std::vector<AssistEvent> events;
        const char* detail;
    } cases[] = {
        {"nothing", {}, "assist client watchdog: no first token within 60 ms"},
        {"heartbeat only", {kHeartbeat}, "assist client watchdog: no first token within 60 ms"},
        {"meta then heartbeat",
         {kAnswer, kHeartbeat},
         "assist client watchdog: inter-token stall after 90 ms"},
        {"token", {token("a")}, "assist client watchdog: inter-token stall after 90 ms"},
    };
    for (const auto& c : cases) {
        std::vector<ZemError> fired;
        // A 60 ms first-token and 90 ms inter-token deadline; every timeout fired is recorded in
        // fired.
        AssistStreamWatchdogTimer watchdog({60, 90},
                                           [&](const ZemError& e) { fired.push_back(e); });
        watchdog.start();
        for (const auto& e : c.events) {
            watchdog.note(e);
        }
        ASSERT_TRUE(test::waitUntil([&] { return !fired.empty(); })) << c.name;
        // Spinning another 120 ms, past the 90 ms inter-token deadline, shows the watchdog fires
        // once and does not re-arm itself.
        test::spin(120ms);
        ASSERT_EQ(fired.size(), 1u) << c.name;
        EXPECT_EQ(fired[0].debugDetail, c.detail) << c.name;
    }

    // Heartbeats every 50 ms keep a 250 ms first-token deadline from firing.
    std::vector<ZemError> fired;
    // Eight 50 ms waits make 400 ms in all, well past the 250 ms first-token deadline, so only the
    // heartbeat re-arms keep it quiet.
    AssistStreamWatchdogTimer watchdog({250, 400}, [&](const ZemError& e) { fired.push_back(e); });
    watchdog.start();
    for (int i = 0; i < 8; ++i) {
        test::spin(50ms);
        watchdog.note(kHeartbeat);
    }
    EXPECT_TRUE(fired.empty());
    // Done ends the watchdog: the following 300 ms pass the 250 ms deadline and nothing fires.
    watchdog.note({AssistEvent::Done{""}});
    test::spin(300ms);
    EXPECT_TRUE(fired.empty());
}
