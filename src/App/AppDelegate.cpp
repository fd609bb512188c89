/*
 * Coordinates the application. finishLaunching runs once and builds its parts in a fixed order:
 * interface language, preference migration, taskbar presence, tray item, indicator, updater, auth,
 * the dictation session and then the local store. The store is opened on a worker, purged of old
 * rows and claimed for the signed-in account before it is published to the session and the
 * dictionary is loaded; a change of account withdraws it. Windows open only while no session is
 * busy, and update notices wait in noticeWait_ while first-run windows are pending. Quitting
 * finishes a pending insertion, drains store writes and flushes the defaults before the event loop
 * ends.
 */
#include "App/AppDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>

#include "App/ModalWindow.h"
#include "App/StatusMenu.h"
#include "App/StoreOwnership.h"
#include "App/TaskbarPresence.h"
#include "App/Updater.h"
#include "Auth/BrowserWebAuthenticationRunner.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/SupabaseTokenProvider.h"
#include "Platform/UserDefaults.h"
#include "Store/DictionaryTerms.h"
#include "Store/LocalStore.h"
#include "Support/AppPreferences.h"
#include "Support/Clock.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/InterfaceLanguage.h"
#include "Support/Log.h"
#include "Support/WorkerTask.h"

namespace halvoro {

namespace {

// storeDidOpen purges rows older than now minus this value, each time a store opens.
constexpr std::int64_t kRetentionSeconds = 7'776'000;  // 90 days

// How often a permission alert that is up asks whether its permission has come meanwhile.
constexpr auto kGrantedPollInterval = std::chrono::seconds(1);

// Panels on this desktop show tray icons as drawn (a black template vanishes on a dark
// panel), so the template mark is filled with the brand violet at each size.
QIcon tintedTemplate(const QString& path) {
    const QIcon mask(path);
    QIcon tinted;
    // Several common tray sizes, so the panel can pick a pixmap drawn at its size instead of
    // scaling one.
    for (const int side : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap = mask.pixmap(QSize(side, side));
        QPainter painter(&pixmap);
        // SourceIn keeps each pixel's alpha from the template and takes its colour from the fill,
        // so only the mark's shape is coloured.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixmap.rect(), QColor(0x8B, 0x6C, 0xF6));
        painter.end();
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

// A shown window the user can bring forward. Not one: menus and tool tips, the floating
// panels (they never take the focus) and unmanaged windows such as the older tray's own
// icon, which the window manager does not stack.
bool isUserWindow(const QWidget* window) {
    const Qt::WindowFlags flags = window->windowFlags();
    return window->isVisible() && window->isWindow() && !flags.testFlag(Qt::Popup) &&
           !flags.testFlag(Qt::WindowDoesNotAcceptFocus) &&
           !flags.testFlag(Qt::BypassWindowManagerHint);
}

}  // namespace

// noticeWait_ gets two conditions that it consults for a held notice: first-run windows still
// pending, and a session that is busy or still has an insertion to make. When the dependencies
// make an onboarding controller, its closing counts as the walkthrough launch window closing.
AppDelegate::AppDelegate(AppEnvironment environment, AppDependencies dependencies, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      dependencies_(std::move(dependencies)),
      noticeWait_(
          {[this] { return firstRunWindowsPending(); },
           [this] { return session_ && (session_->isBusy() || session_->isInsertionPending()); }}),
      indicatorShowsTranscript_(AppPreferences::indicatorShowsTranscript(*dependencies_.defaults)) {
    if (dependencies_.makeOnboarding) {
        onboarding_ = dependencies_.makeOnboarding(*this);
        onboarding_->setOnClosed([this] { windowClosed(LaunchWindow::walkthrough); });
    }
}

AppDelegate::~AppDelegate() {
    // The session's services call back into the coordinator's parts; they go first.
    session_.reset();
    // The tray icon is created without a parent, so it is deleted here.
    delete trayIcon_;
}

AccessTokenProvider* AppDelegate::authProvider() const {
    return tokenProvider_.get();
}

bool AppDelegate::sessionBusy() const {
    return session_ && session_->isBusy();
}

// Raises and activates every user window, not just one, so all of the app's windows come forward.
void AppDelegate::activate() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isUserWindow(window)) {
            window->raise();
            window->activateWindow();
        }
    }
}

// --- launch ---

void AppDelegate::applyInterfaceLanguageOverride() {
    UserDefaults& defaults = *dependencies_.defaults;
    // A chosen language is written as the AppleLanguages list; no choice removes that key, leaving
    // the system's languages to decide.
    const auto languages =
        AppPreferences::appleLanguagesValue(AppPreferences::interfaceLanguage(defaults));
    if (languages) {
        defaults.setStringList("AppleLanguages", *languages);
    } else {
        defaults.remove("AppleLanguages");
    }
    // The language list picks the interface language, or the system's when it is empty.
    const QString language = InterfaceLanguage::resolve(languages, QLocale::system().uiLanguages());
    qCInfo(Log::app()).noquote() << "interface language:" << language;
    // The resolved language is applied only when the dependencies provide a way to apply it.
    if (dependencies_.applyInterfaceLanguage) {
        dependencies_.applyInterfaceLanguage(language);
    }
}

void AppDelegate::finishLaunching() {
    // Runs once: everything below creates objects and connections that a second run would
    // duplicate.
    if (launched_) {
        return;
    }
    launched_ = true;
    UserDefaults& defaults = *dependencies_.defaults;

    // 1.
    applyInterfaceLanguageOverride();
    // 2, 3.
    AppPreferences::seedScriptPreference(QLocale::system(), defaults);
    AppPreferences::migrateActionBindingsWalkthroughV3(defaults);
    // 4, 5.
    taskbarPresence_ = std::make_unique<TaskbarPresence>();
    applyDockVisibility(AppPreferences::showInDock(defaults));
    qCInfo(Log::app()).noquote() << QStringLiteral("Halvoro launched: activationPolicy=%1")
                                        .arg(AppPreferences::showInDock(defaults)
                                                 ? "regular (Dock + menu bar)"
                                                 : "accessory (menu-bar only)");
    // 6-8.
    installStatusItem();
    // 9.
    if (dependencies_.makeIndicator) {
        // The indicator's cancel and stop callbacks hold a QPointer and check session_, so they do
        // nothing after the delegate is gone or before the session below exists.
        QPointer<AppDelegate> self(this);
        indicator_ = dependencies_.makeIndicator(
            [self] {
                if (self && self->session_) {
                    self->session_->cancelSession();
                }
            },
            [self] {
                if (self && self->session_) {
                    self->session_->stopCapture();
                }
            });
    }
    // 10.
    updater_ = std::make_unique<Updater>(
        environment_.updateFeedURL,
        QVersionNumber::fromString(QCoreApplication::applicationVersion()),
        environment_.updateDeadlineMs);
    // Every updater result reaches the user through holdUpdateNotice, so it may wait for launch
    // windows and a busy session.
    connect(updater_.get(), &Updater::updateAvailable, this, &AppDelegate::presentUpdate);
    connect(updater_.get(), &Updater::upToDate, this,
            [this] { presentUpdateMessage(tr("You're up to date.")); });
    connect(updater_.get(), &Updater::checkFailed, this, [this](bool unreachable) {
        presentUpdateMessage(unreachable ? tr("Couldn't reach the update server. Try again later.")
                                         : tr("Couldn't check for updates. Try again later."));
    });
    updater_->start();
    // 11.
    configureAuth();
    refreshAuthMenuItem();
    // 12-21: the dictation services.
    if (dependencies_.makeSession) {
        // The session gets the indicator built above, or null when there is no makeIndicator.
        session_ = dependencies_.makeSession(*this, indicator_.get());
        // launch dereferences tokenProvider_, so it must be set by the auth configuration above.
        session_->launch(*tokenProvider_);
    }
    // 22.
    startStore();
    // A permission reading starts here, so considerOnboarding may later find one already made.
    if (dependencies_.permissions) {
        dependencies_.permissions->refresh();
    }
    if (trayIcon_ == nullptr) {
        // Nothing else would lead the user to the app. In a step of its own: the launch has
        // enough to do. A first-run sign-in may have opened it meanwhile.
        QTimer::singleShot(1, this, [this] {
            if (!mainWindow_ || !mainWindow_->isVisible()) {
                showMainWindow();
            }
        });
    }
}

void AppDelegate::installStatusItem() {
    statusMenu_ = std::make_unique<StatusMenu>();
    connect(statusMenu_.get(), &StatusMenu::openRequested, this, &AppDelegate::showMainWindow);
    connect(statusMenu_.get(), &StatusMenu::signInRequested, this, &AppDelegate::signInTapped);
    connect(statusMenu_.get(), &StatusMenu::signOutRequested, this, &AppDelegate::signOutTapped);
    connect(statusMenu_.get(), &StatusMenu::settingsRequested, this, &AppDelegate::settingsTapped);
    connect(statusMenu_.get(), &StatusMenu::checkForUpdatesRequested, this,
            &AppDelegate::checkForUpdatesTapped);
    connect(statusMenu_.get(), &StatusMenu::welcomeGuideRequested, this,
            &AppDelegate::showWelcomeGuide);
    connect(statusMenu_.get(), &StatusMenu::feedbackRequested, this,
            &AppDelegate::sendFeedbackTapped);
    connect(statusMenu_.get(), &StatusMenu::quitRequested, this, &AppDelegate::quit);

    // With no tray, trayIcon_ stays null, which finishLaunching takes as the cue to open the main
    // window.
    if (!dependencies_.trayAvailable || !dependencies_.trayAvailable()) {
        qCWarning(Log::app()) << "status item: no system tray on this desktop; "
                                 "opening the main window instead";
        return;
    }
    QIcon icon;
    // A missing asset leaves the icon empty instead of stopping the launch.
    if (QFile::exists(dependencies_.menuBarImage)) {
        icon = tintedTemplate(dependencies_.menuBarImage);
    } else {
        qCCritical(Log::app()) << "HalvoroMenuBar asset missing — status-item icon will be blank";
    }
    trayIcon_ = new QSystemTrayIcon(icon);
    trayIcon_->setToolTip(tr("Halvoro"));
    trayIcon_->setContextMenu(statusMenu_->menu());
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Only a plain click (Trigger) reopens; the context menu set above serves the
                // right click.
                if (reason == QSystemTrayIcon::Trigger) {
                    reopen();
                }
            });
    trayIcon_->show();
}

