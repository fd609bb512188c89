/*
 * Manages the walkthrough window from opening to close. show opens a new window or brings back the
 * open one. open builds the model, view and window, and reaches the controller from callbacks only
 * through QPointer guards. Every way out goes through the window's closing signal into
 * windowClosing. That method records completion of a finished full walkthrough, stops permission
 * polling, detaches the practice host and schedules the window's deletion, which also deletes the
 * model parented to it. A non-null window_ is the only sign that a window is open.
 */
#include "App/Onboarding/OnboardingController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include "App/Onboarding/MicLevelBars.h"
#include "App/Onboarding/OnboardingModel.h"
#include "App/Onboarding/WalkthroughModel.h"
#include "App/Onboarding/WalkthroughView.h"
#include "App/Onboarding/WalkthroughWindow.h"
#include "Platform/UserDefaults.h"
#include "Support/AppPreferences.h"
#include "Support/PracticeHost.h"

namespace halvoro {

namespace {
// How long the window manager gets to activate the window before we ask for attention.
constexpr int kActivationGraceMs = 500;
}  // namespace

OnboardingController::OnboardingController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {
    // Without an injected clock, the bars use the wall clock counted from 2001.
    if (!dependencies_.seconds) {
        dependencies_.seconds = &MicLevelBars::referenceSeconds;
    }
    // Quitting with the window open is one more way out through the close path.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (window_) {
            window_->close();
        }
    });
}

// Destroying the controller with the window open runs the same cleanup, but does not call
// onClosed_.
OnboardingController::~OnboardingController() {
    if (window_) {
        windowClosing();
    }
}

bool OnboardingController::isVisible() const {
    return window_ && window_->isVisible();
}

void OnboardingController::show(OnboardingMode mode) {
    if (window_) {
        // An open window keeps its mode, its step and its models.
        present();
        if (model_) {
            model_->permissions().startPolling();
        }
        return;
    }
    mode_ = mode;
    // Reset on each new window, so a completion from an earlier window does not count.
    userCompleted_ = false;
    open();
}

void OnboardingController::open() {
    QPointer<OnboardingController> self(this);
    WalkthroughModel::Callbacks callbacks;
    // These callbacks live in the model, which may outlive the controller until the window is
    // deleted; the QPointer turns a late call into nothing.
    callbacks.openShortcuts = [self] {
        if (self) {
            self->openShortcuts_();
        }
    };
    callbacks.openWritingStyle = [self] {
        if (self) {
            self->openWritingStyle_();
        }
    };
    callbacks.onClose = [self] {
        if (self) {
            self->completeAndClose();
        }
    };
    auto permissions = std::make_unique<OnboardingModel>(*dependencies_.permissions, [self] {
        if (self) {
            self->relaunch();
        }
    });
    auto* model = new WalkthroughModel(mode_, std::move(permissions), host(),
                                       AppPreferences::loadActionBindings(*dependencies_.defaults),
                                       callbacks);
    OnboardingServices services = dependencies_.services;
    services.defaults = dependencies_.defaults;
    auto* view = new WalkthroughView(*model, std::move(services), dependencies_.seconds);
    auto* window = new WalkthroughWindow(view);
    // Parenting the model to the window means the deleteLater in windowClosing frees it too;
    // model_ is cleared at the same moment.
    model->setParent(window);
    model_ = model;
    window_ = window;
    connect(window, &WalkthroughWindow::activated, this, &OnboardingController::windowActivated);
    connect(window, &WalkthroughWindow::closing, this, &OnboardingController::windowClosed);
    window->centreOnPointerScreen();
    present();
    model->permissions().startPolling();
}

void OnboardingController::present() {
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (auto* view = qobject_cast<WalkthroughView*>(window_->content())) {
        view->focusPrimary();
    }
    // Without a user timestamp a window manager may refuse the focus: ask for attention.
    QTimer::singleShot(kActivationGraceMs, window_, [window = window_] {
        if (window && !window->isActiveWindow()) {
            QApplication::alert(window);
        }
    });
}

void OnboardingController::windowActivated() {
    // Shortcuts changed in the main window meanwhile reach the steps now.
    if (model_) {
        model_->setBindings(AppPreferences::loadActionBindings(*dependencies_.defaults));
    }
}

void OnboardingController::windowClosed() {
    windowClosing();
    if (onClosed_) {
        onClosed_();
    }
}

void OnboardingController::windowClosing() {
    if (!window_) {
        return;
    }
    // Only a full walkthrough finished through the onClose callback stores the completed version;
    // any other close leaves the stored value as it was.
    if (mode_ == OnboardingMode::fullWalkthrough && userCompleted_) {
        AppPreferences::setOnboardingCompletedVersion(AppPreferences::currentOnboardingVersion,
                                                      *dependencies_.defaults);
    }
    if (model_) {
        model_->permissions().stopPolling();
    }
    if (PracticeHost* practice = host()) {
        practice->detach(nullptr);
    }
    WalkthroughWindow* window = window_;
    window_ = nullptr;
    model_ = nullptr;
    // Disconnected before hiding, so no later signal from the window being torn down reaches this
    // controller.
    window->disconnect(this);
    window->hide();
    window->deleteLater();
}

void OnboardingController::completeAndClose() {
    // The flag is set before close because the close path reads it in windowClosing.
    userCompleted_ = true;
    if (window_) {
        window_->close();
    }
}

void OnboardingController::relaunch() {
    dependencies_.relaunch();
}

}  // namespace halvoro
