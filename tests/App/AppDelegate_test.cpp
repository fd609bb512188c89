// The app coordinator against fakes of its windows, session and permissions, a loopback
// auth service, an in-memory session store and an in-memory local store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleFactory>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>

#include "App/AppDelegate.h"
#include "App/FeedbackWindowOpener.h"
#include "App/MainWindow/AccountPaneView.h"
#include "App/MainWindow/FeedbackComposerModel.h"
#include "App/MainWindow/MainWindowView.h"
#include "App/MainWindow/RootWindowView.h"
#include "App/MainWindow/SignInView.h"
#include "App/MainWindowOpener.h"
#include "App/Panes/HistoryPaneView.h"
#include "App/Session/LiveDictationSession.h"
#include "App/StatusMenu.h"
#include "AppFakes.h"
#include "Auth/BrowserWebAuthenticationRunner.h"
#include "Auth/QNetworkSupabaseAuthAPI.h"
#include "EventStreamPeer.h"
#include "FakeAuthService.h"
#include "LogLines.h"
#include "MemorySessionStorage.h"
#include "Platform/FloatingWindow.h"
#include "Platform/UserDefaults.h"
#include "Settings/StoreFaults.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "Support/Clock.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"
#include "UpdateFeedPeers.h"
#include "support/App/SessionFakes.h"
#include "support/Panels/FakePanelTimer.h"
#include "support/TestUtil.h"
#include "support/UiKit/DarkDesktop.h"

namespace halvoro {
namespace {

using test::waitUntil;

// Runs a store call to completion off the main thread, which never waits on the store.
template <typename T>
DbResult<T> runNow(const DatabaseCall<T>& call) {
    // Held in an optional so that DbResult needs no default constructor. The worker fills it by
    // reference, and join() returns only once it has, so the dereference on the return line always
    // finds a value.
    std::optional<DbResult<T>> result;
    // wait() blocks the worker thread, not the caller's. The thread is joined at once, so for the
    // test the store call is synchronous and its result is ready when runNow returns.
    std::thread([&] { result.emplace(call.wait()); }).join();
    return std::move(*result);
}

// Every field the tests do not look at is fixed: canonical equals the phrase, the hint is empty,
// the source is manual and both timestamps are 1. The id is derived from the phrase, so
// entry("Kept") has the id "id-Kept".
DictionaryEntry entry(const QString& phrase, double weight = 1) {
    return {.id = "id-" + phrase,
            .phrase = phrase,
            .canonical = phrase,
            .phoneticHint = std::nullopt,
            .weight = weight,
            .source = DictionaryEntry::Source::manual,
            .createdAt = 1,
            .updatedAt = 1};
}

// Inserts one successful dictation row stamped with the current whole second. The ASSERT inside
// this void helper returns only from the helper, so a failed insert is reported but the calling
// test goes on.
void addDictation(const LocalStore& store, const QString& id) {
    DictationLogEntry row;
    row.id = id;
    row.createdAt = Clock::epochWholeSeconds();
    row.success = true;
    ASSERT_TRUE(runNow(store.dictationLog.insert(row, true)).has_value());
}

// Dictation rows plus dictionary rows, which lets one number stand for "the local data". For
// example, one saved term and one dictation give 2. Both counts are dereferenced, so a failing
// count ends the test rather than reading as zero.
std::int64_t rows(const LocalStore& store) {
    return *runNow(store.dictationLog.count()) + *runNow(store.dictionary.count());
}

// Counts the reads, which happen on a worker, where the main thread can watch them; each
// read takes `delay` (a slow keyring).
class CountingStorage final : public SessionStorage {
  public:
    // `reads` is a reference to the fixture's atomic, so the fixture must outlive this storage.
    // The delay defaults to zero, which makes every read immediate unless a test sets keyringDelay
    // before make().
    CountingStorage(std::unique_ptr<SessionStorage> inner, std::atomic<int>& reads,
                    std::chrono::milliseconds delay = {})
        : inner_(std::move(inner)), reads_(reads), delay_(delay) {}
    // Sleeps first, reads next and counts last. The counter rises only after a read has finished,
    // so launch()'s wait on keyringReads > 0 cannot pass while the restore is still inside the
    // read.
    AuthResult<std::optional<AuthSession>> load() override {
        // Simulates a slow keyring. The ordering test sets it to 600 ms so that the update feed
        // can answer before the restore reports.
        std::this_thread::sleep_for(delay_);
        auto result = inner_->load();
        ++reads_;
        return result;
    }
    // Saves and clears pass straight through uncounted, so keyringReads counts loads only. Tests
    // check what was cleared through `keyring`, the inner store.
    AuthResult<void> save(const AuthSession& session) override { return inner_->save(session); }
    AuthResult<void> clear() override { return inner_->clear(); }

  private:
    std::unique_ptr<SessionStorage> inner_;
    // Shared with the fixture and written from the worker that reads the keyring. That is why the
    // fixture's counter is a std::atomic.
    std::atomic<int>& reads_;
    std::chrono::milliseconds delay_;
};

// Scans every top-level widget and returns the first QMessageBox that is visible. Boxes that were
// closed but not yet deleted are skipped. A null result is how tests prove that no alert opened.
QMessageBox* visibleBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// Matches the button's text exactly, so a kit button is found by the text it reports. When nothing
// matches, FAIL() records a fatal failure and returns from this helper only.
void click(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    FAIL() << "no button " << text.toStdString();
}

// With $HALVORO_NOTICE_PICTURES set, the screen as the display shows it, for a developer to
// look at: run under Xvfb with QT_QPA_PLATFORM=xcb, and $HALVORO_NOTICE_DESKTOP=dark for a
// dark desktop.
void saveScreen(const QString& name) {
    // Does nothing unless the variable names a folder. Ordinary runs therefore write no pictures.
    const QString folder = qEnvironmentVariable("HALVORO_NOTICE_PICTURES");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    // Used only in the file name. The palette is set by the test itself, so this tag must agree
    // with it for the picture to be labelled right.
    const QString desktop = qEnvironmentVariable("HALVORO_NOTICE_DESKTOP", "light");
    // Grabs the whole primary screen, not a single window. For example, name
    // "first-launch-1-sign-in" with a dark desktop gives
    // "<folder>/first-launch-1-sign-in-dark.png".
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + "-" + desktop +
                                                         ".png");
}

// Closes every message box, visible or not. It then delivers the pending deferred deletions, so
// boxes that delete themselves on close are gone before the next visibleBox() call or the next
// case.
void closeBoxes() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            box->close();
        }
    }
    // Without this, a closed box that deletes itself on close would still exist as a top-level
    // widget until the event loop next ran deferred deletes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The coordinator under test is rebuilt by make() from the fields below. Tests set those fields
// first, and a field changed after make() matters only where a dependency reads it through `this`
// at call time.
class AppDelegateTest : public testing::Test {
  protected:
    // The auth peer must be running before make(), which reads its base URL and key. Each test
    // gets a fresh in-memory store that it can seed before launching.
    void SetUp() override {
        ASSERT_TRUE(peer.start());
        store = *LocalStore::inMemory();
    }
    // The app is destroyed first, then any box it left behind is closed and deleted, so no alert
    // leaks into the next test's visibleBox() checks.
    void TearDown() override {
        app.reset();
        closeBoxes();
    }

    // Builds the coordinator; `saved` is the session in the keyring at launch.
    void make(std::optional<QString> savedEmail = std::nullopt) {
        // Each dependency is either a fake recording into the fixture or a real object aimed at
        // the loopback peer. This is the whole seam between the coordinator and the outside world.
        AppDependencies d;
        // A file-backed preferences object, when a test made one, replaces the in-memory
        // `defaults`. Relaunch tests use it to check what reached disk.
        d.defaults = persisted ? persisted.get() : &defaults;
        // The real auth client talks to the loopback peer, so sign-in, restore and sign-out go
        // over HTTP to a fake service.
        d.authAPI = std::make_unique<QNetworkSupabaseAuthAPI>(peer.baseURL(), peer.apiKey());
        auto storage = std::make_unique<test::MemorySessionStorage>();
        // A saved session valid for an hour from now, issued by the peer, so the restore finds a
        // live sign-in. With no address the keyring starts empty and the launch is signed out.
        if (savedEmail) {
            storage->put(
                peer.issueSession(*savedEmail, QDateTime::currentDateTimeUtc().addSecs(3600)));
        }
        // Raw pointer to the inner storage. Ownership moves into CountingStorage and then into the
        // app, so the pointer is valid only while the app lives.
        keyring = storage.get();
        // Wrapping the storage lets the fixture count finished reads and slow them down, without
        // the coordinator seeing anything but a SessionStorage.
        d.sessionStorage =
            std::make_unique<CountingStorage>(std::move(storage), keyringReads, keyringDelay);
        auto browser = std::make_unique<test::RecordingBrowser>();
        d.browser = std::move(browser);
        auto probe = std::make_unique<test::FakePermissionProbe>();
        // The probe reports whatever `granted` held at make() time. Tests that need another state
        // either change `granted` before make() or set permissions->state afterwards.
        probe->state = granted;
        permissions = probe.get();
        d.permissions = std::move(probe);
        // Runs on a worker that may outlive the test: it holds copies only.
        d.openStore = [store = store,
                       storeFails = storeFails]() -> Result<std::shared_ptr<LocalStore>> {
            if (storeFails) {
                // This message is the tail of the log line that
                // StoreThatCannotOpenLeavesTheAppRunningWithoutOne waits for.
                return std::unexpected(
                    ZemError{ZemError::Code::storeUnavailable, "x", "store.db: disk I/O error"});
            }
            return store;
        };
        // Keeps the indicator's cancel and finish callbacks, so a test can fire them as the
        // indicator would. The fake itself is kept as `indicator` for its recorded hides and
        // errors.
        d.makeIndicator = [this](std::function<void()> onCancel, std::function<void()> onFinish) {
            indicatorCancel = std::move(onCancel);
            indicatorFinish = std::move(onFinish);
            auto indicatorFake = std::make_unique<test::FakeIndicator>();
            indicator = indicatorFake.get();
            return indicatorFake;
        };
        // `session` is set only for the fake. Tests with realSession use `live` instead, and
        // `session` stays null for them.
        d.makeSession = [this](SessionHost& host,
                               IndicatorSurface*) -> std::unique_ptr<DictationSession> {
            if (realSession) {
                return makeLiveSession(host);
            }
            auto sessionFake = std::make_unique<test::FakeDictationSession>();
            session = sessionFake.get();
            return sessionFake;
        };
        // The real opener is recorded in `mainWindow` for tests that drive its panes and views.
        // The fake only logs shows and panes into the shared WindowLog.
        d.makeMainWindow = [this](AppDelegate& delegate) -> std::unique_ptr<MainWindowOpening> {
            if (realMainWindow) {
                auto opener = std::make_unique<MainWindowOpener>(delegate);
                mainWindow = opener.get();
                return opener;
            }
            return std::make_unique<test::FakeMainWindow>(windows);
        };
        // The feedback window and the onboarding fakes log into the same WindowLog, so one object
        // answers what any opener showed.
        d.makeFeedbackWindow = [this](AppDelegate&) {
            return std::make_unique<test::FakeFeedbackWindow>(windows);
        };
        d.makeOnboarding = [this](AppDelegate&) {
            return std::make_unique<test::FakeOnboarding>(windows);
        };
        // Read through `this` when the app asks, not copied at make() time. A test's setting takes
        // effect if it is made before the app checks for a tray.
        d.trayAvailable = [this] { return trayAvailable; };
        // Only an explicit image overrides the app's own. The missing-image case passes a resource
        // path that does not exist.
        if (menuBarImage) {
            d.menuBarImage = *menuBarImage;
        }
        d.startNewInstance = [this](std::function<void(bool)> done) {
            ++relaunchStarts;
            if (persisted) {
                QFile::copy(persisted->filePath(), persisted->filePath() + ".atStart");
            }
            if (holdRelaunch) {
                pendingRelaunch = std::move(done);
            } else {
                done(relaunchSucceeds);
            }
        };
        // Quitting only bumps a counter, so the test process keeps running and tests can check
        // that exactly one exit was asked for.
        d.exitEventLoop = [this] { ++exits; };
        // Each applied language is recorded, tagged when the status menu already exists. A bare
        // "ja" in appliedLanguages therefore proves it was applied before any menu text existed.
        d.applyInterfaceLanguage = [this](const QString& code) {
            appliedLanguages << code + (app->statusMenu() ? " (after the menu)" : "");
        };
        app = std::make_unique<AppDelegate>(environment, std::move(d));
    }