// --- the local store ---

void AppDelegate::startStore() {
    // Without an openStore dependency the app runs with no local store.
    if (!dependencies_.openStore) {
        return;
    }
    // Opening runs on a worker and its result comes back on this object; a failure is only logged,
    // and no store is opened.
    runOnWorker<Result<std::shared_ptr<LocalStore>>>(
        this, dependencies_.openStore, [this](Result<std::shared_ptr<LocalStore>> opened) {
            if (!opened) {
                qCCritical(Log::store()).noquote()
                    << QStringLiteral("LocalStore open failed: %1").arg(opened.error().debugDetail);
                return;
            }
            storeDidOpen(std::move(*opened));
        });
}

void AppDelegate::storeDidOpen(std::shared_ptr<LocalStore> store) {
    // openedStore_ holds the store as opened; store_ is set only after the owner claim succeeds,
    // in publishStore.
    openedStore_ = std::move(store);
    qCInfo(Log::store()) << "LocalStore opened + migrated";
    // The purge is not waited on: only a failure is logged.
    openedStore_->applyRetention(Clock::epochWholeSeconds() - kRetentionSeconds)
        .then(nullptr, [](DbResult<void> result) {
            if (!result) {
                qCCritical(Log::store()).noquote() << QStringLiteral("retention purge failed: %1")
                                                          .arg(result.error().description());
            }
        });
    // Runs the owner check at once if the signed-in account is already known; otherwise it returns
    // without doing anything.
    verifyStoreOwner();
}

