#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <cstring>

#include "Auth/AuthCoordinator.h"
#include "Auth/BrowserWebAuthenticationRunner.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "Auth/SingleInstanceURLRelay.h"
#include "FakeAuthService.h"
#include "support/App/LogLines.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/Auth/MemorySessionStorage.h"
#include "support/TestUtil.h"

using namespace halvoro;
using namespace std::chrono_literals;

namespace {

// Records every address it is asked to open and answers with opens, so a test can act as a browser
// that fails to start.
class RecordingBrowser : public BrowserOpening {
  public:
    bool openURL(const QUrl& url) override {
        opened.push_back(url);
        return opens;
    }
    std::vector<QUrl> opened;
    bool opens = true;
};

// Holds the one result a runner delivers; empty means the runner has not answered yet.
struct Outcome {
    std::optional<AuthResult<QUrl>> result;
    auto sink() {
        // Captures this, so the Outcome has to outlive the attempt it was passed to.
        return [this](AuthResult<QUrl> r) { result = std::move(r); };
    }
};

}  // namespace

TEST(BrowserRunner, TakesTheCallbackOnlyWhileAnAttemptIsPending) {
    RecordingBrowser browser;
    BrowserWebAuthenticationRunner runner(browser);
    // With no attempt pending, a callback is refused.
    EXPECT_FALSE(runner.handleCallbackURL(QUrl("halvoro://auth/callback?code=early")));

    Outcome outcome;
    runner.authenticate(QUrl("https://auth.example/authorize"), "halvoro", outcome.sink());
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_TRUE(runner.isPending());
    // An address on another scheme is not taken while the attempt is pending.
    EXPECT_FALSE(runner.handleCallbackURL(QUrl("https://elsewhere/?code=x")));
    // The scheme matches without regard to case, and the address is handed back unchanged,
    // upper-case scheme and all.
    EXPECT_TRUE(runner.handleCallbackURL(QUrl("HALVORO://auth/callback?code=abc")));
    ASSERT_TRUE(outcome.result.has_value());
    EXPECT_EQ(*outcome.result, QUrl("HALVORO://auth/callback?code=abc"));
    EXPECT_FALSE(runner.isPending());
    // Once the attempt has its callback, a replayed one is refused.
    EXPECT_FALSE(runner.handleCallbackURL(QUrl("halvoro://auth/callback?code=replayed")));
}

TEST(BrowserRunner, APendingAttemptEndsOnCancelTimeoutOrANewerAttempt) {
    RecordingBrowser browser;
    // A 200 ms limit for the callback makes the timeout case end quickly.
    BrowserWebAuthenticationRunner runner(browser, 200ms);

    Outcome cancelled;
    runner.authenticate(QUrl("https://a/"), "halvoro", cancelled.sink());
    runner.cancel();
    ASSERT_TRUE(cancelled.result.has_value());
    EXPECT_EQ(cancelled.result->error(), AuthError(ForeignError{"web auth: cancelled"}));

    Outcome replaced;
    Outcome timedOut;
    runner.authenticate(QUrl("https://a/"), "halvoro", replaced.sink());
    // Starting a newer attempt ends the pending one at once with an error.
    runner.authenticate(QUrl("https://a/"), "halvoro", timedOut.sink());
    ASSERT_TRUE(replaced.result.has_value());
    EXPECT_FALSE(replaced.result->has_value());
    ASSERT_TRUE(test::waitUntil([&] { return timedOut.result.has_value(); }));
    // The message gives the limit in whole seconds, so 200 ms prints as 0.
    EXPECT_EQ(timedOut.result->error(),
              AuthError(ForeignError{"web auth: no callback within 0 s"}));
    EXPECT_FALSE(runner.isPending());

    // A browser that fails to open ends the attempt at once with a message for the user, and
    // nothing stays pending.
    browser.opens = false;
    Outcome noBrowser;
    runner.authenticate(QUrl("https://a/"), "halvoro", noBrowser.sink());
    ASSERT_TRUE(noBrowser.result.has_value());
    EXPECT_EQ(test::zemOf(noBrowser.result->error()).userMessage, "Couldn't open Google sign-in.");
    EXPECT_FALSE(runner.isPending());
}

