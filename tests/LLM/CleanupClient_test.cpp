/*
 * Tests URLSessionCleanupClient against local peers whose responses each test scripts, collecting
 * every CleanupEvent handed to the stream callback and comparing the whole sequence with what is
 * expected. EventStreamPeer serves queued responses and records each request; ThreadedStreamPeer
 * serves scripted bursts and very long answers; a closed QTcpServer supplies a port that refuses
 * connections. The fixture's run helper starts a stream with the shared request body, waits for a
 * terminal event, then spins briefly so any event delivered after the end lands in the result.
 * Cases cover request shape, SSE parsing, server and HTTP errors, token-provider failures,
 * transport failures, timeouts, cancellation, the answer cap, the watchdog and log escaping.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

#include "EventPrinters.h"
#include "EventStreamPeer.h"
#include "LLM/CleanupStreamWatchdogTimer.h"
#include "LLM/URLSessionCleanupClient.h"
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

// Expected user message for sessionExpired, shared by the stream-error and HTTP-envelope tables;
// the comparison is exact, so it must match the client's text character for character, dash
// included.
const QString kCatalogueSessionExpired =
    QString::fromUtf8("Your session expired \u2014 sign in again.");

// Small builders for expected events, so the tables can compare whole vectors with EXPECT_EQ
// instead of inspecting variants one by one.
CleanupEvent token(const QString& text) {
    return {CleanupEvent::Token{text}};
}
CleanupEvent done(const QString& text) {
    return {CleanupEvent::Done{text}};
}
// Arguments go into ZemError in its brace order: code, user-facing message, then debug detail.
CleanupEvent failed(ZemError::Code code, const QString& message, const QString& detail) {
    return {CleanupEvent::Error{{code, message, detail}}};
}

// Each test gets a fresh peer, token provider and client, so queued responses, recorded requests
// and token-call counts never carry over between tests.
class CleanupClientTest : public ::testing::Test {
  protected:
    // Runs one stream to its terminal event (or until `wait` passes) and returns what
    // arrived; a short spin afterwards catches anything delivered after the end.
    std::vector<CleanupEvent> run(std::chrono::milliseconds wait = 5s) { return run(client, wait); }
    // Lets tests that need a client with a longer timeout, or a longer wait, reuse the same
    // collection and post-end spin.
    std::vector<CleanupEvent> run(URLSessionCleanupClient& through,
                                  std::chrono::milliseconds wait) {
        std::vector<CleanupEvent> events;
        // The handle stays alive until return; destroying it aborts the stream, as
        // CancellingEndsTheStreamWithoutAnEvent checks, so dropping it early would cut the run
        // short.
        auto handle = through.stream(body, [&](const CleanupEvent& e) { events.push_back(e); });
        // The result of waitUntil is ignored: on timeout the caller's comparison shows whatever
        // did arrive.
        waitUntil([&] { return !events.empty() && events.back().isTerminal(); }, wait);
        spin(30ms);
        return events;
    }

    EventStreamPeer peer;
    FakeAccessTokenProvider tokens;
    // The 2 s value is the client's timeout; StalledConnectionTimesOut shows a stall past such a
    // limit ending in networkUnreachable.
    URLSessionCleanupClient client{peer.url(), tokens, 2s};
    // Fields in CleanupRequestBody's brace order: transcript, tone, language, dictionary, script
    // preference, matching the decode test in CleanupRequest_test.
    CleanupRequestBody body{"hello wrld", "neutral", "en", {"Halvoro"}, "simplified"};
};

TEST_F(CleanupClientTest, StreamsTokensThenDoneAndSendsTheRequest) {
    // The keep-alive comment and the unknown progress event must be skipped, and the token sent
    // after done must never reach the callback.
    peer.respondWith(PeerResponse::events()
                         .send(sse::token("Hello"), 0)
                         .send(":keep-alive\n", 20)
                         .send(sse::event("progress", "{}"), 0)
                         .send(sse::token(" world"), 20)
                         .send(sse::done("2024.1"), 0)
                         .send(sse::token(" never read"), 0));

    // Done carries the concatenated token text, "Hello" + " world" = "Hello world"; the version in
    // the done payload does not enter it.
    EXPECT_EQ(run(),
              (std::vector<CleanupEvent>{token("Hello"), token(" world"), done("Hello world")}));
    ASSERT_EQ(peer.requests().size(), 1u);
    const RecordedRequest& request = peer.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/cleanup");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Accept"), "text/event-stream");
    EXPECT_EQ(request.header("Authorization"), "Bearer test-token");
    // No cookie is sent; authentication is the bearer token alone.
    EXPECT_EQ(request.header("Cookie"), "");
    EXPECT_EQ(request.body, body.toJson());
    // The access token is fetched exactly once per stream.
    EXPECT_EQ(tokens.calls, 1);
}

TEST_F(CleanupClientTest, ReadsLinesAndCharactersCutAcrossNetworkReads) {
    // Mixes CRLF, lone CR and LF line endings, carries multi-byte UTF-8 text, and ends with a done
    // event that has no trailing blank line, which must still be delivered.
    const QByteArray stream =
        "event: token\r\ndata: {\"text\":\"\xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x91\x8d\"}\r"
        "\n\r\nevent: token\rdata: {\"text\":\" caf\xc3\xa9\"}\r\r"
        "event: done\ndata: {\"version\":\"1\"}";
    // Sent in small pieces so line breaks and multi-byte characters are cut between network reads;
    // decoding must wait for the rest of each before emitting.
    peer.respondWith(PeerResponse::events().sendSplit(stream, 1, 1));
    const QString first = QString::fromUtf8("\xe4\xbd\xa0\xe5\xa5\xbd \xf0\x9f\x91\x8d");
    const QString second = QString::fromUtf8(" caf\xc3\xa9");
    EXPECT_EQ(run(),
              (std::vector<CleanupEvent>{token(first), token(second), done(first + second)}));
}

TEST_F(CleanupClientTest, StreamErrorsEndTheRunWithTheirMessages) {
    const QString unreadable = "Cleanup produced an unreadable response. Please try again.";
    const QString unexpectedEnd = "Cleanup ended unexpectedly. Please try again.";
    // Each case is a raw SSE body and the full event sequence it must produce, an error being the
    // last event whenever one occurs.
    const struct {
        const char* name;
        QByteArray body;
        std::vector<CleanupEvent> expected;
    } cases[] = {
        {"upstream timeout",
         sse::token("a") + sse::error("upstream_timeout", "slow"),
         {token("a"),
          failed(ZemError::Code::cleanupTimeout, "That took too long. Please try again.",
                 "cleanup server: code=upstream_timeout")}},
        {"unauthorized",
         sse::error("unauthorized", "nope"),
         {failed(ZemError::Code::sessionExpired, kCatalogueSessionExpired,
                 "cleanup server: code=unauthorized")}},
        {"unknown code shows the server's message",
         sse::error("model_melted", "It melted."),
         {failed(ZemError::Code::cleanupFailed, "It melted.",
                 "cleanup server: code=model_melted")}},
        {"token text of the wrong type",
         sse::event("token", R"({"text":5})") + sse::token("b"),
         {failed(ZemError::Code::cleanupFailed, unreadable,
                 "cleanup: SSE JSON decode failed (10 bytes)")}},
        {"error payload missing its message",
         sse::event("error", R"({"code":"x"})"),
         {failed(ZemError::Code::cleanupFailed, unreadable,
                 "cleanup: SSE JSON decode failed (12 bytes)")}},
        {"unreadable done still finishes",
         sse::token("ok") + sse::event("done", "not json"),
         {token("ok"), done("ok")}},
        {"done with no tokens", sse::done(), {done("")}},
        {"done without a data line is never delivered",
         sse::token("x") + "event: done\n\n",
         {token("x"), failed(ZemError::Code::cleanupFailed, unexpectedEnd,
                             "cleanup: stream closed without done/error (got 1 chars)")}},
        {"end after tokens counts characters",
         sse::token(QString::fromUtf8("h\u00e9 \U0001F44D\U0001F3FD")),
         {token(QString::fromUtf8("h\u00e9 \U0001F44D\U0001F3FD")),
          failed(ZemError::Code::cleanupFailed, unexpectedEnd,
                 "cleanup: stream closed without done/error (got 4 chars)")}},
    };
    // The same client and peer serve every case; each respondWith queues the response for the next
    // request.
    for (const auto& c : cases) {
        peer.respondWith(PeerResponse::events().send(c.body));
        EXPECT_EQ(run(), c.expected) << c.name;
    }
}

// Any status other than 200 is read as a JSON error envelope, even 201 with a valid event stream.
// The user message follows the envelope's code, not the status: rate_limited gives the same text
// under 429 and 500. Example: {"code":"x"} is 12 bytes, so a decode failure on it reports "(12
// bytes)", and {"text":5} reports 10.
TEST_F(CleanupClientTest, StatusesOtherThan200ReadTheErrorEnvelope) {
    const QString problem = "The cleanup service had a problem. Please try again.";
    // An envelope padded to the cap: valid when only the first 8193 bytes are read.
    const QByteArray padded = sse::envelope("rate_limited", "slow") +
                              QByteArray(8193 - sse::envelope("rate_limited", "slow").size(), ' ') +
                              "TRAILING GARBAGE";
    // 9000 bytes of message push the envelope past the 8193-byte read, so the truncated JSON fails
    // to parse and falls back to the generic problem message.
    const QByteArray oversized = sse::envelope("rate_limited", QByteArray(9000, 'm'));
    const struct {
        const char* name;
        PeerResponse response;
        CleanupEvent expected;
    } cases[] = {
        {"401 unauthorized envelope",
         PeerResponse::plain(401, sse::envelope("unauthorized", "Token expired")),
         failed(ZemError::Code::sessionExpired, kCatalogueSessionExpired,
                "cleanup server: code=unauthorized")},
        {"401 empty body", PeerResponse::plain(401, ""),
         failed(ZemError::Code::cleanupFailed, problem, "cleanup HTTP 401, unparsed body")},
        {"500 not JSON", PeerResponse::plain(500, "<html>oops</html>", "text/html"),
         failed(ZemError::Code::cleanupFailed, problem, "cleanup HTTP 500, unparsed body")},
        {"429 known code", PeerResponse::plain(429, sse::envelope("rate_limited", "slow")),
         failed(ZemError::Code::cleanupFailed, "Too many requests. Wait a moment and try again.",
                "cleanup server: code=rate_limited")},
        {"503 unknown code", PeerResponse::plain(503, sse::envelope("gone_fishing", "Back soon.")),
         failed(ZemError::Code::cleanupFailed, "Back soon.", "cleanup server: code=gone_fishing")},
        {"201 with a valid event body",
         [] {
             // Builds an ordinary event-stream response and changes only its status, so the body
             // alone would have produced a token and done.
             auto created = PeerResponse::events().send(sse::token("a") + sse::done());
             created.status = 201;
             return created;
         }(),
         failed(ZemError::Code::cleanupFailed, problem, "cleanup HTTP 201, unparsed body")},
        {"only the first 8193 bytes are read", PeerResponse::plain(500, padded),
         failed(ZemError::Code::cleanupFailed, "Too many requests. Wait a moment and try again.",
                "cleanup server: code=rate_limited")},
        {"an envelope longer than the cap", PeerResponse::plain(500, oversized),
         failed(ZemError::Code::cleanupFailed, problem, "cleanup HTTP 500, unparsed body")},
    };
    for (const auto& c : cases) {
        peer.respondWith(c.response);
        EXPECT_EQ(run(), std::vector<CleanupEvent>{c.expected}) << c.name;
    }
}

// The provider's error reaches the consumer unchanged (same code, message and detail), and no HTTP
// request is made.
TEST_F(CleanupClientTest, TokenProviderErrorIsPassedOnAndNothingIsSent) {
    const ZemError notSignedIn{ZemError::Code::notAuthenticated, "Sign in to dictate.",
                               "token provider: no session"};
    // One scripted failure for the single token request this stream makes.
    tokens.script({std::unexpected(notSignedIn)});
    EXPECT_EQ(run(), std::vector<CleanupEvent>{{CleanupEvent::Error{notSignedIn}}});
    EXPECT_TRUE(peer.requests().empty());
}

// Binding a listener and then closing it yields a local port that refuses connections.
TEST_F(CleanupClientTest, TransportFailuresBecomeNetworkUnreachable) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl refusedUrl(
        QStringLiteral("http://127.0.0.1:%1/v1/cleanup").arg(closed.serverPort()));
    // Closed before the client is built, so the connection attempt is refused rather than
    // accepted.
    closed.close();
    URLSessionCleanupClient refused(refusedUrl, tokens, 2s);
    std::vector<CleanupEvent> events;
    auto handle = refused.stream(body, [&](const CleanupEvent& e) { events.push_back(e); });
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    const auto& error = std::get<CleanupEvent::Error>(events[0].value).error;
    EXPECT_EQ(error.code, ZemError::Code::networkUnreachable);
    EXPECT_EQ(error.userMessage, "Couldn't reach the cleanup service.");
    // Only the prefix is fixed; what follows the dash is Qt's error text, which this test does not
    // pin.
    EXPECT_TRUE(error.debugDetail.startsWith(
        QString::fromUtf8("cleanup transport error: QNetworkReply 1 \u2014 ")))
        << error.debugDetail.toStdString();

    // A connection cut mid-stream keeps the token already delivered, then ends with
    // networkUnreachable rather than the unexpected-end message a clean close gives.
    peer.respondWith(
        PeerResponse::events().send(sse::token("half")).endWith(PeerResponse::Ending::cutOff));
    auto cut = run();
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], token("half"));
    EXPECT_EQ(std::get<CleanupEvent::Error>(cut[1].value).error.code,
              ZemError::Code::networkUnreachable);
}

// 20 MiB with no line break exceeds the 16 MiB line limit (16 × 1024 × 1024 = 16777216); the stall
// afterwards means only the limit can end the run, and the client must then drop the connection.
TEST_F(CleanupClientTest, LineOverTheLimitEndsTheStreamAsATransportFailure) {
    const QByteArray endless(20 * 1024 * 1024, 'x');
    peer.respondWith(PeerResponse::events()
                         .send(sse::token("a"))
                         .sendSplit("data: " + endless, 1 << 20, 0)
                         .endWith(PeerResponse::Ending::stall));
    // The body is read only as fast as the main thread takes it: under a sanitizer on a
    // loaded machine, 16 MiB can take longer than the fixture's short wait for data.
    URLSessionCleanupClient patient(peer.url(), tokens, 10s);
    // The 20 s wait outlasts the client's 10 s timeout, so the failure seen is the line limit's.
    const auto events = run(patient, 20s);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], token("a"));
    const auto& error = std::get<CleanupEvent::Error>(events[1].value).error;
    EXPECT_EQ(error.code, ZemError::Code::networkUnreachable);
    EXPECT_EQ(error.userMessage, "Couldn't reach the cleanup service.");
    EXPECT_EQ(error.debugDetail,
              QString::fromUtf8("cleanup transport error: EventStream 1 \u2014 line longer than "
                                "16777216 bytes"));
    EXPECT_TRUE(waitUntil([&] { return peer.abandonedByClient() == 1; }));
}

// With a 300 ms timeout and a server that stalls after one token, the client itself must end the
// run with networkUnreachable.
TEST_F(CleanupClientTest, StalledConnectionTimesOut) {
    URLSessionCleanupClient impatient(peer.url(), tokens, 300ms);
    peer.respondWith(
        PeerResponse::events().send(sse::token("a")).endWith(PeerResponse::Ending::stall));
    std::vector<CleanupEvent> events;
    auto handle = impatient.stream(body, [&](const CleanupEvent& e) { events.push_back(e); });
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[0], token("a"));
    const auto& error = std::get<CleanupEvent::Error>(events[1].value).error;
    EXPECT_EQ(error.code, ZemError::Code::networkUnreachable);
    EXPECT_EQ(error.userMessage, "Couldn't reach the cleanup service.");
}

TEST_F(CleanupClientTest, CancellingEndsTheStreamWithoutAnEvent) {
    // While the token is being fetched: nothing is sent at all.
    std::vector<CleanupEvent> events;
    auto early = client.stream(body, [&](const CleanupEvent& e) { events.push_back(e); });
    // Cancelled at once, before the access token can arrive, so no request is ever sent and no
    // event fires.
    early->cancel();
    spin(100ms);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(peer.requests().empty());

    // While the response is streaming: the request is aborted.
    peer.respondWith(PeerResponse::events()
                         .send(sse::token("a"))
                         .send(sse::token("b"), 300)
                         .send(sse::done(), 0));
    auto midway = client.stream(body, [&](const CleanupEvent& e) { events.push_back(e); });
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    // Destroying the handle after the first token aborts the request; the peer sees the client
    // abandon it.
    midway.reset();
    ASSERT_TRUE(waitUntil([&] { return peer.abandonedByClient() == 1; }));
    // 400 ms outlasts the 300 ms delay before "b", so a token delivered after the abort would show
    // up here.
    spin(400ms);
    EXPECT_EQ(events, std::vector<CleanupEvent>{token("a")});
}

// Resetting the handle from inside the callback must stop delivery at once: only the first of the
// three events arrives, even though all were sent together.
TEST_F(CleanupClientTest, ConsumerMayDropTheStreamFromInsideItsCallback) {
    peer.respondWith(PeerResponse::events().send(sse::token("a") + sse::token("b") + sse::done()));
    std::vector<CleanupEvent> events;
    std::unique_ptr<Cancellable> handle;
    handle = client.stream(body, [&](const CleanupEvent& e) {
        events.push_back(e);
        handle.reset();
    });
    spin(300ms);
    EXPECT_EQ(events, std::vector<CleanupEvent>{token("a")});
}

// Bursts that pile up while the main thread is busy: the read of one burst queues the read
// of its next piece behind the reads of the later bursts, one of which finds the terminal
// event. The queued read must not touch the reply that the end let go of, and nothing may
// follow the end. The handle is kept past the end, as a run awaiting its insertion keeps it.
TEST_F(CleanupClientTest, BurstsReadAfterABusySpellEndAtTheirDone) {
    // Burst sizes step through a range of sizes, so the read boundaries fall at different points
    // relative to the events.
    for (const int burstKiB : {56, 60, 64, 68, 72, 76, 80, 88}) {
        SCOPED_TRACE(burstKiB);
        QByteArray burst;
        int perBurst = 0;
        // Each token holds 100 copies of one letter, cycling through the alphabet; perBurst counts
        // the tokens in one burst.
        while (burst.size() < burstKiB * 1024) {
            burst += sse::token(QString(100, QChar(u'a' + perBurst % 26)));
            ++perBurst;
        }
        // The first token holds the main thread while the bursts and the end arrive.
        ThreadedStreamPeer bursts(
            {{0, sse::token("go")}, {30, burst}, {5, burst}, {60, sse::done()}});
        URLSessionCleanupClient client(bursts.url(), tokens, 5s);
        std::vector<CleanupEvent> events;
        auto handle = client.stream(body, [&](const CleanupEvent& e) {
            events.push_back(e);
            if (events.size() == 1) {
                // Blocking on the first event holds the main thread while the bursts and done pile
                // up unread.
                QThread::msleep(400);
            }
        });
        ASSERT_TRUE(waitUntil([&] { return !events.empty() && events.back().isTerminal(); }));
        spin(100ms);
        // The handle is released only after the end, to check that no queued read touches the
        // released reply.
        handle.reset();
        spin(50ms);
        // "go", two bursts of perBurst tokens each, and done: 2 × perBurst + 2 events.
        ASSERT_EQ(events.size(), static_cast<std::size_t>(2 * perBurst + 2));
        ASSERT_TRUE(std::holds_alternative<CleanupEvent::Done>(events.back().value));
        // "go" is 2 characters and each token 100, over 2 × perBurst tokens: 2 + 200 × perBurst.
        EXPECT_EQ(std::get<CleanupEvent::Done>(events.back().value).fullText.size(),
                  2 + 200 * perBurst);
    }
}

// A 100 MB answer: the client keeps and passes on its start up to the cap, ends the run
// with the kept text marked cut, and stops reading.
TEST_F(CleanupClientTest, AnAnswerPastTheCapIsCutAndItsStreamCancelled) {
    halvoro::test::LogCapture log("com.halvoro.Halvoro.cleanup");
    ThreadedStreamPeer huge(ThreadedStreamPeer::longAnswer(100'000'000));
    URLSessionCleanupClient hugeClient(huge.url(), tokens, 5s);
    std::vector<CleanupEvent> events;
    auto handle = hugeClient.stream(body, [&](const CleanupEvent& e) { events.push_back(e); });
    ASSERT_TRUE(waitUntil([&] { return !events.empty() && events.back().isTerminal(); }, 30s));

    constexpr qsizetype cap = AnswerCap::kUTF16Units;
    // The log below shows the cap is 262144 units and 263 tokens were received for 263000 units,
    // so each token is 1000 units and 262144 / 1000 = 262 tokens fit whole.
    constexpr int whole = cap / ThreadedStreamPeer::kLongAnswerTokenUnits;  // 262 tokens fit
    ASSERT_EQ(events.size(), static_cast<std::size_t>(whole + 2));
    // Token 263 passes on 144 units up to the cap (262144 % 1000) plus 64 more, 208 in all, as the
    // CappedAnswer tests describe.
    EXPECT_EQ(events[whole], token(QString(cap % 1000 + 64, 'w')));
    // Done carries exactly the capped text, with its cut flag set.
    EXPECT_EQ(events.back(), (CleanupEvent{CleanupEvent::Done{QString(cap, 'w'), true}}));
    EXPECT_TRUE(waitUntil([&] { return huge.abandonedByClient() == 1; }));
    // What the connection and the reply's bounded buffer hold, far from the whole answer.
    EXPECT_LT(huge.bodyBytesSent(), 30'000'000);
    // version=? because the server never sent its own done; the run was ended by the cap.
    EXPECT_TRUE(log.contains("info cleanup done version=? length=262144"));
    EXPECT_TRUE(log.contains(
        "error cleanup answer cut at 262144 UTF-16 units: 263000 received; stream cancelled"));
}

// The watchdog's callback cancels the stream, and every event is noted so tokens rearm it; here
// the inter-token deadline is 80 ms.
TEST_F(CleanupClientTest, WatchdogEndsAStalledRun) {
    peer.respondWith(
        PeerResponse::events().send(sse::token("a")).endWith(PeerResponse::Ending::stall));
    std::vector<CleanupEvent> events;
    std::vector<ZemError> shown;
    std::unique_ptr<Cancellable> handle;
    // The lambda captures handle by reference; it is assigned below well before the 5 s
    // first-token deadline could fire.
    CleanupStreamWatchdogTimer watchdog({5000, 80}, [&](const ZemError& e) {
        shown.push_back(e);
        handle->cancel();
    });
    // Started before the stream so the first-token deadline covers the token fetch and connection
    // as well.
    watchdog.start();
    handle = client.stream(body, [&](const CleanupEvent& e) {
        events.push_back(e);
        watchdog.note(e);
    });
    ASSERT_TRUE(waitUntil([&] { return !shown.empty(); }));
    ASSERT_TRUE(waitUntil([&] { return peer.abandonedByClient() == 1; }));
    EXPECT_EQ(events, std::vector<CleanupEvent>{token("a")});
    // Only the stall deadline fires: the first token came in time, then nothing for 80 ms.
    EXPECT_EQ(shown[0].debugDetail, "client watchdog: inter-token stall after 80 ms");
}

TEST_F(CleanupClientTest, ConcurrentStreamsDoNotMix) {
    // Responses are queued in request order; the first finishes after 50 ms and the second after
    // 10, so the second stream may end first.
    peer.respondWith(PeerResponse::events().send(sse::token("one")).send(sse::done(), 50));
    peer.respondWith(PeerResponse::events().send(sse::token("two")).send(sse::done(), 10));
    std::vector<CleanupEvent> a, b;
    auto first = client.stream(body, [&](const CleanupEvent& e) { a.push_back(e); });
    auto second = client.stream(body, [&](const CleanupEvent& e) { b.push_back(e); });
    ASSERT_TRUE(waitUntil([&] { return a.size() == 2 && b.size() == 2; }));
    // Different done texts show each stream read its own response.
    EXPECT_NE(a[1], b[1]);
    for (const auto* run : {&a, &b}) {
        const auto& text = std::get<CleanupEvent::Token>((*run)[0].value).text;
        // Each stream's done equals its own token, so no text crossed between them.
        EXPECT_EQ((*run)[1], done(text));
    }
}

// The server's code and message are the peer's: one log line each, their controls escaped.
TEST_F(CleanupClientTest, AServerErrorsTextStaysOnItsLogLine) {
    halvoro::test::LogCapture log("com.halvoro.Halvoro.cleanup");
    const halvoro::test::LineHandler lineHandler;
    // forgingTexts is used as both the error code and the message, so either field could try to
    // break or fake a log line.
    for (const QString& text : halvoro::test::forgingTexts()) {
        SCOPED_TRACE(text.toStdString());
        log.clear();
        const QJsonObject payload{{"code", text}, {"message", text}};
        peer.respondWith(PeerResponse::events().send(
            sse::event("error", QJsonDocument(payload).toJson(QJsonDocument::Compact))));
        run();
        // Exactly one "cleanup server error" line per error, whatever the text contains.
        const QStringList lines = log.lines().filter("cleanup server error");
        ASSERT_EQ(lines.size(), 1) << log.lines().join('|').toStdString();
        EXPECT_TRUE(halvoro::test::isOneLine(lines[0])) << lines[0].toStdString();
        const QString escaped = halvoro::Log::escapedLine(text);
        // Code and message each appear escaped by Log::escapedLine within the single expected
        // line.
        EXPECT_EQ(lines[0], "error cleanup server error code=" + escaped + " message=" + escaped);
    }
}

}  // namespace