void AppDelegate::verifyStoreOwner() {
    // Needs both an opened store and a signed-in state; a signed-out or unknown state leaves the
    // store as it is.
    if (!openedStore_ || !lastAuthState_ ||
        lastAuthState_->kind != AuthCoordinator::State::Kind::signedIn) {
        return;
    }
    const QString key = StoreOwnership::ownerKey(lastAuthState_->email);
    // Nothing to do when this account already owns the published store, or when a claim for it is
    // already under way.
    if ((store_ && key == storeOwnerKey_) || key == pendingOwnerKey_) {
        return;
    }
    // Nothing reads the store until the claim has run: it may be another account's data.
    if (store_) {
        withdrawStore();
    }
    pendingOwnerKey_ = key;
    // Only the newest claim may act: one started for an earlier account that finishes late sees a
    // different generation and is dropped.
    const quint64 generation = ++ownerCheckGeneration_;
    StoreOwnership::claim(*openedStore_, key)
        .then(this, [this, store = openedStore_, key,
                     generation](DbResult<StoreOwnership::Claim> claim) {
            if (generation != ownerCheckGeneration_) {
                return;
            }
            // The pending key is cleared on success and failure alike, so a failed claim can be
            // tried again by a later call.
            pendingOwnerKey_.clear();
            if (!claim) {
                // Leave it unread: it may hold another account's data.
                qCCritical(Log::store()).noquote() << QStringLiteral("store owner check failed: %1")
                                                          .arg(claim.error().description());
                return;
            }
            // Any successful claim, wiped or not, ends with the store published under this
            // account's key.
            if (*claim == StoreOwnership::Claim::wiped) {
                qCInfo(Log::store()) << "local data belonged to another account: wiped";
            }
            storeOwnerKey_ = key;
            publishStore(store);
        });
}

// Undoes publishStore: the session loses the store, the dictionary empties, and listeners hear
// localDataReset.
void AppDelegate::withdrawStore() {
    store_.reset();
    storeOwnerKey_.clear();
    if (session_) {
        session_->setStore(nullptr);
    }
    setDictionary({}, {});
    emit localDataReset();
}

