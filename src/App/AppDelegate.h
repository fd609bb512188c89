#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "App/AppDependencies.h"
#include "App/AppEnvironment.h"
#include "App/MainPane.h"
#include "App/NoticeWait.h"
#include "App/UpdateFeed.h"
#include "Auth/AuthCoordinator.h"
#include "Store/DictionaryEntry.h"

class QSystemTrayIcon;

namespace halvoro {

class BrowserWebAuthenticationRunner;
class LocalStore;
class PKCEGenerator;
class StatusMenu;
class SupabaseTokenProvider;
class TaskbarPresence;
class Updater;

// The app coordinator: owns every service, panel and window opener for the life of the
// process, wires them at launch, keeps the sign-in state and the local store in step,
// answers the tray menu, URLs and a second start, and prompts for permissions. Main
// thread only; work that blocks runs elsewhere and reports back here.
class AppDelegate : public QObject, public SessionHost {
    Q_OBJECT

  public:
    AppDelegate(AppEnvironment environment, AppDependencies dependencies,
                QObject* parent = nullptr);
    ~AppDelegate() override;

    // The launch sequence. Opens no window itself: the first sign-in report decides.
    void finishLaunching();
    // Launch step 1: the interface-language preference becomes the "AppleLanguages" list
    // (removed when it is empty), and the interface takes the language it resolves to.
    void applyInterfaceLanguageOverride();

    // SessionHost
    bool isSignedIn() const override;
    void showMainWindow() override;
    void promptForPermission(const QString& title, const QString& message,
                             const QString& pane) override;
    void handleSessionExpired() override;
    QString modalWindowShowing() const override;
    // The permission alert is up.
    bool isAlertShowing() const;
    void dictionaryChanged() override { reloadDictionaryTerms(); }

    // Menu actions and system requests.
    void signInTapped();
    // Asks first, naming what goes, then signs out and wipes the local data.
    void signOutTapped();
    void settingsTapped();
    void sendFeedbackTapped();
    void showWelcomeGuide();
    void checkForUpdatesTapped();
    // Lets queued store writes and preference saves finish, then ends the event loop.
    // Also SIGTERM and SIGINT.
    void quit();
    // A second start without a URL, or a click on the tray item.
    void reopen();
    // URLs opened by the system: a pending browser sign-in takes its callback first.
    void openURLs(const QList<QUrl>& urls);

    // The walkthrough decision and the first-run sign-in, once per launch each.
    void considerOnboarding();
    void promptFirstRunSignIn();
    // Opens the main window at `pane` (the walkthrough's and the settings' links).
    void showMainWindowPane(MainPane pane);

    // The sign-out body shared by the menu and the main window; `done` runs once the
    // sign-out and the wipe have ended.
    void performSignOut(std::function<void()> done = {});
    // The confirmation in front of `performSignOut`; `done(true)` when the user agreed.
    void confirmSignOut(std::function<void(bool)> done);

    // Callbacks for the main window's panes.
    void clearCapturedData(std::function<void(bool cleared)> done);
    void reloadDictionaryTerms();
    PermissionState currentPermissions() const;
    // `done`, when given, learns what happened (opened, enabled, refused, none).
    void openPrivacyPane(const QString& pane,
                         std::function<void(PermissionProbing::PaneResult)> done = {});
    void refreshIndicatorPrefs();
    void applyDockVisibility(bool show);
    void reloadHotkeyBindings();
    // Starts a new instance and quits once it runs; on failure stays and says so.
    void relaunch();

    // The local store once opened and verified for the signed-in account, else none.
    std::shared_ptr<LocalStore> currentStore() const { return store_; }
    AuthCoordinator* authCoordinator() const { return authCoordinator_.get(); }
    AccessTokenProvider* authProvider() const;
    PermissionProbing* permissions() const { return dependencies_.permissions.get(); }
    UserDefaults& defaults() const { return *dependencies_.defaults; }
    const AppEnvironment& environment() const { return environment_; }

    const QStringList& dictionaryTerms() const { return dictionaryTerms_; }
    const std::vector<DictionaryEntry>& dictionarySnapEntries() const {
        return dictionarySnapEntries_;
    }
    bool indicatorShowsTranscript() const { return indicatorShowsTranscript_; }
    bool dockVisible() const { return dockVisible_; }
    StatusMenu* statusMenu() const { return statusMenu_.get(); }
    QSystemTrayIcon* trayIcon() const { return trayIcon_; }
    QMessageBox* alert() const { return alert_; }
    BrowserWebAuthenticationRunner* webAuth() const { return webAuth_.get(); }

  signals:
    // The store became available (opened, or verified for a new account).
    void storeOpened();
    // What was read from the store is no longer to be shown: another account signed in
    // (the store is withheld until its owner is checked) or the data was wiped. Models
    // made from it are dropped.
    void localDataReset();
    // The dictionary lists changed.
    void dictionaryReloaded();
    // A quit has begun; the event loop ends once pending writes are done.
    void quitting();

