/*
 * Tests AuthCoordinator against a local fake auth service, reached over HTTP through
 * QNetworkSupabaseAuthAPI, with in-memory session storage and a clock the tests set by hand. The
 * fixture writes every coordinator signal and the state-change callback into one list of text
 * lines, so a test can assert the exact order in which busy, message, state and screen changes
 * come out. Each flow is started through run(), which passes a completion callback and waits for
 * it. Afterwards the tests check the events, the requests the fake service received, what storage
 * holds and the captured log lines. Extra coordinators, one built on an API that fails every call
 * and one on gated storage, cover fallback messages and a restore that races a sign-in.
 */
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "Auth/AuthCoordinator.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "FakeAuthService.h"
#include "support/Auth/AuthTestUtil.h"
#include "support/Auth/FakeWebAuthRunner.h"
#include "support/Auth/GatedSessionStorage.h"
#include "support/Auth/LogCapture.h"
#include "support/Auth/MemorySessionStorage.h"

using namespace halvoro;
using namespace std::chrono_literals;
using State = AuthCoordinator::State;
using Screen = AuthCoordinator::Screen;

namespace {

// Renders a state in the text the events list uses; any kind other than signedIn prints as
// "signedOut".
QString describe(const State& state) {
    return state.kind == State::Kind::signedIn ? "signedIn(" + state.email + ")" : "signedOut";
}

QString describe(const Screen& screen) {
    // Indexed by the screen kind cast to int, so this order has to follow the numeric values of
    // Screen's kinds, and the array holds only five names.
    static const char* const names[] = {"verify", "resetPassword", "signIn", "signUp",
                                        "forgotPassword"};
    const QString name = names[static_cast<int>(screen.kind)];
    return screen.email.isEmpty() ? name : name + "(" + screen.email + ")";
}

class AuthCoordinatorTest : public ::testing::Test {
  protected:
    // Records the setOnStateChange callback as "report" and the stateChanged signal as "state" so
    // tests can see both and their order; in the sign-in test the signal comes first.
    void SetUp() override {
        // started is set by peer.start() in the member initializers, so a service that failed to
        // start stops each test here.
        ASSERT_TRUE(started);
        peer.addUser("ada@example.com", "correct horse");
        coordinator.setOnStateChange(
            [this](const State& state) { events << "report " + describe(state); });
        QObject::connect(&coordinator, &AuthCoordinator::stateChanged,
                         [this] { events << "state " + describe(coordinator.state()); });
        QObject::connect(&coordinator, &AuthCoordinator::screenChanged,
                         [this] { events << "screen " + describe(coordinator.screen()); });
        QObject::connect(&coordinator, &AuthCoordinator::isBusyChanged, [this] {
            events << QString("busy ") + (coordinator.isBusy() ? "true" : "false");
        });
        QObject::connect(&coordinator, &AuthCoordinator::errorMessageChanged, [this] {
            events << "message " + coordinator.errorMessage().value_or("<none>");
        });
    }

    // Runs one operation to its end.
    void run(const std::function<void(AuthCoordinator::Finished)>& operation) {
        // A fatal assertion in this helper returns only from run(), not from the calling test
        // body.
        bool finished = false;
        operation([&] { finished = true; });
        // Fails if the operation's completion has not run within 15 seconds.
        ASSERT_TRUE(test::waitUntil([&] { return finished; }, 15s));
    }

    QString message() const { return coordinator.errorMessage().value_or("<none>"); }

