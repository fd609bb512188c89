/*
 * Builds the main window once and keeps it for the controller's life. build() makes the window
 * widget, its MainWindowModel, the optional shortcuts model and the root view, all parented to the
 * window so they are deleted with it, then sizes the window on the screen under the cursor. show()
 * builds if needed and brings the window forward. An event filter on the window turns each
 * non-spontaneous hide into closed().
 */
#include "App/MainWindow/MainWindowController.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "App/MainWindow/RootWindowView.h"
#include "App/MainWindow/WindowPlacement.h"
#include "Platform/UserDefaults.h"
#include "Settings/ShortcutsModel.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

MainWindowController::MainWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {}

MainWindowController::~MainWindowController() = default;

void MainWindowController::show(std::optional<MainPane> pane) {
    build(pane);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void MainWindowController::build(std::optional<MainPane> pane) {
    // Later calls keep the first window, so a `pane` passed after the first build is not applied.
    if (window_) {
        return;
    }
    UserDefaults& defaults =
        dependencies_.defaults ? *dependencies_.defaults : UserDefaults::standard();
    window_ = std::make_unique<QWidget>();
    model_ = new MainWindowModel(dependencies_.homeModel, defaults,
                                 dependencies_.fallbackSettingsCallbacks, window_.get());
    model_->setMakeHistoryModel(dependencies_.makeHistoryModel);
    model_->setMakeSettingsModel(dependencies_.makeSettingsModel);
    if (pane) {
        model_->setSelectedPane(*pane);
    }
    if (dependencies_.makeShortcutsModel) {
        std::unique_ptr<ShortcutsModel> shortcuts = dependencies_.makeShortcutsModel();
        // From here the window owns the released model; the QPointer empties itself if the model
        // is deleted.
        shortcuts->setParent(window_.get());
        shortcutsModel_ = shortcuts.release();
    }
    // Without a coordinator there is no account pane, so the view gets a no-op instead of the
    // app's sign-out callback.
    const std::function<void()> onSignOut =
        dependencies_.coordinator ? dependencies_.onSignOut : std::function<void()>([] {});
    root_ = new RootWindowView(dependencies_.coordinator, model_, shortcutsModel_, onSignOut,
                               defaults, window_.get());

    QWidget& window = *window_;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.setWindowTitle(tr("Halvoro"));
    // Closing only hides the window, so closing it does not quit the app.
    window.setAttribute(Qt::WA_QuitOnClose, false);
    window.installEventFilter(this);
    // What shows while the window's content is first drawn or resized; read once.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, HalvoroTheme::dock().windowFlash);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root_);
    const QSize wanted(contentWidth, contentHeight);
    const QSize minimum(minimumWidth, minimumHeight);
    // Uses the screen under the cursor, falling back to the primary one; with neither, the window
    // only gets the wanted and minimum sizes and is not placed.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        // Placed by its client area: a frame-inclusive position (move() before the first
        // show) leaves Qt taking the frame's corner for the client's until the window
        // manager reports otherwise, one title bar off.
        const WindowPlacement placement = WindowPlacement::fit(
            wanted, minimum, screen->availableGeometry(), WindowPlacement::frameOf(window));
        window.setMinimumSize(placement.minimum);
        window.setGeometry(placement.client);
    } else {
        window.setMinimumSize(minimum);
        window.resize(wanted);
    }
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event) {
    // A minimised window is hidden spontaneously; a closed one is not.
    if (watched == window_.get() && event->type() == QEvent::Hide && !event->spontaneous()) {
        emit closed();
    }
    // The event is passed on unchanged, so the hide still goes ahead after closed() is emitted.
    return QObject::eventFilter(watched, event);
}

}  // namespace halvoro