// The store reaches the session and storeOpened listeners before the dictionary load starts.
void AppDelegate::publishStore(std::shared_ptr<LocalStore> store) {
    store_ = std::move(store);
    if (session_) {
        session_->setStore(store_);
    }
    emit storeOpened();
    reloadDictionaryTerms();
}

void AppDelegate::reloadDictionaryTerms() {
    if (!store_) {
        return;
    }
    // The store is captured by value, so the result can be checked against store_ when it arrives.
    store_->dictionary.all().then(this, [this, store = store_](
                                            DbResult<std::vector<DictionaryEntry>> entries) {
        if (store != store_) {
            return;  // hidden or replaced meanwhile
        }
        if (!entries) {
            qCCritical(Log::store()).noquote()
                << QStringLiteral("dictionary load failed: %1").arg(entries.error().description());
            return;
        }
        // The bias terms are derived from the entries; both the terms and the full entries are
        // kept.
        QStringList terms = DictionaryTerms::terms(*entries);
        // Counted before the move below, which can leave terms empty.
        const qsizetype count = terms.size();
        setDictionary(std::move(terms), std::move(*entries));
        qCInfo(Log::store()).noquote()
            << QStringLiteral("dictionary loaded: %1 bias terms").arg(count);
    });
}

// Keeps both lists and passes them to the session when there is one; withdrawStore calls it with
// empty lists to clear them.
void AppDelegate::setDictionary(QStringList terms, std::vector<DictionaryEntry> entries) {
    dictionaryTerms_ = std::move(terms);
    dictionarySnapEntries_ = std::move(entries);
    if (session_) {
        session_->setDictionary(dictionaryTerms_, dictionarySnapEntries_);
    }
    emit dictionaryReloaded();
}

void AppDelegate::drainStore(std::function<void()> then) {
    // Prefers the published store, else one opened but not yet claimed, so a quit during the owner
    // check still waits for its writes.
    const std::shared_ptr<LocalStore> store = store_ ? store_ : openedStore_;
    if (!store) {
        // With no store at all, the continuation runs at once, before this returns.
        then();
        return;
    }
    // The queue runs in submission order: an empty write finishes after every earlier one.
    store->dbQueue->write([](SQLite::Database&) {}).then(this, [then](DbResult<void>) { then(); });
}

void AppDelegate::clearCapturedData(std::function<void(bool)> done) {
    // Without a published store it reports failure at once; a store still awaiting its owner claim
    // is not touched.
    if (!store_) {
        done(false);
        return;
    }
    store_->clearCapturedData().then(this, [done](DbResult<void> result) {
        if (!result) {
            qCCritical(Log::store()).noquote() << QStringLiteral("clear captured data failed: %1")
                                                      .arg(result.error().description());
            done(false);
            return;
        }
        qCInfo(Log::store()) << "cleared on-device captured data (user request)";
        done(true);
    });
}

// --- windows ---

void AppDelegate::ensureMainWindowController() {
    // Builds the main window once, on first need; its closing counts as the sign-in launch window
    // closing.
    if (!mainWindow_ && dependencies_.makeMainWindow) {
        mainWindow_ = dependencies_.makeMainWindow(*this);
        mainWindow_->setOnClosed([this] { windowClosed(LaunchWindow::signIn); });
    }
}

void AppDelegate::windowClosed(LaunchWindow window) {
    // Cleared only when the closed window is the pending launch window, so closing the walkthrough
    // leaves a pending sign-in in place.
    if (launchWindow_ == window) {
        launchWindow_ = LaunchWindow::none;
    }
    // A turn later, once the window has gone and the focus has passed on.
    QTimer::singleShot(0, &noticeWait_, &NoticeWait::retry);
}

// While a session is busy it does nothing, logs `skipped` if given and returns false; otherwise it
// runs build, brings the app forward when bringForward is set, then runs show, and returns true.
bool AppDelegate::openUnlessSessionActive(const std::function<void()>& build,
                                          const std::function<void()>& show, const char* skipped,
                                          bool bringForward) {
    if (sessionBusy()) {
        // Nothing is queued: a window opening later would take the focus from whatever
        // the user is in by then.
        if (skipped != nullptr) {
            qCDebug(Log::app()) << skipped;
        }
        return false;
    }
    if (build) {
        build();
    }
    if (bringForward) {
        activate();
    }
    show();
    return true;
}

void AppDelegate::showMainWindow() {
    openMainWindow(std::nullopt,
                   "showMainWindow: session active, skipping (open after the session ends)");
}

// The returned value tells whether the window was built and shown; promptFirstRunSignIn uses it to
// settle launchWindow_.
bool AppDelegate::openMainWindow(std::optional<MainPane> pane, const char* skipped) {
    return openUnlessSessionActive([this] { ensureMainWindowController(); },
                                   [this, pane] {
                                       // The builder makes no window without a makeMainWindow
                                       // dependency, so show checks again.
                                       if (!mainWindow_) {
                                           return;
                                       }
                                       // Straight onto the pane: a first showing builds no
                                       // other pane on the way.
                                       if (pane) {
                                           mainWindow_->selectPane(*pane);
                                       } else {
                                           mainWindow_->show();
                                       }
                                   },
                                   skipped);
}