    // The real session over fakes of what it drives: its recognition and capture record
    // their calls in `calls`.
    std::unique_ptr<DictationSession> makeLiveSession(SessionHost& host) {
        // The real session is built over the fixture's in-memory defaults and fake panel timers.
        // Its services come from the lambda below, so recognition and capture only record calls.
        auto made = std::make_unique<LiveDictationSession>(
            host, defaults,
            [this](AccessTokenProvider&, LiveDictationSession&) {
                LiveDictationSession::Services services;
                services.recognition = std::make_unique<test::FakeRecognition>(calls);
                services.capture = std::make_unique<test::FakeCapture>(calls);
                // A fresh indicator is made each time the services are built, and kept so tests
                // can read the states it showed.
                sessionIndicator = std::make_shared<test::FakeSessionIndicator>();
                services.indicator = sessionIndicator;
                // Runs the start at once with no reset step, so a press reaches capture in the
                // same call.
                services.resetVoicedAndStart = [](const std::function<void()>& start) { start(); };
                return services;
            },
            timers.factory());
        // Non-owning. The app owns the session through the returned pointer, so `live` dangles
        // after app.reset().
        live = made.get();
        return made;
    }

    // Launches and waits for the first sign-in report.
    void launch(std::optional<QString> savedEmail = std::nullopt) {
        make(savedEmail);
        app->finishLaunching();
        // The keyring is read elsewhere; the restore reports on the next turn after.
        ASSERT_TRUE(waitUntil([this] { return keyringReads > 0; }));
        test::spin(std::chrono::milliseconds(30));
    }

    // Separators are mapped to "---" so the whole menu compares as one string list, order
    // included.
    QStringList menuTitles() const {
        QStringList titles;
        for (QAction* action : app->statusMenu()->menu()->actions()) {
            titles.append(action->isSeparator() ? QStringLiteral("---") : action->text());
        }
        return titles;
    }

    // True once the app has been handed a store. That happens after the open on a worker and, for
    // a signed-in launch, after the owner check.
    bool storeReady() const { return app->currentStore() != nullptr; }

    AppEnvironment environment;
    test::LogLines logs;
    // Loopback auth service. Tests add users to it before signing in through the coordinator or
    // the sign-in view.
    test::FakeAuthService peer;
    UserDefaults defaults;
    // Used in place of `defaults` when set; its file is copied to "<file>.atStart" when the
    // new instance is started.
    std::unique_ptr<UserDefaults> persisted;
    // The very object the openStore lambda hands out, so tests can seed it before launch and count
    // its rows afterwards.
    std::shared_ptr<LocalStore> store;
    bool storeFails = false;
    bool trayAvailable = true;
    std::optional<QString> menuBarImage;  // else the app's own
    test::MemorySessionStorage* keyring = nullptr;
    // Atomic because CountingStorage increments it on the worker that reads the keyring, while the
    // test polls it on the main thread.
    std::atomic<int> keyringReads = 0;
    std::chrono::milliseconds keyringDelay{0};
    // Microphone, input monitoring and accessibility as the probe first reads them. Tests clear
    // `accessibility` to make the permissions window appear.
    PermissionState granted{true, true, true};  // what the probe reads
    test::FakePermissionProbe* permissions = nullptr;
    test::FakeIndicator* indicator = nullptr;
    test::FakeDictationSession* session = nullptr;
    std::function<void()> indicatorCancel;
    std::function<void()> indicatorFinish;
    // Shared with every window fake. Tests either replace it before a new make() to start a fresh
    // log, or reset it in place so the existing fakes keep logging into it.
    std::shared_ptr<test::WindowLog> windows = std::make_shared<test::WindowLog>();
    bool relaunchSucceeds = true;
    int relaunchStarts = 0;
    bool holdRelaunch = false;  // keep the start unanswered in `pendingRelaunch`
    std::function<void(bool)> pendingRelaunch;
    int exits = 0;
    QStringList appliedLanguages;
    bool realMainWindow = false;
    bool realSession = false;
    LiveDictationSession* live = nullptr;
    // Shared with the fake recognition and capture, which append entries such as "capture.start".
    test::Calls calls = std::make_shared<QStringList>();
    std::shared_ptr<test::FakeSessionIndicator> sessionIndicator;
    test::FakePanelTimers timers;
    MainWindowOpener* mainWindow = nullptr;
    // Declared last, so it is destroyed first, before the fakes, timers and store it refers to.
    std::unique_ptr<AppDelegate> app;
};

// --- launch ---

TEST_F(AppDelegateTest, LaunchWiresEverythingBeforeTheFirstReportAndOpensNothingItself) {
    // Set before make() so the launch reads it and logs the menu-bar-only activation policy
    // checked below.
    AppPreferences::setShowInDock(false, defaults);
    // make() and finishLaunching() without launch(), so the state can be observed before the
    // keyring read reports.
    make("ada@example.com");
    app->finishLaunching();

    // The restore reads the keyring elsewhere: nothing has been reported yet.
    EXPECT_EQ(app->statusMenu()->authItem()->text(), "Sign In…");
    // The session is launched synchronously inside finishLaunching(), once, even though the
    // sign-in is not known yet.
    EXPECT_EQ(session->launches, 1);
    EXPECT_TRUE(windows->onboarding.empty());
    EXPECT_EQ(windows->mainShows, 0);
    EXPECT_TRUE(logs.contains("app info Dock visibility off (.accessory)"));
    EXPECT_TRUE(
        logs.contains("app info Halvoro launched: activationPolicy=accessory (menu-bar only)"));
    EXPECT_FALSE(app->dockVisible());

    // Only after the restore reports does the auth item switch to sign-out with the address, and
    // the store get handed over.
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn(); }));
    EXPECT_EQ(app->statusMenu()->authItem()->text(), "Sign Out (ada@example.com)");
    ASSERT_TRUE(waitUntil([this] { return storeReady(); }));
    // The session receives the same store instance the openStore lambda returned, not a copy of
    // its data.
    EXPECT_EQ(session->store, store);
    EXPECT_TRUE(
        waitUntil([this] { return logs.contains("store info dictionary loaded: 0 bias terms"); }));
    EXPECT_TRUE(logs.contains("store info LocalStore opened + migrated"));
    // The walkthrough is presented once, as a full walkthrough, after the sign-in restored at
    // launch.
    EXPECT_EQ(windows->onboarding, std::vector<OnboardingMode>{OnboardingMode::fullWalkthrough});
    EXPECT_TRUE(logs.contains("app info onboarding: presenting full walkthrough (post sign-in)"));
}

TEST_F(AppDelegateTest, InterfaceLanguageBecomesTheLanguageListAtEveryLaunch) {
    // A stale language list with no interface language chosen is removed at launch.
    defaults.setStringList("AppleLanguages", {"fr"});
    make();
    app->finishLaunching();
    EXPECT_FALSE(defaults.contains("AppleLanguages"));

    // The surrounding spaces are trimmed: " de " ends up as the single entry "de".
    AppPreferences::setInterfaceLanguage(" de ", defaults);
    // Destroying and rebuilding the coordinator over the same defaults stands for a relaunch.
    app.reset();
    make();
    app->finishLaunching();
    EXPECT_EQ(defaults.stringList("AppleLanguages"), QStringList{"de"});

    // An interface language is applied first thing, before the menu shows any text.
    AppPreferences::setInterfaceLanguage("ja", defaults);
    app.reset();
    appliedLanguages.clear();
    make();
    app->finishLaunching();
    // No "(after the menu)" suffix, so the language was applied before the status menu existed.
    EXPECT_EQ(appliedLanguages, QStringList{"ja"});
    EXPECT_TRUE(logs.contains("app info interface language: ja"));
}

TEST_F(AppDelegateTest, FirstSignedOutReportOpensTheMainWindowOnlyOnAFirstRun) {
    // No saved session and no onboarding version recorded, which counts as a first run. The first
    // signed-out report opens the main window once.
    launch();
    EXPECT_EQ(windows->mainShows, 1);
    EXPECT_TRUE(logs.contains(
        "app info onboarding: first run, signed out — opening the main window to sign in"));
    // A second prompt in the same run does not open the window again.
    app->promptFirstRunSignIn();
    EXPECT_EQ(windows->mainShows, 1);

    // Without a tray the window opened at launch is not brought forward a second time.
    app.reset();
    // A fresh window log, so the count below covers this launch only. The log lines accumulate,
    // which is why the wait expects the line twice.
    windows = std::make_shared<test::WindowLog>();
    trayAvailable = false;
    launch();
    ASSERT_TRUE(waitUntil([this] {
        return logs.count(
                   "app info onboarding: first run, signed out — opening the main window "
                   "to sign in") == 2;
    }));
    test::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(windows->mainShows, 1);
    trayAvailable = true;

    app.reset();
    windows = std::make_shared<test::WindowLog>();
    // A completed onboarding version means no first run, so a signed-out launch opens nothing.
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch();
    EXPECT_EQ(windows->mainShows, 0);
}

TEST_F(AppDelegateTest, WalkthroughDecisionFollowsVersionAndPermissionsOncePerLaunch) {
    struct Case {
        qint64 version;
        PermissionState permissions;
        bool probeHasRead;
        std::vector<OnboardingMode> expected;
    };
    // Full permissions versus accessibility missing. Accessibility is the one that decides whether
    // a permissions-only walkthrough is needed.
    const PermissionState all{true, true, true};
    const PermissionState noAccessibility{true, true, false};
    const std::vector<Case> cases = {
        {0, all, true, {OnboardingMode::fullWalkthrough}},
        {1, noAccessibility, true, {OnboardingMode::fullWalkthrough}},
        {2, all, true, {}},
        {2, noAccessibility, true, {OnboardingMode::permissionsOnly}},
        // Decided on the first read, not on the unknown state before it.
        {2, all, false, {}},
        {2, noAccessibility, false, {OnboardingMode::permissionsOnly}},
    };
    // Each case builds a new coordinator from the case's version and permissions and destroys it
    // at the end. Decisions are once per launch, not once per test.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " read " << c.probeHasRead);
        windows = std::make_shared<test::WindowLog>();
        AppPreferences::setOnboardingCompletedVersion(c.version, defaults);
        make();
        // Set after make() and before the decision. With hasRead false the probe has no first read
        // yet, so the decision must wait for that read rather than use the unknown state.
        permissions->state = c.permissions;
        permissions->hasRead = c.probeHasRead;
        // Asked twice on purpose: the expected lists hold at most one entry, so the second call
        // must present nothing new.
        app->considerOnboarding();
        app->considerOnboarding();
        // Lets a decision that waits for the probe's first read complete before the log is
        // compared.
        test::spin(std::chrono::milliseconds(20));
        EXPECT_EQ(windows->onboarding, c.expected);
        app.reset();
    }
}

