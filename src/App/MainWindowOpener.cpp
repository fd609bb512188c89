#include "App/MainWindowOpener.h"

#include <QPointer>
#include <QWidget>

#include "App/AppDelegate.h"
#include "App/IdleMemory.h"
#include "App/MainWindow/PaneModelFactories.h"

namespace halvoro {

MainWindowOpener::MainWindowOpener(AppDelegate& app) {
    QPointer<AppDelegate> self(&app);
    const StoreAccessor store = [self]() -> std::shared_ptr<LocalStore> {
        return self ? self->currentStore() : nullptr;
    };
    UserDefaults& defaults = app.defaults();
    homeModel_ = std::make_unique<HomeModel>(store, defaults);
    // A window shown before the store opened says the stats are unavailable: read them
    // again as soon as the store is there, not at the next visit. The panes built on the
    // stand-in models are built again on the store's.
    QObject::connect(&app, &AppDelegate::storeOpened, homeModel_.get(), [this] {
        if (homeModel_->state() == HomeModel::LoadState::unavailable) {
            homeModel_->load();
        }
        if (MainWindowModel* model = controller_ ? controller_->model() : nullptr) {
            model->resetStoreModels();
        }
    });
    // Nothing read for the last account, or before a wipe, stays on show.
    QObject::connect(&app, &AppDelegate::localDataReset, homeModel_.get(), [this] {
        homeModel_->reset();
        if (MainWindowModel* model = controller_ ? controller_->model() : nullptr) {
            model->resetStoreModels();
        }
    });

    SettingsModel::Callbacks callbacks;
    callbacks.onDictionaryChange = [self] {
        if (self) {
            self->reloadDictionaryTerms();
        }
    };
    callbacks.onClearCapturedData = [self](std::function<void(bool)> done) {
        if (self) {
            self->clearCapturedData(std::move(done));
        } else if (done) {
            done(false);
        }
    };
    callbacks.permissionSnapshot = [self] {
        return self ? self->currentPermissions() : PermissionState{};
    };
    callbacks.readPermissions = [self](std::function<void(const PermissionState&)> done) {
        PermissionProbing* probe = self ? self->permissions() : nullptr;
        if (!probe) {
            done(PermissionState{});
            return;
        }
        // The next reading answers this request, whoever asked for it.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(probe, &PermissionProbing::refreshed, probe,
                                 [once, done = std::move(done)](const PermissionState& state) {
                                     QObject::disconnect(*once);
                                     done(state);
                                 });
        probe->refresh();
    };
    callbacks.onOpenPermissionPane = [self](const QString& pane, std::function<void(bool)> done) {
        if (!self) {
            done(false);
            return;
        }
        self->openPrivacyPane(pane, [done = std::move(done)](PermissionProbing::PaneResult result) {
            done(result == PermissionProbing::PaneResult::opened ||
                 result == PermissionProbing::PaneResult::enabled);
        });
    };
    callbacks.hasSoundSettings = [self] {
        // Until the first probe has read, offer the button.
        PermissionProbing* probe = self ? self->permissions() : nullptr;
        return !probe || !probe->hasReading() || probe->hasSoundSettings();
    };
    callbacks.onIndicatorPrefsChange = [self] {
        if (self) {
            self->refreshIndicatorPrefs();
        }
    };
    callbacks.onDockVisibilityChange = [self](bool show) {
        if (self) {
            self->applyDockVisibility(show);
        }
    };
    callbacks.onRelaunch = [self] {
        if (self) {
            self->relaunch();
        }
    };

    MainWindowController::Dependencies dependencies;
    dependencies.coordinator = app.authCoordinator();
    // The app asks before it signs out and wipes the local data.
    dependencies.onSignOut = [self] {
        if (self) {
            self->signOutTapped();
        }
    };
    dependencies.makeShortcutsModel = PaneModelFactories::shortcuts(defaults, [self] {
        if (self) {
            self->reloadHotkeyBindings();
        }
    });
    dependencies.homeModel = homeModel_.get();
    dependencies.makeHistoryModel = PaneModelFactories::history(store, defaults);
    dependencies.makeSettingsModel = PaneModelFactories::settings(store, defaults, callbacks);
    dependencies.fallbackSettingsCallbacks = callbacks;
    dependencies.defaults = &defaults;
    controller_ = std::make_unique<MainWindowController>(std::move(dependencies));
    QObject::connect(controller_.get(), &MainWindowController::closed, controller_.get(),
                     &IdleMemory::releaseAfterWindowClosed);
    presenter_ = std::make_unique<MainWindowPresenter>(*controller_);
}

MainWindowOpener::~MainWindowOpener() {
    // A first opening under way looks into the window; the window's views observe the
    // home model.
    presenter_.reset();
    controller_.reset();
}

void MainWindowOpener::show() {
    presenter_->open(std::nullopt);
}

void MainWindowOpener::selectPane(MainPane pane) {
    presenter_->open(pane);
}

void MainWindowOpener::setOnClosed(std::function<void()> closed) {
    QObject::connect(controller_.get(), &MainWindowController::closed, controller_.get(),
                     std::move(closed));
}

bool MainWindowOpener::isVisible() const {
    return controller_->window() && controller_->window()->isVisible();
}

}  // namespace halvoro