void AppDelegate::showMainWindowPane(MainPane pane) {
    // No skip message: a pane request during a busy session is dropped without a log line.
    openMainWindow(pane, nullptr);
}

void AppDelegate::settingsTapped() {
    // Settings open straight on the voice-language pane.
    openMainWindow(MainPane::voiceLanguage,
                   "settingsTapped: session active, skipping (open after the session ends)");
}

void AppDelegate::sendFeedbackTapped() {
    openUnlessSessionActive(
        [this] {
            // The feedback window is built once and reused for every later request.
            if (!feedbackWindow_ && dependencies_.makeFeedbackWindow) {
                feedbackWindow_ = dependencies_.makeFeedbackWindow(*this);
            }
        },
        [this] {
            if (feedbackWindow_) {
                feedbackWindow_->show();
            }
        },
        "sendFeedbackTapped: session active, skipping (open after the session ends)");
}

void AppDelegate::showWelcomeGuide() {
    // No build step: the onboarding controller is made in the constructor, if at all.
    openUnlessSessionActive(
        {},
        [this] {
            if (onboarding_) {
                onboarding_->show(OnboardingMode::fullWalkthrough);
            }
        },
        "showWelcomeGuide: session active, skipping");
}

void AppDelegate::checkForUpdatesTapped() {
    // Without an updater, before launch, the request is ignored.
    if (updater_) {
        updater_->checkForUpdates();
    }
}

void AppDelegate::reopen() {
    // With only floating panels or the tray's own icon up, the click opens the main window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Only windows the user can bring forward count, so a tray icon or floating panel alone leads
    // to the main window.
    const bool anyVisible = std::any_of(windows.begin(), windows.end(), isUserWindow);
    if (anyVisible) {
        // The desktop does not bring an app's windows forward on a relaunch; do it here.
        activate();
        return;
    }
    showMainWindow();
}

void AppDelegate::openURLs(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        // The web-auth runner sees each URL first; a URL it handles is not looked at again.
        if (webAuth_ && webAuth_->handleCallbackURL(url)) {
            continue;
        }
        // Any other URL counts only when its scheme is the auth callback scheme, and then it just
        // opens the main window.
        if (url.scheme().isEmpty() ||
            url.scheme() != QLatin1String(AuthCoordinator::kCallbackScheme)) {
            continue;
        }
        qCInfo(Log::app()).noquote()
            << QStringLiteral("open url: %1://%2").arg(url.scheme(), Log::escaped(url.host()));
        openMainWindow(std::nullopt, "open url: session active, not activating (R1)");
    }
}

// --- onboarding ---

void AppDelegate::considerOnboarding() {
    // Runs once per process, whatever called it.
    if (didConsiderOnboarding_) {
        return;
    }
    didConsiderOnboarding_ = true;
    // A completed version above 1 means the walkthrough was done; then onboarding returns only as
    // a permissions-only safety net when a permission is missing.
    if (AppPreferences::onboardingCompletedVersion(*dependencies_.defaults) > 1) {
        PermissionProbing* probe = dependencies_.permissions.get();
        const auto decide = [this](const PermissionState& permissions) {
            if (permissions.allGranted()) {
                // All granted: no launch window is pending, so held notices get another chance
                // now.
                launchWindow_ = LaunchWindow::none;
                noticeWait_.retry();
                return;
            }
            qCInfo(Log::app()) << "onboarding: presenting permissions safety net (a required "
                                  "permission is missing)";
            // launchWindow_ records the walkthrough only if there is an onboarding controller to
            // show it.
            launchWindow_ = onboarding_ ? LaunchWindow::walkthrough : LaunchWindow::none;
            if (onboarding_) {
                onboarding_->show(OnboardingMode::permissionsOnly);
            }
        };
        // Without a probe the decision is made at once on a default-constructed PermissionState.
        if (probe == nullptr) {
            decide(PermissionState{});
        } else if (probe->hasReading()) {
            decide(probe->current());
        } else {
            // Decide on the first read rather than on the unknown state before it; a notice
            // waits for that decision.
            launchWindow_ = LaunchWindow::undecided;
            // The connection is shared with its own handler so the first refreshed signal
            // disconnects it; later readings do not decide again.
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(probe, &PermissionProbing::refreshed, this,
                                  [decide, connection](const PermissionState& state) {
                                      disconnect(*connection);
                                      decide(state);
                                  });
            probe->refresh();
        }
        return;
    }
    // Otherwise, with a completed version of 1 or less, the full walkthrough opens.
    qCInfo(Log::app()) << "onboarding: presenting full walkthrough (post sign-in)";
    launchWindow_ = onboarding_ ? LaunchWindow::walkthrough : LaunchWindow::none;
    if (onboarding_) {
        onboarding_->show(OnboardingMode::fullWalkthrough);
    }
}