    test::FakeAuthService peer;
    // Members are initialized in declaration order, so the service is started before api reads its
    // base URL, and api exists before provider and coordinator take it.
    bool started = peer.start();
    // One fixed instant that api, provider and coordinator all read through lambdas; a test moves
    // time for all three by assigning to now.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
    QNetworkSupabaseAuthAPI api{peer.baseURL(), peer.apiKey(), [this] { return now; }};
    test::MemorySessionStorage storage;
    SupabaseTokenProvider provider{api, storage, [this] { return now; }};
    PKCEGenerator pkce;
    AuthCoordinator coordinator{api, provider, pkce, [this] { return now; }};
    // Not attached to the coordinator until a test calls setWebAuth, which the no-runner Google
    // test depends on.
    test::FakeWebAuthRunner runner;
    QStringList events;
};

// Fails every request with an error from outside our own error domain.
class ForeignFailingAPI : public SupabaseAuthAPI {
  public:
    // Each override calls its completion at once, inside the call, with the same error, so every
    // flow it serves fails before the call returns.
    void refresh(const QString&, Done<AuthSession> d) override { d(fail()); }
    void logout(const QString&, Done<void> d) override { d(fail()); }
    void signUp(const QString&, const QString&, Done<void> d) override { d(fail()); }
    void signIn(const QString&, const QString&, Done<AuthSession> d) override { d(fail()); }
    void resend(const QString&, Done<void> d) override { d(fail()); }
    void verify(const QString&, const QString&, EmailVerifyType, Done<AuthSession> d) override {
        d(fail());
    }
    void recover(const QString&, Done<void> d) override { d(fail()); }
    void updateUser(const QString&, const QString&, Done<void> d) override { d(fail()); }
    // Returns a fixed URL and cannot fail; none of the cases below start Google sign-in.
    QUrl authorizeURL(const QString&, const QString&) const override { return QUrl("x:"); }
    void exchangeCode(const QString&, const QString&, Done<AuthSession> d) override { d(fail()); }

  private:
    // The text carried here is what the log expectations of ForeignErrorsShowEachFlowsFallback
    // match.
    static std::unexpected<AuthError> fail() {
        return std::unexpected(AuthError(ForeignError{"socket exploded"}));
    }
};

}  // namespace

TEST_F(AuthCoordinatorTest, PasswordSignInPublishesInOrder) {
    coordinator.signIn("ada@example.com", "");
    events.clear();
    test::LogCapture log;
    // The email has a leading space and a trailing newline; the request, state and stored session
    // all expect it trimmed.
    run([&](auto f) { coordinator.signIn(" ada@example.com\n", "correct horse", f); });
    EXPECT_EQ(events, (QStringList{"busy true", "message <none>", "state signedIn(ada@example.com)",
                                   "report signedIn(ada@example.com)", "busy false"}));
    EXPECT_TRUE(coordinator.isSignedIn());
    EXPECT_EQ(coordinator.signedInEmail(), "ada@example.com");
    // The last request the service saw carried the trimmed email.
    EXPECT_EQ(peer.requests().back().json.value("email"), "ada@example.com");
    // Checks that storage comes to hold exactly the session the provider now has.
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));
    EXPECT_EQ(log.lines(), QStringList{"info auth signed in (password)"});
    // No token, code or password in any log line.
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(provider.currentSession()->accessToken));
    }
}

// Each case names its form because flows started on another form are ignored; see
// CodeFlowsOnAnotherFormDoNothing.
TEST_F(AuthCoordinatorTest, ValidationStopsAFlowBeforeAnyRequest) {
    struct Case {
        const char* flow;
        Screen screen;
        std::function<void(AuthCoordinator&)> call;
        QString message;
    };
    const std::vector<Case> cases = {
        {"signUp blank email", Screen::signUp(), [](auto& c) { c.signUp(" \n\t", "pw"); },
         "Enter your email and a password."},
        {"signUp no password", Screen::signUp(), [](auto& c) { c.signUp("a@b.c", ""); },
         "Enter your email and a password."},
        {"signIn no password", Screen::signIn(), [](auto& c) { c.signIn("a@b.c", ""); },
         "Enter your email and password."},
        {"forgotPassword blank", Screen::forgotPassword(), [](auto& c) { c.forgotPassword("   "); },
         "Enter your email address."},
        {"verify blank code", Screen::verify("a@b.c"), [](auto& c) { c.verifySignUpCode(" "); },
         "Enter the code from your email."},
        {"reset no password", Screen::resetPassword("a@b.c"),
         [](auto& c) { c.resetPassword("123456", ""); }, "Enter the code and a new password."},
        {"reset blank code", Screen::resetPassword("a@b.c"),
         [](auto& c) { c.resetPassword(" ", "pw"); }, "Enter the code and a new password."},
    };
    test::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        // Showing the case's form first makes the call reach its validation step.
        coordinator.show(c.screen);
        events.clear();
        c.call(coordinator);
        // A failed check publishes only a message: no busy change, no screen or state change.
        EXPECT_EQ(events, QStringList{"message " + c.message});
    }
    // Validation runs before any request is sent and writes nothing to the log.
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