TEST_F(AppDelegateTest, StoreThatCannotOpenLeavesTheAppRunningWithoutOne) {
    // Set before launch because make() copies it into the openStore lambda.
    storeFails = true;
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] {
        return logs.contains("store error LocalStore open failed: store.db: disk I/O error");
    }));
    test::spin(std::chrono::milliseconds(30));
    EXPECT_FALSE(storeReady());
    EXPECT_FALSE(logs.anyStartsWith("store info dictionary loaded"));
    // Starts true, so the check right after the call passes only if the callback already ran,
    // synchronously, with false.
    bool cleared = true;
    app->clearCapturedData([&](bool result) { cleared = result; });
    EXPECT_FALSE(cleared);
}

TEST_F(AppDelegateTest, WithoutATrayTheMainWindowOpensAtLaunch) {
    // Without a tray the coordinator opens the main window itself. The completed onboarding
    // version keeps it from being the first-run opening.
    trayAvailable = false;
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    make();
    app->finishLaunching();
    // No tray icon is created at all when the desktop has no tray.
    EXPECT_EQ(app->trayIcon(), nullptr);
    // A turn after the launch, not inside it.
    EXPECT_EQ(windows->mainShows, 0);
    ASSERT_TRUE(waitUntil([this] { return windows->mainShows == 1; }));
    EXPECT_EQ(logs.count("app warning status item: no system tray on this desktop; opening the "
                         "main window instead"),
              1);
}

// --- the menu ---

TEST_F(AppDelegateTest, AMissingMenuBarImageLeavesTheTrayItemBlankButWorking) {
    struct Case {
        const char* name;
        std::optional<QString> image;
        bool missing;
    };
    // The app's own image, then a resource path that does not exist, which must log the
    // missing-asset error yet still build the menu.
    const Case cases[] = {
        {"the app's image", std::nullopt, false},
        {"a missing image", QStringLiteral(":/halvoro/NoSuchImage.svg"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case relaunches from scratch so the image choice is read at make() time.
        app.reset();
        menuBarImage = c.image;
        launch();
        EXPECT_EQ(logs.contains("app error HalvoroMenuBar asset missing — status-item icon will "
                                "be blank"),
                  c.missing);
        EXPECT_FALSE(menuTitles().isEmpty()) << "the menu is there all the same";
    }
}

TEST_F(AppDelegateTest, MenuHoldsTheItemsInOrderAndFollowsTheSignIn) {
    launch();
    // The full order, separators included. A new item must be added here in its place.
    EXPECT_EQ(menuTitles(), (QStringList{"Halvoro", "Open Halvoro", "Sign In…", "---", "Settings…",
                                         "Check for Updates…", "Welcome Guide…", "Send Feedback…",
                                         "---", "Quit"}));
    const QList<QAction*> actions = app->statusMenu()->menu()->actions();
    // The first item, the app's name, is a disabled header.
    EXPECT_FALSE(actions[0]->isEnabled());
    // No item carries a keyboard shortcut.
    for (const QAction* action : actions) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }

    // An address is shown as typed, never as a mnemonic.
    app->statusMenu()->showSignedIn(QStringLiteral("tom&jerry@example.com"));
    // Qt reads a single & in an action's text as a mnemonic marker, so the shown text holds && to
    // show one ampersand.
    EXPECT_EQ(app->statusMenu()->authItem()->text(), "Sign Out (tom&&jerry@example.com)");

    actions[1]->trigger();
    EXPECT_EQ(windows->mainShows, 2);  // the first-run opening, then the item
}

TEST_F(AppDelegateTest, SignOutAsksFirstThenWipesTheStoreAndTheDictionary) {
    // One term plus one dictation, so the rows() count here is 2.
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Halvoro"))).has_value());
    addDictation(*store, "d1");
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return app->dictionaryTerms() == QStringList{"Halvoro"}; }));

    // While signed in, the auth item asks for confirmation instead of signing out.
    app->statusMenu()->authItem()->trigger();
    QMessageBox* box = visibleBox();
    ASSERT_NE(box, nullptr);
    // The confirmation warns that the dictation history goes too.
    EXPECT_THAT(box->informativeText().toStdString(), testing::HasSubstr("dictation history"));
    // Cancel leaves the sign-in, the keyring and both rows untouched.
    click(box, "Cancel");
    test::spin(std::chrono::milliseconds(30));
    EXPECT_TRUE(app->isSignedIn());
    EXPECT_EQ(rows(*store), 2);

    app->statusMenu()->authItem()->trigger();
    // Confirming signs out, clears the keyring and wipes both tables.
    click(visibleBox(), "Sign Out");
    ASSERT_TRUE(waitUntil([this] {
        return logs.contains("store info wiped local data on sign-out (no per-user scoping at v1)");
    }));
    EXPECT_FALSE(app->isSignedIn());
    // The inner keyring ends up empty.
    EXPECT_TRUE(keyring->holdsSoon(std::nullopt));
    EXPECT_EQ(rows(*store), 0);
    EXPECT_TRUE(app->dictionaryTerms().isEmpty());
    // The session's bias terms are emptied as well, not only the coordinator's copy.
    EXPECT_TRUE(session->terms.isEmpty());
    EXPECT_EQ(app->statusMenu()->authItem()->text(), "Sign In…");
}

// The real window, opened before the store: its home model reads the store as soon as the
// app holds it, without another visit to the pane.
TEST_F(AppDelegateTest, TheMainWindowReadsTheStoreOpenedAfterIt) {
    addDictation(*store, "d1");
    realMainWindow = true;
    // Built but not launched, so the window opens while the app has no store.
    make("ada@example.com");
    app->showMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    HomeModel* home = mainWindow->controller().model()->homeModel();
    bool loaded = false;
    // Without a store the load completes at once as unavailable. The test asserts that the
    // callback has already run.
    home->load([&] { loaded = true; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(home->state(), HomeModel::LoadState::unavailable);

    // The store arrives only now. The home model must reach ready without another load() call from
    // the pane.
    app->finishLaunching();
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn() && storeReady(); }));
    ASSERT_TRUE(waitUntil([&] { return home->state() == HomeModel::LoadState::ready; }));
    // The single seeded dictation succeeded, so the reliability figure is exactly 1.0.
    EXPECT_EQ(home->stats().injectionReliability, 1.0);
}

TEST_F(AppDelegateTest, TheMainWindowsSignOutAsksFirst) {
    realMainWindow = true;
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn(); }));
    app->showMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    // The root view's current page is the main window view once signed in. Its detail is the
    // account pane.
    mainWindow->selectPane(MainPane::account);
    auto* view = qobject_cast<MainWindowView*>(mainWindow->controller().rootView()->current());
    ASSERT_NE(view, nullptr);
    auto* account = qobject_cast<AccountPaneView*>(view->detail());
    ASSERT_NE(account, nullptr);
    // The window's own sign-out button goes through the same confirmation as the menu item.
    account->signOutButton()->click();
    QMessageBox* box = visibleBox();
    ASSERT_NE(box, nullptr);
    click(box, "Cancel");
    test::spin(std::chrono::milliseconds(30));
    EXPECT_TRUE(app->isSignedIn());
}

TEST_F(AppDelegateTest, ExpiredSessionSignsOutKeepsTheDataAndOpensTheMainWindow) {
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Halvoro"))).has_value());
    // Onboarding marked complete so the only main-window show counted below is the one caused by
    // the expiry.
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return !app->dictionaryTerms().isEmpty(); }));

    // An expiry signs out and clears the keyring but keeps the local data: the one term stays, so
    // rows() is 1.
    app->handleSessionExpired();
    ASSERT_TRUE(waitUntil([this] { return !app->isSignedIn(); }));
    ASSERT_TRUE(waitUntil([this] { return windows->mainShows == 1; }));
    EXPECT_EQ(rows(*store), 1);
    EXPECT_TRUE(keyring->holdsSoon(std::nullopt));

    // Expiry during a dictation: the sign-out happens, the window waits for the user.
    app.reset();
    windows = std::make_shared<test::WindowLog>();
    launch("ada@example.com");
    // During an active dictation the expiry still signs out, but the window is not opened over the
    // user's work.
    session->sessionActive = true;
    app->handleSessionExpired();
    ASSERT_TRUE(waitUntil([this] { return !app->isSignedIn(); }));
    test::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(windows->mainShows, 0);
}

TEST_F(AppDelegateTest, AnotherAccountNeverSeesTheDataOfTheLastOne) {
    // Owned by ada, then a forced sign-out kept it.
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Ada's term"))).has_value());
    addDictation(*store, "d1");
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return !app->dictionaryTerms().isEmpty(); }));
    app->handleSessionExpired();
    ASSERT_TRUE(waitUntil([this] { return !app->isSignedIn(); }));
    // One term plus one dictation, both kept by the expiry.
    EXPECT_EQ(rows(*store), 2);

    // The same person, spelt differently: the data stays.
    peer.addUser("Ada@Example.com", "secret-pass-1");
    // An address that differs from the saved one only in letter case counts as the same account.
    app->authCoordinator()->signIn("Ada@Example.com", "secret-pass-1");
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn() && storeReady(); }));
    test::spin(std::chrono::milliseconds(30));
    EXPECT_EQ(rows(*store), 2);

    app->handleSessionExpired();
    ASSERT_TRUE(waitUntil([this] { return !app->isSignedIn(); }));

    // Someone else: wiped before the store is handed out again.
    std::optional<int> rowsAtHandOut;
    // Records the row count at the moment the store is handed out. The wipe must happen before
    // that moment, not after.
    QObject::connect(app.get(), &AppDelegate::storeOpened, app.get(),
                     [&] { rowsAtHandOut = rows(*store); });
    peer.addUser("bob@example.com", "secret-pass-2");
    app->authCoordinator()->signIn("bob@example.com", "secret-pass-2");
    ASSERT_TRUE(waitUntil([&] { return app->isSignedIn() && rowsAtHandOut.has_value(); }));
    // Zero at hand-out: the new account never had a store holding the previous account's rows.
    EXPECT_EQ(rowsAtHandOut, 0);
    EXPECT_TRUE(storeReady());
    EXPECT_TRUE(logs.contains("store info local data belonged to another account: wiped"));
}

// Every text the window shows: labels, accessible names (the painted tiles and bars carry
// their figures there), fields and every role of every row of its lists.
QStringList shownTexts(QWidget* window) {
    // Collects from visible widgets only. For every list it reads column 0 of each row, the
    // display role and user roles +1 to +16, so figures kept in custom roles are caught too. Empty
    // strings are included harmlessly.
    QStringList texts;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        texts.append(widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            texts.append(label->text());
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            texts.append(field->text());
        } else if (auto* list = qobject_cast<QAbstractItemView*>(widget); list && list->model()) {
            const QAbstractItemModel& rows = *list->model();
            for (int row = 0; row < rows.rowCount(); ++row) {
                const QModelIndex index = rows.index(row, 0);
                texts.append(index.data(Qt::DisplayRole).toString());
                for (int role = Qt::UserRole + 1; role <= Qt::UserRole + 16; ++role) {
                    texts.append(index.data(role).toString());
                }
            }
        }
    }
    return texts;
}

