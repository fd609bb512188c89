#include "App/MainWindowOpener.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "App/AppDelegate.h"
#include "App/IdleMemory.h"
#include "App/MainWindow/PaneModelFactories.h"
#include "App/Panes/HomePaneView.h"
#include "Settings/Views/LanguageNameFonts.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"

namespace halvoro {

namespace {

// Properties of a window whose first opening is under way.
constexpr char kShowing[] = "halvoroShowingFirst";
constexpr char kWaiting[] = "halvoroWaitingForNames";
constexpr char kGaveUpWaiting[] = "halvoroGaveUpWaitingForNames";

// Makes the window's image at its size and writes it once, in a step of its own, when that
// is still to do. The first frame's paint then neither waits for the display to attach a new
// image nor touches each page of it for the first time, which on a busy desktop are most of
// that paint. The frame paints all of it again; nothing of this is shown.
bool prepareSurface(QWidget& window) {
    QBackingStore* store = window.backingStore();
    if (store == nullptr || store->size() == window.size()) {
        return false;
    }
    store->resize(window.size());
    const QRect whole(QPoint(0, 0), window.size());
    store->beginPaint(whole);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        painter.fillRect(whole, window.palette().window());
    }
    store->endPaint();
    return true;
}

}  // namespace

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
}

MainWindowOpener::~MainWindowOpener() {
    // The window's views observe the home model.
    controller_.reset();
}

void MainWindowOpener::show() {
    openOn(*controller_, std::nullopt);
}

void MainWindowOpener::selectPane(MainPane pane) {
    openOn(*controller_, pane);
}

void MainWindowOpener::openOn(MainWindowController& controller, std::optional<MainPane> pane) {
    QWidget* window = controller.window();
    if (window && !window->property(kShowing).toBool()) {
        controller.show(pane);
        if (pane) {
            controller.model()->setSelectedPane(*pane);
        }
        return;
    }
    // A first opening takes a few turns, none of them long: the window is built hidden in
    // this one and shown in a later one, once what its first frame holds is ready. A request
    // meanwhile only changes the pane.
    controller.build(pane);
    if (pane) {
        controller.model()->setSelectedPane(*pane);
    }
    if (window) {
        return;
    }
    controller.window()->setProperty(kShowing, true);
    QTimer::singleShot(1, &controller, [&controller] { showWhenReady(controller); });
}

void MainWindowOpener::showWhenReady(MainWindowController& controller) {
    QWidget* window = controller.window();
    if (!window || !window->property(kShowing).toBool()) {
        return;
    }
    // Home reads its figures for each showing: for the first one, the read starts now, while
    // the steps below run, so that the first frame shows the figures rather than a spinner.
    auto* home = window->findChild<HomePaneView*>();
    if (home) {
        home->loadBeforeShowing();
    }
    // The window of the desktop first (with the app's icon at each size it asks for), in a
    // step before the one that lays the window out and shows it.
    if (!window->testAttribute(Qt::WA_WState_Created)) {
        window->winId();
        QTimer::singleShot(1, window, [&controller] { showWhenReady(controller); });
        return;
    }
    if (prepareSurface(*window)) {
        QTimer::singleShot(1, window, [&controller] { showWhenReady(controller); });
        return;
    }
    // Voice & Language's first rows show their languages' own names, drawn in fonts that
    // load a turn each; Home shows its figures once read. The window waits for what is in
    // view, a second at most.
    auto* names = window->findChild<VoiceLanguageSettingsView*>();
    const bool waiting =
        (names && !names->namesInViewShown()) || (home && !home->showsItsFigures());
    if (waiting && !window->property(kGaveUpWaiting).toBool()) {
        if (!window->property(kWaiting).toBool()) {
            window->setProperty(kWaiting, true);
            // Looked at in a step of its own, not in the one that loaded the font or read
            // the figures.
            const auto lookAgain = [&controller, window] {
                QTimer::singleShot(1, window, [&controller] { showWhenReady(controller); });
            };
            QObject::connect(&LanguageNameFonts::instance(), &LanguageNameFonts::fontsLoaded,
                             window, lookAgain);
            if (home) {
                QObject::connect(home, &HomePaneView::contentShown, window, lookAgain);
            }
            QTimer::singleShot(1000, window, [&controller, window] {
                window->setProperty(kGaveUpWaiting, true);
                showWhenReady(controller);
            });
        }
        return;
    }
    QObject::disconnect(&LanguageNameFonts::instance(), &LanguageNameFonts::fontsLoaded, window,
                        nullptr);
    if (home) {
        QObject::disconnect(home, &HomePaneView::contentShown, window, nullptr);
    }
    window->setProperty(kShowing, false);
    controller.show();
    // Layouts that changed while it was hidden (a name in a taller font, Home's figures)
    // settle before the first frame, not after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

bool MainWindowOpener::isVisible() const {
    return controller_->window() && controller_->window()->isVisible();
}

}  // namespace halvoro