TEST(URLRelay, ASecondInstanceHandsItsURLToTheFirst) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/instance";
    SingleInstanceURLRelay first(path);
    ASSERT_TRUE(first.listen());
    struct stat info {};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &info), 0);
    // Masking with 077 keeps the group and other permission bits, which must all be clear.
    EXPECT_EQ(info.st_mode & 077, 0u) << "socket reachable by other users";

    SingleInstanceURLRelay second(path);
    EXPECT_FALSE(second.listen());  // one instance at a time

    std::vector<QUrl> received;
    QObject::connect(&first, &SingleInstanceURLRelay::urlReceived,
                     [&](const QUrl& url) { received.push_back(url); });
    QProcess forwarder;
    // The forwarder runs as its own process; the %26 in the code tests that the query arrives
    // intact, decoding to "a&b".
    forwarder.start(HALVORO_URL_FORWARDER, {path, "halvoro://auth/callback?code=a%26b&x=1"});
    ASSERT_TRUE(test::waitUntil([&] { return forwarder.state() == QProcess::NotRunning; }, 10s));
    EXPECT_EQ(forwarder.exitCode(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(QUrlQuery(received[0]).queryItemValue("code", QUrl::FullyDecoded), "a&b");

    // No instance running: forwarding fails and the caller starts as the first instance.
    EXPECT_FALSE(SingleInstanceURLRelay::forwardToRunningInstance(dir.path() + "/none",
                                                                  QUrl("halvoro://x"), 500));
}

TEST(URLRelay, TakesOverASocketACrashedInstanceLeftBehind) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/instance";
    {
        // A socket file nobody listens on, as after a crash.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        // Zero-initialized, so the copied path stays NUL-terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = path.toLocal8Bit();
        // Strictly less leaves room for the terminating NUL in sun_path.
        ASSERT_LT(static_cast<size_t>(native.size()), sizeof(address.sun_path));
        std::memcpy(address.sun_path, native.constData(), native.size());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
    }
    SingleInstanceURLRelay relay(path);
    // A leftover socket with no listener does not stop a new instance from listening.
    EXPECT_TRUE(relay.listen());
}

// The whole way back from the browser: the desktop starts a second process with the
// redirect, which hands it to this one, whose pending Google sign-in completes.
TEST(BrowserSignIn, TheCallbackFromASecondProcessCompletesThePendingSignIn) {
    test::FakeAuthService peer;
    ASSERT_TRUE(peer.start());
    QNetworkSupabaseAuthAPI api(peer.baseURL(), peer.apiKey());
    test::MemorySessionStorage storage;
    // Uses the real clock, since this test waits on a real forwarder process.
    SupabaseTokenProvider provider(api, storage, &QDateTime::currentDateTimeUtc);
    PKCEGenerator pkce;
    AuthCoordinator coordinator(api, provider, pkce, &QDateTime::currentDateTimeUtc);
    RecordingBrowser browser;
    BrowserWebAuthenticationRunner runner(browser);
    coordinator.setWebAuth(&runner);

    QTemporaryDir dir;
    SingleInstanceURLRelay relay(dir.path() + "/instance");
    ASSERT_TRUE(relay.listen());
    // Routes every address the relay receives to the runner, as the application would.
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived,
                     [&](const QUrl& url) { runner.handleCallbackURL(url); });

    bool finished = false;
    coordinator.signInWithGoogle([&] { finished = true; });
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_TRUE(coordinator.isBusy());
    // What the service does in the browser: sign the user in and redirect with a code.
    const QUrlQuery authorize(browser.opened[0]);
    EXPECT_EQ(authorize.queryItemValue("redirect_to", QUrl::FullyDecoded),
              "halvoro://auth/callback");
    // Stands in for the browser step: the service signs the user in and issues a code bound to the
    // challenge.
    const QString code = peer.issueAuthorizationCode(authorize.queryItemValue("code_challenge"),
                                                     "grace@example.com");

    QProcess second;
    second.start(HALVORO_URL_FORWARDER,
                 {dir.path() + "/instance", "halvoro://auth/callback?code=" + code});
    ASSERT_TRUE(test::waitUntil([&] { return finished; }, 15s));
    ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(coordinator.state(), AuthCoordinator::State::signedIn("grace@example.com"));
    EXPECT_FALSE(coordinator.isBusy());
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));
    // The code was exchanged at the service exactly once.
    EXPECT_EQ(peer.countRequests("token", "pkce"), 1);

    // A cancelled attempt leaves nothing busy.
    coordinator.signInWithGoogle();
    EXPECT_TRUE(coordinator.isBusy());
    // Cancelling ends the busy state and shows the incomplete-sign-in message.
    coordinator.cancelGoogleSignIn();
    EXPECT_FALSE(coordinator.isBusy());
    EXPECT_EQ(coordinator.errorMessage(), "Google sign-in didn't complete. Please try again.");
}