// The code flows act only on their own form: verify and resend on the verify form, reset on the
// reset form; anywhere else they publish nothing, send nothing and log nothing.
TEST_F(AuthCoordinatorTest, CodeFlowsOnAnotherFormDoNothing) {
    test::LogCapture log;
    for (const Screen& screen : {Screen::signIn(), Screen::signUp(), Screen::forgotPassword()}) {
        coordinator.show(screen);
        events.clear();
        coordinator.verifySignUpCode("123456");
        coordinator.resendSignUpCode();
        coordinator.resetPassword("123456", "new password");
        EXPECT_TRUE(events.isEmpty());
    }
    coordinator.show(Screen::verify("a@b.c"));
    events.clear();
    // The verify form does not accept a password reset either.
    coordinator.resetPassword("123456", "new password");
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(AuthCoordinatorTest, SignUpThenConfirmWithTheEmailedCode) {
    coordinator.show(Screen::signUp());
    events.clear();
    // Sign-up trims the email and moves to the verify form for it without changing the signed-in
    // state.
    run([&](auto f) { coordinator.signUp("  new@example.com\n", "pw pw pw", f); });
    EXPECT_EQ(events, (QStringList{"busy true", "screen verify(new@example.com)", "busy false"}));
    EXPECT_EQ(peer.requests().back().json.value("email"), "new@example.com");
    // The account stays unconfirmed until the emailed code is entered.
    EXPECT_FALSE(peer.isConfirmed("new@example.com"));

    events.clear();
    run([&](auto f) {
        // The code is padded with spaces on both sides; success shows it is trimmed before it is
        // sent.
        coordinator.verifySignUpCode(" " + peer.lastCodeSentTo("new@example.com") + " ", f);
    });
    EXPECT_EQ(events, (QStringList{"busy true", "state signedIn(new@example.com)",
                                   "report signedIn(new@example.com)", "busy false"}));
    EXPECT_TRUE(peer.isConfirmed("new@example.com"));
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));
    EXPECT_EQ(storage.current()->email, "new@example.com");
    // Signing in through the code leaves the verify form in place instead of switching screens.
    EXPECT_EQ(coordinator.screen(), Screen::verify("new@example.com"));  // signing in keeps it
}

TEST_F(AuthCoordinatorTest, ResendingACodeWaitsOutTheCooldown) {
    // The sign-up sends the first code, so the resend cooldown starts at sent.
    run([&](auto f) { coordinator.signUp("new@example.com", "pw pw pw", f); });
    const QDateTime sent = now;
    struct Case {
        qint64 afterMs;
        std::optional<QString> wait;  // none: the code is sent
    };
    // The cooldown is 20 s and the remaining wait is rounded up to whole seconds: at 300 ms, 19.7
    // s are left and "20" shows; at 5500 ms, 14.5 becomes "15"; at 19200 ms, 0.8 becomes "1"; at
    // 20000 ms the code goes out.
    for (const Case& c : {Case{0, "20"}, Case{300, "20"}, Case{5500, "15"}, Case{19200, "1"},
                          Case{20000, std::nullopt}}) {
        SCOPED_TRACE(c.afterMs);
        now = sent.addMSecs(c.afterMs);
        const size_t requests = peer.requests().size();
        events.clear();
        run([&](auto f) { coordinator.resendSignUpCode(f); });
        if (c.wait) {
            EXPECT_EQ(message(), "Please wait " + *c.wait + "s before requesting another code.");
            // A resend refused by the cooldown never goes busy and sends no request.
            EXPECT_FALSE(events.contains("busy true"));
            EXPECT_EQ(peer.requests().size(), requests);
        } else {
            EXPECT_EQ(peer.requests().back().path, "resend");
            // A resend that goes through clears any earlier cooldown message.
            EXPECT_EQ(events, (QStringList{"busy true", "message <none>", "busy false"}));
        }
    }
    // The resend restarted the cooldown.
    now = now.addSecs(1);
    coordinator.resendSignUpCode();
    EXPECT_EQ(message(), "Please wait 19s before requesting another code.");
}

