/*
 * Runs QNetworkSupabaseAuthAPI against a FakeAuthService and checks the wire form of each request
 * and how replies become sessions or ZemErrors. The fixture starts the fake service, registers one
 * user, and builds the client with a fixed clock, so each expiry is kNow plus the reply's
 * expires_in. Each call is asynchronous: awaitResult and waitUntil wait until its completion
 * callback has run. The fake records every request, and it can script the next reply for a path,
 * cut a reply short, drop connections, or leave out the user object.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUrlQuery>

#include "Auth/AuthErrorMapper.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "FakeAuthService.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/Auth/LogCapture.h"

using namespace halvoro;
using namespace std::chrono_literals;
using Code = ZemError::Code;

namespace {

// Every expiry in this file is computed from this fixed instant.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);

class AuthAPITest : public ::testing::Test {
  protected:
    void SetUp() override {
        // started is filled in when the fixture is constructed, before SetUp runs, so a service
        // that failed to start stops each test here.
        ASSERT_TRUE(started);
        peer.addUser("ada@example.com", "correct horse");
    }

    AuthResult<AuthSession> signIn(const QString& email, const QString& password) {
        return test::awaitResult<AuthSession>(
            [&](auto done) { api.signIn(email, password, std::move(done)); });
    }
    AuthResult<AuthSession> refresh(const QString& token) {
        return test::awaitResult<AuthSession>(
            [&](auto done) { api.refresh(token, std::move(done)); });
    }

    test::FakeAuthService peer;
    // Members are initialised in the order they are declared: the service is started here, before
    // api reads its base URL and key.
    bool started = peer.start();
    // The clock always returns kNow, so expiresAt is exactly kNow plus expires_in.
    QNetworkSupabaseAuthAPI api{peer.baseURL(), peer.apiKey(), [] { return kNow; }};
};

}  // namespace

TEST_F(AuthAPITest, EveryOperationSendsItsWireForm) {
    // This session's access token is the one the two authorised operations must send as a bearer.
    const AuthSession session = peer.issueSession("ada@example.com", kNow.addSecs(600));
    struct Case {
        const char* label;
        std::function<void(std::function<void()>)> call;
        QByteArray method;
        QString path;
        QString grantType;
        QByteArray body;
        bool bearer;
    };
    // ignore adapts a completion of any result type to the argument-less done, dropping the
    // result; only the request sent matters here.
    auto ignore = [](auto done) { return [done](auto) { done(); }; };
    // Each case gives the HTTP method, the path under the service, the grant_type query value (set
    // only for the token endpoint: refresh_token, password or pkce), the exact body, and whether a
    // bearer header is expected. Logout sends "{}" with a bearer; updateUser uses PUT on "user".
    const std::vector<Case> cases = {
        {"refresh", [&](auto d) { api.refresh("rt-1", ignore(d)); }, "POST", "token",
         "refresh_token", R"({"refresh_token":"rt-1"})", false},
        {"logout",
         [&](auto d) { api.logout(session.accessToken, ignore(d)); },
         "POST",
         "logout",
         {},
         "{}",
         true},
        {"signup",
         [&](auto d) { api.signUp("new@example.com", "pw pw pw", ignore(d)); },
         "POST",
         "signup",
         {},
         R"({"email":"new@example.com","password":"pw pw pw"})",
         false},
        {"signin", [&](auto d) { api.signIn("ada@example.com", "correct horse", ignore(d)); },
         "POST", "token", "password", R"({"email":"ada@example.com","password":"correct horse"})",
         false},
        {"resend",
         [&](auto d) { api.resend("ada@example.com", ignore(d)); },
         "POST",
         "resend",
         {},
         R"({"email":"ada@example.com","type":"signup"})",
         false},
        {"verify-signup",
         [&](auto d) {
             api.verify("ada@example.com", "123456", EmailVerifyType::signUp, ignore(d));
         },
         "POST",
         "verify",
         {},
         R"({"email":"ada@example.com","token":"123456","type":"signup"})",
         false},
        {"verify-recovery",
         [&](auto d) {
             api.verify("ada@example.com", "654321", EmailVerifyType::recovery, ignore(d));
         },
         "POST",
         "verify",
         {},
         R"({"email":"ada@example.com","token":"654321","type":"recovery"})",
         false},
        {"recover",
         [&](auto d) { api.recover("ada@example.com", ignore(d)); },
         "POST",
         "recover",
         {},
         R"({"email":"ada@example.com"})",
         false},
        {"updateuser",
         [&](auto d) { api.updateUser(session.accessToken, "n3w pass", ignore(d)); },
         "PUT",
         "user",
         {},
         R"({"password":"n3w pass"})",
         true},
        {"oauth", [&](auto d) { api.exchangeCode("the-code", "the-verifier", ignore(d)); }, "POST",
         "token", "pkce", R"({"auth_code":"the-code","code_verifier":"the-verifier"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The request count is taken before the call, so the check below proves that exactly one
        // request was sent per operation.
        const size_t before = peer.requests().size();
        bool finished = false;
        c.call([&] { finished = true; });
        // The 10 s wait covers a full round trip to the service.
        ASSERT_TRUE(test::waitUntil([&] { return finished; }, 10s));
        ASSERT_EQ(peer.requests().size(), before + 1);
        const auto& request = peer.requests().back();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.query.queryItemValue("grant_type"), c.grantType);
        // The query holds grant_type alone when it is set, and nothing at all otherwise.
        EXPECT_EQ(request.query.queryItems().size(), c.grantType.isEmpty() ? 0 : 1);
        // The body is compared byte for byte: it must be compact JSON with its keys in
        // alphabetical order, as every expected body here is.
        EXPECT_EQ(request.body, c.body);
        EXPECT_EQ(request.headers.value("content-type"), "application/json");
        EXPECT_EQ(request.headers.value("apikey"), peer.apiKey().toUtf8());
        // Operations that are not authorised must send no authorization header at all, so the
        // expected value is an empty array.
        EXPECT_EQ(request.headers.value("authorization"),
                  c.bearer ? "Bearer " + session.accessToken.toUtf8() : QByteArray());
    }
}

TEST_F(AuthAPITest, TokenRepliesBecomeSessionsWithTheRightEmail) {
    const auto signedIn = signIn("ada@example.com", "correct horse");
    ASSERT_TRUE(signedIn.has_value());
    EXPECT_TRUE(peer.isAccessTokenValid(signedIn->accessToken));
    // The service's default lifetime gives kNow + 3600 s.
    EXPECT_EQ(signedIn->expiresAt, kNow.addSecs(3600));
    EXPECT_EQ(signedIn->email, "ada@example.com");

    // Without "user" in the reply: the typed address for sign-in, nothing for refresh and
    // the code exchange.
    peer.setIncludeUser(false);
    peer.setExpiresIn(90);
    EXPECT_EQ(signIn("ada@example.com", "correct horse")->email, "ada@example.com");
    // The refresh uses the token from the sign-in above; the 90 s lifetime set just before gives
    // kNow + 90.
    const auto refreshed = refresh(signedIn->refreshToken);
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(refreshed->email, "");
    EXPECT_EQ(refreshed->expiresAt, kNow.addSecs(90));
    // The service rotates the refresh token, so the new session carries a different one.
    EXPECT_NE(refreshed->refreshToken, signedIn->refreshToken);

    const QString code = peer.issueAuthorizationCode("unused-challenge", "ada@example.com");
    // The scripted reply replaces the service's own answer. Its null email must become an empty
    // string, and its 60 s lifetime gives kNow + 60.
    peer.respondNextWith(
        "token", 200,
        R"({"access_token":"a","refresh_token":"r","expires_in":60,"user":{"email":null}})");
    const auto exchanged = test::awaitResult<AuthSession>(
        [&](auto done) { api.exchangeCode(code, "v", std::move(done)); });
    ASSERT_TRUE(exchanged.has_value());
    EXPECT_EQ(*exchanged, (AuthSession{"a", "r", kNow.addSecs(60), ""}));
}

TEST_F(AuthAPITest, OperationsThatIgnoreTheReplyBodySucceedOnAny2xx) {
    // The reply is HTML, which is not JSON, yet recover succeeds because it reads only the status.
    peer.respondNextWith("recover", 200, "<html>ok</html>");
    EXPECT_TRUE(test::awaitResult<void>([&](auto done) {
                    api.recover("ada@example.com", std::move(done));
                }).has_value());
    const AuthSession session = peer.issueSession("ada@example.com", kNow);
    EXPECT_TRUE(test::awaitResult<void>([&](auto done) {
                    api.logout(session.accessToken, std::move(done));
                }).has_value());  // 204 without a body
    // Logout did reach the service: the token it sent is no longer accepted.
    EXPECT_FALSE(peer.isAccessTokenValid(session.accessToken));
}

// The connection closes with half the body sent, at once or a while after the headers (Qt
// reports the first as an error, often not the second). The server acted on the five
// operations whose reply is not read; the four that carry a session got no answer.
TEST_F(AuthAPITest, ACutBodyFailsOnlyTheRepliesThatCarryASession) {
    // someJSON parses but holds no tokens; tokenJSON is a complete session reply.
    const QByteArray someJSON = R"({"id":"0b1c","email":"ada@example.com","role":"authenticated"})";
    const QByteArray tokenJSON =
        R"({"access_token":"a","refresh_token":"r","expires_in":60,"user":{"email":"ada@example.com"}})";
    const QString token = peer.issueSession("ada@example.com", kNow.addSecs(3600)).accessToken;
    // ignoring turns a void completion into a bool for whether the call succeeded.
    auto ignoring = [](auto call) {
        return [call](std::function<void(bool)> finished) {
            call([finished](AuthResult<void> result) { finished(result.has_value()); });
        };
    };
    // session also checks that a cut session reply fails as unreachable with a transport error,
    // and never as a server verdict.
    auto session = [](auto call) {
        return [call](std::function<void(bool)> finished) {
            call([finished](AuthResult<AuthSession> result) {
                EXPECT_FALSE(result.has_value());
                if (!result) {
                    const ZemError error = test::zemOf(result.error());
                    EXPECT_EQ(error.code, Code::networkUnreachable);
                    EXPECT_EQ(error.userMessage, "Couldn't reach the sign-in service.");
                    EXPECT_TRUE(error.debugDetail.contains(" transport error: "))
                        << error.debugDetail.toStdString();
                }
                finished(result.has_value());
            });
        };
    };
    struct Case {
        const char* label;
        QString path;
        QByteArray body;
        std::function<void(std::function<void(bool)>)> call;
        bool succeeds;
    };
    // The first five operations never read the body, so a cut body still succeeds. The last four
    // need a session from it, so they must fail.
    const Case cases[] = {
        {"logout", "logout", someJSON, ignoring([&](auto d) { api.logout(token, std::move(d)); }),
         true},
        {"signup", "signup", someJSON,
         ignoring([&](auto d) { api.signUp("bo@example.com", "pw pw pw", std::move(d)); }), true},
        {"resend", "resend", someJSON,
         ignoring([&](auto d) { api.resend("ada@example.com", std::move(d)); }), true},
        {"recover", "recover", someJSON,
         ignoring([&](auto d) { api.recover("ada@example.com", std::move(d)); }), true},
        {"updateuser", "user", someJSON,
         ignoring([&](auto d) { api.updateUser(token, "n3w pass", std::move(d)); }), true},
        {"signin", "token", tokenJSON,
         session([&](auto d) { api.signIn("ada@example.com", "correct horse", std::move(d)); }),
         false},
        {"verify", "verify", tokenJSON, session([&](auto d) {
             api.verify("ada@example.com", "123456", EmailVerifyType::signUp, std::move(d));
         }),
         false},
        {"refresh", "token", tokenJSON, session([&](auto d) { api.refresh("rt", std::move(d)); }),
         false},
        {"oauth", "token", tokenJSON,
         session([&](auto d) { api.exchangeCode("c", "v", std::move(d)); }), false},
    };
    // Each case runs twice, once cut as the headers go out and once 200 ms later, which gives 18
    // calls in all.
    for (const auto after : {0ms, 200ms}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", closed " + std::to_string(after.count()) +
                         " ms after the headers");
            // The scripted reply is set first and the cut is then applied to it, so the cut reply
            // carries this body.
            peer.respondNextWith(c.path, 200, c.body);
            peer.cutOffNextReply(c.path, after);
            std::optional<bool> succeeded;
            c.call([&](bool ok) { succeeded = ok; });
            ASSERT_TRUE(test::waitUntil([&] { return succeeded.has_value(); }, 10s));
            EXPECT_EQ(*succeeded, c.succeeds);
        }
    }

    // An error reply cut short is no answer either, for every operation.
    peer.respondNextWith("recover", 429,
                         R"({"error_code":"over_email_send_rate_limit","msg":"x"})");
    peer.cutOffNextReply("recover");
    const auto recovered = test::awaitResult<void>(
        [&](auto done) { api.recover("ada@example.com", std::move(done)); });
    ASSERT_FALSE(recovered.has_value());
    EXPECT_EQ(test::zemOf(recovered.error()).code, Code::networkUnreachable);
}

// A 200 whose body is no session is a broken answer, not the server's verdict: a refresh
// so answered must not sign the user out.
TEST_F(AuthAPITest, UndecodableTokenRepliesAreNoAnswer) {
    // This token reply has no expires_in, so no session can be built from it.
    const QByteArray noExpiry = R"({"access_token":"a","refresh_token":"r"})";
    peer.respondNextWith("token", 200, noExpiry);
    const auto refreshed = refresh("rt");
    ASSERT_FALSE(refreshed.has_value());
    // An undecodable 200 is reported as networkUnreachable, the same as no answer, so the caller
    // cannot mistake it for a rejection of the refresh token.
    EXPECT_EQ(test::zemOf(refreshed.error()),
              (ZemError{Code::networkUnreachable, "Couldn't reach the sign-in service.",
                        "auth refresh: could not parse session response"}));

    // Refused in turn: no expires_in, a fractional expires_in of 1.5, and a user given as a string
    // rather than an object.
    for (const QByteArray& body :
         {noExpiry, QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":1.5})"),
          QByteArray(R"({"access_token":"a","refresh_token":"r","expires_in":60,"user":"x"})")}) {
        peer.respondNextWith("token", 200, body);
        const auto exchanged = test::awaitResult<AuthSession>(
            [&](auto done) { api.exchangeCode("c", "v", std::move(done)); });
        ASSERT_FALSE(exchanged.has_value()) << body.constData();
        EXPECT_EQ(test::zemOf(exchanged.error()),
                  (ZemError{Code::networkUnreachable, "Couldn't reach the sign-in service.",
                            "auth oauth: could not parse session response"}));
    }
}

TEST_F(AuthAPITest, ErrorRepliesMapToTheUsersMessage) {
    const QString limit = "Too many attempts. Please wait a moment and try again.";
    const QString exists = "An account with this email already exists. Sign in instead.";
    struct Case {
        int status;
        QByteArray body;
        Code code;
        QString message;
        QString detail;
    };
    // The detail reads "auth signin HTTP <status> [<code or —>]: <message>". The code is taken
    // from error_code or from a string "code"; the otp_expired case uses "code". The message is
    // taken from the first non-empty key among error_description, msg, message and error. A known
    // code picks the user message; an unknown or missing code falls back on the status, where 429
    // means rate limited.
    const std::vector<Case> cases = {
        {400,
         R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})",
         Code::signInFailed, "Incorrect email or password.",
         "auth signin HTTP 400 [invalid_credentials]: Invalid login credentials"},
        {400, R"({"error_code":"email_not_confirmed","msg":"Email not confirmed"})",
         Code::emailNotConfirmed, "Confirm your email — enter the 6-digit code we sent you.",
         "auth signin HTTP 400 [email_not_confirmed]: Email not confirmed"},
        {403, R"({"code":"otp_expired","message":"Token has expired"})", Code::signInFailed,
         "That code is incorrect or expired. Request a new one.",
         "auth signin HTTP 403 [otp_expired]: Token has expired"},
        {422, R"({"error_code":"weak_password"})", Code::signInFailed,
         "Choose a stronger password — avoid short, common, or previously-leaked ones.",
         "auth signin HTTP 422 [weak_password]: "},
        {422, R"({"error_code":"user_already_exists"})", Code::signInFailed, exists,
         "auth signin HTTP 422 [user_already_exists]: "},
        {422, R"({"error_code":"email_exists"})", Code::signInFailed, exists,
         "auth signin HTTP 422 [email_exists]: "},
        {422, R"({"error_code":"same_password"})", Code::signInFailed,
         "Your new password must be different from your old one.",
         "auth signin HTTP 422 [same_password]: "},
        {429, R"({"error_code":"over_email_send_rate_limit"})", Code::otpRateLimited, limit,
         "auth signin HTTP 429 [over_email_send_rate_limit]: "},
        {400, R"({"error_code":"over_request_rate_limit"})", Code::otpRateLimited, limit,
         "auth signin HTTP 400 [over_request_rate_limit]: "},
        // The status decides only for an unknown or missing code.
        {429, R"({"error_code":"something_new","msg":"slow down"})", Code::otpRateLimited, limit,
         "auth signin HTTP 429 [something_new]: slow down"},
        {429, R"({"error_code":"invalid_credentials"})", Code::signInFailed,
         "Incorrect email or password.", "auth signin HTTP 429 [invalid_credentials]: "},
        {500, "<html><body>Bad gateway</body></html>", Code::signInFailed,
         "Couldn't complete that. Please try again.", "auth signin HTTP 500 [—]: "},
        // Codes compare exactly; a numeric "code" is no code.
        {400, R"({"error_code":"Invalid_Credentials"})", Code::signInFailed,
         "Couldn't complete that. Please try again.",
         "auth signin HTTP 400 [Invalid_Credentials]: "},
        {401, R"({"code":401,"msg":"no"})", Code::signInFailed,
         "Couldn't complete that. Please try again.", "auth signin HTTP 401 [—]: no"},
        // Message keys in order; empty strings are skipped.
        {400, R"({"error_description":"first","msg":"second","error":"fourth"})",
         Code::signInFailed, "Couldn't complete that. Please try again.",
         "auth signin HTTP 400 [—]: first"},
        {400, R"({"msg":"","message":"","error":"invalid_grant"})", Code::signInFailed,
         "Couldn't complete that. Please try again.", "auth signin HTTP 400 [—]: invalid_grant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // Each scripted reply answers the next request to the token endpoint, which is where
        // sign-in goes.
        peer.respondNextWith("token", c.status, c.body);
        const auto result = signIn("ada@example.com", "pw");
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(test::zemOf(result.error()), (ZemError{c.code, c.message, c.detail}));
    }
}

TEST_F(AuthAPITest, RejectedRefreshAndLogoutMeanTheSessionExpired) {
    test::LogCapture log;
    // A 401 on refresh, even with an empty body, is the service's verdict that the session is
    // over.
    peer.respondNextWith("token", 401, "");
    auto refreshed = refresh("rt");
    ASSERT_FALSE(refreshed.has_value());
    EXPECT_EQ(test::zemOf(refreshed.error()),
              (ZemError{Code::sessionExpired, "Your session expired — sign in again.",
                        "auth refresh: HTTP 401"}));
    // Besides returning the error, the failure is written to the log with an "error" level prefix.
    EXPECT_TRUE(log.contains("error auth refresh failed: HTTP 401 "))
        << log.lines().join('\n').toStdString();

    // A reused (rotated) refresh token, as the peer answers it.
    const AuthSession session = peer.issueSession("ada@example.com", kNow);
    // The first refresh succeeds and rotates the token, so sending the same token again is refused
    // by the fake service.
    ASSERT_TRUE(refresh(session.refreshToken).has_value());
    refreshed = refresh(session.refreshToken);
    ASSERT_FALSE(refreshed.has_value());
    EXPECT_EQ(test::zemOf(refreshed.error()).code, Code::sessionExpired);
    EXPECT_EQ(test::zemOf(refreshed.error()).debugDetail,
              "auth refresh: Invalid Refresh Token: Already Used");

    // On logout, a rate-limit reply still maps to sessionExpired and not to otpRateLimited.
    peer.respondNextWith("logout", 429, R"({"error_code":"over_request_rate_limit"})");
    const auto loggedOut =
        test::awaitResult<void>([&](auto done) { api.logout("whatever", std::move(done)); });
    ASSERT_FALSE(loggedOut.has_value());
    EXPECT_EQ(test::zemOf(loggedOut.error()).code, Code::sessionExpired);
}

TEST_F(AuthAPITest, RequestsThatGetNoAnswerAreNetworkFailures) {
    peer.setDropConnections(true);
    const auto refreshed = refresh("rt");
    ASSERT_FALSE(refreshed.has_value());
    const ZemError error = test::zemOf(refreshed.error());
    EXPECT_EQ(error.code, Code::networkUnreachable);
    EXPECT_EQ(error.userMessage, "Couldn't reach the sign-in service.");
    // The detail names the Qt network error value and, after " — ", gives its text.
    EXPECT_TRUE(
        error.debugDetail.startsWith("auth refresh transport error: QNetworkReply::NetworkError "))
        << error.debugDetail.toStdString();
    EXPECT_TRUE(error.debugDetail.contains(" — "));

    // Nobody listening at all.
    QNetworkSupabaseAuthAPI closed(QUrl("http://127.0.0.1:1"), "key");
    const auto signedUp =
        test::awaitResult<void>([&](auto done) { closed.signUp("a@b.c", "pw", std::move(done)); });
    ASSERT_FALSE(signedUp.has_value());
    EXPECT_EQ(test::zemOf(signedUp.error()).code, Code::networkUnreachable);
    EXPECT_TRUE(
        test::zemOf(signedUp.error()).debugDetail.startsWith("auth signup transport error: "));
}

TEST_F(AuthAPITest, AuthorizeURLListsItsQueryInOrder) {
    const QUrl url = api.authorizeURL("halvoro://auth/callback", "abc-_XYZ");
    // Only the end of the path is checked, since the base URL comes from the fake service.
    EXPECT_TRUE(url.path().endsWith("/auth/v1/authorize"));
    // The items are read fully decoded, so the comparison sees the plain values in the order they
    // were added.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    const QList<QPair<QString, QString>> expected = {{"provider", "google"},
                                                     {"redirect_to", "halvoro://auth/callback"},
                                                     {"code_challenge", "abc-_XYZ"},
                                                     {"code_challenge_method", "s256"}};
    EXPECT_EQ(items, expected);
    // Building the URL sends nothing to the service.
    EXPECT_TRUE(peer.requests().empty());

    // Values that would break the query are encoded, not passed through.
    const QUrl odd = api.authorizeURL("halvoro://cb?a=1&b=%", "c");
    EXPECT_EQ(QUrlQuery(odd).queryItemValue("redirect_to", QUrl::FullyDecoded),
              "halvoro://cb?a=1&b=%");
}

TEST_F(AuthAPITest, TheWrongKeyIsRefusedByTheService) {
    QNetworkSupabaseAuthAPI wrongKey(peer.baseURL(), "sb_publishable_wrong");
    const auto result = test::awaitResult<AuthSession>(
        [&](auto done) { wrongKey.signIn("ada@example.com", "correct horse", std::move(done)); });
    ASSERT_FALSE(result.has_value());
    // The service answers 401 with a message but no code, hence the "—" between the brackets.
    EXPECT_EQ(test::zemOf(result.error()).debugDetail, "auth signin HTTP 401 [—]: Invalid API key");
}