// Only the sign-in's own address ends it: any other link of the scheme that reaches the app
// meanwhile (from a page, a mail, a chat) is logged and leaves the attempt pending, and
// what a callback carries reaches the log as one escaped line.
TEST(BrowserSignIn, OnlyTheCallbackAddressEndsThePendingSignIn) {
    test::LogLines logs;
    test::FakeAuthService peer;
    ASSERT_TRUE(peer.start());
    QNetworkSupabaseAuthAPI api(peer.baseURL(), peer.apiKey());
    test::MemorySessionStorage storage;
    SupabaseTokenProvider provider(api, storage, &QDateTime::currentDateTimeUtc);
    PKCEGenerator pkce;
    AuthCoordinator coordinator(api, provider, pkce, &QDateTime::currentDateTimeUtc);
    RecordingBrowser browser;
    BrowserWebAuthenticationRunner runner(browser);
    coordinator.setWebAuth(&runner);

    QTemporaryDir dir;
    SingleInstanceURLRelay relay(dir.path() + "/instance");
    ASSERT_TRUE(relay.listen());
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived,
                     [&](const QUrl& url) { runner.handleCallbackURL(url); });
    auto forward = [&](const QString& url) {
        QProcess second;
        second.start(HALVORO_URL_FORWARDER, {dir.path() + "/instance", url});
        return test::waitUntil([&] { return second.state() == QProcess::NotRunning; }, 15s) &&
               second.exitCode() == 0;
    };

    bool finished = false;
    coordinator.signInWithGoogle([&] { finished = true; });
    // The description carries an encoded newline and then text shaped like the success log line,
    // so the log check below can see whether outside text could forge a line.
    const QString forged = "error_description=%0Aauth%20signed%20in%20(google)&error=x";
    // Wrong host, wrong path, an extra path segment, no path, and no "//" after the scheme: none
    // is the callback address.
    const QString others[] = {
        "halvoro://evil/callback?" + forged,      "halvoro://auth/other?" + forged,
        "halvoro://auth/callback/more?" + forged, "halvoro://auth?" + forged,
        "halvoro:auth/callback?" + forged,
    };
    for (const QString& url : others) {
        SCOPED_TRACE(url.toStdString());
        ASSERT_TRUE(forward(url));
        // Gives the relay time to deliver the address before checking that the attempt is still
        // pending.
        test::spin(20ms);
        EXPECT_FALSE(finished);
        EXPECT_TRUE(runner.isPending());
    }
    // The ignored link is logged without its query.
    EXPECT_TRUE(
        logs.contains("app info web auth: ignored halvoro://evil/callback while waiting "
                      "for the sign-in's callback"));
    EXPECT_TRUE(coordinator.isBusy());

    // The real address with a refusal: the attempt ends, and the text from outside stays on
    // its own line.
    ASSERT_TRUE(forward("halvoro://auth/callback?" + forged));
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    EXPECT_EQ(coordinator.state(), AuthCoordinator::State::signedOut());
    // The newline from the description is logged as an escaped "\n", not as a break.
    EXPECT_TRUE(
        logs.contains("app error auth google failed: oauth callback: \\nauth signed in (google)"))
        << logs.all().join('\n').toStdString();
    // No captured log line contains a raw newline.
    for (const QString& line : logs.all()) {
        EXPECT_FALSE(line.contains('\n')) << line.toStdString();
    }
}

