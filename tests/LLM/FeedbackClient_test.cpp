/*
 * Tests the feedback client against a local HTTP peer, plus the feedback kind's raw values and the
 * request body's JSON form. The fixture wires one client to the peer, a fake token provider and a
 * fixed body. Its submit blocks until the completion callback has filled an optional result. Each
 * client test scripts the peer's answer or the token provider's result, submits, and checks the
 * Result and the requests the peer saw.
 */
#include <gtest/gtest.h>

#include "EventPrinters.h"
#include "EventStreamPeer.h"
#include "LLM/FeedbackKind.h"
#include "LLM/URLSessionFeedbackClient.h"
#include "support/FakeAccessTokenProvider.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace halvoro::test;
using namespace std::chrono_literals;

namespace {

class FeedbackClientTest : public ::testing::Test {
  protected:
    // The callback only stores into a local optional. If waitUntil gives up first, the returned
    // optional is empty, which is why the tests assert has_value before reading the Result.
    std::optional<Result<void>> submit(URLSessionFeedbackClient& through) {
        std::optional<Result<void>> outcome;
        through.submit(body, [&](Result<void> r) { outcome = std::move(r); });
        waitUntil([&] { return outcome.has_value(); });
        return outcome;
    }
    std::optional<Result<void>> submit() { return submit(client); }

    EventStreamPeer peer;
    FakeAccessTokenProvider tokens;
    // The last argument is a duration; the transfer test builds a second client with 200ms against
    // a stalling peer, so this one must stay long enough for the ordinary cases.
    URLSessionFeedbackClient client{peer.url("/v1/feedback"), tokens, 2s};
    // The fields go in the order kind, message, appVersion, platform, osVersion, as the JSON in
    // EncodesSortedCompactKeys shows.
    FeedbackRequestBody body{toRaw(FeedbackKind::idea), "More themes", "1.2.0", "linux",
                             "Debian GNU/Linux 12"};
};

TEST(FeedbackKind, RawValues) {
    EXPECT_EQ(toRaw(FeedbackKind::bug), "bug");
    EXPECT_EQ(parseFeedbackKind(u"other"), FeedbackKind::other);
    // Parsing is case sensitive: "Bug" is not a kind.
    EXPECT_EQ(parseFeedbackKind(u"Bug"), std::nullopt);
}

TEST(FeedbackRequestBody, EncodesSortedCompactKeys) {
    const FeedbackRequestBody b{"bug", "It \"crashed\"", "1.0", "linux", "12"};
    // Keys come out in alphabetical order with no spaces, and inner quotes are escaped.
    EXPECT_EQ(b.toJson(),
              R"({"appVersion":"1.0","kind":"bug","message":"It \"crashed\"","osVersion":"12",)"
              R"("platform":"linux"})");
    EXPECT_EQ(FeedbackRequestBody::fromJson(b.toJson()), b);
    // A body missing platform and osVersion does not parse, so fromJson needs every field.
    EXPECT_EQ(FeedbackRequestBody::fromJson(R"({"appVersion":"1","kind":"bug","message":"m"})"),
              std::nullopt);
}

TEST_F(FeedbackClientTest, SuccessSendsTheAuthorizedRequest) {
    peer.respondWith(PeerResponse::plain(200, "whatever"));
    const auto outcome = submit();
    ASSERT_TRUE(outcome && outcome->has_value());
    ASSERT_EQ(peer.requests().size(), 1u);
    const auto& request = peer.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/feedback");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Accept"), "application/json");
    // "test-token" is what the fake provider hands out when nothing was scripted.
    EXPECT_EQ(request.header("Authorization"), "Bearer test-token");
    EXPECT_EQ(request.body, body.toJson());
}

// Only 200 succeeds; 201 and 204 fail too. A 401 with code "unauthorized" becomes sessionExpired.
// Any other error envelope with a message shows that message. A missing message or a body that is
// not JSON falls back to the generic text. The code appears in debugDetail only in the cases that
// also carry a message.
TEST_F(FeedbackClientTest, EveryOtherStatusFails) {
    const QString unavailable = "Feedback is unavailable right now.";
    const struct {
        const char* name;
        PeerResponse response;
        ZemError expected;
    } cases[] = {
        {"204 empty",
         PeerResponse::plain(204, ""),
         {ZemError::Code::unexpected, unavailable, "feedback HTTP 204"}},
        {"401 unauthorized",
         PeerResponse::plain(401, sse::envelope("unauthorized", "Token expired")),
         {ZemError::Code::sessionExpired, "Token expired", "feedback HTTP 401 code=unauthorized"}},
        {"403 other code shows the server's message",
         PeerResponse::plain(403, sse::envelope("rate_limited", "Slow down.")),
         {ZemError::Code::unexpected, "Slow down.", "feedback HTTP 403 code=rate_limited"}},
        {"500 envelope without message",
         PeerResponse::plain(500, R"({"error":{"code":"x"}})"),
         {ZemError::Code::unexpected, unavailable, "feedback HTTP 500"}},
        {"502 not JSON",
         PeerResponse::plain(502, "Bad gateway", "text/plain"),
         {ZemError::Code::unexpected, unavailable, "feedback HTTP 502"}},
        {"201 counts as failure",
         PeerResponse::plain(201, "{}"),
         {ZemError::Code::unexpected, unavailable, "feedback HTTP 201"}},
    };
    // All cases share one peer and client; each respondWith replaces the answer for the next
    // submit.
    for (const auto& c : cases) {
        peer.respondWith(c.response);
        const auto outcome = submit();
        ASSERT_TRUE(outcome.has_value()) << c.name;
        ASSERT_FALSE(outcome->has_value()) << c.name;
        EXPECT_EQ(outcome->error(), c.expected) << c.name;
    }
}

// The provider's error reaches the caller as it is, and no request is sent without a token.
TEST_F(FeedbackClientTest, TokenFailureIsPassedOnUnchanged) {
    const ZemError notSignedIn{ZemError::Code::notAuthenticated, "Sign in to dictate.",
                               "token provider: no session"};
    tokens.script({std::unexpected(notSignedIn)});
    const auto outcome = submit();
    ASSERT_TRUE(outcome && !outcome->has_value());
    EXPECT_EQ(outcome->error(), notSignedIn);
    EXPECT_TRUE(peer.requests().empty());
}

// A stall past the 200ms limit and a body cut off mid-transfer both end as networkUnreachable,
// with the Qt reply's error in the detail.
TEST_F(FeedbackClientTest, TransferFailuresAndTimeoutsAreNetworkUnreachable) {
    URLSessionFeedbackClient impatient(peer.url("/v1/feedback"), tokens, 200ms);
    peer.respondWith(PeerResponse::events().endWith(PeerResponse::Ending::stall));
    auto outcome = submit(impatient);
    ASSERT_TRUE(outcome && !outcome->has_value());
    EXPECT_EQ(outcome->error().code, ZemError::Code::networkUnreachable);
    EXPECT_EQ(outcome->error().userMessage, "Couldn't reach the service.");
    EXPECT_TRUE(outcome->error().debugDetail.startsWith("feedback transport: QNetworkReply "));

    peer.respondWith(PeerResponse::events().send("partial").endWith(PeerResponse::Ending::cutOff));
    outcome = submit();
    ASSERT_TRUE(outcome && !outcome->has_value());
    EXPECT_EQ(outcome->error().code, ZemError::Code::networkUnreachable);
}

}  // namespace