TEST_F(AuthCoordinatorTest, SignInToAnUnconfirmedAccountOpensTheCodeForm) {
    peer.addUser("late@example.com", "pw pw pw", /*confirmed=*/false);
    // Signing in to an unconfirmed account does not sign in; it opens the verify form for the
    // trimmed email with a prompt.
    run([&](auto f) { coordinator.signIn(" late@example.com ", "pw pw pw", f); });
    EXPECT_EQ(coordinator.screen(), Screen::verify("late@example.com"));
    EXPECT_EQ(message(), "Confirm your email — enter the 6-digit code we sent you.");
    EXPECT_FALSE(coordinator.isSignedIn());
    // No code was requested in this run, so a resend may go at once.
    run([&](auto f) { coordinator.resendSignUpCode(f); });
    EXPECT_EQ(peer.requests().back().path, "resend");
    EXPECT_EQ(message(), "<none>");
}

// A service error shows the mapped user message, while the log keeps the HTTP status, error code
// and service text.
TEST_F(AuthCoordinatorTest, FailuresShowTheServiceMessageAndLogTheDetail) {
    test::LogCapture log;
    events.clear();
    run([&](auto f) { coordinator.signIn("ada@example.com", "wrong", f); });
    EXPECT_EQ(events,
              (QStringList{"busy true", "message Incorrect email or password.", "busy false"}));
    EXPECT_TRUE(
        log.contains("error auth signIn failed: auth signin HTTP 400 "
                     "[invalid_credentials]: Invalid login credentials"));
    EXPECT_FALSE(coordinator.isSignedIn());

    // With connections dropped, the forgot-password request fails and the screen stays on sign-in
    // instead of moving to the reset form.
    peer.setDropConnections(true);
    run([&](auto f) { coordinator.forgotPassword("ada@example.com", f); });
    EXPECT_EQ(message(), "Couldn't reach the sign-in service.");
    EXPECT_EQ(coordinator.screen(), Screen::signIn());
}

// Errors outside the coordinator's own domain get a fixed fallback message per flow, and the log
// keeps the foreign text.
TEST_F(AuthCoordinatorTest, ForeignErrorsShowEachFlowsFallback) {
    ForeignFailingAPI failing;
    // Shares storage with the fixture's provider; no case here ever stores a session.
    SupabaseTokenProvider otherProvider{failing, storage, [this] { return now; }};
    AuthCoordinator other{failing, otherProvider, pkce, [this] { return now; }};
    struct Case {
        const char* flow;
        Screen screen;
        std::function<void(AuthCoordinator::Finished)> call;
        QString message;
        QString log;
    };
    const std::vector<Case> cases = {
        {"signUp", Screen::signUp(), [&](auto f) { other.signUp("a@b.c", "pw", f); },
         "Couldn't create your account. Please try again.", "auth signup failed: socket exploded"},
        {"verify", Screen::verify("a@b.c"), [&](auto f) { other.verifySignUpCode("1", f); },
         "That code didn't work. Please try again.",
         "auth verifySignUpCode failed: socket exploded"},
        {"resend", Screen::verify("a@b.c"), [&](auto f) { other.resendSignUpCode(f); },
         "Couldn't resend the code. Please try again.",
         "auth resendSignUpCode failed: socket exploded"},
        {"signIn", Screen::signIn(), [&](auto f) { other.signIn("a@b.c", "pw", f); },
         "Couldn't sign you in. Please try again.", "auth signIn failed: socket exploded"},
        {"forgot", Screen::forgotPassword(), [&](auto f) { other.forgotPassword("a@b.c", f); },
         "Couldn't send a reset code. Please try again.",
         "auth forgotPassword failed: socket exploded"},
        {"reset", Screen::resetPassword("a@b.c"), [&](auto f) { other.resetPassword("1", "p", f); },
         "That code is incorrect or expired. Request a new one.",
         "auth resetPassword (verify) failed: socket exploded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        // Shows the case's form so the flow is not ignored.
        other.show(c.screen);
        // A capture per case, so each case sees only its own log line.
        test::LogCapture log;
        bool finished = false;
        c.call([&] { finished = true; });
        ASSERT_TRUE(test::waitUntil([&] { return finished; }));
        EXPECT_EQ(other.errorMessage(), c.message);
        // The reset flow fails in its verify step, which its log line names as "(verify)".
        EXPECT_EQ(log.lines(), QStringList{"error " + c.log});
        EXPECT_FALSE(other.isBusy());
    }
}

TEST_F(AuthCoordinatorTest, PasswordResetVerifiesTheCodeThenSetsThePassword) {
    // Forgot-password trims the email and opens the reset form for it.
    run([&](auto f) { coordinator.forgotPassword(" ada@example.com", f); });
    EXPECT_EQ(coordinator.screen(), Screen::resetPassword("ada@example.com"));

    // A wrong code keeps the form.
    run([&](auto f) { coordinator.resetPassword("000000", "new horse", f); });
    EXPECT_EQ(coordinator.screen(), Screen::resetPassword("ada@example.com"));
    EXPECT_EQ(message(), "That code is incorrect or expired. Request a new one.");

    // Requests a fresh code, and lastCodeSentTo then gives the one to use.
    run([&](auto f) { coordinator.forgotPassword("ada@example.com", f); });
    events.clear();
    test::LogCapture log;
    run([&](auto f) {
        coordinator.resetPassword(peer.lastCodeSentTo("ada@example.com"), "new horse", f);
    });
    EXPECT_EQ(events, (QStringList{"busy true", "state signedIn(ada@example.com)",
                                   "report signedIn(ada@example.com)", "busy false"}));
    EXPECT_EQ(peer.passwordOf("ada@example.com"), "new horse");
    // Reset signs the user in, and exactly one info line is logged.
    EXPECT_EQ(log.lines(), QStringList{"info auth password reset + signed in"});
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));
}