// Ada's session expires (her data stays), then Bob signs in through the main window, which
// was showing her history: at no turn of the event loop does the window show a row, a term
// or a figure of hers, on any pane he visits.
TEST_F(AppDelegateTest, ASecondAccountSigningInThroughTheWindowNeverSeesTheFirstOnesData) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    // One term and two dictations, so rows() is 3 until the wipe.
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Adaterm"))).has_value());
    for (const QString& id : {QStringLiteral("d1"), QStringLiteral("d2")}) {
        DictationLogEntry row;
        row.id = id;
        row.createdAt = Clock::epochWholeSeconds() - 60;
        // Every seeded value carries a marker string that the watch below searches for in the
        // window.
        row.appBundleID = "com.adacorp.Secretapp";
        row.language = "sv";
        row.cleanedText = row.rawAsr = "Ada's private sentence";
        row.success = true;
        row.durationMs = 9000;
        row.billableWords = 4321;
        ASSERT_TRUE(runNow(store->dictationLog.insert(row, true)).has_value());
    }
    // Each mark is a piece of the seeded data or text derived from it, so any of them on screen
    // means the previous account's data is showing.
    const QStringList marks = {"Ada's private sentence", "Adaterm", "Secretapp", "Svenska"};
    // Returns every shown text containing a mark. A text matching two marks is listed twice, which
    // only makes a leak report longer.
    const auto adasOnShow = [&marks](QWidget* window) {
        QStringList seen;
        for (const QString& text : shownTexts(window)) {
            for (const QString& mark : marks) {
                if (text.contains(mark)) {
                    seen.append(text);
                }
            }
        }
        return seen;
    };

    realMainWindow = true;
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn() && storeReady(); }));
    app->showMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    QWidget* window = mainWindow->controller().window();
    // Ada looks at each pane, so the window holds models of hers; she ends on History.
    for (const MainPane pane : {MainPane::home, MainPane::dictionary, MainPane::history}) {
        mainWindow->selectPane(pane);
        // Waiting until a mark appears proves that each pane's model has loaded data of the first
        // account before the switch.
        ASSERT_TRUE(waitUntil([&] { return !adasOnShow(window).isEmpty(); }))
            << static_cast<int>(pane);
    }

    app->handleSessionExpired();
    ASSERT_TRUE(waitUntil([this] { return !app->isSignedIn(); }));
    EXPECT_EQ(rows(*store), 3);  // expiry keeps her data
    // After the expiry the main window's root view shows the sign-in page.
    auto* signIn = qobject_cast<SignInView*>(mainWindow->controller().rootView()->current());
    ASSERT_NE(signIn, nullptr);

    QStringList leaked;
    // A zero-interval timer fires on every turn of the event loop, so the window is checked at
    // each turn while the second sign-in runs.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { leaked += adasOnShow(window); });
    watch.start(0);
    peer.addUser("bob@example.com", "secret-pass-2");
    // The second account signs in through the view's own fields and button, as a user would.
    signIn->emailField()->setText("bob@example.com");
    signIn->passwordField()->setText("secret-pass-2");
    signIn->primaryButton()->click();
    // Both the sign-in and the wipe log line are required before the panes are checked.
    ASSERT_TRUE(waitUntil([this] {
        return app->isSignedIn() &&
               logs.contains("store info local data belonged to another account: wiped");
    }));
    // Bob's (empty) history once the store is his, then the other panes.
    const auto currentHistory = [&]() -> HistoryModel* {
        auto* view = qobject_cast<MainWindowView*>(mainWindow->controller().rootView()->current());
        auto* pane = view ? qobject_cast<HistoryPaneView*>(view->detail()) : nullptr;
        return pane ? pane->model() : nullptr;
    };
    // The history pane must report a summary of zero dictations, meaning its model has reloaded
    // from the wiped store.
    ASSERT_TRUE(waitUntil([&] {
        HistoryModel* history = currentHistory();
        return history && history->summary().has_value() && history->summary()->dictations == 0;
    }));
    // Each pane is visited for 100 ms while the watch runs, so any stale model that shows old data
    // on a later turn is caught.
    for (const MainPane pane : {MainPane::home, MainPane::dictionary, MainPane::history}) {
        mainWindow->selectPane(pane);
        test::spin(std::chrono::milliseconds(100));
    }
    watch.stop();
    EXPECT_TRUE(leaked.isEmpty()) << leaked.join(" | ").toStdString();
    // The wipe removed the term and both dictations.
    EXPECT_EQ(rows(*store), 0);
}

TEST_F(AppDelegateTest, StoreWithoutARecordedOwnerIsAdoptedByTheFirstSignIn) {
    // Seeded before any sign-in, so no owner is recorded. The first account to sign in adopts the
    // data rather than wiping it.
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Kept"))).has_value());
    launch("bob@example.com");
    ASSERT_TRUE(waitUntil([this] { return storeReady(); }));
    EXPECT_EQ(rows(*store), 1);
    EXPECT_FALSE(logs.contains("store info local data belonged to another account: wiped"));
}

// Clearing captured data removes dictations only. The dictionary and the terms held by the app
// stay.
TEST_F(AppDelegateTest, ClearingCapturedDataKeepsTheDictionary) {
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Halvoro"))).has_value());
    addDictation(*store, "d1");
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return !app->dictionaryTerms().isEmpty(); }));
    std::optional<bool> cleared;
    // The result arrives through the callback once the store write ends, so the test waits for it.
    app->clearCapturedData([&](bool result) { cleared = result; });
    ASSERT_TRUE(waitUntil([&] { return cleared.has_value(); }));
    EXPECT_TRUE(*cleared);
    EXPECT_EQ(*runNow(store->dictationLog.count()), 0);
    EXPECT_EQ(*runNow(store->dictionary.count()), 1);
    EXPECT_EQ(app->dictionaryTerms(), QStringList{"Halvoro"});
    EXPECT_TRUE(logs.contains("store info cleared on-device captured data (user request)"));
}

// --- openers, URLs, reopen ---

TEST_F(AppDelegateTest, StoreFailuresAreLoggedAndKeepWhatWasThere) {
    enum class When { atLaunch, afterLaunch };
    struct Case {
        const char* name;
        When when;
        std::function<void(test::StoreFaults&)> fault;
        std::function<void(AppDelegate&)> act;
        const char* line;
        QStringList termsAfter;
    };
    // Each case names a store operation, the fault that makes it fail, the log prefix expected,
    // and the terms the app should hold afterwards. A failed dictionary load leaves no terms; the
    // others keep the one seeded term.
    const Case cases[] = {
        {"dictionary load",
         When::atLaunch,
         [](test::StoreFaults& f) { f.failQuery("dictionary_entries.id"); },
         nullptr,
         "store error dictionary load failed: ",
         {}},
        {"retention purge",
         When::atLaunch,
         [](test::StoreFaults& f) { f.failWrites("dictation_log"); },
         nullptr,
         "store error retention purge failed: ",
         {"Halvoro"}},
        {"clear captured data",
         When::afterLaunch,
         [](test::StoreFaults& f) { f.failWrites("dictation_log"); },
         [](AppDelegate& a) { a.clearCapturedData([](bool cleared) { EXPECT_FALSE(cleared); }); },
         "store error clear captured data failed: ",
         {"Halvoro"}},
        {"sign-out wipe",
         When::afterLaunch,
         [](test::StoreFaults& f) { f.failWrites("dictation_log"); },
         [](AppDelegate& a) { a.performSignOut(); },
         "store error sign-out wipe failed: ",
         {"Halvoro"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset();
        // A new store per case, replaced before launch() so that make() copies this one into the
        // openStore lambda.
        store = *LocalStore::inMemory();
        ASSERT_TRUE(runNow(store->dictionary.save(entry("Halvoro"))).has_value());
        addDictation(*store, "d1");
        // Faults act on this store's queue. Launch-time ones are armed before launching, so the
        // operation at launch already fails.
        test::StoreFaults faults(*store->dbQueue);
        if (c.when == When::atLaunch) {
            c.fault(faults);
        }
        launch("ada@example.com");
        ASSERT_TRUE(waitUntil([this] { return app->isSignedIn() && storeReady(); }));
        if (c.when == When::afterLaunch) {
            ASSERT_TRUE(waitUntil([this] { return !app->dictionaryTerms().isEmpty(); }));
            // Armed only once the terms are loaded, so the launch itself succeeds and only the
            // action fails.
            c.fault(faults);
            c.act(*app);
        }
        EXPECT_TRUE(waitUntil([&] { return logs.anyStartsWith(c.line); }));
        EXPECT_TRUE(waitUntil([&] { return app->dictionaryTerms() == c.termsAfter; }));
        test::spin(std::chrono::milliseconds(30));
        // Faults are cleared before counting, so the rows() reads themselves cannot fail.
        faults.clear();
        EXPECT_EQ(rows(*store), 2) << "the rows stay";
    }
}

TEST_F(AppDelegateTest, NoWindowOpensWhileADictationRunsButUpdatesStillWork) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch();
    struct Opener {
        const char* name;
        std::function<void()> run;
        const char* skipLine;  // empty: skips silently
    };
    const std::vector<Opener> openers = {
        {"open", [this] { app->showMainWindow(); },
         "app debug showMainWindow: session active, skipping (open after the session ends)"},
        {"sign in", [this] { app->signInTapped(); },
         "app debug showMainWindow: session active, skipping (open after the session ends)"},
        {"settings", [this] { app->settingsTapped(); },
         "app debug settingsTapped: session active, skipping (open after the session ends)"},
        {"feedback", [this] { app->sendFeedbackTapped(); },
         "app debug sendFeedbackTapped: session active, skipping (open after the session ends)"},
        {"guide", [this] { app->showWelcomeGuide(); },
         "app debug showWelcomeGuide: session active, skipping"},
        {"url", [this] { app->openURLs({QUrl("halvoro://auth/callback")}); },
         "app debug open url: session active, not activating (R1)"},
        {"pane", [this] { app->showMainWindowPane(MainPane::shortcuts); }, ""},
        {"reopen", [this] { app->reopen(); },
         "app debug showMainWindow: session active, skipping (open after the session ends)"},
        {"sign out", [this] { app->signOutTapped(); },
         "app debug signOutTapped: session active, skipping (open after the session ends)"},
    };
    // Run twice: once with a dictation active and once with only the hotkey being captured. Both
    // count as busy.
    for (const bool capturingOnly : {false, true}) {
        session->sessionActive = !capturingOnly;
        session->hotkeyCapturing = capturingOnly;
        for (const Opener& opener : openers) {
            SCOPED_TRACE(opener.name);
            // Counted before each opener so every run must add exactly one skip line. The line
            // stays the same across the two passes.
            const int before = logs.count(opener.skipLine);
            opener.run();
            // An empty skip line means the opener skips silently, so no log count is checked.
            if (*opener.skipLine != '\0') {
                EXPECT_EQ(logs.count(opener.skipLine), before + 1);
            }
        }
    }
    // No opener showed anything, and no alert was queued to show later.
    EXPECT_EQ(windows->mainShows, 0);
    EXPECT_EQ(windows->feedbackShows, 0);
    EXPECT_TRUE(windows->onboarding.empty());
    EXPECT_TRUE(windows->panes.empty());
    EXPECT_EQ(visibleBox(), nullptr);

    // Nothing was queued: ending the session opens nothing.
    session->sessionActive = session->hotkeyCapturing = false;
    test::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(windows->mainShows, 0);

    // An update check still runs during a dictation. With no feed URL set it only logs that none
    // is configured.
    session->sessionActive = true;
    app->checkForUpdatesTapped();
    EXPECT_TRUE(logs.contains("app info updater: no feed configured"));
}

// What the feed sends is shown as it was sent, never as markup, and its address in ASCII:
// no entity, tag or direction mark can make it read as another address.
TEST_F(AppDelegateTest, UpdateWindowShowsTheFeedAsPlainText) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    const QByteArray url = "https://evil.example/a&lt;b&gt;%E2%80%AEexe.tes?q=%3Cb%3Ex%3C/b%3E";
    // A feed offering a newer version, whose URL carries escaped markup and encoded characters.
    test::FeedServer feed(test::httpReply(R"({"version": "99.0", "url": ")" + url + R"("})"));
    environment.updateFeedURL = feed.url();
    launch();
    // The launch check finds a newer version and shows its notice without being asked.
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    QMessageBox* box = visibleBox();
    // The word joiners that keep the address on one line aside.
    EXPECT_EQ(box->informativeText().remove(QChar(0x2060)),
              "You have version " + QCoreApplication::applicationVersion() +
                  ". The new version is at " + QString::fromLatin1(url));
    for (QLabel* label : box->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        // Every label is plain text, so entities and tags in the feed are shown as typed, never
        // rendered.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // The raw character checked for is never present in any label.
        EXPECT_FALSE(label->text().contains(QChar(0x202E)));
    }
}