  private:
    bool sessionBusy() const;
    void activate();
    // The one guard of every window, dialog and notice the app opens on its own or from
    // the menu, but the update check's (they wait in `noticeWait_`): while a dictation runs
    // or its microphone is on, logs `skipped` (when given) and opens nothing, now or later.
    // Otherwise runs `build`, brings the app forward (unless `bringForward` is false) and
    // runs `show`. Tells whether it opened.
    bool openUnlessSessionActive(const std::function<void()>& build,
                                 const std::function<void()>& show, const char* skipped,
                                 bool bringForward = true);
    // The main window, at `pane` when one is given, through the guard. Tells whether it
    // opened.
    bool openMainWindow(std::optional<MainPane> pane, const char* skipped);
    void installStatusItem();
    // Shown, never exec()ed, and application-modal unless `takeFocus` is false: a notice
    // that leaves the keyboard where it is leaves our panels usable too.
    void showAlert(QMessageBox* box, bool takeFocus = true);
    // Closes the permission alert `box` once a reading shows the permission of `pane`
    // granted: an alert whose cause is gone would only keep holding the keys.
    void closeOnceGranted(QMessageBox* box, const QString& pane);

    // Sign-in wiring.
    void configureAuth();
    void handleAuthState(const AuthCoordinator::State& state);
    void refreshAuthMenuItem();
    void wipeStoreAfterSignOut(std::function<void()> done);

    // The local store.
    void startStore();
    void storeDidOpen(std::shared_ptr<LocalStore> store);
    void verifyStoreOwner();
    // Hides the store, its dictionary and the models made from it.
    void withdrawStore();
    void publishStore(std::shared_ptr<LocalStore> store);
    void setDictionary(QStringList terms, std::vector<DictionaryEntry> entries);
    // Runs `then` once every store write queued so far has finished.
    void drainStore(std::function<void()> then);
    void startNewInstance();

    void ensureMainWindowController();

    // The window of a first run the launch check's notice waits for: the sign-in or the
    // walkthrough, decided by the first sign-in report (for the permissions walkthrough, by
    // the permissions' first reading), and done with once that window closes.
    enum class LaunchWindow { undecided, signIn, walkthrough, none };
    // The main window (`signIn`) or the walkthrough closed.
    void windowClosed(LaunchWindow window);

    // Every update-check notice waits in `noticeWait_` for a dictation and an open popup to
    // end; one the launch check found also waits for the first run's windows and stays away
    // for a day once answered. One the user asked for takes the place of a held one, and
    // takes the focus unless it had to wait: by then the user may be typing elsewhere.
    void presentUpdate(const UpdateFeed& release, bool userInitiated);
    void presentUpdateMessage(const QString& text);
    void holdUpdateNotice(NoticeWait::Notice notice);
    // A first-run window the launch check's notice waits for: it never covers the first
    // run's sign-in or walkthrough, nor takes their place while they are still to open.
    bool firstRunWindowsPending() const;
    void showUpdateNotice(const UpdateFeed& release, bool takeFocus);
    void showUpdateMessage(const QString& text, bool takeFocus);

    AppEnvironment environment_;
    AppDependencies dependencies_;

    std::unique_ptr<StatusMenu> statusMenu_;
    std::unique_ptr<TaskbarPresence> taskbarPresence_;
    QSystemTrayIcon* trayIcon_ = nullptr;
    std::unique_ptr<IndicatorSurface> indicator_;
    std::unique_ptr<Updater> updater_;
    LaunchWindow launchWindow_ = LaunchWindow::undecided;
    NoticeWait noticeWait_;

    std::unique_ptr<SupabaseTokenProvider> tokenProvider_;
    std::unique_ptr<PKCEGenerator> pkce_;
    std::unique_ptr<BrowserWebAuthenticationRunner> webAuth_;
    std::unique_ptr<AuthCoordinator> authCoordinator_;
    std::optional<AuthCoordinator::State> lastAuthState_;

    std::unique_ptr<DictationSession> session_;
    std::unique_ptr<MainWindowOpening> mainWindow_;
    std::unique_ptr<FeedbackWindowOpening> feedbackWindow_;
    std::unique_ptr<OnboardingOpening> onboarding_;

    std::shared_ptr<LocalStore> openedStore_;  // opened, owner not yet checked
    std::shared_ptr<LocalStore> store_;        // verified for `storeOwnerKey_`
    QString storeOwnerKey_;
    QString pendingOwnerKey_;
    quint64 ownerCheckGeneration_ = 0;
    QStringList dictionaryTerms_;
    std::vector<DictionaryEntry> dictionarySnapEntries_;

    bool indicatorShowsTranscript_ = false;
    bool dockVisible_ = true;
    bool didConsiderOnboarding_ = false;
    bool didPromptFirstRunSignIn_ = false;
    bool launched_ = false;
    bool quitting_ = false;
    bool relaunching_ = false;  // a new instance is being started and awaited
    QPointer<QMessageBox> alert_;
};

}  // namespace halvoro