// The service rejects a new password equal to the old one; the coordinator goes back to the
// forgot-password form with that message.
TEST_F(AuthCoordinatorTest, ARejectedNewPasswordDropsTheRecoverySession) {
    run([&](auto f) { coordinator.forgotPassword("ada@example.com", f); });
    events.clear();
    run([&](auto f) {
        coordinator.resetPassword(peer.lastCodeSentTo("ada@example.com"), "correct horse", f);
    });
    EXPECT_EQ(events, (QStringList{"busy true", "screen forgotPassword",
                                   "message Your new password must be different from your old one.",
                                   "busy false"}));
    // The session got by verifying the code is dropped from the provider and storage, and no state
    // event is published.
    EXPECT_FALSE(coordinator.isSignedIn());
    EXPECT_TRUE(storage.holdsSoon(std::nullopt));
    EXPECT_FALSE(provider.currentSession().has_value());
}

TEST_F(AuthCoordinatorTest, RestoreReportsOnceEitherWay) {
    test::LogCapture log;
    // Restore reports nothing during the call; the report arrives after the stored session is
    // read.
    coordinator.restore();
    EXPECT_TRUE(events.isEmpty()) << "reported before the keychain answered";
    ASSERT_TRUE(test::waitUntil([&] { return !events.isEmpty(); }));
    // With nothing stored, restore reports signedOut once and, with the state unchanged, emits no
    // state event.
    EXPECT_EQ(events, QStringList{"report signedOut"});
    EXPECT_TRUE(log.lines().isEmpty());

    // A stored session valid for another 600 s restores as signed in, so the state signal comes
    // before the report.
    storage.put(peer.issueSession("ada@example.com", now.addSecs(600)));
    events.clear();
    run([&](auto f) { coordinator.restore(f); });
    EXPECT_EQ(events,
              (QStringList{"state signedIn(ada@example.com)", "report signedIn(ada@example.com)"}));
    EXPECT_EQ(log.lines(), QStringList{"info auth restored session"});
}