void AppDelegate::promptFirstRunSignIn() {
    // Prompts once per process and never after onboarding is complete; in that case an undecided
    // launch window is settled as none, since firstRunWindowsPending would otherwise keep held
    // notices waiting.
    if (didPromptFirstRunSignIn_ ||
        AppPreferences::onboardingCompletedVersion(*dependencies_.defaults) > 1) {
        if (launchWindow_ == LaunchWindow::undecided) {
            launchWindow_ = LaunchWindow::none;
        }
        return;
    }
    didPromptFirstRunSignIn_ = true;
    qCInfo(Log::app()) << "onboarding: first run, signed out — opening the main window to sign in";
    if (mainWindow_ && mainWindow_->isVisible()) {
        // Already open (without a tray it opens at launch): bringing it forward again would
        // take the focus from wherever the user has gone since.
        launchWindow_ = LaunchWindow::signIn;
        return;
    }
    // Decided now, though a first opening shows the window a few turns later.
    const bool opened = openMainWindow(
        std::nullopt, "showMainWindow: session active, skipping (open after the session ends)");
    // signIn only when the window was actually opened; a busy session or no window factory leaves
    // none.
    launchWindow_ = opened && mainWindow_ ? LaunchWindow::signIn : LaunchWindow::none;
}

// --- permissions and alerts ---

PermissionState AppDelegate::currentPermissions() const {
    return dependencies_.permissions ? dependencies_.permissions->current() : PermissionState{};
}

void AppDelegate::openPrivacyPane(const QString& pane,
                                  std::function<void(PermissionProbing::PaneResult)> done) {
    if (!dependencies_.permissions) {
        // With no probe, `done` still hears back, with none.
        if (done) {
            done(PermissionProbing::PaneResult::none);
        }
        return;
    }
    dependencies_.permissions->openPrivacyPane(pane, [pane,
                                                      done](PermissionProbing::PaneResult result) {
        // Indexed by the result's value, only for the log line.
        static constexpr const char* names[] = {"opened", "enabled", "refused", "none"};
        qCInfo(Log::app()).noquote()
            << QStringLiteral("openPrivacyPane %1: %2").arg(pane, names[static_cast<int>(result)]);
        if (done) {
            done(result);
        }
    });
}

bool AppDelegate::isAlertShowing() const {
    return alert_ && alert_->isVisible();
}

QString AppDelegate::modalWindowShowing() const {
    return ModalWindow::activeName();
}

void AppDelegate::promptForPermission(const QString& title, const QString& message,
                                      const QString& pane) {
    // During a busy session no alert opens; the indicator shows an error instead, so the focus
    // stays where the user is.
    if (sessionBusy()) {
        qCCritical(Log::app()) << "permission prompt while session active: surfacing typed error "
                                  "in indicator instead of a focus-stealing alert";
        if (indicator_) {
            indicator_->showError(tr("Permission lost. Open Halvoro's Settings to re-enable it."));
        }
        return;
    }
    // The indicator is hidden and any earlier alert closed, so a single permission alert is up.
    if (indicator_) {
        indicator_->hide();
    }
    if (alert_) {
        alert_->close();
    }
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Halvoro"), title);
    box->setObjectName(QStringLiteral("permissionAlert"));
    // Plain text: the title is never read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(message);
    // Only offer a button that leads somewhere on this desktop.
    const bool canOpen =
        (pane == QLatin1String("Privacy_Microphone") && dependencies_.permissions &&
         dependencies_.permissions->hasSoundSettings()) ||
        pane == QLatin1String("Privacy_Accessibility");
    if (canOpen) {
        QPushButton* open = box->addButton(
            pane == QLatin1String("Privacy_Accessibility") ? tr("Turn On") : tr("Open Settings"),
            QMessageBox::AcceptRole);
        box->addButton(tr("Cancel"), QMessageBox::RejectRole);
        box->setDefaultButton(open);
        // Only the open button acts; Cancel just closes the box.
        connect(box, &QMessageBox::buttonClicked, this,
                [this, open, pane](QAbstractButton* button) {
                    if (button == open) {
                        openPrivacyPane(pane);
                    }
                });
    } else {
        // No pane that leads anywhere: the alert offers a single OK.
        box->setDefaultButton(box->addButton(QMessageBox::Ok));
    }
    alert_ = box;
    qCInfo(Log::app()).noquote() << QStringLiteral("permission alert: %1").arg(pane);
    // Watching for the permission starts before the alert shows.
    closeOnceGranted(box, pane);
    showAlert(box);
}

