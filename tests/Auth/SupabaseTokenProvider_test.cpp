/*
 * Tests SupabaseTokenProvider, which hands out access tokens, renews them through the auth API
 * when no more than the skew remains, and mirrors the current session into a SessionStorage. The
 * fixture wires a FakeAuthService, the API client and the provider to one mutable clock, now, so a
 * test moves time by assigning to it. An in-memory storage counts saves and clears. Storage writes
 * land after the provider has changed its own session, so tests wait on those counters. The last
 * test swaps in a keyring that never answers, to check that the storage timeout keeps every call
 * bounded.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SupabaseTokenProvider.h"
#include "FakeAuthService.h"
#include "Support/MainThread.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/Auth/LogCapture.h"
#include "support/Auth/MemorySessionStorage.h"

using namespace halvoro;
using namespace std::chrono_literals;
using Code = ZemError::Code;

namespace {

class TokenProviderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(started); }

    Result<QString> token() {
        std::optional<Result<QString>> out;
        provider.accessToken([&](Result<QString> result) { out = std::move(result); });
        EXPECT_TRUE(test::waitUntil([&] { return out.has_value(); }, 15s));
        return out ? *out : std::unexpected(ZemError{Code::unexpected, "", "no answer"});
    }

    // A session the service knows, expiring `seconds` from the provider's now.
    AuthSession sessionExpiringIn(int seconds, const QString& email = "ada@example.com") {
        return peer.issueSession(email, now.addSecs(seconds));
    }

    // This counts only requests to the token endpoint with grant_type refresh_token, so sign-ins
    // and code exchanges are not included.
    int refreshRequests() const { return peer.countRequests("token", "refresh_token"); }

    // Adopts `session` and waits until the keychain copy is written.
    void adopt(const AuthSession& session) {
        // The save count is read before adopting, so the wait below ends on this adoption's own
        // write.
        const int saves = storage.saves;
        provider.adopt(session);
        EXPECT_TRUE(test::waitUntil([&] { return storage.saves == saves + 1; }));
    }

    std::optional<AuthSession> restore() {
        // The outer optional records that the callback ran; the inner one is the session it
        // reported, which may be none.
        std::optional<std::optional<AuthSession>> out;
        provider.restore([&](std::optional<AuthSession> session) { out = std::move(session); });
        EXPECT_TRUE(test::waitUntil([&] { return out.has_value(); }));
        return out.value_or(std::nullopt);
    }

    test::FakeAuthService peer;
    bool started = peer.start();
    // The API client and the provider read this same member, so moving it moves the clock for
    // both.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
    QNetworkSupabaseAuthAPI api{peer.baseURL(), peer.apiKey(), [this] { return now; }};
    test::MemorySessionStorage storage;
    // The skew is 60 seconds. The next test shows that 61 seconds left is served as it is, while
    // exactly 60 seconds left triggers a renewal.
    SupabaseTokenProvider provider{api, storage, [this] { return now; }, 60.0};
};

}  // namespace

TEST_F(TokenProviderTest, WithoutASessionAskingForATokenFails) {
    // With no session, the call fails without sending any request.
    EXPECT_EQ(token().error(), (ZemError{Code::notAuthenticated, "Sign in to dictate.",
                                         "token provider: no session"}));
}

TEST_F(TokenProviderTest, ATokenWithMoreThanTheSkewLeftIsReturnedWithoutARequest) {
    // 61 seconds is one more than the skew, so the stored token is returned as it is.
    const AuthSession session = sessionExpiringIn(61);
    adopt(session);
    EXPECT_EQ(token(), session.accessToken);
    EXPECT_EQ(refreshRequests(), 0);

    // Exactly the skew left: renewed.
    now = now.addSecs(1);
    const Result<QString> renewed = token();
    ASSERT_TRUE(renewed.has_value());
    EXPECT_NE(*renewed, session.accessToken);
    EXPECT_EQ(refreshRequests(), 1);
    EXPECT_EQ(provider.currentSession()->accessToken, *renewed);
    // The renewed session is written to storage as the second save, after the one made by adopt.
    ASSERT_TRUE(test::waitUntil([&] { return storage.saves == 2; }));
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));
    EXPECT_EQ(token(), *renewed);  // fresh again for an hour
    EXPECT_EQ(refreshRequests(), 1);
}

TEST_F(TokenProviderTest, ConcurrentCallersShareOneRefresh) {
    // The token expired 5 seconds ago, so every caller needs a renewal.
    adopt(sessionExpiringIn(-5));
    // Held requests keep the refresh in flight while all six callers ask for a token.
    peer.setHoldRequests(true);

    std::mutex mutex;
    std::vector<Result<QString>> results;
    auto collect = [&](Result<QString> result) {
        // Each callback must run on the main thread, including those for the four callers on other
        // threads.
        EXPECT_TRUE(isMainThread());
        std::lock_guard lock(mutex);
        results.push_back(std::move(result));
    };
    std::vector<std::thread> threads;
    // Four callers ask from their own threads and two from the main thread, six in all.
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] { provider.accessToken(collect); });
    }
    for (int i = 0; i < 2; ++i) {
        provider.accessToken(collect);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Exactly one refresh reaches the service, and after a further 100 ms there is still only one.
    ASSERT_TRUE(test::waitUntil([&] { return peer.heldCount() == 1; }));
    test::spin(100ms);  // every posted call has joined the refresh by now
    EXPECT_EQ(peer.heldCount(), 1);
    peer.setHoldRequests(false);
    peer.releaseHeld();

    ASSERT_TRUE(test::waitUntil([&] {
        std::lock_guard lock(mutex);
        // All six answers must arrive and carry the same renewed token from a single refresh
        // request.
        return results.size() == 6;
    }));
    EXPECT_EQ(refreshRequests(), 1);
    for (const Result<QString>& result : results) {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, provider.currentSession()->accessToken);
    }
}

TEST_F(TokenProviderTest, ARefreshWithoutAnEmailKeepsThePreviousOne) {
    // An expiry of 0 seconds is within the skew, so the first token call renews.
    adopt(sessionExpiringIn(0));
    peer.setIncludeUser(false);
    ASSERT_TRUE(token().has_value());
    EXPECT_EQ(provider.currentSession()->email, "ada@example.com");
    ASSERT_TRUE(test::waitUntil([&] { return storage.saves == 2; }));
    // The stored copy also keeps the previous email, not only the copy in memory.
    EXPECT_EQ(storage.current()->email, "ada@example.com");
}

TEST_F(TokenProviderTest, ARejectedRefreshEndsTheSession) {
    const AuthSession session = sessionExpiringIn(10);
    adopt(session);
    // A 400 carrying refresh_token_not_found is the service rejecting the token, which ends the
    // session.
    peer.respondNextWith(
        "token", 400, R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})");
    EXPECT_EQ(token().error(),
              (ZemError{Code::sessionExpired, "Your session expired — sign in again.",
                        "auth refresh: Invalid Refresh Token"}));
    // The session is dropped from memory at once; clearing the storage follows asynchronously.
    EXPECT_FALSE(provider.currentSession().has_value());
    ASSERT_TRUE(test::waitUntil([&] { return storage.clears == 1; }));
    EXPECT_TRUE(storage.holdsSoon(std::nullopt));
    EXPECT_EQ(token().error().code, Code::notAuthenticated);
    // The call after the rejection fails as notAuthenticated without sending a second refresh.
    EXPECT_EQ(refreshRequests(), 1);
}

TEST_F(TokenProviderTest, ARefreshThatGetsNoAnswerKeepsTheSession) {
    const AuthSession session = sessionExpiringIn(10);
    adopt(session);
    peer.setDropConnections(true);
    // With the connection dropped there is no verdict, so the error is networkUnreachable and both
    // the session and its stored copy stay.
    const Result<QString> offline = token();
    ASSERT_FALSE(offline.has_value());
    EXPECT_EQ(offline.error().code, Code::networkUnreachable);
    EXPECT_EQ(offline.error().userMessage, "Couldn't reach the sign-in service.");
    EXPECT_EQ(provider.currentSession(), session);
    EXPECT_TRUE(storage.holdsSoon(session));

    // Back online: the next call renews with the kept refresh token.
    peer.setDropConnections(false);
    // The kept refresh token is still valid with the service, so the renewal succeeds once the
    // network is back.
    const Result<QString> online = token();
    ASSERT_TRUE(online.has_value());
    EXPECT_NE(*online, session.accessToken);
    ASSERT_TRUE(test::waitUntil([&] { return storage.saves == 2; }));
    EXPECT_EQ(storage.current()->accessToken, *online);
}

TEST_F(TokenProviderTest, AKeychainFailureWhilePersistingIsOnlyLogged) {
    adopt(sessionExpiringIn(0));
    // Every later save fails with this error, but the renewal itself must still succeed.
    storage.failSave =
        ZemError{Code::unexpected, "x", "keychain save: write failed (status=7: nope)"};
    test::LogCapture log;
    const Result<QString> renewed = token();
    ASSERT_TRUE(renewed.has_value());
    EXPECT_EQ(provider.currentSession()->accessToken, *renewed);
    ASSERT_TRUE(test::waitUntil([&] { return !log.lines().isEmpty(); }));
    // The failed save appears as exactly one log line, carrying the storage's detail text.
    EXPECT_EQ(log.lines(), QStringList{"error token provider persist failed: keychain save: write "
                                       "failed (status=7: nope)"});
}

TEST_F(TokenProviderTest, RestoreReplacesTheSessionWithTheStoredOne) {
    // With empty storage, restore reports no session.
    EXPECT_FALSE(restore().has_value());

    // The stored session expired 100 seconds ago. Restore hands it back unchanged, and the renewal
    // happens on the first token call.
    const AuthSession stored = sessionExpiringIn(-100);  // expired: renewed on first use
    storage.put(stored);
    EXPECT_EQ(restore(), stored);
    const Result<QString> renewed = token();
    ASSERT_TRUE(renewed.has_value());
    EXPECT_NE(*renewed, stored.accessToken);

    // An undecodable item: logged, no session, and the item is left alone.
    storage.failLoad = ForeignError{"session decoding failed: missing or invalid \"email\""};
    test::LogCapture log;
    EXPECT_FALSE(restore().has_value());
    EXPECT_EQ(log.lines(), QStringList{"error token provider restore failed: session decoding "
                                       "failed: missing or invalid \"email\""});
    EXPECT_EQ(storage.clears, 0);
}

TEST_F(TokenProviderTest, SignOutClearsLocallyBeforeTellingTheService) {
    bool done = false;
    // With no session, sign-out clears storage and never contacts the service.
    provider.signOut([&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(storage.clears, 1);
    EXPECT_EQ(peer.countRequests("logout"), 0);

    const AuthSession session = sessionExpiringIn(3600);
    adopt(session);
    // The logout request is held so the test can check the provider's state while it is still
    // unanswered.
    peer.setHoldRequests(true);
    done = false;
    provider.signOut([&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return peer.heldCount() == 1; }));
    // The callback waits for the logout to finish, but the session in memory and in storage is
    // already gone.
    EXPECT_FALSE(done);
    EXPECT_FALSE(provider.currentSession().has_value());
    EXPECT_TRUE(storage.holdsSoon(std::nullopt));
    peer.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    // The logout carried the old session's token as a bearer, and the service then revoked it.
    EXPECT_EQ(peer.requests().back().headers.value("authorization"),
              "Bearer " + session.accessToken.toUtf8());
    EXPECT_FALSE(peer.isAccessTokenValid(session.accessToken));

    // A failing logout and a failing clear are logged; the sign-out still completes.
    adopt(session);  // the service no longer knows this token
    peer.setHoldRequests(false);
    // Both the keychain clear and the logout now fail, because the token was revoked above.
    storage.failClear =
        ZemError{Code::unexpected, "x", "keychain clear: delete failed (status=7: )"};
    test::LogCapture log;
    done = false;
    provider.signOut([&] { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    // The keychain failure is logged first, then the API's own log line, then the provider's line
    // for the best-effort logout. Sign-out still completes.
    EXPECT_EQ(log.lines(),
              (QStringList{"error token provider clear (keychain) failed: keychain clear: delete "
                           "failed (status=7: )",
                           "error auth logout failed: HTTP 401 invalid JWT: unable to parse or "
                           "verify signature",
                           "error token provider logout (best-effort) failed: auth logout: "
                           "invalid JWT: unable to parse or verify signature"}));
}

// A refresh that finishes after the session changed must not touch the newer state.
TEST_F(TokenProviderTest, ALateRefreshNeverOverridesANewerState) {
    struct Case {
        const char* name;
        bool refreshRejected;
        bool signInAgain;  // otherwise sign out
    };
    // Each case holds a refresh in flight and then signs out or adopts a newer session before the
    // refresh is answered. The refresh may succeed or be rejected.
    for (const Case c : {Case{"success after sign-out", false, false},
                         Case{"rejection after sign-out", true, false},
                         Case{"success after a new sign-in", false, true},
                         Case{"rejection after a new sign-in", true, true}}) {
        SCOPED_TRACE(c.name);
        // An expiry of 0 makes the next token call start a refresh, which the held requests stop
        // at the service.
        adopt(sessionExpiringIn(0, "old@example.com"));
        peer.setHoldRequests(true);
        std::optional<Result<QString>> late;
        provider.accessToken([&](Result<QString> result) { late = std::move(result); });
        ASSERT_TRUE(test::waitUntil([&] { return peer.heldCount() == 1; }));

        std::optional<AuthSession> expected;
        if (c.signInAgain) {
            expected = sessionExpiringIn(3600, "new@example.com");
            adopt(*expected);
        } else {
            const int clears = storage.clears;
            // This sign-out takes no callback, so the test waits on the storage's clear count
            // instead.
            provider.signOut();
            ASSERT_TRUE(test::waitUntil([&] { return storage.clears == clears + 1; }));
        }
        if (c.refreshRejected) {
            // The rejection is scripted after the refresh was sent; it answers that held request
            // once it is released.
            peer.respondNextWith("token", 400, R"({"error_code":"refresh_token_not_found"})");
        }
        peer.setHoldRequests(false);
        peer.releaseHeld();
        ASSERT_TRUE(test::waitUntil([&] { return late.has_value(); }));
        test::spin(50ms);

        // The late answer must leave the newer state alone: the new session, or no session at all.
        EXPECT_EQ(provider.currentSession(), expected);
        EXPECT_TRUE(storage.holdsSoon(expected));
        if (expected) {
            // After a new sign-in, the waiting caller gets the new session's token; after a
            // sign-out, it gets notAuthenticated.
            EXPECT_EQ(*late, expected->accessToken);
        } else {
            EXPECT_EQ(late->error().code, Code::notAuthenticated);
        }
        bool signedOut = false;
        // Signing out here resets the provider and storage before the next case.
        provider.signOut([&] { signedOut = true; });
        ASSERT_TRUE(test::waitUntil([&] { return signedOut; }));
    }
}

// The service failed or the reply broke off: no verdict on the refresh token, so the
// session and its keychain item stay, as when there is no answer at all.
TEST_F(TokenProviderTest, ACutOffReplyOrAServerErrorKeepsTheSession) {
    const AuthSession session = sessionExpiringIn(10);
    adopt(session);
    test::LogCapture log;
    // Three failures in a row: a reply cut short, a 503 with a message, and a 500 with an HTML
    // body. Each maps to networkUnreachable.
    peer.cutOffNextReply("token");
    const Result<QString> cutOff = token();
    ASSERT_FALSE(cutOff.has_value());
    EXPECT_EQ(cutOff.error().code, Code::networkUnreachable);
    EXPECT_EQ(cutOff.error().userMessage, "Couldn't reach the sign-in service.");
    EXPECT_TRUE(cutOff.error().debugDetail.startsWith("auth refresh transport error: "))
        << cutOff.error().debugDetail.toStdString();

    peer.respondNextWith("token", 503, R"({"msg":"upstream unavailable"})");
    EXPECT_EQ(token().error(),
              (ZemError{Code::networkUnreachable, "Couldn't reach the sign-in service.",
                        "auth refresh: HTTP 503 upstream unavailable"}));
    peer.respondNextWith("token", 500, "<html>oops</html>");
    EXPECT_EQ(token().error().code, Code::networkUnreachable);

    // Each of the three calls sent its own refresh, and none of them ended the session.
    EXPECT_EQ(refreshRequests(), 3);
    EXPECT_EQ(provider.currentSession(), session);
    // The pause gives any clear that was wrongly queued time to land before the count is checked.
    test::spin(50ms);
    EXPECT_EQ(storage.clears, 0);
    EXPECT_TRUE(storage.holdsSoon(session));
}

// A reply cut short (the connection closing at once or a while after the headers, when Qt
// often reports no error) or a 200 without a session in it: no verdict either, each time.
TEST_F(TokenProviderTest, ABrokenTokenReplyNeverSignsOut) {
    const AuthSession session = sessionExpiringIn(10);
    adopt(session);
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"closed with the headers", [this] { peer.cutOffNextReply("token"); }},
        {"closed 200 ms after the headers", [this] { peer.cutOffNextReply("token", 200ms); }},
        {"a 200 without a session",
         [this] { peer.respondNextWith("token", 200, R"({"access_token":"a"})"); }},
        {"a 200 that is no JSON", [this] { peer.respondNextWith("token", 200, "<html>"); }},
    };
    // requests rises by one in each step, so every broken reply must have come from a fresh
    // refresh request: 4 cases × 3 rounds gives 12 requests.
    int requests = 0;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            c.arrange();
            const Result<QString> result = token();
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().code, Code::networkUnreachable)
                << result.error().debugDetail.toStdString();
            EXPECT_EQ(refreshRequests(), ++requests);
            EXPECT_EQ(provider.currentSession(), session);
        }
    }
    test::spin(50ms);
    EXPECT_EQ(storage.clears, 0);
    EXPECT_TRUE(storage.holdsSoon(session));

    // The server's own refusal of the refresh token still signs out.
    peer.respondNextWith(
        "token", 400, R"({"error_code":"refresh_token_not_found","msg":"Invalid Refresh Token"})");
    // Only a refusal from the server itself gives sessionExpired.
    EXPECT_EQ(token().error().code, Code::sessionExpired);
}

namespace {

// A keyring that takes every call and answers none until released.
class SilentKeyring : public SessionStorage {
  public:
    AuthResult<std::optional<AuthSession>> load() override {
        wait();
        // Once released, a load reports that there is no stored session.
        return std::nullopt;
    }
    AuthResult<void> save(const AuthSession&) override {
        wait();
        return {};
    }
    AuthResult<void> clear() override {
        wait();
        return {};
    }
    // The flag is set under the mutex before waking, so a wait that starts afterwards does not
    // block.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        wake_.notify_all();
    }
    int calls() const { return calls_; }

  private:
    void wait() {
        // The call is counted before it blocks, so calls() includes calls still waiting.
        ++calls_;
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return released_; });
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    // The count is atomic because calls increment it on the worker's thread while the test reads
    // it on the main thread.
    std::atomic<int> calls_ = 0;
};

}  // namespace

// A keyring that never answers: the main thread keeps running its timers, token callers
// wait for the restore, and every call fails with the keychain error after the bound.
TEST(TokenProviderKeyring, AKeyringThatNeverAnswersNeverStallsTheMainThread) {
    test::FakeAuthService peer;
    ASSERT_TRUE(peer.start());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QNetworkSupabaseAuthAPI api{peer.baseURL(), peer.apiKey(), [now] { return now; }};
    SilentKeyring keyring;
    // This constructor is called without a skew argument.
    SupabaseTokenProvider provider{api, keyring, [now] { return now; }};
    // Answers at the end, before the provider waits for its worker.
    const std::unique_ptr<SilentKeyring, void (*)(SilentKeyring*)> releaseAtEnd(
        &keyring, [](SilentKeyring* k) { k->release(); });
    // With a 400 ms bound, each storage call is answered with a timeout error after about 400 ms.
    provider.setStorageTimeout(400ms);

    int ticks = 0;
    // The ticker fires every 10 ms. Ten or more ticks within the 200 ms pause show that the main
    // loop kept running while the keyring was blocked.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10ms);

    test::LogCapture log;
    std::optional<std::optional<AuthSession>> restored;
    std::optional<Result<QString>> tokenDuringRestore;
    provider.restore([&](std::optional<AuthSession> session) { restored = std::move(session); });
    // Asked while the restore is pending, this request must wait for the restore to end rather
    // than answering at once.
    provider.accessToken([&](Result<QString> result) { tokenDuringRestore = std::move(result); });
    test::spin(200ms);
    EXPECT_GE(ticks, 10);
    EXPECT_FALSE(restored.has_value());
    EXPECT_FALSE(tokenDuringRestore.has_value()) << "handed out before the restore ended";
    // After the 400 ms bound, the restore ends with no session and logs the load timeout.
    ASSERT_TRUE(test::waitUntil([&] { return restored.has_value(); }, 5s));
    EXPECT_FALSE(restored->has_value());
    ASSERT_TRUE(test::waitUntil([&] { return tokenDuringRestore.has_value(); }));
    // The waiting token request is then answered with notAuthenticated, because no session was
    // restored.
    EXPECT_EQ(tokenDuringRestore->error().code, Code::notAuthenticated);
    EXPECT_EQ(log.lines(),
              QStringList{"error token provider restore failed: keychain load: no answer "
                          "within 400 ms"});

    // A sign-in is held at once; saving it only fails later, in the log.
    const AuthSession session = peer.issueSession("ada@example.com", now.addSecs(3600));
    // Adopting sets the session in memory at once, and the token is handed out within 200 ms
    // without waiting on the keyring.
    provider.adopt(session);
    EXPECT_EQ(provider.currentSession(), session);
    std::optional<Result<QString>> token;
    provider.accessToken([&](Result<QString> result) { token = std::move(result); });
    ASSERT_TRUE(test::waitUntil([&] { return token.has_value(); }, 200ms));
    EXPECT_EQ(*token, session.accessToken);

    // Signing out does not wait on the keyring longer than the bound either.
    bool signedOut = false;
    const int ticksBefore = ticks;
    provider.signOut([&] { signedOut = true; });
    ASSERT_TRUE(test::waitUntil([&] { return signedOut; }, 5s));
    EXPECT_GT(ticks, ticksBefore);
    EXPECT_EQ(log.lines().mid(1),
              (QStringList{"error token provider persist failed: keychain save: no answer within "
                           "400 ms",
                           "error token provider clear (keychain) failed: keychain clear: no "
                           "answer within 400 ms"}));
    // Only the first load ever reached the keyring, because it still blocks the worker. The queued
    // save and clear each timed out without running.
    EXPECT_EQ(keyring.calls(), 1) << "the calls run one at a time, in order";
}