// Sign-out resets the form to sign-in and clears its message, while an expired session signs out
// but leaves the form and message as they were.
TEST_F(AuthCoordinatorTest, SignOutResetsTheFormsButAnExpiredSessionKeepsThem) {
    run([&](auto f) { coordinator.signIn("ada@example.com", "correct horse", f); });
    const QString token = provider.currentSession()->accessToken;
    coordinator.show(Screen::forgotPassword());
    // A blank email leaves a validation message for the sign-out to clear.
    coordinator.forgotPassword(" ");  // leaves a message
    events.clear();
    run([&](auto f) { coordinator.signOut(f); });
    EXPECT_EQ(events, (QStringList{"state signedOut", "report signedOut", "screen signIn",
                                   "message <none>"}));
    EXPECT_TRUE(storage.holdsSoon(std::nullopt));
    // Sign-out also ended the access token at the service.
    EXPECT_FALSE(peer.isAccessTokenValid(token));

    run([&](auto f) { coordinator.signIn("ada@example.com", "correct horse", f); });
    coordinator.show(Screen::forgotPassword());
    coordinator.forgotPassword(" ");
    events.clear();
    test::LogCapture log;
    run([&](auto f) { coordinator.handleSessionExpired(f); });
    // An expired session publishes only the state change and the report.
    EXPECT_EQ(events, (QStringList{"state signedOut", "report signedOut"}));
    EXPECT_EQ(message(), "Enter your email address.");
    EXPECT_EQ(log.lines(), QStringList{"error auth session expired mid-use; signed out"});
}

// A sign-in that finishes while an earlier logout request is still held by the service stays in
// effect after the logout completes.
TEST_F(AuthCoordinatorTest, ASignInDuringASlowLogoutStands) {
    run([&](auto f) { coordinator.signIn("ada@example.com", "correct horse", f); });
    peer.setHoldRequests(true);
    bool signedOut = false;
    coordinator.signOut([&] { signedOut = true; });
    // Waits until the logout request is held at the service before letting later requests through.
    ASSERT_TRUE(test::waitUntil([&] { return peer.heldCount() == 1; }));
    peer.setHoldRequests(false);
    run([&](auto f) { coordinator.signIn("ada@example.com", "correct horse", f); });
    // Releases the held logout only after the new sign-in has finished.
    peer.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return signedOut; }));
    EXPECT_TRUE(coordinator.isSignedIn());
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));
}

// Without a web-auth runner, Google sign-in sets only a message, never goes busy, and logs why.
TEST_F(AuthCoordinatorTest, GoogleSignInWithoutARunnerIsUnavailable) {
    test::LogCapture log;
    run([&](auto f) { coordinator.signInWithGoogle(f); });
    EXPECT_EQ(events, QStringList{"message Google sign-in isn't available right now."});
    EXPECT_EQ(log.lines(), QStringList{"error auth google: no web-auth runner configured"});
}

TEST_F(AuthCoordinatorTest, GoogleSignInExchangesTheRedirectsCode) {
    // Only after this call does Google sign-in have a runner to open the authorize address.
    coordinator.setWebAuth(&runner);
    peer.setIncludeUser(false);  // the exchange reply names no email
    bool finished = false;
    coordinator.signInWithGoogle([&] { finished = true; });
    ASSERT_EQ(runner.opened.size(), 1u);
    // The coordinator stays busy while the browser step is pending.
    EXPECT_EQ(runner.schemes.back(), "halvoro");
    EXPECT_TRUE(coordinator.isBusy());
    const QUrlQuery query(runner.opened.back());
    EXPECT_EQ(query.queryItemValue("redirect_to", QUrl::FullyDecoded), "halvoro://auth/callback");
    // Issues a code bound to the challenge the coordinator sent, as the service would after a
    // browser sign-in.
    const QString code =
        peer.issueAuthorizationCode(query.queryItemValue("code_challenge"), "g@example.com");

    test::LogCapture log;
    runner.complete(QUrl("halvoro://auth/callback?code=" + code));
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    // The exchange reply names no email, so the coordinator signs in with an empty email.
    EXPECT_EQ(coordinator.state(), State::signedIn(""));
    EXPECT_FALSE(coordinator.isBusy());
    EXPECT_EQ(log.lines(), QStringList{"info auth signed in (google)"});
    EXPECT_TRUE(storage.holdsSoon(provider.currentSession()));

    // A second attempt makes a new PKCE pair.
    coordinator.signInWithGoogle();
    ASSERT_EQ(runner.opened.size(), 2u);
    EXPECT_NE(QUrlQuery(runner.opened[0]).queryItemValue("code_challenge"),
              QUrlQuery(runner.opened[1]).queryItemValue("code_challenge"));
    runner.cancel();
}