// On a dark desktop our alerts keep the app's light theme and are built from the kit's
// buttons. One that takes the keyboard is application-modal, so nothing else of ours takes
// input under it; the launch check's notice takes neither, and leaves our panels usable.
TEST_F(AppDelegateTest, OurAlertsKeepTheAppsLookOnADarkDesktop) {
    const test::RestoredPalette restore;
    // A dark palette for the whole application, which the alerts must not inherit.
    QApplication::setPalette(test::darkDesktopPalette());
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    test::FeedServer feed(
        test::FeedServer::httpReply(R"({"version": "99.0", "url": "https://halvoro.app/get"})"));

    // `buttons`: the answer that goes ahead, then the one that does not.
    struct Case {
        const char* name;
        std::function<void()> open;
        QStringList buttons;
        Qt::WindowModality modality;
    };
    // The desktop orders a box's buttons: one that puts the answer that goes ahead first,
    // one that puts it last.
    const std::pair<QDialogButtonBox::ButtonLayout, bool> desktops[] = {
        {QDialogButtonBox::WinLayout, true}, {QDialogButtonBox::GnomeLayout, false}};
    // A Fusion-based proxy style that changes only the dialog button layout hint. It lets the test
    // place the box's buttons as each desktop would.
    class DesktopOrder final : public QProxyStyle {
      public:
        explicit DesktopOrder(QDialogButtonBox::ButtonLayout layout)
            : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), layout_(layout) {}
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returned) const override {
            return hint == SH_DialogButtonLayout
                       ? layout_
                       : QProxyStyle::styleHint(hint, option, widget, returned);
        }

      private:
        QDialogButtonBox::ButtonLayout layout_;
    };
    // The styles are kept alive here because QWidget::setStyle does not take ownership of them.
    std::vector<std::unique_ptr<DesktopOrder>> orders;
    for (const auto& [layout, goesFirst] : desktops) {
        orders.push_back(std::make_unique<DesktopOrder>(layout));
    }
    const Case cases[] = {
        {"sign-out confirmation",
         [this] {
             // Each case launches its own coordinator and is torn down at the end of the loop, so
             // the two alerts never meet.
             launch("ada@example.com");
             app->statusMenu()->authItem()->trigger();
         },
         {"Sign Out", "Cancel"},
         Qt::ApplicationModal},
        {"update notice",
         [this, &feed] {
             environment.updateFeedURL = feed.url();
             launch();
             ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
         },
         {"Open Download Page", "Later"},
         Qt::NonModal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        auto* box = qobject_cast<KitAlert*>(visibleBox());
        ASSERT_NE(box, nullptr);
        // The confirmation is application-modal. The launch notice is non-modal and shows without
        // activating, which is checked on the next line.
        EXPECT_EQ(box->windowModality(), c.modality);
        EXPECT_EQ(box->testAttribute(Qt::WA_ShowWithoutActivating), c.modality == Qt::NonModal);
        QStringList titles;
        // Every button must be the kit's StyledButton, and titles are compared sorted here because
        // order is checked per desktop below.
        for (QAbstractButton* button : box->buttons()) {
            auto* kit = qobject_cast<StyledButton*>(button);
            ASSERT_NE(kit, nullptr) << button->text().toStdString();
            titles << kit->title();
        }
        titles.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(titles, expected);
        auto* row = box->findChild<QDialogButtonBox*>();
        ASSERT_NE(row, nullptr);
        for (std::size_t i = 0; i < orders.size(); ++i) {
            SCOPED_TRACE(desktops[i].first);
            // Applies one desktop's layout, then forces the layout to run, so the buttons' x
            // positions reflect it before they are read.
            row->setStyle(orders[i].get());
            row->layout()->activate();
            QList<QAbstractButton*> shown = box->buttons();
            // Sorting by x gives the left-to-right order as shown.
            std::sort(shown.begin(), shown.end(),
                      [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
            QStringList order;
            for (QAbstractButton* button : shown) {
                order << qobject_cast<StyledButton*>(button)->title();
            }
            QStringList desktopOrder = c.buttons;
            // For a layout that puts the going-ahead answer last, the expected order is reversed.
            // For example, "Cancel" then "Sign Out".
            if (!desktops[i].second) {
                std::reverse(desktopOrder.begin(), desktopOrder.end());
            }
            EXPECT_EQ(order, desktopOrder);
        }
        // Back to the inherited style before the pixel checks below.
        row->setStyle(nullptr);
        // The default answer, Return's, wears the kit's primary look.
        StyledButton* answer = box->defaultKitButton();
        ASSERT_NE(answer, nullptr);
        // A reference primary button of the same title and size. Its fill colour at x=5, half
        // height, must match the default answer's.
        StyledButton primary(answer->title(), ButtonStyles::primary(false));
        primary.resize(answer->size());
        const auto fill = [](StyledButton& button) {
            return button.grab().toImage().pixelColor(5, button.height() / 2).name().toStdString();
        };
        EXPECT_EQ(fill(*answer), fill(primary)) << answer->title().toStdString();
        const QImage shot = box->grab().toImage();
        // The top-left pixel of the box must be the theme's canvas, not the dark desktop's window
        // colour.
        EXPECT_EQ(shot.pixelColor(2, 2), HalvoroTheme::canvas()) << "the theme's canvas";
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                // A lightness under 110 means dark text, so the dark palette's light text did not
                // reach the labels.
                EXPECT_LT(label->palette().color(QPalette::WindowText).lightness(), 110)
                    << label->text().toStdString() << ": dark text on the light canvas";
            }
        }
        closeBoxes();
        app.reset();
    }
}

// A download page fetched without TLS could be swapped on the way: such a feed offers
// nothing, so no notice with a button that would open it ever shows.
TEST_F(AppDelegateTest, AnHttpDownloadPageIsNeverOffered) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    test::FeedServer feed(
        test::httpReply(R"({"version": "99.0", "url": "http://halvoro.example/get"})"));
    environment.updateFeedURL = feed.url();
    launch();
    // The launch check has run once. The plain-HTTP download page makes the feed offer nothing, so
    // no box appears.
    ASSERT_TRUE(waitUntil([&] { return feed.requests == 1; }));
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(visibleBox(), nullptr);
    // An asked check does answer, but as a failure, and with no button that would open the page.
    app->checkForUpdatesTapped();
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    QMessageBox* box = visibleBox();
    EXPECT_EQ(box->text(), "Couldn't check for updates. Try again later.");
    for (QAbstractButton* button : box->buttons()) {
        EXPECT_NE(button->accessibleName(), "Open Download Page");
    }
    EXPECT_TRUE(logs.contains("app warning updater: feed unreadable"));
}

TEST_F(AppDelegateTest, AnUpdateCheckThatOutlivesItsDeadlineSaysTheServerWasNotReached) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    test::TrickleFeed feed;
    environment.updateFeedURL = feed.url();
    // A 300 ms deadline against a feed that does not finish answering in time.
    environment.updateDeadlineMs = 300;
    launch();
    // Waits past the deadline: the launch's own failed check shows nothing.
    test::spin(std::chrono::milliseconds(400));
    EXPECT_EQ(visibleBox(), nullptr);  // the launch's own check is quiet

    QElapsedTimer clock;
    clock.start();
    app->checkForUpdatesTapped();
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    // The asked check gives up at the deadline. The extra second is slack for the box to appear.
    EXPECT_LT(clock.elapsed(), 300 + 1000);
    EXPECT_EQ(visibleBox()->text(), "Couldn't reach the update server. Try again later.");
}

// "Check for Updates…" runs during a dictation, and its notice, whatever the answer, waits
// for the recording, for the words on their way and for an open popup, then opens without
// the focus: the user may be typing elsewhere by then. With nothing in the way it takes the
// focus. The launch check's day of quiet never holds it back.
TEST_F(AppDelegateTest, AskedUpdateNoticesWaitForADictationAndAPopupThenOpenUnfocused) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    const QString version = QCoreApplication::applicationVersion();
    // A fixed version so the "current" feed reports exactly this one. The guard restores the real
    // version when the test ends.
    QCoreApplication::setApplicationVersion("1.2.0");
    const auto restoreVersion =
        qScopeGuard([&version] { QCoreApplication::setApplicationVersion(version); });
    test::FeedServer newer(test::httpReply(R"({"version": "99.0", "url": "https://e.example/"})"));
    test::FeedServer current(
        test::httpReply(R"({"version": "1.2.0", "url": "https://e.example/"})"));
    test::FeedServer unreadable(test::httpReply("not a feed"));
    struct Answer {
        const char* name;
        QUrl feed;
        QString text;
    };
    const Answer answers[] = {
        {"a newer version", newer.url(), "Halvoro 99.0 is available."},
        {"up to date", current.url(), "You're up to date."},
        {"unreachable", QUrl("http://127.0.0.1:1/feed.json"),
         "Couldn't reach the update server. Try again later."},
        {"couldn't check", unreadable.url(), "Couldn't check for updates. Try again later."},
    };
    struct Obstacle {
        const char* name;
        std::function<void()> begin;
        std::function<void()> end;
        const char* waitsFor;  // null: nothing in the way
    };
    const Obstacle obstacles[] = {
        {"nothing in the way", [] {}, [] {}, nullptr},
        {"recording", [this] { session->sessionActive = true; },
         [this] { session->sessionActive = false; }, "the dictation ends"},
        {"the words on their way", [this] { session->insertionPending = true; },
         [this] { session->insertionPending = false; }, "the dictation ends"},
        {"the tray's menu", [this] { app->trayIcon()->contextMenu()->popup(QPoint(100, 100)); },
         [this] { app->trayIcon()->contextMenu()->hide(); }, "the menu closes"},
    };
    for (const Answer& answer : answers) {
        for (const Obstacle& obstacle : obstacles) {
            SCOPED_TRACE(std::string(answer.name) + ", " + obstacle.name);
            // The user answered the launch check's notice an hour ago.
            AppPreferences::setUpdateNoticeAnsweredAt(Clock::epochWholeSeconds() - 3600, defaults);
            environment.updateFeedURL = answer.feed;
            launch();
            test::spin(std::chrono::milliseconds(100));
            // The launch notice was answered an hour ago, so the launch check stays silent and
            // only the asked check can show a box.
            ASSERT_EQ(visibleBox(), nullptr) << "the launch check is quiet";
            // Cleared so the waiting line found below comes from the asked check.
            logs.clear();
            obstacle.begin();
            app->checkForUpdatesTapped();
            if (obstacle.waitsFor != nullptr) {
                EXPECT_TRUE(waitUntil([&] {
                    return logs.contains(QStringLiteral("app info update notice: waiting until %1")
                                             .arg(obstacle.waitsFor));
                }));
                // 600 ms with the obstacle in place must still show nothing.
                test::spin(std::chrono::milliseconds(600));
                EXPECT_EQ(visibleBox(), nullptr);
                obstacle.end();
            }
            if (waitUntil([] { return visibleBox() != nullptr; })) {
                QMessageBox* box = visibleBox();
                EXPECT_EQ(box->text(), answer.text);
                // Only a notice with nothing in its way is application-modal and activating. One
                // that waited opens non-modal and without the focus.
                const bool takesFocus = obstacle.waitsFor == nullptr;
                EXPECT_EQ(box->windowModality(), takesFocus ? Qt::ApplicationModal : Qt::NonModal);
                EXPECT_EQ(box->testAttribute(Qt::WA_ShowWithoutActivating), !takesFocus);
                closeBoxes();
                // No second notice follows the one just closed.
                test::spin(std::chrono::milliseconds(600));
                EXPECT_EQ(visibleBox(), nullptr) << "once";
            } else {
                ADD_FAILURE() << "no notice";
            }
            closeBoxes();
            app.reset();
        }
    }
}

// The launch check's notice waits behind the permissions window; the user asks during a
// dictation: the asked notice waits for the words only, comes over that window, and the
// launch's notice has gone with it.
TEST_F(AppDelegateTest, AnAskedNoticeTakesTheHeldLaunchNoticesPlace) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    // Missing accessibility makes the permissions window appear, and the launch notice waits
    // behind it.
    granted.accessibility = false;
    test::FeedServer feed(
        test::FeedServer::httpReply(R"({"version": "9.9.9", "url": "https://halvoro.app/get"})"));
    // The feed is held so its answer comes only after the sign-in, when the permissions window is
    // up.
    feed.hold = true;
    environment.updateFeedURL = feed.url();
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn(); }));
    feed.release();
    ASSERT_TRUE(waitUntil([&] {
        return logs.contains(
            "app info update notice: waiting until sign-in and the walkthrough are done");
    }));
    session->insertionPending = true;
    app->checkForUpdatesTapped();
    // The second request is the asked check. It waits for the words being inserted, not for the
    // permissions window.
    ASSERT_TRUE(waitUntil([&] {
        return feed.requests == 2 &&
               logs.contains("app info update notice: waiting until the dictation ends");
    }));
    test::spin(std::chrono::milliseconds(600));
    EXPECT_EQ(visibleBox(), nullptr);

    session->insertionPending = false;
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    EXPECT_EQ(visibleBox()->text(), "Halvoro 9.9.9 is available.");
    // It waited, so it opens non-modal.
    EXPECT_EQ(visibleBox()->windowModality(), Qt::NonModal);
    closeBoxes();
    // Closing the permissions window would have released the launch's own notice, had it still
    // been waiting.
    windows->closeOnboarding();
    test::spin(std::chrono::milliseconds(600));
    EXPECT_EQ(visibleBox(), nullptr) << "the launch's notice went with the asked one";
}

// Finds a button by the kit's title rather than by text. Returns null when the box has no kit
// button of that title.
StyledButton* kitButton(QMessageBox* box, const QString& title) {
    for (QAbstractButton* button : box->buttons()) {
        if (auto* kit = qobject_cast<StyledButton*>(button); kit && kit->title() == title) {
            return kit;
        }
    }
    return nullptr;
}

// "Later" holds for a day, across relaunches: the launch check still runs but says nothing,
// a check the user asks for still answers, and a day on the notice is back.
TEST_F(AppDelegateTest, AnAnsweredUpdateNoticeStaysAwayForADay) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/preferences.json";
    // Each relaunch closes boxes and destroys the app, destroys the preferences object so its file
    // is written, reopens that file, optionally edits it, and launches.
    const auto relaunch = [&](std::function<void(UserDefaults&)> meanwhile = {}) {
        closeBoxes();
        app.reset();
        persisted.reset();  // written out
        persisted = std::make_unique<UserDefaults>(file);
        if (meanwhile) {
            meanwhile(*persisted);
        }
        launch();
    };
    test::FeedServer feed(test::httpReply(R"({"version": "99.0", "url": "https://e.example/"})"));
    environment.updateFeedURL = feed.url();
    // The first launch marks onboarding done so the notice is not held for the walkthrough.
    relaunch([](UserDefaults& d) { AppPreferences::setOnboardingCompletedVersion(2, d); });
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    StyledButton* later = kitButton(visibleBox(), "Later");
    ASSERT_NE(later, nullptr);
    // "Later" records when the notice was answered, in the preferences file.
    later->click();
    ASSERT_TRUE(waitUntil([] { return visibleBox() == nullptr; }));

    const QString quiet = "app info update notice: answered within the last day, not shown";
    relaunch();
    ASSERT_TRUE(waitUntil([&] { return logs.count(quiet) == 1; }));
    // The quiet launch still asked the feed: two requests, one per launch.
    EXPECT_EQ(feed.requests, 2);
    EXPECT_EQ(visibleBox(), nullptr);
    // An asked check ignores the quiet day and shows the notice.
    app->checkForUpdatesTapped();
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    EXPECT_EQ(visibleBox()->text(), "Halvoro 99.0 is available.");

    relaunch([](UserDefaults& d) {
        // Answered 86401 seconds ago, one second past a day, so the next launch shows the notice
        // again.
        d.setInteger("updateNoticeAnsweredAt", Clock::epochWholeSeconds() - 24 * 60 * 60 - 1);
    });
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    EXPECT_EQ(visibleBox()->text(), "Halvoro 99.0 is available.");
    // The quiet line was not logged again.
    EXPECT_EQ(logs.count(quiet), 1);
    closeBoxes();
    app.reset();
    persisted.reset();  // before its folder goes
}

// On a first launch the notice waits while the user signs in and goes through the
// walkthrough, and shows once the walkthrough closes, with no click or change of focus; a
// check the user asks for answers at once.
TEST_F(AppDelegateTest, TheLaunchChecksNoticeWaitsForSignInAndTheWalkthrough) {
    test::FeedServer feed(test::httpReply(R"({"version": "99.0", "url": "https://e.example/"})"));
    environment.updateFeedURL = feed.url();
    // No onboarding version and no saved session, so this is a first run. The notice must wait for
    // sign-in and the walkthrough.
    launch();
    ASSERT_TRUE(waitUntil([&] {
        return logs.contains(
            "app info update notice: waiting until sign-in and the walkthrough are done");
    }));
    EXPECT_EQ(windows->mainShows, 1) << "the sign-in screens";
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(visibleBox(), nullptr);

    peer.addUser("ada@example.com", "secret-pass-1");
    // Signing in starts the full walkthrough, during which the notice still waits.
    app->authCoordinator()->signIn("ada@example.com", "secret-pass-1");
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn(); }));
    EXPECT_EQ(windows->onboarding, std::vector<OnboardingMode>{OnboardingMode::fullWalkthrough});
    windows->closeMain();  // the panes behind the walkthrough
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(visibleBox(), nullptr);

    // Closing the walkthrough alone releases the notice, with no click or focus change.
    windows->closeOnboarding();
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    EXPECT_EQ(visibleBox()->text(), "Halvoro 99.0 is available.");
    closeBoxes();

    // Asked for, the answer comes over the walkthrough too.
    windows->onboardingVisible = true;
    app->checkForUpdatesTapped();
    ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
    EXPECT_EQ(visibleBox()->text(), "Halvoro 99.0 is available.");
}

// A first launch with the real main window, whose first opening shows it a few turns after
// the first sign-in report asked for it: the notice is not shown while sign-in opens or
// shows, whether the feed answered before the report or during the opening, and comes once
// the user closes the sign-in window.
TEST_F(AppDelegateTest, TheLaunchChecksNoticeComesOnlyAfterTheSignInWindowCloses) {
    const test::RestoredPalette restore;
    // The dark palette is only for the pictures saveScreen takes. The checks hold either way.
    if (qEnvironmentVariable("HALVORO_NOTICE_DESKTOP") == QLatin1String("dark")) {
        QApplication::setPalette(test::darkDesktopPalette());
    }
    realMainWindow = true;
    for (const bool feedFirst : {true, false}) {
        SCOPED_TRACE(feedFirst ? "the feed answers before the first report"
                               : "the feed answers while the sign-in window opens");
        test::FeedServer feed(
            test::httpReply(R"({"version": "99.0", "url": "https://e.example/"})"));
        // When the feed should answer during the opening, it is held until the first report.
        feed.hold = !feedFirst;
        environment.updateFeedURL = feed.url();
        // A 600 ms keyring read lets the feed answer before the restore reports. With no delay,
        // the held feed answers afterwards.
        keyringDelay = feedFirst ? std::chrono::milliseconds(600) : std::chrono::milliseconds(0);
        AppPreferences::setUpdateNoticeAnsweredAt(0, defaults);  // the last round's answer
        // Counters, logs and the window pointer are reset so this round observes only its own
        // launch.
        keyringReads = 0;
        logs.clear();
        mainWindow = nullptr;
        make();
        app->finishLaunching();
        bool noticeSeen = false;
        const auto sawNotice = [&] {
            noticeSeen = noticeSeen || visibleBox() != nullptr;
            return noticeSeen;
        };
        if (feedFirst) {
            ASSERT_TRUE(waitUntil([&] {
                return logs.contains(
                    "app info update notice: waiting until sign-in and the walkthrough are done");
            }));
            EXPECT_EQ(keyringReads, 0) << "the feed was to answer first";
        }
        ASSERT_TRUE(waitUntil([&] {
            return logs.contains(
                "app info onboarding: first run, signed out — opening the main "
                "window to sign in");
        }));
        feed.release();
        // Waits until the real window is visible and the feed has answered, noting any box seen
        // along the way.
        ASSERT_TRUE(waitUntil([&] {
            sawNotice();
            return mainWindow && mainWindow->isVisible() && feed.requests == 1;
        }));
        QWidget* window = mainWindow->controller().window();
        EXPECT_NE(qobject_cast<SignInView*>(mainWindow->controller().rootView()->current()),
                  nullptr);
        // Every turn while sign-in shows, until the feed's answer is surely in.
        QElapsedTimer watch;
        watch.start();
        // Polls every 5 ms for 300 ms, so a notice shown for even one turn over the sign-in window
        // is caught.
        while (watch.elapsed() < 300) {
            test::spin(std::chrono::milliseconds(5));
            sawNotice();
        }
        EXPECT_FALSE(noticeSeen) << "the notice covered the sign-in window";
        saveScreen(QStringLiteral("first-launch-%1-sign-in").arg(feedFirst ? 1 : 2));

        // Closing the sign-in window is what releases the notice.
        window->close();
        ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
        EXPECT_EQ(visibleBox()->text(), "Halvoro 99.0 is available.");
        test::spin(std::chrono::milliseconds(100));
        saveScreen(QStringLiteral("first-launch-%1-notice").arg(feedFirst ? 1 : 2));
        closeBoxes();
        app.reset();
    }
}

// A waiting notice never takes the place of the tray's menu: a right click while it waits
// opens the menu, and when the wait ends (the walkthrough or the permissions window closes,
// a dictation ends, its words are in) the notice comes by itself, at once with the menu
// closed, or once the user has closed an open one.
TEST_F(AppDelegateTest, AWaitingNoticeComesWhenItsWaitEndsAndNeverInPlaceOfTheMenu) {
    struct Case {
        const char* name;
        std::function<void()> arrange;  // before the launch
        std::function<void()> begin;    // once launched: what the notice waits for
        std::function<void()> end;
    };
    // Each case arranges the launch, starts what the notice waits for, and ends it. The
    // walkthrough case needs no begin, because a first run already opens it.
    const Case cases[] = {
        {"the walkthrough closes", [] {}, [] {}, [this] { windows->closeOnboarding(); }},
        {"the permissions window closes",
         [this] {
             AppPreferences::setOnboardingCompletedVersion(2, defaults);
             granted.accessibility = false;
         },
         [] {}, [this] { windows->closeOnboarding(); }},
        {"a dictation ends", [this] { AppPreferences::setOnboardingCompletedVersion(2, defaults); },
         [this] { session->sessionActive = true; }, [this] { session->sessionActive = false; }},
        {"a dictation's words are in",
         [this] { AppPreferences::setOnboardingCompletedVersion(2, defaults); },
         [this] { session->insertionPending = true; },
         [this] { session->insertionPending = false; }},
    };
    const auto rightClickTray = [this] {
        // As the desktop's tray does: the menu pops up where the pointer is, and the item
        // reports the click.
        app->trayIcon()->contextMenu()->popup(QPoint(100, 100));
        emit app->trayIcon()->activated(QSystemTrayIcon::Context);
    };
    for (const Case& c : cases) {
        for (const bool menuOpenAtEnd : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (menuOpenAtEnd ? ", menu open" : ", menu closed"));
            // Reset per round: a first run, no answered notice and full permissions, before the
            // case's own arrangement.
            AppPreferences::setOnboardingCompletedVersion(0, defaults);
            AppPreferences::setUpdateNoticeAnsweredAt(0, defaults);  // the last round's answer
            granted = {true, true, true};
            *windows = {};
            c.arrange();
            test::FeedServer feed(
                test::httpReply(R"({"version": "99.0", "url": "https://e.example/"})"));
            // Held so the feed's answer comes after the case's obstacle is in place.
            feed.hold = true;
            environment.updateFeedURL = feed.url();
            keyringReads = 0;
            launch("ada@example.com");
            ASSERT_TRUE(waitUntil([this] { return app->isSignedIn(); }));
            c.begin();
            // Cleared so the waiting line found below belongs to this round.
            logs.clear();
            feed.release();
            ASSERT_TRUE(waitUntil(
                [&] { return logs.anyStartsWith("app info update notice: waiting until"); }));

            QMenu* menu = app->trayIcon()->contextMenu();
            rightClickTray();
            test::spin(std::chrono::milliseconds(50));
            EXPECT_TRUE(menu->isVisible()) << "the right click opened the menu";
            EXPECT_EQ(visibleBox(), nullptr);
            // With the menu closed before the wait ends, the notice must still wait.
            if (!menuOpenAtEnd) {
                menu->hide();
                test::spin(std::chrono::milliseconds(50));
                EXPECT_EQ(visibleBox(), nullptr) << "still waiting";
            }

            c.end();
            if (menuOpenAtEnd) {
                // With the menu open when the wait ends, the notice stays back for 700 ms.
                test::spin(std::chrono::milliseconds(700));
                EXPECT_TRUE(menu->isVisible()) << "the notice took the menu's place";
                EXPECT_EQ(visibleBox(), nullptr);
                // Hiding the menu lets the waiting notice show.
                menu->hide();
            }
            ASSERT_TRUE(waitUntil([] { return visibleBox() != nullptr; }));
            EXPECT_EQ(visibleBox()->text(), "Halvoro 99.0 is available.");
            closeBoxes();
            app.reset();
        }
    }
}

TEST_F(AppDelegateTest, OpenersShowTheirWindowsAndPanes) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch();
    // Settings opens the window on the voice and language pane, as the expected pane list shows.
    app->settingsTapped();
    app->showMainWindowPane(MainPane::writingStyle);
    app->sendFeedbackTapped();
    app->showWelcomeGuide();
    // Each opens the window on its own pane, never on the last one shown first.
    EXPECT_EQ(windows->mainShows, 0);
    // Panes in call order. The fake counts pane opens separately from plain shows.
    EXPECT_EQ(windows->panes,
              (std::vector<MainPane>{MainPane::voiceLanguage, MainPane::writingStyle}));
    EXPECT_EQ(windows->feedbackShows, 1);
    EXPECT_EQ(windows->onboarding, std::vector<OnboardingMode>{OnboardingMode::fullWalkthrough});
}

TEST_F(AppDelegateTest, ShowingVoiceAndLanguageAndRecheckReadThePermissionsAfresh) {
    realMainWindow = true;
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch("ada@example.com");
    // Last read before the user granted the two in the desktop's settings.
    permissions->state = {true, false, false};
    // What a fresh read returns, as opposed to the state the probe last read.
    permissions->live = PermissionState{true, true, true};
    app->showMainWindowPane(MainPane::voiceLanguage);
    ASSERT_NE(mainWindow, nullptr);
    SettingsModel* settings = mainWindow->controller().model()->settingsModel();
    EXPECT_TRUE(waitUntil([&] { return settings->permissions() == *permissions->live; }))
        << "showing the pane reads the permissions again";

    permissions->live = PermissionState{false, true, true};
    // "Re-check" must trigger exactly one more refresh and end with the live state.
    const int before = permissions->refreshes;
    settings->refreshPermissions();  // "Re-check"
    EXPECT_TRUE(waitUntil([&] { return settings->permissions() == *permissions->live; }));
    EXPECT_EQ(permissions->refreshes, before + 1);
}

TEST_F(AppDelegateTest, FeedbackGoesToTheBackendTheAppRunsAgainst) {
    test::EventStreamPeer backend;
    backend.respondWith(test::PeerResponse::plain(200, "{}"));
    // The feedback client is pointed at a local HTTP peer answering 200.
    environment.backendURL = backend.url(QString());
    launch("ada@example.com");
    ASSERT_TRUE(app->isSignedIn());
    FeedbackWindowOpener opener(*app);
    opener.show();
    FeedbackComposerModel* form = opener.controller().model();
    ASSERT_NE(form, nullptr);
    form->setMessage("More themes");
    bool sent = false;
    // The callback fires once the request completes. The request must be one POST to the feedback
    // path with a bearer token.
    form->send([&] { sent = true; });
    ASSERT_TRUE(waitUntil([&] { return sent; }));
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(backend.requests()[0].method, "POST");
    EXPECT_EQ(backend.requests()[0].path, "/v1/feedback");
    EXPECT_TRUE(backend.requests()[0].header("Authorization").startsWith("Bearer "));
}

TEST_F(AppDelegateTest, URLsOfOtherSchemesAreDroppedAndOursBringTheMainWindow) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch();
    // Other schemes and a relative URL are dropped silently, with no log line.
    app->openURLs({QUrl("https://example.com/x"), QUrl("mailto:a@b.c"), QUrl("relative/path")});
    EXPECT_EQ(windows->mainShows, 0);
    EXPECT_FALSE(logs.anyStartsWith("app info open url"));

    // The app's own scheme brings the main window. The log shows only scheme and host.
    app->openURLs({QUrl("halvoro://auth/callback?code=secret-code")});
    EXPECT_TRUE(logs.contains("app info open url: halvoro://auth"));
    EXPECT_EQ(windows->mainShows, 1);
    // The code in the query never reaches any log line.
    for (const QString& line : logs.all()) {
        EXPECT_FALSE(line.contains("secret-code")) << line.toStdString();
    }
}

TEST_F(AppDelegateTest, PendingBrowserSignInTakesItsCallbackFirst) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch();
    std::optional<AuthResult<QUrl>> outcome;
    // A pending browser sign-in registers its callback first.
    app->webAuth()->authenticate(QUrl("https://auth.example/authorize"), "halvoro",
                                 [&](AuthResult<QUrl> result) { outcome = std::move(result); });
    // The callback URL goes to that sign-in, synchronously, instead of opening the window or being
    // logged.
    app->openURLs({QUrl("halvoro://auth/callback?code=abc")});
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(outcome->has_value());
    EXPECT_EQ(outcome->value(), QUrl("halvoro://auth/callback?code=abc"));
    EXPECT_EQ(windows->mainShows, 0);
    EXPECT_FALSE(logs.anyStartsWith("app info open url"));
}

// A tray click or a second start: the floating panels and unmanaged windows are no window
// of the user's.
TEST_F(AppDelegateTest, ReopenOpensTheMainWindowOnlyWhenNoWindowIsVisible) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    launch();
    struct Case {
        const char* name;
        std::function<void(QWidget&)> configure;  // none: nothing else is shown
        bool opens;
    };
    const std::vector<Case> cases = {
        {"nothing shown", nullptr, true},
        {"an ordinary window", [](QWidget&) {}, false},
        {"the indicator", [](QWidget& w) { FloatingWindow::configureIndicator(w); }, true},
        {"the answer panel", [](QWidget& w) { FloatingWindow::configurePanel(w); }, true},
        // The older tray's icon is such a window of the app's own.
        {"an unmanaged window",
         [](QWidget& w) {
             w.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new widget per case, destroyed at the end of the iteration, so the next case starts
        // without it.
        QWidget shown;
        if (c.configure) {
            c.configure(shown);
            shown.show();
        }
        const int before = windows->mainShows;
        // Reopen opens the main window only when no ordinary window of the user's is visible.
        // Indicator, panel and unmanaged windows are not counted.
        app->reopen();
        EXPECT_EQ(windows->mainShows, before + (c.opens ? 1 : 0));
    }
}

// --- alerts ---

TEST_F(AppDelegateTest, PermissionPromptIsAnAlertThatNeverBlocksTheEventLoop) {
    launch();
    app->promptForPermission("Microphone access is required",
                             "Halvoro needs the microphone to capture your speech.",
                             "Privacy_Microphone");
    QMessageBox* box = visibleBox();
    ASSERT_NE(box, nullptr);  // shown and returned: no nested event loop ran
    EXPECT_TRUE(app->isAlertShowing());
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box->text(), "Microphone access is required");
    EXPECT_EQ(box->informativeText(), "Halvoro needs the microphone to capture your speech.");
    EXPECT_EQ(box->defaultButton()->text(), "Open Settings");
    // The indicator is hidden once when the alert comes up.
    EXPECT_EQ(indicator->hides, 1);

    click(box, "Open Settings");
    // "Open Settings" asks the probe to open the named pane.
    EXPECT_EQ(permissions->openedPanes, QStringList{"Privacy_Microphone"});
    ASSERT_TRUE(waitUntil([this] { return !app->isAlertShowing(); }));
}

TEST_F(AppDelegateTest, PermissionPromptOffersOnlyWhatThisDesktopCanOpen) {
    launch();
    // This desktop cannot open sound settings, so the microphone prompt offers only OK.
    permissions->soundSettings = false;
    app->promptForPermission("Microphone access is required", "m", "Privacy_Microphone");
    QMessageBox* box = visibleBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons().first()), QMessageBox::Ok);
    closeBoxes();

    app->promptForPermission("Accessibility access is required", "m", "Privacy_Accessibility");
    box = visibleBox();
    ASSERT_NE(box, nullptr);
    // Accessibility can still be opened, under the "Turn On" button.
    click(box, "Turn On");
    EXPECT_EQ(permissions->openedPanes, QStringList{"Privacy_Accessibility"});
}

