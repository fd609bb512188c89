#include "App/MainWindowPresenter.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QObject>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "App/MainWindow/MainWindowController.h"
#include "App/Panes/HomePaneView.h"
#include "Settings/Views/LanguageNameFonts.h"
#include "Settings/Views/VoiceLanguageSettingsView.h"

namespace halvoro {

namespace {

// How long a first opening waits for what is in view before it shows what it has.
constexpr int kWaitForContentMs = 1000;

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

// A first opening under way.
class MainWindowPresenter::FirstOpening final : public QObject {
  public:
    // The window waits for the language names' fonts or Home's figures.
    bool waiting = false;
    // The wait ran out: the window shows with what it has.
    bool gaveUp = false;
};

MainWindowPresenter::MainWindowPresenter(MainWindowController& controller)
    : controller_(controller) {}

MainWindowPresenter::~MainWindowPresenter() = default;

void MainWindowPresenter::open(std::optional<MainPane> pane) {
    QWidget* window = controller_.window();
    if (window && !isOpening()) {
        controller_.show(pane);
        if (pane) {
            controller_.model()->setSelectedPane(*pane);
        }
        return;
    }
    controller_.build(pane);
    if (pane) {
        controller_.model()->setSelectedPane(*pane);
    }
    if (window) {
        return;
    }
    opening_ = std::make_unique<FirstOpening>();
    stepLater();
}

void MainWindowPresenter::stepLater() {
    QTimer::singleShot(1, opening_.get(), [this] { showWhenReady(); });
}

void MainWindowPresenter::showWhenReady() {
    QWidget* window = controller_.window();
    if (!window || !opening_) {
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
        stepLater();
        return;
    }
    if (prepareSurface(*window)) {
        stepLater();
        return;
    }
    // Voice & Language's first rows show their languages' own names, drawn in fonts that
    // load a turn each; Home shows its figures once read. The window waits for what is in
    // view, a second at most.
    auto* names = window->findChild<VoiceLanguageSettingsView*>();
    const bool waiting =
        (names && !names->namesInViewShown()) || (home && !home->showsItsFigures());
    if (waiting && !opening_->gaveUp) {
        if (!opening_->waiting) {
            opening_->waiting = true;
            // Looked at in a step of its own, not in the one that loaded the font or read the
            // figures.
            QObject::connect(&LanguageNameFonts::instance(), &LanguageNameFonts::fontsLoaded,
                             opening_.get(), [this] { stepLater(); });
            if (home) {
                QObject::connect(home, &HomePaneView::contentShown, opening_.get(),
                                 [this] { stepLater(); });
            }
            QTimer::singleShot(kWaitForContentMs, opening_.get(), [this] {
                opening_->gaveUp = true;
                showWhenReady();
            });
        }
        return;
    }
    // Its timers and connections end with it (this may be one of them: Qt keeps what it
    // runs alive until it returns).
    opening_.reset();
    controller_.show();
    // Layouts that changed while it was hidden (a name in a taller font, Home's figures)
    // settle before the first frame, not after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

}  // namespace halvoro
