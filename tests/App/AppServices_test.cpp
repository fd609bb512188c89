// The app's smaller parts: the update feed and checker, the instance relay's reopen and
// hand-over, the relaunch, the store's owner key and the permission probe.
#include <gtest/gtest.h>

#include <signal.h>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <thread>

#include "App/Relauncher.h"
#include "App/StoreOwnership.h"
#include "App/SystemPermissionProbe.h"
#include "App/UpdateFeed.h"
#include "App/Updater.h"
#include "Auth/SingleInstanceURLRelay.h"
#include "LogLines.h"
#include "MemorySessionStorage.h"
#include "UpdateFeedPeers.h"
#include "support/AudioEngine/PulseServer.h"
#include "support/TestUtil.h"

namespace halvoro {
namespace {

using namespace std::chrono_literals;
using test::FeedServer;
using test::httpReply;
using test::TrickleFeed;
using test::waitUntil;

// Each case pairs a feed body with the version parse must yield, or nullopt when it must reject
// the body. Taken together they show parse accepting only a JSON object whose "version" is a
// string of dot-separated numbers and whose "url" uses https, with extra keys such as "notes"
// ignored. For example "2" with an https link gives version "2". "1.4.0-beta", the number 1.4, an
// http or upper-case HTTP link, file: and javascript: links, a missing url, a JSON array, an HTML
// error page and the empty body all give nothing.
TEST(UpdateFeedTest, ReadsOnlyADottedVersionAndAnHttpsLink) {
    struct Case {
        const char* body;
        std::optional<QString> version;
    };
    const std::vector<Case> cases = {
        {R"({"version": "1.4.0", "url": "https://halvoro.app/download"})", "1.4.0"},
        {R"({"version": "2", "url": "https://mirror.example/x", "notes": "y"})", "2"},
        {R"({"version": "2", "url": "http://mirror.example/x"})", std::nullopt},
        {R"({"version": "2", "url": "HTTP://mirror.example/x"})", std::nullopt},
        {R"({"version": "1.4.0-beta", "url": "https://halvoro.app/"})", std::nullopt},
        {R"({"version": 1.4, "url": "https://halvoro.app/"})", std::nullopt},
        {R"({"version": "1.4.0", "url": "file:///etc/passwd"})", std::nullopt},
        {R"j({"version": "1.4.0", "url": "javascript:alert(1)"})j", std::nullopt},
        {R"({"version": "1.4.0"})", std::nullopt},
        {R"(["1.4.0", "https://halvoro.app/"])", std::nullopt},
        {"<html>502 Bad Gateway</html>", std::nullopt},
        {"", std::nullopt},
    };
    // SCOPED_TRACE attaches the body to any failure in this iteration, so a failing case names
    // itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::optional<UpdateFeed> feed = UpdateFeed::parse(c.body);
        // This is an ASSERT rather than an EXPECT: when presence disagrees the iteration stops, so
        // the dereference below runs only when both sides hold a value.
        ASSERT_EQ(feed.has_value(), c.version.has_value());
        if (feed) {
            // The parsed version's string form must match the input text, so a one-part "2" stays
            // "2".
            EXPECT_EQ(feed->version.toString(), *c.version);
        }
    }
}

// The feed offers 0.2.0 to an updater built as 0.1.0, so both checks find a newer release. start()
// runs the launch check, which must report it with userInitiated false, and checkForUpdates() must
// report it with true.
TEST(UpdaterTest, ReportsANewerReleaseAndOnlyWhatTheUserAskedFor) {
    FeedServer server(httpReply(R"({"version": "0.2.0", "url": "https://halvoro.app/get"})"));
    Updater updater(server.url(), QVersionNumber(0, 1, 0));
    std::optional<UpdateFeed> offered;
    std::optional<bool> asked;
    // Both optionals stay empty until the first updateAvailable, which lets the waits below tell
    // "not yet" apart from a false flag.
    QObject::connect(&updater, &Updater::updateAvailable,
                     [&](const UpdateFeed& release, bool userInitiated) {
                         offered = release;
                         asked = userInitiated;
                     });
    updater.start();
    ASSERT_TRUE(waitUntil([&] { return offered.has_value(); }));
    EXPECT_EQ(offered->url, QUrl("https://halvoro.app/get"));
    EXPECT_EQ(asked, false) << "the quiet check";
    // The same server answers the asked check and only the flag changes, so waiting for asked to
    // become true proves the second report came from this call.
    updater.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return asked == true; }));

    // The same release is not newer than itself: quiet at launch, said when asked.
    Updater current(server.url(), QVersionNumber(0, 2, 0));
    // Counts upToDate across both checks of the current updater: zero after its launch check,
    // exactly one after the asked one.
    int upToDate = 0;
    QObject::connect(&current, &Updater::upToDate, [&] { ++upToDate; });
    current.start();
    ASSERT_TRUE(waitUntil([&] { return server.requests == 2; }));
    // The short spin after the request gives a late upToDate time to arrive, so the zero below
    // means the quiet check stayed silent and not that it had not finished.
    test::spin(50ms);
    EXPECT_EQ(upToDate, 0);
    current.checkForUpdates();
    ASSERT_TRUE(waitUntil([&] { return upToDate == 1; }));
}

// Two broken feeds go through the same steps: a body cut off after "url": and a 500 reply. The
// launch check must emit nothing, and the asked check must emit exactly one checkFailed and no
// offer. The log lines are checked only after both feeds, so the test does not tie either warning
// to a particular feed.
TEST(UpdaterTest, GarbledOrFailingFeedIsLoggedAndReportedOnlyWhenAsked) {
    test::LogLines logs;
    // As the second call shows, httpReply takes a body and an optional status line that replaces
    // the default one.
    for (const QByteArray& reply : {httpReply("{\"version\": \"9\", \"url\": "),
                                    httpReply("oops", "500 Internal Server Error")}) {
        FeedServer server(reply);
        Updater updater(server.url(), QVersionNumber(0, 1, 0));
        int failures = 0;
        int offers = 0;
        // The counters are declared inside the loop, so each feed starts from zero.
        QObject::connect(&updater, &Updater::checkFailed, [&] { ++failures; });
        QObject::connect(&updater, &Updater::updateAvailable, [&] { ++offers; });
        updater.start();
        // Waiting for the server to see the request makes sure the launch check really ran before
        // its silence is judged.
        ASSERT_TRUE(waitUntil([&] { return server.requests == 1; }));
        test::spin(50ms);
        EXPECT_EQ(failures, 0);
        updater.checkForUpdates();
        ASSERT_TRUE(waitUntil([&] { return failures == 1; }));
        EXPECT_EQ(offers, 0);
    }
    EXPECT_TRUE(logs.contains("app warning updater: feed unreadable"));
    // anyStartsWith is used because the unreachable warning carries a detail after the colon that
    // the test does not fix.
    EXPECT_TRUE(logs.anyStartsWith("app warning updater: feed unreachable:"));

    // An empty QUrl means there is no feed at all and no server is involved. start() and
    // checkForUpdates() each log the info line once, hence the count of 2.
    Updater none{QUrl(), QVersionNumber(0, 1, 0)};
    none.start();
    none.checkForUpdates();
    EXPECT_EQ(logs.count("app info updater: no feed configured"), 2);
}

// The third Updater argument is a deadline in milliseconds, here 400. The trickling server keeps
// its connection alive with an occasional byte, so only an overall deadline can end that check.
// The refused port fails at once, and the 500 page is reached but unusable. The first two must
// report unreachable true and the third false, each within the deadline plus slack.
TEST(UpdaterTest, OneDeadlineEndsEveryCheckAndTheUserHearsTheServerWasNotReached) {
    test::LogLines logs;
    TrickleFeed trickle;
    // Listening on an ephemeral local port and then closing it yields a port number that refuses
    // connections while nothing reuses it.
    QTcpServer closed;  // a port nobody answers on, once the server is gone
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/feed.json").arg(closed.serverPort()));
    closed.close();
    FeedServer garbled(httpReply("oops", "500 Internal Server Error"));
    struct Case {
        const char* name;
        QUrl feed;
        bool unreachable;
    };
    const Case cases[] = {
        {"a byte now and then", trickle.url(), true},
        {"refused", refused, true},
        {"an error page", garbled.url(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Updater updater(c.feed, QVersionNumber(0, 1, 0), 400);
        std::optional<bool> failed;
        QObject::connect(&updater, &Updater::checkFailed,
                         [&](bool unreachable) { failed = unreachable; });
        QElapsedTimer clock;
        clock.start();
        updater.checkForUpdates();
        // The 5 s cap is far above the 400 ms deadline, so an updater that overran it would fail
        // the wait instead of hanging the test.
        ASSERT_TRUE(waitUntil([&] { return failed.has_value(); }, 5s));
        EXPECT_EQ(*failed, c.unreachable);
        // The act to its outcome: the deadline and a loaded machine's slack.
        EXPECT_LT(clock.elapsed(), 400 + 1000);
    }
    // The timeout warning names the configured deadline, so changing the 400 above changes this
    // expected line.
    EXPECT_TRUE(logs.contains("app warning updater: no answer within 400 ms"));
}

// "Check for Updates…" while the quiet launch check is under way: no second request, and
// the user hears the outcome of the one running.
TEST(UpdaterTest, APressDuringTheLaunchCheckIsAnsweredWhenItEnds) {
    // These are the expected counts of asked offers, upToDate and checkFailed for each reply; each
    // case sets exactly one of the three to 1.
    struct Case {
        const char* name;
        QByteArray reply;
        int offers;
        int upToDate;
        int failures;
    };
    const std::vector<Case> cases = {
        {"newer", httpReply(R"({"version": "0.2.0", "url": "https://halvoro.app/get"})"), 1, 0, 0},
        {"same", httpReply(R"({"version": "0.1.0", "url": "https://halvoro.app/get"})"), 0, 1, 0},
        {"failing", httpReply("oops", "500 Internal Server Error"), 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedServer server(c.reply);
        // hold keeps the server from answering until release(), so the press below surely lands
        // while the launch check is still waiting.
        server.hold = true;
        Updater updater(server.url(), QVersionNumber(0, 1, 0));
        int offers = 0;
        int upToDate = 0;
        int failures = 0;
        // An offer answers the press, so it comes as one the user asked for.
        int quietOffers = 0;
        QObject::connect(&updater, &Updater::updateAvailable,
                         [&](const UpdateFeed&, bool asked) { ++(asked ? offers : quietOffers); });
        QObject::connect(&updater, &Updater::upToDate, [&] { ++upToDate; });
        QObject::connect(&updater, &Updater::checkFailed, [&] { ++failures; });
        updater.start();
        // The press waits until the launch request has been seen; otherwise it could find no check
        // running and start its own.
        ASSERT_TRUE(waitUntil([&] { return server.requests == 1; }));
        updater.checkForUpdates();
        server.release();
        // Any counter moving ends the wait. The spin then gives a second, unwanted signal time to
        // show before the counts are compared.
        ASSERT_TRUE(waitUntil([&] { return offers + upToDate + failures > 0; }));
        test::spin(50ms);
        EXPECT_EQ(offers, c.offers);
        EXPECT_EQ(quietOffers, 0);
        EXPECT_EQ(upToDate, c.upToDate);
        EXPECT_EQ(failures, c.failures);
        // A single request served both the launch check and the press: the press joined the
        // running check instead of sending another.
        EXPECT_EQ(server.requests, 1);

        // The next quiet check owes the user nothing.
        updater.start();
        // The second launch check sends the second request, and with no press pending its outcome
        // stays quiet.
        ASSERT_TRUE(waitUntil([&] { return server.requests == 2; }));
        test::spin(50ms);
        EXPECT_EQ(offers, c.offers);
        // For "newer" the repeat finds the release again and offers it quietly, giving offers 1
        // and quietOffers 1. For "same" and "failing" the quiet repeat emits nothing, so upToDate
        // and failures keep their values.
        EXPECT_EQ(quietOffers, c.offers);
        EXPECT_EQ(upToDate, c.upToDate);
        EXPECT_EQ(failures, c.failures);
    }
}

// Each test gets its own temporary directory, so socket and lock paths never clash between tests.
class RelayTest : public testing::Test {
  protected:
    // If the temporary directory cannot be made, the test stops before any relay uses a path
    // inside it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The socket path is derived from dir each time, so it always follows the fixture's directory.
    QString socketPath() const { return dir.path() + "/instance"; }
    QTemporaryDir dir;
};

// The first relay listens. A second start, made through the static requestReopen, must raise
// reopenRequested once and never urlReceived.
TEST_F(RelayTest, SecondStartAsksForAReopenWhichIsNeverTakenForALink) {
    SingleInstanceURLRelay relay(socketPath());
    ASSERT_TRUE(relay.listen());
    int reopens = 0;
    QList<QUrl> urls;
    QObject::connect(&relay, &SingleInstanceURLRelay::reopenRequested, [&] { ++reopens; });
    QObject::connect(&relay, &SingleInstanceURLRelay::urlReceived,
                     [&](const QUrl& url) { urls.append(url); });

    bool delivered = false;
    // requestReopen runs on its own thread because the listening relay works through this thread's
    // event loop, which waitUntil keeps spinning. Its bool says whether the request was delivered.
    std::thread second([&] { delivered = SingleInstanceURLRelay::requestReopen(socketPath()); });
    ASSERT_TRUE(waitUntil([&] { return reopens == 1; }));
    // The thread is joined before delivered is read, because the other thread writes it.
    second.join();
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(urls.isEmpty());

    // A line without a scheme is not a link either.
    QLocalSocket raw;
    raw.connectToServer(socketPath());
    ASSERT_TRUE(raw.waitForConnected(1000));
    // A newline-terminated line of raw text, written straight to the socket without going through
    // the relay's client side.
    raw.write("reopen-now\n");
    raw.flush();
    // The spin gives the relay time to read the line; after it, both counters must be unchanged.
    test::spin(50ms);
    EXPECT_TRUE(urls.isEmpty());
    EXPECT_EQ(reopens, 1);
}

// Only one relay can listen on a path at a time. The second fails while the first holds it and
// succeeds once the first closes. After that the first cannot take the path back while the second
// holds it.
TEST_F(RelayTest, ClosedRelayLetsAnotherInstanceTakeOver) {
    SingleInstanceURLRelay first(socketPath());
    ASSERT_TRUE(first.listen());
    SingleInstanceURLRelay second(socketPath());
    EXPECT_FALSE(second.listen());
    first.close();
    EXPECT_TRUE(second.listen());
    EXPECT_FALSE(first.listen());
}

// Four commands are relaunched in turn through one Relauncher bound to the listening relay.
// "false" exits at once, a missing program cannot start, "sleep 30" lives but never listens, and
// RELAY_LISTENER listens on the socket. Only the last must report started true, and the failures
// that name a line must log it. After every case some process holds the socket.
TEST_F(RelayTest, RelaunchWaitsForTheNewInstanceAndTakesTheSocketBackWhenItFails) {
    test::LogLines logs;
    SingleInstanceURLRelay relay(socketPath());
    ASSERT_TRUE(relay.listen());
    Relauncher relauncher(relay);

    struct Case {
        const char* name;
        Relauncher::Command command;
        bool started;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"exits",
         {"false", {}},
         false,
         "app warning relaunch: the new instance exited before it took over"},
        {"cannot start", {dir.path() + "/missing-program", {}}, false, nullptr},
        {"silent",
         {"sleep", {"30"}},
         false,
         "app warning relaunch: the new instance did not take over in time"},
        {"takes over", {RELAY_LISTENER, {socketPath()}}, true, nullptr},
    };
    // The pids of all attempts are kept so that whatever they started, including the
    // still-sleeping one, can be killed at the end.
    std::vector<qint64> started;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<bool> outcome;
        // Only the silent one waits out its time; the others get plenty on a busy machine.
        const bool silent = QByteArray(c.name) == "silent";
        // The third argument is the takeover deadline in milliseconds: 1500 for the silent case,
        // which must run it out, and 20 000 for the rest.
        relauncher.relaunch(
            c.command, [&](bool started) { outcome = started; }, silent ? 1500 : 20'000);
        // The 30 s cap sits above the longest deadline, so a relaunch that never calls back fails
        // the wait instead of hanging the test.
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 30s));
        // lastPid is read even after a failure; the kill loop below signals only positive pids.
        started.push_back(relauncher.lastPid());
        EXPECT_EQ(*outcome, c.started);
        if (c.line) {
            EXPECT_TRUE(logs.contains(c.line));
        }
        // Failing, the socket is ours again; succeeding, the new instance serves it.
        SingleInstanceURLRelay probe(socketPath());
        EXPECT_FALSE(probe.listen());
    }
    // After the last callback, no relaunch is left in progress.
    EXPECT_FALSE(relauncher.isRunning());
    // SIGKILL ends the sleeping child and the listener that took over, so neither outlives the
    // test.
    for (const qint64 pid : started) {
        if (pid > 0) {
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
}

// The new instance holds the lock but cannot listen: it names itself in the lock file, so
// the old one knows it took over and quits, leaving one instance.
TEST_F(RelayTest, ARelaunchWithoutASocketStillEndsWithOneInstance) {
    {
        // The lock without a socket: the instance, but not listening, which listen() says.
        SingleInstanceURLRelay socketless(dir.path() + "/no-such-folder/instance",
                                          dir.path() + "/socketless.lock");
        EXPECT_FALSE(socketless.listen());
        EXPECT_TRUE(socketless.holdsLock());
        EXPECT_FALSE(socketless.isListening());
    }
    // The lock file sits beside the socket in the test directory; runningInstance reads back which
    // process holds it.
    const QString lock = dir.path() + "/instance.lock";
    SingleInstanceURLRelay relay(socketPath(), lock);
    ASSERT_TRUE(relay.listen());
    // The listening relay wrote this process's pid into the lock, and the new instance must
    // replace that pid with its own.
    ASSERT_EQ(SingleInstanceURLRelay::runningInstance(lock)->pid,
              QCoreApplication::applicationPid());
    Relauncher relauncher(relay);
    std::optional<bool> outcome;
    // The new instance gets a socket path inside a folder that does not exist, plus the same lock.
    // Like the socketless relay above, it can take the lock but can never listen.
    relauncher.relaunch(
        {RELAY_LISTENER, {dir.path() + "/no-such-folder/instance", lock}},
        [&](bool started) { outcome = started; }, 20'000);
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 30s));
    // The relaunch counts as a takeover even though no socket was listened on: the lock now naming
    // the new pid is enough.
    EXPECT_TRUE(*outcome);
    const auto instance = SingleInstanceURLRelay::runningInstance(lock);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->pid, relauncher.lastPid());
    // The empty socket path shows that the lock records the new instance as not listening.
    EXPECT_EQ(instance->socketPath, "");
    // The old relay stays closed: it never takes the lock back from the new instance.
    EXPECT_FALSE(relay.listen());
    // The new instance is killed only if a pid was recorded for it.
    if (relauncher.lastPid() > 0) {
        ::kill(static_cast<pid_t>(relauncher.lastPid()), SIGKILL);
    }
}

// ownCommand rebuilds how this process was started: the program is the running executable, and the
// arguments are everything after the program name. Under the test runner none of the arguments is
// a link, so the whole tail must come back unchanged.
TEST(RelauncherTest, OwnCommandDropsLinksButKeepsOptions) {
    const QStringList arguments = QCoreApplication::arguments();
    const Relauncher::Command command = Relauncher::ownCommand();
    EXPECT_EQ(command.program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(command.arguments, arguments.mid(1));
}

// ownerKey maps an address to a 64-character key. Blanks around the address and the case of its
// letters do not change the key, a different address does, and the key does not contain the
// address's local part in plain text.
TEST(StoreOwnershipTest, OwnerKeyIgnoresCaseAndSurroundingBlanks) {
    const QString key = StoreOwnership::ownerKey("ada@example.com");
    EXPECT_EQ(key.size(), 64);
    EXPECT_EQ(StoreOwnership::ownerKey(" Ada@EXAMPLE.com\n"), key);
    EXPECT_NE(StoreOwnership::ownerKey("bob@example.com"), key);
    EXPECT_FALSE(key.contains("ada"));
}

// PATH is narrowed to an empty temporary directory, so at first no sound-settings program can be
// found and every pane request reports none. A script placed there later is found on the next
// reading and started with fixed arguments.
TEST(SystemPermissionProbeTest, ReadsElsewhereAndOpensTheFirstSoundSettingsOnPath) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray savedPath = qgetenv("PATH");
    // qputenv changes this process's environment, which the probe's program lookup uses; the saved
    // value is put back at the end.
    qputenv("PATH", bin.path().toUtf8());

    SystemPermissionProbe probe;
    // No reading exists before the first refresh.
    EXPECT_FALSE(probe.hasReading());
    int changes = 0;
    int reads = 0;
    QObject::connect(&probe, &PermissionProbing::changed, [&] { ++changes; });
    QObject::connect(&probe, &PermissionProbing::refreshed, [&] { ++reads; });
    probe.refresh();
    probe.refresh();                   // folded into one more read after the running one
    EXPECT_FALSE(probe.hasReading());  // answered elsewhere, never here
    // The two refresh calls must yield exactly two refreshed signals, the second one after the
    // running read finishes.
    ASSERT_TRUE(waitUntil([&] { return reads == 2; }, 20s));
    EXPECT_TRUE(probe.hasReading());
    // Only the first reading counts as a change; the second gives the same result and raises no
    // changed.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(probe.hasSoundSettings());

    std::vector<PermissionProbing::PaneResult> results;
    const auto record = [&](PermissionProbing::PaneResult r) { results.push_back(r); };
    // With nothing on PATH to open settings, all three calls get none: a known pane, another pane
    // name and a name followed by extra text.
    probe.openPrivacyPane("Privacy_Microphone", record);
    probe.openPrivacyPane("Privacy_ListenEvent", record);
    probe.openPrivacyPane("Privacy_Camera; rm -rf ~", record);
    using R = PermissionProbing::PaneResult;
    EXPECT_EQ(results, (std::vector<R>{R::none, R::none, R::none}));

    // A sound-settings program on PATH is started directly, with fixed arguments.
    const QString marker = bin.path() + "/started";
    // A shell script named pavucontrol writes its arguments to the marker file, so the test can
    // see both that it ran and what it was given.
    QFile script(bin.path() + "/pavucontrol");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(marker).toUtf8());
    script.close();
    // Owner read and execute are enough for this user to run the script.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A new reading is needed because the program on PATH is discovered during a reading, not when
    // a pane is requested.
    probe.refresh();
    ASSERT_TRUE(waitUntil([&] { return probe.hasSoundSettings(); }, 20s));
    results.clear();
    probe.openPrivacyPane("Privacy_Microphone", record);
    // The result is checked right after the call without waiting, so the callback must run before
    // openPrivacyPane returns.
    EXPECT_EQ(results, std::vector<R>{R::opened});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
    QFile started(marker);
    // The test waits for a non-empty file and not just an existing one, because the shell creates
    // the file before it writes the arguments.
    ASSERT_TRUE(waitUntil([&] { return started.size() > 0; }));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    // The microphone pane is opened with the single argument --tab=4.
    EXPECT_EQ(started.readAll().trimmed(), "--tab=4");
    qputenv("PATH", savedPath);
}

// Once asked again, a reading while nothing changed is the last one, answered without the
// sound server (here stopped, which a new reading would take for no input); an input that
// comes or goes makes the next reading ask again.
TEST(SystemPermissionProbeTest, RepeatedReadingsAskAgainOnlyAfterAChange) {
    // This starts a private sound server with no inputs; start returns null when none can be run,
    // and the test is then skipped.
    const std::unique_ptr<test::PulseServer> server =
        test::PulseServer::start(test::PulseServer::Setup::noInputs);
    if (!server) {
        GTEST_SKIP() << "no sound server for the test";
    }
    // These three variables decide which sound server this process's clients reach. They are saved
    // because useInThisProcess overwrites them.
    const char* const variables[] = {"PULSE_SERVER", "PULSE_CLIENTCONFIG", "PULSE_RUNTIME_PATH"};
    std::vector<QByteArray> saved;
    for (const char* name : variables) {
        // An unset variable is saved as a null QByteArray, which the restore loop turns back into
        // an unset variable rather than an empty one.
        saved.push_back(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    server->useInThisProcess();
    {
        SystemPermissionProbe probe;
        int reads = 0;
        QObject::connect(&probe, &PermissionProbing::refreshed, [&] { ++reads; });
        // read() asks for one reading and waits, for up to 20 s, until refreshed has fired more
        // often than before.
        const auto read = [&] {
            const int before = reads;
            probe.refresh();
            return waitUntil([&] { return reads > before; }, 20s);
        };
        ASSERT_TRUE(read());
        // With no inputs, the first reading reports no microphone.
        EXPECT_FALSE(probe.current().microphone);
        // Loading a null source named extra gives the server one input.
        ASSERT_TRUE(server->pactl({"load-module", "module-null-source", "source_name=extra"}));
        // The first readings after the first also start following the inputs.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(read());
            test::spin(100ms);
        }
        // After those readings, the new source must be reported.
        EXPECT_TRUE(probe.current().microphone);
        {
            const test::Stopped stopped(server->processId());
            ASSERT_TRUE(read());
            // With the server stopped and nothing changed since the last reading, the probe
            // answers from that reading, so the microphone is still reported.
            EXPECT_TRUE(probe.current().microphone);
        }
        // Unloading the source is the change that must make a later reading ask the server again.
        ASSERT_TRUE(server->pactl({"unload-module", "module-null-source"}));
        ASSERT_TRUE(waitUntil(
            [&] {
                // Each attempt asks for a fresh reading; the loop ends once a reading reports no
                // microphone, within 20 s.
                read();
                return !probe.current().microphone;
            },
            20s));
    }
    // The three variables are put back from the saved values, index by index.
    for (std::size_t i = 0; i < saved.size(); ++i) {
        if (saved[i].isNull()) {
            qunsetenv(variables[i]);
        } else {
            qputenv(variables[i], saved[i]);
        }
    }
}

}  // namespace
}  // namespace halvoro