TEST_F(AppDelegateTest, PermissionPromptDuringADictationGoesToTheIndicator) {
    launch();
    // While the hotkey is being captured, a prompt becomes an indicator error instead of an alert.
    session->hotkeyCapturing = true;
    app->promptForPermission("Input Monitoring access is required", "m", "Privacy_ListenEvent");
    EXPECT_EQ(visibleBox(), nullptr);
    EXPECT_FALSE(app->isAlertShowing());
    EXPECT_EQ(indicator->errors,
              QStringList{"Permission lost. Open Halvoro's Settings to re-enable it."});
    EXPECT_TRUE(logs.contains(
        "app error permission prompt while session active: surfacing typed error in indicator "
        "instead of a focus-stealing alert"));
}

// An alert whose permission comes meanwhile (turned on elsewhere, a bus that answers again)
// closes itself: while it is up, every dictation key is dropped.
TEST_F(AppDelegateTest, PermissionAlertClosesOnceItsPermissionIsGranted) {
    launch();
    // Accessibility is missing while the alert is up.
    permissions->state = {true, false, false};
    app->promptForPermission("Accessibility access is required", "m", "Privacy_Accessibility");
    ASSERT_NE(visibleBox(), nullptr);
    EXPECT_TRUE(waitUntil([this] { return app->modalWindowShowing() == "permission alert"; }));
    // Another permission coming leaves it up.
    permissions->live = PermissionState{true, true, false};
    const int refreshes = permissions->refreshes;
    // More than one refresh after the change, so the alert has read the partial state and stayed
    // up.
    ASSERT_TRUE(waitUntil([&] { return permissions->refreshes > refreshes + 1; }));
    EXPECT_TRUE(app->isAlertShowing());
    permissions->live = PermissionState{true, true, true};
    EXPECT_TRUE(waitUntil([this] { return !app->isAlertShowing(); }));
    // An empty string once no modal window of the app is showing.
    EXPECT_EQ(app->modalWindowShowing(), "");
    EXPECT_TRUE(logs.contains(
        "app info permission alert: Privacy_Accessibility granted meanwhile — closed"));
}