// A newer Google attempt owns the form: the end of the one it replaced, in the browser or
// while its code is exchanged, shows no message and does not end the busy state.
TEST(BrowserSignIn, AReplacedAttemptLeavesTheNewerOneAlone) {
    test::FakeAuthService peer;
    ASSERT_TRUE(peer.start());
    QNetworkSupabaseAuthAPI api(peer.baseURL(), peer.apiKey());
    test::MemorySessionStorage storage;
    SupabaseTokenProvider provider(api, storage, &QDateTime::currentDateTimeUtc);
    PKCEGenerator pkce;
    AuthCoordinator coordinator(api, provider, pkce, &QDateTime::currentDateTimeUtc);
    RecordingBrowser browser;
    BrowserWebAuthenticationRunner runner(browser);
    coordinator.setWebAuth(&runner);
    QStringList messages;
    QObject::connect(&coordinator, &AuthCoordinator::errorMessageChanged,
                     [&] { messages << coordinator.errorMessage().value_or("<none>"); });

    // Replaced while the browser is open.
    int firstFinished = 0;
    // The first attempt is replaced before its browser returns.
    coordinator.signInWithGoogle([&] { ++firstFinished; });
    bool secondFinished = false;
    coordinator.signInWithGoogle([&] { secondFinished = true; });
    // The replaced attempt's completion runs once, but the coordinator stays busy and shows no
    // message.
    EXPECT_EQ(firstFinished, 1);
    EXPECT_TRUE(coordinator.isBusy());
    EXPECT_EQ(coordinator.errorMessage(), std::nullopt);
    EXPECT_FALSE(messages.contains("Google sign-in didn't complete. Please try again."));

    // Replaced while its code is being exchanged: the exchange ends after the newer start.
    const QString code = peer.issueAuthorizationCode(
        QUrlQuery(browser.opened[1]).queryItemValue("code_challenge"), "grace@example.com");
    // Holding requests keeps the second attempt's code exchange at the service while a third
    // attempt starts.
    peer.setHoldRequests(true);
    EXPECT_TRUE(runner.handleCallbackURL(QUrl("halvoro://auth/callback?code=" + code)));
    ASSERT_TRUE(test::waitUntil([&] { return peer.heldCount() == 1; }));
    bool thirdFinished = false;
    coordinator.signInWithGoogle([&] { thirdFinished = true; });
    peer.setHoldRequests(false);
    peer.releaseHeld();
    // The second attempt finishes after the third has started, so its exchange neither signs in
    // nor ends busy nor sets a message.
    ASSERT_TRUE(test::waitUntil([&] { return secondFinished; }));
    EXPECT_TRUE(coordinator.isBusy());
    EXPECT_FALSE(coordinator.isSignedIn());
    EXPECT_EQ(coordinator.errorMessage(), std::nullopt);
    EXPECT_FALSE(thirdFinished);

    // Only cancelling the third attempt, the newest, ends the busy state.
    coordinator.cancelGoogleSignIn();
    EXPECT_TRUE(thirdFinished);
    EXPECT_FALSE(coordinator.isBusy());
}
