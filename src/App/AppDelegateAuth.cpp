// The sign-in wiring of the app coordinator: the sign-in stack, the reaction to each
// reported state, the menu's sign-in item, sign-out and the forced sign-out.
#include <QMessageBox>

#include "App/AppDelegate.h"
#include "App/StatusMenu.h"
#include "App/StoreOwnership.h"
#include "Auth/BrowserWebAuthenticationRunner.h"
#include "Auth/PKCEGenerator.h"
#include "Auth/SupabaseTokenProvider.h"
#include "Store/LocalStore.h"
#include "Support/HalvoroControls/KitAlert.h"
#include "Support/HalvoroControls/StyledButton.h"
#include "Support/Log.h"

namespace halvoro {

void AppDelegate::configureAuth() {
    const auto now = [] { return QDateTime::currentDateTimeUtc(); };
    tokenProvider_ = std::make_unique<SupabaseTokenProvider>(*dependencies_.authAPI,
                                                             *dependencies_.sessionStorage, now);
    pkce_ = std::make_unique<PKCEGenerator>();
    authCoordinator_ =
        std::make_unique<AuthCoordinator>(*dependencies_.authAPI, *tokenProvider_, *pkce_, now);
    webAuth_ = std::make_unique<BrowserWebAuthenticationRunner>(*dependencies_.browser);
    authCoordinator_->setWebAuth(webAuth_.get());
    authCoordinator_->setOnStateChange(
        [self = QPointer(this)](const AuthCoordinator::State& state) {
            if (self) {
                self->handleAuthState(state);
            }
        });
    // The main window's sign-in gate shows the panes on this same signal, and the state
    // hook above only runs after it. Connected first, this runs first: another account's
    // store and the models made from it are gone before any pane is built.
    connect(authCoordinator_.get(), &AuthCoordinator::stateChanged, this, [this] {
        const std::optional<QString> email = authCoordinator_->signedInEmail();
        if (store_ && email && StoreOwnership::ownerKey(*email) != storeOwnerKey_) {
            withdrawStore();
        }
    });
    // Started once the launch has returned, so the first report finds every service in
    // place; the keyring is read on a worker and the report comes when it answers.
    QMetaObject::invokeMethod(
        this, [this] { authCoordinator_->restore(); }, Qt::QueuedConnection);
}

void AppDelegate::handleAuthState(const AuthCoordinator::State& state) {
    lastAuthState_ = state;
    refreshAuthMenuItem();
    if (state.kind == AuthCoordinator::State::Kind::signedIn) {
        // Before anything else reads the store: it may hold another account's data.
        verifyStoreOwner();
        considerOnboarding();
    } else {
        promptFirstRunSignIn();
    }
    // The first window of the launch is decided: a notice may have waited for that.
    noticeWait_.retry();
}

bool AppDelegate::isSignedIn() const {
    return !authCoordinator_ || authCoordinator_->isSignedIn();
}

void AppDelegate::refreshAuthMenuItem() {
    if (!statusMenu_ || !authCoordinator_) {
        return;
    }
    statusMenu_->showSignedIn(authCoordinator_->signedInEmail());
}

void AppDelegate::signInTapped() {
    showMainWindow();
}

void AppDelegate::signOutTapped() {
    openUnlessSessionActive(
        {},
        [this] {
            confirmSignOut([self = QPointer(this)](bool confirmed) {
                if (self && confirmed) {
                    self->performSignOut();
                }
            });
        },
        "signOutTapped: session active, skipping (open after the session ends)");
}

void AppDelegate::confirmSignOut(std::function<void(bool)> done) {
    auto* box = new KitAlert(
        tr("Halvoro"), tr("Sign out of Halvoro?"),
        tr("Signing out deletes this computer's dictation history, saved corrections and "
           "dictionary. Your account stays as it is."));
    box->setObjectName(QStringLiteral("signOutConfirmation"));
    // The answer that goes ahead, placed where the desktop puts one (as the update notice's
    // is); its danger style says what it costs.
    StyledButton* signOut =
        box->addKitButton(tr("Sign Out"), ButtonStyles::danger(), QMessageBox::AcceptRole);
    box->setDefaultKitButton(
        box->addKitButton(tr("Cancel"), ButtonStyles::ghost(false), QMessageBox::RejectRole));
    auto answered = std::make_shared<bool>(false);
    connect(box, &QMessageBox::buttonClicked, this,
            [signOut, done, answered](QAbstractButton* button) {
                *answered = true;
                done(button == signOut);
            });
    connect(box, &QObject::destroyed, this, [done, answered] {
        if (!*answered) {
            done(false);
        }
    });
    showAlert(box);
}

void AppDelegate::performSignOut(std::function<void()> done) {
    authCoordinator_->signOut([self = QPointer(this), done] {
        if (!self) {
            return;
        }
        self->wipeStoreAfterSignOut(done);
    });
}

void AppDelegate::wipeStoreAfterSignOut(std::function<void()> done) {
    // An opened store not yet verified for the account is wiped too: the user asked for
    // the data to go.
    const std::shared_ptr<LocalStore> store = store_ ? store_ : openedStore_;
    if (!store) {
        if (done) {
            done();
        }
        return;
    }
    store->wipeAll().then(this, [this, done](DbResult<void> result) {
        if (result) {
            setDictionary({}, {});
            emit localDataReset();
            qCInfo(Log::store()) << "wiped local data on sign-out (no per-user scoping at v1)";
        } else {
            qCCritical(Log::store()).noquote()
                << QStringLiteral("sign-out wipe failed: %1").arg(result.error().description());
        }
        if (done) {
            done();
        }
    });
}

void AppDelegate::handleSessionExpired() {
    authCoordinator_->handleSessionExpired([self = QPointer(this)] {
        if (self) {
            self->showMainWindow();
        }
    });
}

}  // namespace halvoro