void AppDelegate::closeOnceGranted(QMessageBox* box, const QString& pane) {
    PermissionProbing* probe = dependencies_.permissions.get();
    // Points at the PermissionState field this pane stands for; a pane not listed gets no watch
    // and the alert stays until answered.
    bool PermissionState::*granted = nullptr;
    if (pane == QLatin1String("Privacy_Microphone")) {
        granted = &PermissionState::microphone;
    } else if (pane == QLatin1String("Privacy_ListenEvent")) {
        granted = &PermissionState::inputMonitoring;
    } else if (pane == QLatin1String("Privacy_Accessibility")) {
        granted = &PermissionState::accessibility;
    }
    if (probe == nullptr || granted == nullptr) {
        return;
    }
    // The box is the context, so the connection ends when the box is deleted.
    connect(
        probe, &PermissionProbing::refreshed, box,
        [box, granted, pane](const PermissionState& state) {
            if (state.*granted) {
                qCInfo(Log::app()).noquote()
                    << QStringLiteral("permission alert: %1 granted meanwhile — closed").arg(pane);
                box->close();
            }
        });
    // The probe reads off the main thread; while nothing changed a reading costs nothing.
    auto* poll = new QTimer(box);
    poll->setInterval(kGrantedPollInterval);
    connect(poll, &QTimer::timeout, probe, &PermissionProbing::refresh);
    poll->start();
}

void AppDelegate::showAlert(QMessageBox* box, bool takeFocus) {
    // No nested event loop runs under the app's own callbacks.
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!takeFocus) {
        // The user clicks it to answer; keys typed elsewhere stay there. Not modal: the
        // panels of a dictation under way stay usable.
        box->setWindowModality(Qt::NonModal);
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        box->show();
        return;
    }
    // Taking the focus: application modal, every user window brought forward, then the box raised
    // and activated above them.
    box->setWindowModality(Qt::ApplicationModal);
    activate();
    box->show();
    box->raise();
    box->activateWindow();
}

// --- settings callbacks ---

void AppDelegate::refreshIndicatorPrefs() {
    indicatorShowsTranscript_ = AppPreferences::indicatorShowsTranscript(*dependencies_.defaults);
}

void AppDelegate::applyDockVisibility(bool show) {
    // The choice is recorded even while there is no taskbar presence yet.
    dockVisible_ = show;
    if (taskbarPresence_) {
        taskbarPresence_->setVisible(show);
    }
    qCInfo(Log::app()).noquote()
        << QStringLiteral("Dock visibility %1").arg(show ? "on (.regular)" : "off (.accessory)");
}

void AppDelegate::reloadHotkeyBindings() {
    if (!session_) {
        return;
    }
    // A capture under way is stopped before the bindings are reapplied and the hotkeys bound
    // again.
    if (session_->isCapturing()) {
        session_->stopCapture();
    }
    session_->applyHotkeyBindings();
    session_->rebindHotkeys();
}

// --- updates ---

namespace {

// Once the user has answered an update notice, the launch check stays quiet for a day,
// across relaunches.
constexpr std::int64_t kUpdateNoticeQuietSeconds = 24 * 60 * 60;

// Answered at T: asked at T + 3600 stays quiet; at T + 86400 it asks again, as it does for any now
// earlier than T.
bool answeredWithinADay(const UserDefaults& defaults) {
    const std::int64_t answered = AppPreferences::updateNoticeAnsweredAt(defaults);
    const std::int64_t now = Clock::epochWholeSeconds();
    // A clock set back since then asks again rather than staying quiet for longer.
    return answered <= now && now - answered < kUpdateNoticeQuietSeconds;
}

}  // namespace

void AppDelegate::presentUpdate(const UpdateFeed& release, bool userInitiated) {
    // Only the automatic check honours the quiet day; a check the user asked for always shows.
    if (!userInitiated && answeredWithinADay(*dependencies_.defaults)) {
        qCInfo(Log::app()) << "update notice: answered within the last day, not shown";
        return;
    }
    // The notice takes the focus only when the user asked and it did not have to wait; the
    // Notice's second field is true for an automatic check.
    holdUpdateNotice({[this, release, userInitiated](bool waited) {
                          showUpdateNotice(release, userInitiated && !waited);
                      },
                      !userInitiated});
}

void AppDelegate::presentUpdateMessage(const QString& text) {
    // A message takes the focus unless it had to wait, and its Notice is built with false.
    holdUpdateNotice({[this, text](bool waited) { showUpdateMessage(text, !waited); }, false});
}

