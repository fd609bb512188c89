#include "App/MainWindow/MainWindowController.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "App/MainWindow/RootWindowView.h"
#include "Platform/UserDefaults.h"
#include "Settings/ShortcutsModel.h"
#include "Support/HalvoroTheme/HalvoroTheme.h"

namespace halvoro {

MainWindowController::MainWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)) {}

MainWindowController::~MainWindowController() = default;

void MainWindowController::show() {
    if (window_) {
        window_->show();
        window_->raise();
        window_->activateWindow();
        return;
    }
    UserDefaults& defaults =
        dependencies_.defaults ? *dependencies_.defaults : UserDefaults::standard();
    window_ = std::make_unique<QWidget>();
    model_ = new MainWindowModel(dependencies_.homeModel, defaults,
                                 dependencies_.fallbackSettingsCallbacks, window_.get());
    model_->setMakeHistoryModel(dependencies_.makeHistoryModel);
    model_->setMakeSettingsModel(dependencies_.makeSettingsModel);
    if (dependencies_.makeShortcutsModel) {
        std::unique_ptr<ShortcutsModel> shortcuts = dependencies_.makeShortcutsModel();
        shortcuts->setParent(window_.get());
        shortcutsModel_ = shortcuts.release();
    }
    const std::function<void()> onSignOut =
        dependencies_.coordinator ? dependencies_.onSignOut : std::function<void()>([] {});
    root_ = new RootWindowView(dependencies_.coordinator, model_, shortcutsModel_, onSignOut,
                               defaults, window_.get());

    QWidget& window = *window_;
    window.setObjectName(QStringLiteral("mainWindow"));
    window.setWindowTitle(tr("Halvoro"));
    window.setAttribute(Qt::WA_QuitOnClose, false);
    // What shows while the window's content is first drawn or resized; read once.
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, HalvoroTheme::dock().windowFlash);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(root_);
    window.resize(contentWidth, contentHeight);
    window.setMinimumSize(minimumWidth, minimumHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace halvoro
