/*
 * Tests URLSessionAssistClient against local peers that script server-sent event responses. It
 * covers the order of meta, heartbeat and token events, how each kind of failure becomes one final
 * Error event, cancelling, the answer-length cap, the watchdog and how server error text is
 * logged. The fixture's run helper starts one stream with a fixed selection request and collects
 * every event the client passes on. It waits for a terminal event, then spins a little longer so
 * that an event arriving after the end would still show up. Expected runs are whole event vectors
 * compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include "Assist/AssistStreamWatchdogTimer.h"
#include "Assist/URLSessionAssistClient.h"
#include "AssistPrinters.h"
#include "EventStreamPeer.h"
#include "Support/AnswerCap.h"
#include "ThreadedStreamPeer.h"
#include "support/Auth/LogCapture.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/LineHandler.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace halvoro::test;
using namespace std::chrono_literals;

namespace {

// Shorthands that build each kind of AssistEvent, so expected runs read as plain lists.
AssistEvent token(const QString& t) {
    return {AssistEvent::Token{t}};
}
AssistEvent done(const QString& t) {
    return {AssistEvent::Done{t}};
}
AssistEvent meta(AssistDisposition d) {
    return {AssistEvent::Meta{d}};
}
AssistEvent failed(ZemError::Code code, const QString& message, const QString& detail) {
    return {AssistEvent::Error{{code, message, detail}}};
}
const AssistEvent kHeartbeat{AssistEvent::Heartbeat{}};

class AssistClientTest : public ::testing::Test {
  protected:
    // The handle is held in a local until return, because dropping it cancels the stream, as the
    // cancelling test shows.
    std::vector<AssistEvent> run(URLSessionAssistClient& through) {
        std::vector<AssistEvent> events;
        auto handle = through.stream(body, [&](const AssistEvent& e) { events.push_back(e); });
        waitUntil([&] { return !events.empty() && events.back().isTerminal(); });
        spin(30ms);
        return events;
    }
    std::vector<AssistEvent> run() { return run(client); }

    EventStreamPeer peer;
    FakeAccessTokenProvider tokens;
    // The third argument is the limit for a stream that stalls; the stall case below uses its own
    // client with 250 ms.
    URLSessionAssistClient client{peer.url("/v1/assist"), tokens, 2s};
    AssistRequestBody body{AssistRequestBody::Selection{"shorter", "A long sentence.", "neutral",
                                                        std::nullopt, "en", "simplified"}};
};

TEST_F(AssistClientTest, StreamsMetaHeartbeatsAndTokensInOrder) {
    peer.respondWith(PeerResponse::events()
                         .send(":ok\n")
                         .send(sse::event("meta", R"({"disposition":"replace"})"), 10)
                         .send(sse::token("Short"), 10)
                         .send("event: token\ndata: {\"text\":\" one\"}\n: beat\n\n", 10)
                         .send(sse::event("meta", R"({"disposition":"sideways"})"), 0)
                         .send(sse::event("usage", "{}"), 0)
                         .send(sse::done("7"), 10)
                         .send(sse::token("after the end"), 0));
    // Traced: the ":ok" comment becomes the first heartbeat. The ": beat" comment is read before
    // the blank line that ends its event, so its heartbeat comes ahead of " one". The unknown
    // disposition "sideways" is passed on as answer, and the usage event yields nothing. Done
    // carries the streamed "Short one" rather than its own data, and the token after it is
    // dropped.
    EXPECT_EQ(run(), (std::vector<AssistEvent>{
                         kHeartbeat, meta(AssistDisposition::replace), token("Short"), kHeartbeat,
                         token(" one"), meta(AssistDisposition::answer), done("Short one")}));
    ASSERT_EQ(peer.requests().size(), 1u);
    const auto& request = peer.requests()[0];
    EXPECT_EQ(request.path, "/v1/assist");
    EXPECT_EQ(request.header("Accept"), "text/event-stream");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    // test-token is the fake provider's token when no script is set.
    EXPECT_EQ(request.header("Authorization"), "Bearer test-token");
    EXPECT_EQ(request.body, body.toJson());
}

// Each expected detail carries figures from its input: 10 bytes is the length of the rejected data
// {"text":1}, and 2 chars is the streamed "ab". A 201 still counts as an error status, and a 401
// maps to sessionExpired only when its envelope's code is unauthorized.
TEST_F(AssistClientTest, FailuresEndTheRunWithTheAssistantTexts) {
    const QString problem = "The assistant had a problem. Please try again.";
    const auto withStatus = [](PeerResponse response, int status) {
        response.status = status;
        return response;
    };
    const struct {
        const char* name;
        PeerResponse response;
        std::vector<AssistEvent> expected;
    } cases[] = {
        {"server error event",
         PeerResponse::events().send(sse::token("a") + sse::error("upstream_timeout", "slow")),
         {token("a"),
          failed(ZemError::Code::cleanupTimeout, "That took too long. Please try again.",
                 "assist server: code=upstream_timeout")}},
        {"unreadable token stops reading",
         PeerResponse::events().send(sse::event("token", R"({"text":1})") + sse::done()),
         {failed(ZemError::Code::cleanupFailed,
                 "The assistant produced an unreadable response. Please try again.",
                 "assist: SSE JSON decode failed (10 bytes)")}},
        {"end without done",
         PeerResponse::events().send(sse::token("ab") + "event: done\n\n"),
         {token("ab"), failed(ZemError::Code::cleanupFailed,
                              "The assistant ended unexpectedly. Please try again.",
                              "assist: stream closed without done/error (got 2 chars)")}},
        {"201 is an error status",
         withStatus(PeerResponse::events().send(sse::token("a") + sse::done()), 201),
         {failed(ZemError::Code::cleanupFailed, problem, "assist HTTP 201, unparsed body")}},
        {"401 unauthorized envelope",
         PeerResponse::plain(401, sse::envelope("unauthorized", "Token expired")),
         {failed(ZemError::Code::sessionExpired,
                 QString::fromUtf8("Your session expired \u2014 sign in again."),
                 "assist server: code=unauthorized")}},
        {"401 empty",
         PeerResponse::plain(401, ""),
         {failed(ZemError::Code::cleanupFailed, problem, "assist HTTP 401, unparsed body")}},
        {"500 with its own message",
         PeerResponse::plain(500, sse::envelope("kaput", "Broken.")),
         {failed(ZemError::Code::cleanupFailed, "Broken.", "assist server: code=kaput")}},
    };
    // One peer serves every case, each replacing the scripted response before its run.
    for (const auto& c : cases) {
        peer.respondWith(c.response);
        EXPECT_EQ(run(), c.expected) << c.name;
    }
}

TEST_F(AssistClientTest, TokenAndTransportFailures) {
    const ZemError expired{ZemError::Code::sessionExpired, "Your session expired",
                           "refresh failed"};
    // The provider's first answer is the scripted error, so this run fails before any request is
    // sent, and t is left for the next request.
    tokens.script({std::unexpected(expired), QString("t")});
    EXPECT_EQ(run(), std::vector<AssistEvent>{{AssistEvent::Error{expired}}});
    EXPECT_TRUE(peer.requests().empty());

    peer.respondWith(
        PeerResponse::events().send(sse::token("x")).endWith(PeerResponse::Ending::cutOff));
    auto cut = run();
    ASSERT_EQ(cut.size(), 2u);
    // The first event is the token x that was sent before the cut.
    const auto& error = std::get<AssistEvent::Error>(cut[1].value).error;
    EXPECT_EQ(error.code, ZemError::Code::networkUnreachable);
    EXPECT_EQ(error.userMessage, "Couldn't reach the assistant service.");
    EXPECT_TRUE(error.debugDetail.startsWith("assist transport error: QNetworkReply "));

    URLSessionAssistClient impatient(peer.url("/v1/assist"), tokens, 250ms);
    peer.respondWith(PeerResponse::events().send(":hb\n").endWith(PeerResponse::Ending::stall));
    // The heartbeat arrives, then silence until the 250 ms limit ends the run as unreachable.
    auto stalled = run(impatient);
    ASSERT_EQ(stalled.size(), 2u);
    EXPECT_EQ(stalled[0], kHeartbeat);
    EXPECT_EQ(std::get<AssistEvent::Error>(stalled[1].value).error.code,
              ZemError::Code::networkUnreachable);
}

TEST_F(AssistClientTest, CancellingEndsTheStreamWithoutAnEvent) {
    std::vector<AssistEvent> events;
    client.stream(body, [&](const AssistEvent& e) { events.push_back(e); });  // dropped at once
    spin(100ms);
    // Dropping the handle straight away means no request ever reaches the peer.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(peer.requests().empty());

    PeerResponse silent;
    // withholdHead keeps the peer from sending a response head, so the request stays in flight
    // until cancelled.
    silent.withholdHead = true;
    peer.respondWith(silent);
    auto inFlight = client.stream(body, [&](const AssistEvent& e) { events.push_back(e); });
    ASSERT_TRUE(waitUntil([&] { return peer.requests().size() == 1; }));
    // Cancelling closes the connection, which the peer counts, and delivers no event at all, not
    // even an error.
    inFlight->cancel();
    ASSERT_TRUE(waitUntil([&] { return peer.abandonedByClient() == 1; }));
    spin(50ms);
    EXPECT_TRUE(events.empty());
}

// A 100 MB answer: the client passes on its start up to the cap, ends the run with the kept
// text marked cut, and stops reading; a consumer that cancels at the last token gets no end.
TEST_F(AssistClientTest, AnAnswerPastTheCapIsCutAndItsStreamCancelled) {
    halvoro::test::LogCapture log("com.halvoro.Halvoro.assist");
    constexpr qsizetype cap = AnswerCap::kUTF16Units;
    constexpr int whole = cap / ThreadedStreamPeer::kLongAnswerTokenUnits;  // 262 tokens fit
    ThreadedStreamPeer huge(ThreadedStreamPeer::longAnswer(
        100'000'000, sse::event("meta", R"({"disposition":"replace"})")));
    URLSessionAssistClient hugeClient(huge.url("/v1/assist"), tokens, 5s);
    const auto events = run(hugeClient);
    // The run is whole+3 events long: the event at whole+1 is a partial token, and the last is a
    // Done holding exactly cap characters with its cut flag set.
    ASSERT_EQ(events.size(), static_cast<std::size_t>(whole + 3));
    EXPECT_EQ(events[whole + 1], token(QString(cap % 1000 + 64, 'w')));
    EXPECT_EQ(events.back(), (AssistEvent{AssistEvent::Done{QString(cap, 'w'), true}}));
    EXPECT_TRUE(waitUntil([&] { return huge.abandonedByClient() == 1; }));
    // What the connection and the reply's bounded buffer hold, far from the whole answer.
    EXPECT_LT(huge.bodyBytesSent(), 30'000'000);
    // The logged length 262144 is the cap itself, the same figure as in the cut message.
    EXPECT_TRUE(log.contains("info assist done version=? length=262144"));
    EXPECT_TRUE(log.contains(
        "error assist answer cut at 262144 UTF-16 units: 263000 received; stream cancelled"));

    std::vector<AssistEvent> cancelled;
    std::unique_ptr<Cancellable> handle;
    // The second run cancels from inside the callback on the whole+2nd event, the partial token,
    // so the Done that would follow never arrives.
    handle = hugeClient.stream(body, [&](const AssistEvent& e) {
        cancelled.push_back(e);
        if (cancelled.size() == static_cast<std::size_t>(whole + 2)) {
            handle->cancel();
        }
    });
    // Thirty seconds are allowed here because the abandoned connection is counted only after the
    // peer notices it.
    ASSERT_TRUE(waitUntil([&] { return huge.abandonedByClient() == 2; }, 30s));
    spin(50ms);
    EXPECT_EQ(cancelled.size(), static_cast<std::size_t>(whole + 2));
    EXPECT_EQ(cancelled.back(), token(QString(cap % 1000 + 64, 'w')));
}

TEST_F(AssistClientTest, WatchdogCancelsARunThatNeverAnswers) {
    PeerResponse silent;
    silent.withholdHead = true;
    peer.respondWith(silent);
    std::vector<AssistEvent> events;
    std::vector<ZemError> shown;
    std::unique_ptr<Cancellable> handle;
    // 100 ms is the first-token limit, as the expected detail shows; the callback drops the
    // handle, which cancels the request.
    AssistStreamWatchdogTimer watchdog({100, 1000}, [&](const ZemError& e) {
        shown.push_back(e);
        handle.reset();
    });
    watchdog.start();
    handle = client.stream(body, [&](const AssistEvent& e) {
        // Every event is passed to the watchdog, but none comes because the peer withholds its
        // head, so the first-token limit trips.
        events.push_back(e);
        watchdog.note(e);
    });
    ASSERT_TRUE(waitUntil([&] { return !shown.empty(); }));
    ASSERT_TRUE(waitUntil([&] { return peer.abandonedByClient() == 1; }));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shown[0].debugDetail, "assist client watchdog: no first token within 100 ms");
}

// The server's code and message are the peer's: one log line each, their controls escaped.
TEST_F(AssistClientTest, AServerErrorsTextStaysOnItsLogLine) {
    halvoro::test::LogCapture log("com.halvoro.Halvoro.assist");
    const halvoro::test::LineHandler lineHandler;
    // Each text from forgingTexts is sent as both the code and the message of one error event.
    for (const QString& text : halvoro::test::forgingTexts()) {
        SCOPED_TRACE(text.toStdString());
        // The capture is cleared for each text, so exactly one matching line is expected each
        // time.
        log.clear();
        const QJsonObject payload{{"code", text}, {"message", text}};
        peer.respondWith(PeerResponse::events().send(
            sse::event("error", QJsonDocument(payload).toJson(QJsonDocument::Compact))));
        run();
        const QStringList lines = log.lines().filter("assist server error");
        ASSERT_EQ(lines.size(), 1) << log.lines().join('|').toStdString();
        EXPECT_TRUE(halvoro::test::isOneLine(lines[0])) << lines[0].toStdString();
        // The expected line uses the same escaping as the log, so the test checks that the text
        // stays on one line in its place, not how it is escaped.
        const QString escaped = halvoro::Log::escapedLine(text);
        EXPECT_EQ(lines[0], "error assist server error code=" + escaped + " message=" + escaped);
    }
}

}  // namespace