void AppDelegate::holdUpdateNotice(NoticeWait::Notice notice) {
    // A non-null result names what the notice waits for, and is only logged.
    if (const char* until = noticeWait_.hold(std::move(notice))) {
        qCInfo(Log::app()).noquote()
            << QStringLiteral("update notice: waiting until %1").arg(until);
    }
}

bool AppDelegate::firstRunWindowsPending() const {
    // Decided, not seen: a first opening shows its window a few turns after the decision.
    const bool signInShowing = !isSignedIn() && mainWindow_ && mainWindow_->isVisible();
    return launchWindow_ != LaunchWindow::none || signInShowing ||
           (onboarding_ && onboarding_->isVisible());
}

void AppDelegate::showUpdateNotice(const UpdateFeed& release, bool takeFocus) {
    // The address as sent, every byte outside ASCII encoded, and never read as markup (the
    // alert's texts are plain): a feed cannot make it look like another one.
    auto* box =
        new KitAlert(tr("Halvoro"), tr("Halvoro %1 is available.").arg(release.version.toString()),
                     tr("You have version %1. The new version is at %2")
                         .arg(QCoreApplication::applicationVersion(),
                              QString::fromLatin1(release.url.toEncoded(QUrl::FullyEncoded))));
    box->setObjectName(QStringLiteral("updateNotice"));
    StyledButton* open = box->addKitButton(tr("Open Download Page"), ButtonStyles::primary(false),
                                           QMessageBox::AcceptRole);
    box->addKitButton(tr("Later"), ButtonStyles::ghost(false), QMessageBox::RejectRole);
    box->setDefaultKitButton(open);
    // The URL is captured by value and opened only from the Open Download Page button.
    connect(box, &QMessageBox::buttonClicked, this, [open, url = release.url](QAbstractButton* b) {
        if (b == open) {
            QDesktopServices::openUrl(url);
        }
    });
    // Either answer, or closing the notice: the user has heard of this release.
    connect(box, &QDialog::finished, this, [this] {
        AppPreferences::setUpdateNoticeAnsweredAt(Clock::epochWholeSeconds(),
                                                  *dependencies_.defaults);
    });
    showAlert(box, takeFocus);
}

void AppDelegate::showUpdateMessage(const QString& text, bool takeFocus) {
    // No informative text, and a single OK as the default button.
    auto* box = new KitAlert(tr("Halvoro"), text, {});
    box->setObjectName(QStringLiteral("updateNotice"));
    box->setDefaultKitButton(
        box->addKitButton(tr("OK"), ButtonStyles::primary(false), QMessageBox::AcceptRole));
    showAlert(box, takeFocus);
}

// --- quit and relaunch ---

void AppDelegate::quit() {
    // A second quit while one is finishing does nothing.
    if (quitting_) {
        return;
    }
    quitting_ = true;
    // quitting is emitted before any of the waiting below starts.
    emit quitting();
    // Order: the pending insertion through the session, then the queued store writes, then the
    // defaults flushed, then the event loop left.
    auto finish = [this] {
        qCInfo(Log::app()) << "quit: finishing queued store writes";
        drainStore([this] {
            dependencies_.defaults->flush();
            // Without exitEventLoop the flush still happens but the event loop is not ended here.
            if (dependencies_.exitEventLoop) {
                dependencies_.exitEventLoop();
            }
        });
    };
    // An insertion under way logs its dictation before the store is drained.
    if (session_) {
        session_->finishPending(std::move(finish));
    } else {
        finish();
    }
}

void AppDelegate::relaunch() {
    // A second press while one is under way would start a second instance.
    if (quitting_ || relaunching_ || !dependencies_.startNewInstance) {
        return;
    }
    relaunching_ = true;
    qCInfo(Log::app()) << "relaunch: starting a new instance";
    // The new instance reads the preferences file as it starts: a choice made just before
    // the press (the display language) must be on disk by then. The save blocks, so it
    // runs on a worker.
    drainStore([this] {
        UserDefaults* defaults = dependencies_.defaults;
        runOnWorker<bool>(
            this,
            [defaults] {
                defaults->flush();
                return true;
            },
            [this](bool) { startNewInstance(); });
    });
}

void AppDelegate::startNewInstance() {
    // QPointer: the new instance may report after this delegate is gone.
    dependencies_.startNewInstance([self = QPointer(this)](bool started) {
        if (!self) {
            return;
        }
        // relaunching_ is cleared either way; on success the quit follows, and quitting_ then
        // blocks further relaunches.
        self->relaunching_ = false;
        if (started) {
            self->quit();
            return;
        }
        qCCritical(Log::app()) << "relaunch failed: staying in this instance";
        // On failure this instance keeps running and the indicator, if any, tells the user.
        if (self->indicator_) {
            self->indicator_->showError(tr("Couldn't restart Halvoro. Quit and open it again."));
        }
    });
}

}  // namespace halvoro