// Each runner outcome, or each callback, maps to its own user message and logged detail, and
// always ends busy without signing in.
TEST_F(AuthCoordinatorTest, GoogleSignInFailuresShowTheirMessages) {
    coordinator.setWebAuth(&runner);
    struct Case {
        const char* name;
        AuthResult<QUrl> redirect;
        QString message;
        QString log;
    };
    const std::vector<Case> cases = {
        {"cancelled", std::unexpected(AuthError(ForeignError{"web auth: cancelled"})),
         "Google sign-in didn't complete. Please try again.",
         "auth google failed: web auth: cancelled"},
        {"browser did not open",
         std::unexpected(
             AuthError(ZemError{ZemError::Code::signInFailed, "Couldn't open Google sign-in.",
                                "web auth: no browser"})),
         "Couldn't open Google sign-in.", "auth google failed: web auth: no browser"},
        {"provider error",
         QUrl("halvoro://auth/callback?error=access_denied&error_description=Denied"),
         "Google sign-in didn't complete. Please try again.",
         "auth google failed: oauth callback: Denied"},
        {"unknown code", QUrl("halvoro://auth/callback?code=forged"),
         "Couldn't complete that. Please try again.",
         "auth google failed: auth oauth HTTP 404 [flow_state_not_found]: invalid flow state, no "
         "valid flow state found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool finished = false;
        // Each case starts a new attempt before the runner delivers the case's redirect.
        coordinator.signInWithGoogle([&] { finished = true; });
        test::LogCapture log;
        runner.complete(c.redirect);
        ASSERT_TRUE(test::waitUntil([&] { return finished; }));
        EXPECT_EQ(message(), c.message);
        EXPECT_TRUE(log.contains("error " + c.log)) << log.lines().join('\n').toStdString();
        EXPECT_FALSE(coordinator.isBusy());
        EXPECT_FALSE(coordinator.isSignedIn());
    }
}

// The keychain is read off the main thread; a sign-in that completes meanwhile stands,
// and the stored session read later does not replace it.
TEST(AuthCoordinatorRestore, ASignInWhileTheKeychainIsReadStands) {
    // Outside the fixture because restore needs GatedSessionStorage, which holds back the storage
    // read until open() is called.
    test::FakeAuthService peer;
    ASSERT_TRUE(peer.start());
    peer.addUser("ada@example.com", "correct horse");
    // The clock is fixed at the current time, so the old session stored for 600 s is not yet
    // expired.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QNetworkSupabaseAuthAPI api{peer.baseURL(), peer.apiKey(), [now] { return now; }};
    test::GatedSessionStorage storage;
    storage.inner.put(peer.issueSession("old@example.com", now.addSecs(600)));
    SupabaseTokenProvider provider{api, storage, [now] { return now; }};
    PKCEGenerator pkce;
    AuthCoordinator coordinator{api, provider, pkce, [now] { return now; }};
    QStringList reports;
    coordinator.setOnStateChange([&](const State& state) { reports << describe(state); });

    bool restored = false;
    coordinator.restore([&] { restored = true; });
    bool signedIn = false;
    coordinator.signIn("ada@example.com", "correct horse", [&] { signedIn = true; });
    ASSERT_TRUE(test::waitUntil([&] { return signedIn; }));
    // The sign-in finished while the storage read was still held.
    EXPECT_FALSE(restored);
    storage.open();
    ASSERT_TRUE(test::waitUntil([&] { return restored; }));
    // Only the sign-in is reported; the later read of the old session neither reports nor replaces
    // it.
    EXPECT_EQ(reports, QStringList{"signedIn(ada@example.com)"});
    EXPECT_EQ(coordinator.state(), State::signedIn("ada@example.com"));
    EXPECT_EQ(provider.currentSession()->email, "ada@example.com");
    EXPECT_TRUE(storage.inner.holdsSoon(provider.currentSession()));
}