// A modal window of ours that holds the keyboard would get a dictation's words, and a space
// would press its default button ("Open Download Page", "Sign Out"): a press then is dropped,
// and the indicator says so. With the keyboard in another application the press dictates.
TEST_F(AppDelegateTest, PressesWhileAModalWindowOfOursHoldsTheKeyboardAreDropped) {
    AppPreferences::setOnboardingCompletedVersion(2, defaults);
    // Hold-to-talk, so down and up are separate events and each press is a full dictation.
    AppPreferences::setActivationMode(HotkeyActivationMode::holdToTalk, defaults);
    test::FeedServer feed(test::httpReply(R"({"version": "99.0", "url": "https://e.example/"})"));
    environment.updateFeedURL = feed.url();
    // The real session runs over fake recognition and capture, so its hotkey handling is what is
    // under test.
    realSession = true;
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return app->isSignedIn(); }));
    ASSERT_NE(live, nullptr);
    QWidget owner;  // a window of ours a dialog can be modal to
    owner.show();

    struct Case {
        const char* name;
        std::function<void()> show;  // empty: the update notice at launch
        QString window;
    };
    const Case cases[] = {
        {"update notice from the check at launch", {}, "update notice"},
        {"update notice asked for", [this] { app->checkForUpdatesTapped(); }, "update notice"},
        {"permission alert",
         [this] {
             app->promptForPermission("Microphone access is required", "m", "Privacy_Microphone");
         },
         "permission alert"},
        {"sign-out confirmation", [this] { app->confirmSignOut([](bool) {}); },
         "sign out confirmation"},
        {"any dialog, modal to one of our windows",
         [&owner] {
             auto* dialog = new QDialog(&owner);
             dialog->setAttribute(Qt::WA_DeleteOnClose);
             dialog->open();
         },
         "dialog"},
    };
    // The single indicator state a dropped press must produce.
    const QString ignored = "notice(Shortcut ignored: answer the Halvoro window first.)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.show) {
            c.show();
        }
        QDialog* window = nullptr;
        // A modal QDialog or a visible message box. A QMessageBox is itself a QDialog.
        ASSERT_TRUE(waitUntil([&] {
            window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            return window != nullptr || (window = visibleBox()) != nullptr;
        }));

        // The keyboard is in the window.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window; }));
        calls->clear();
        sessionIndicator->states.clear();
        // A press while the window holds the keyboard is dropped: it is logged with the window's
        // name and starts neither recognition nor capture.
        live->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::hotkeyDown(1.0));
        EXPECT_TRUE(
            logs.contains("hotkey info hotkey ignored: " + c.window + " showing, dictate pressed"));
        EXPECT_FALSE(live->isBusy());
        EXPECT_EQ(*calls, QStringList{}) << "no recognition, no capture";
        EXPECT_EQ(sessionIndicator->states, QStringList{ignored});
        // The release of the dropped press, so the next press starts clean.
        live->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::hotkeyUp(1.5));

        // The keyboard is in another application: the window is left as it is.
        QApplication::setActiveWindow(nullptr);
        ASSERT_TRUE(waitUntil([] { return QApplication::activeWindow() == nullptr; }));
        live->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::hotkeyDown(2.0));
        // With no active window of the app, the same press starts capture.
        EXPECT_TRUE(calls->contains("capture.start"));
        live->handleHotkeyEvent(ActionKind::dictate, HotkeyEvent::hotkeyUp(2.5));
        // Ends the dictation so the next case starts idle. The window itself was left open.
        live->cancelSession();
        EXPECT_TRUE(window->isVisible());

        window->close();
        // Deletes dialogs that delete themselves on close, so none is left modal for the next
        // case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_EQ(visibleBox(), nullptr);
    }
}

// --- settings callbacks ---

TEST_F(AppDelegateTest, HotkeyReloadEndsACaptureThenRebinds) {
    launch();
    session->hotkeyCapturing = true;
    // During a capture the reload first stops it, then applies and rebinds. Without a capture it
    // only applies and rebinds.
    app->reloadHotkeyBindings();
    EXPECT_EQ(session->calls, (QStringList{"stopCapture", "applyHotkeyBindings", "rebindHotkeys"}));
    session->calls.clear();
    app->reloadHotkeyBindings();
    EXPECT_EQ(session->calls, (QStringList{"applyHotkeyBindings", "rebindHotkeys"}));

    // The indicator's cancel reaches cancelSession and its finish reaches stopCapture. mid(2)
    // skips the second reload's two calls.
    indicatorCancel();
    indicatorFinish();
    EXPECT_EQ(session->calls.mid(2), (QStringList{"cancelSession", "stopCapture"}));
}

TEST_F(AppDelegateTest, IndicatorPreferenceIsReadAgainOnRequest) {
    launch();
    EXPECT_FALSE(app->indicatorShowsTranscript());
    AppPreferences::setIndicatorShowsTranscript(true, defaults);
    // The preference is cached until the refresh below, not read on every query.
    EXPECT_FALSE(app->indicatorShowsTranscript());
    app->refreshIndicatorPrefs();
    EXPECT_TRUE(app->indicatorShowsTranscript());
}

// --- quit and relaunch ---

TEST_F(AppDelegateTest, QuitLetsQueuedStoreWritesFinishFirst) {
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return storeReady(); }));
    std::atomic<bool> writeDone = false;
    bool writeDoneAtExit = false;
    // A queued write that takes 100 ms, started just before the quit.
    store->dbQueue
        ->write([&](SQLite::Database&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            writeDone = true;
        })
        .then(nullptr, {});
    // Called twice: the second call must not exit again, so exits ends at exactly 1.
    app->quit();
    app->quit();
    ASSERT_TRUE(waitUntil([this] { return exits > 0; }));
    // Copied when the exit is first seen. The queued write must already have finished by then.
    writeDoneAtExit = writeDone;
    EXPECT_TRUE(writeDoneAtExit);
    test::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(exits, 1);
}

TEST_F(AppDelegateTest, QuitWaitsForTheSessionsInsertionBeforeDrainingTheStore) {
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return storeReady(); }));
    // An insertion still under way holds the quit, and the fake keeps its continuation in
    // pendingQuit.
    session->insertionUnderWay = true;
    app->quit();
    test::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(exits, 0);
    ASSERT_TRUE(session->pendingQuit);
    // The insertion ends and queues its row; the quit drains it before the loop ends.
    addDictation(*store, "d1");
    // Running the held continuation resumes the quit. The row inserted just before is written
    // before the exit.
    session->pendingQuit();
    ASSERT_TRUE(waitUntil([this] { return exits > 0; }));
    EXPECT_EQ(*runNow(store->dictationLog.count()), 1);
}

TEST_F(AppDelegateTest, ADictionaryChangeFromTheSessionReachesEveryUser) {
    launch("ada@example.com");
    ASSERT_TRUE(waitUntil([this] { return storeReady(); }));
    int reloaded = 0;
    QObject::connect(app.get(), &AppDelegate::dictionaryReloaded, [&reloaded] { ++reloaded; });
    ASSERT_TRUE(runNow(store->dictionary.save(entry("Kubernetes"))).has_value());
    // Called through the SessionHost interface, as the session does after an accepted suggestion.
    static_cast<SessionHost&>(*app).dictionaryChanged();  // an accepted suggestion
    ASSERT_TRUE(waitUntil([this] { return app->dictionaryTerms() == QStringList{"Kubernetes"}; }));
    EXPECT_EQ(session->terms, QStringList{"Kubernetes"});
    // The change reaches the app's terms, the session's terms and the reload signal.
    EXPECT_GE(reloaded, 1);
}

TEST_F(AppDelegateTest, RelaunchQuitsOnlyOnceTheNewInstanceRuns) {
    launch();
    // A failed start keeps this instance running, with an indicator error and a log line.
    relaunchSucceeds = false;
    app->relaunch();
    ASSERT_TRUE(waitUntil([this] { return relaunchStarts == 1; }));
    test::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(indicator->errors, QStringList{"Couldn't restart Halvoro. Quit and open it again."});
    EXPECT_TRUE(logs.contains("app error relaunch failed: staying in this instance"));

    relaunchSucceeds = true;
    // A successful start is followed by exactly one exit.
    app->relaunch();
    ASSERT_TRUE(waitUntil([this] { return exits == 1; }));
    EXPECT_EQ(relaunchStarts, 2);
}

TEST_F(AppDelegateTest, RelaunchSavesAChoiceMadeJustBeforeItForTheNewInstance) {
    QTemporaryDir dir;
    persisted = std::make_unique<UserDefaults>(dir.path() + "/preferences.json");
    launch();
    // A choice made just before relaunching must already be in the file copied at the start.
    AppPreferences::setInterfaceLanguage("ja", *persisted);
    app->relaunch();
    ASSERT_TRUE(waitUntil([this] { return exits == 1; }));
    // The ".atStart" copy holds it, so the preferences were written before the new instance
    // started.
    EXPECT_EQ(UserDefaults(persisted->filePath() + ".atStart").string("interfaceLanguage"), "ja");
    app.reset();
    persisted.reset();  // before its folder goes
}

TEST_F(AppDelegateTest, ASecondRelaunchWhileOneIsUnderWayStartsNothing) {
    launch();
    // The start is held unanswered, so a second press comes while one is under way.
    holdRelaunch = true;
    app->relaunch();
    ASSERT_TRUE(waitUntil([this] { return relaunchStarts == 1; }));
    // Ignored: still one start.
    app->relaunch();
    test::spin(std::chrono::milliseconds(20));
    EXPECT_EQ(relaunchStarts, 1);
    // Once the first has failed, a new press tries again.
    std::exchange(pendingRelaunch, {})(false);
    app->relaunch();
    ASSERT_TRUE(waitUntil([this] { return relaunchStarts == 2; }));
    // Answering the second start with success leads to the single exit.
    std::exchange(pendingRelaunch, {})(true);
    ASSERT_TRUE(waitUntil([this] { return exits == 1; }));
}

}  // namespace
}  // namespace halvoro
